// The smartphone's task model: its storage document, the handed-out list, incoming calls and SMS with their script
// callbacks, and the list saved in and restored from the user settings.
#include "PhoneFixture.h"

#include "core/CParamValue.h"
#include "core/SettingsSection.h"
#include "game/dialogues/CCutsceneDialogsStorage.h"
#include "game/flow/GameFlowHooks.h"
#include "game/profiles/GameStateHooks.h"
#include "game/screens/UiFlowHooks.h"

using namespace PhoneTest;

namespace
{

const char* const kStorage = "<smartphone><stringTable name=\"phone-strings\"/><tasks>"
                             "<task name=\"lamp\" image=\"task-a\" title=\"TitleA\" description=\"DescA\"/>"
                             "<task name=\"key\" image=\"task-b\" title=\"TitleB\" description=\"DescB\"/>"
                             "<task name=\"map\" image=\"task-c\" title=\"TitleC\" description=\"Unknown\"/>"
                             "<task name=\"NoDesc\" image=\"task-a\" title=\"TitleA\"/>"
                             "<task name=\"EmptyDesc\" image=\"task-a\" title=\"TitleA\" description=\"\"/>"
                             "</tasks></smartphone>";

// Each test starts from PhoneFixture's setup plus the "phone-strings" table that kStorage names;
// the model itself is reached through CSmartphoneModel::Instance(), so a test that destroys it
// gets a fresh, empty one on the next Model() call.
class SmartphoneModelTest : public PhoneFixture
{
  protected:
    void SetUp() override
    {
        PhoneFixture::SetUp();
        // The table has no DescC and no "Unknown" key, so "map" loads with an empty description
        // while the other texts resolve, e.g. TitleA gives "Find the key".
        LoadStrings("phone-strings", "TitleA = \"Find the key\"\nDescA = \"It is in the hall\"\n"
                                     "TitleB = \"Bee\"\nDescB = \"Bee text\"\nTitleC = \"Sea\"\n");
    }
    CSmartphoneModel* Model()
    {
        return CSmartphoneModel::Instance();
    }
    // The ASSERT inside a void helper only returns from the helper on failure; the calling test
    // goes on with whatever the model holds.
    void LoadStorage()
    {
        ASSERT_TRUE(Model()->LoadStorage(Document(kStorage)));
    }
    // Tasks in the order GetActualTasks gives them, with "+" after a completed one, e.g. {"key+",
    // "lamp"} once key is completed.
    Log Listed()
    {
        Log names;
        for (const Name& name : Model()->GetActualTasks())
            names.push_back(name.str() + (Model()->GetTask(name)->completed ? "+" : ""));
        return names;
    }
    // The effect is read back through Events() and Calls(), not from a return value.
    void Answer()
    {
        SmartphoneEvent::Post(new SmartphoneEvent::Answer());
    }
    // Null until something writes the user-level "smartphone" section, which the before-storage
    // test relies on.
    Settings::Section* Saved()
    {
        return CSettingsManager::Instance()->FindSection(Name("smartphone"), Settings::USER);
    }
    // One element of the saved "actual_tasks" array as Load reads it: a parameter map with
    // "taskname" and "completed"; the damaged-record test feeds it values of the wrong type on
    // purpose.
    static CParamValue Record(const CParamValue& name, const CParamValue& completed)
    {
        ParamMap map;
        map[Name("taskname")] = name;
        map[Name("completed")] = completed;
        CParamValue value;
        value.SetParams(map);
        return value;
    }
    static CParamValue NameValue(const char* text)
    {
        CParamValue value;
        value.SetName(Name(text));
        return value;
    }
    static CParamValue Bool(bool flag)
    {
        CParamValue value;
        value.SetBool(flag);
        return value;
    }
};

TEST_F(SmartphoneModelTest, TheStorageGivesEveryCompleteTaskWithItsTexts)
{
    LoadStorage();
    const SmartphoneTaskInfo* a = Model()->GetTask(Name("lamp"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->image, "task-a");
    EXPECT_EQ(a->title, "Find the key");
    EXPECT_EQ(a->description, "It is in the hall");
    EXPECT_FALSE(a->completed);
    // A key the table lacks leaves that text empty; a missing or empty attribute drops the task.
    ASSERT_NE(Model()->GetTask(Name("map")), nullptr);
    EXPECT_EQ(Model()->GetTask(Name("map"))->description, "");
    EXPECT_EQ(Model()->GetTask(Name("NoDesc")), nullptr);
    EXPECT_EQ(Model()->GetTask(Name("EmptyDesc")), nullptr);
    // Only lamp, key and map survive: NoDesc and EmptyDesc were dropped, and map stays with its
    // empty description.
    EXPECT_EQ(Model()->GetTasks().size(), 3u);
    // Dropping those two tasks logs nothing on this channel.
    EXPECT_TRUE(Logged("smartphone.model").empty());
}

TEST_F(SmartphoneModelTest, EachDamagedStorageGivesItsMessage)
{
    const struct
    {
        const char* document;
        const char* message;
    } cases[] = {
        {"<s><tasks/></s>", "Wrong smartphone storage format: 'stringTable' section is missing"},
        {"<s><stringTable/><tasks/></s>",
         "Wrong smartphone storage format: attribute 'name' is missing (see 'stringTable' section)"},
        {"<s><stringTable name=\"absent\"/><tasks/></s>", "Failed to load string table: \"absent\""},
        {"<s><stringTable name=\"phone-strings\"/></s>", "Wrong smartphone storage format: 'tasks' section is missing"},
    };
    // Each case is a document missing one required part, checked in the order the loader needs
    // them: string table, its name, the loaded table, the task list.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.document);
        // Cleared per case so the expected log holds only this document's message.
        captured.Clear();
        EXPECT_FALSE(Model()->LoadStorage(Document(c.document)));
        // Each message comes through the "smartphone.model" channel prefixed with "4 ", as Logged
        // records it.
        EXPECT_EQ(Logged("smartphone.model"), Log{"4 " + std::string(c.message)});
    }
    captured.Clear();
    // A null document fails before any section is looked at, with its own message.
    EXPECT_FALSE(Model()->LoadStorage(nullptr));
    EXPECT_EQ(Logged("smartphone.model"), Log{"4 Smartphone storage is invalid"});
}

TEST_F(SmartphoneModelTest, AnIncomingSmsTakesTwoAnswersAndRunsItsCallbackOnce)
{
    Model()->SetIncoming(CSmartphoneModel::IncomingSms, "Note");
    // A call while the SMS is pending is dropped, and the first callback stays.
    Model()->SetIncoming(CSmartphoneModel::IncomingCall, "Other");
    // Only the SMS posted an event; the call while the SMS waited produced none.
    EXPECT_EQ(Events(), (Log{"52:1"}));
    EXPECT_EQ(Model()->GetIncomingCallback(), "Note");

    Answer();
    // The first answer only opens the SMS (state IncomingSmsOpen); the callback waits for the
    // second.
    EXPECT_EQ(Events(), (Log{"52:5", "52:3"}));
    EXPECT_EQ(Model()->GetIncomingState(), CSmartphoneModel::IncomingSmsOpen);
    EXPECT_TRUE(Calls().empty());

    Answer();
    EXPECT_EQ(Events(), (Log{"52:5", "52:2"}));
    // The second answer ends it and runs "Note" exactly once, leaving no incoming.
    EXPECT_EQ(Calls(), Log{"Note"});
    EXPECT_EQ(Model()->GetIncomingState(), CSmartphoneModel::IncomingNone);

    Answer();
    // With nothing waiting an answer still posts its own event but runs nothing.
    EXPECT_EQ(Events(), Log{"52:5"});
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SmartphoneModelTest, ACallEndsAtTheFirstAnswerAndAFailingCallbackIsLogged)
{
    Model()->SetIncoming(CSmartphoneModel::IncomingCall, "Raises");
    Model()->SetIncoming(CSmartphoneModel::IncomingSms, "Note");
    // Kind 7 is not one of the named kinds; like the SMS before it, it is dropped while the call
    // waits, so one event in all.
    Model()->SetIncoming(7, "Note");
    EXPECT_EQ(Events(), Log{"52:0"});
    Answer();
    // A call ends at its first answer, unlike an SMS, and its callback runs then.
    EXPECT_EQ(Events(), (Log{"52:5", "52:2"}));
    // The callback raising an error is only logged; the model still ends the call and takes the
    // next one.
    EXPECT_TRUE(captured.Contains("'Raises' error:"));
    // Play goes on: the next call is taken, and a missing function is only logged.
    Model()->SetIncoming(CSmartphoneModel::IncomingCall, "Nowhere");
    Answer();
    EXPECT_EQ(Events(), (Log{"52:0", "52:5", "52:2"}));
    EXPECT_TRUE(captured.Contains("'Nowhere' error:"));
    // Before any incoming there is nothing to answer.
    EXPECT_EQ(Model()->GetIncomingState(), CSmartphoneModel::IncomingNone);
}

TEST_F(SmartphoneModelTest, TasksAreHandedOutOnceAndCompletedOnesMoveFirst)
{
    LoadStorage();
    // The repeated "lamp", the unknown name and "NoDesc" (dropped by the storage) post nothing, so
    // only three events.
    for (const char* name : {"lamp", "key", "map", "lamp", "Unknown", "NoDesc"})
        Model()->AddTaskNote(name);
    EXPECT_EQ(Events(), (Log{"52:6 lamp", "52:6 key", "52:6 map"}));

    Model()->CompleteTask("key");
    // A completed task moves ahead of the uncompleted ones, which keep their handed-out order.
    EXPECT_EQ(Listed(), (Log{"key+", "lamp", "map"}));
    Model()->CompleteTask("map");
    EXPECT_EQ(Listed(), (Log{"key+", "map+", "lamp"}));
    // Completing again repeats the event; names not handed out or unknown post nothing.
    Model()->CompleteTask("map");
    Model()->CompleteTask("Unknown");
    // Every CompleteTask on a handed-out name posts an event, the repeat included.
    EXPECT_EQ(Events(), (Log{"52:7 key", "52:7 map", "52:7 map"}));
}

TEST_F(SmartphoneModelTest, LoadRestoresTheSavedListInItsOrder)
{
    LoadStorage();
    Model()->AddTaskNote("lamp");
    Model()->AddTaskNote("key");
    Model()->CompleteTask("key");
    // Set before the save to show that a waiting incoming is not carried through Save and Load.
    Model()->SetIncoming(CSmartphoneModel::IncomingCall, "Note");
    ASSERT_TRUE(Model()->Save());
    // Drains the queue so only Load's events are checked.
    Events();

    EXPECT_TRUE(Model()->Load());
    // Load posts "52:8" first, then one "52:6" per restored task in the saved order: completed key
    // ahead of lamp.
    EXPECT_EQ(Events(), (Log{"52:8", "52:6 key", "52:6 lamp"}));
    EXPECT_EQ(Listed(), (Log{"key+", "lamp"}));
    EXPECT_EQ(Model()->GetIncomingState(), CSmartphoneModel::IncomingNone);
    EXPECT_EQ(Model()->GetIncomingCallback(), "");
}

// A game that starts anew keeps nothing of the old one: its tasks, their marks, and a call or message still waiting,
// which is dropped without its callback (the views are told it ended and the menu button stops blinking).
TEST_F(SmartphoneModelTest, ClearingForgetsTheTasksAndWhatWaits)
{
    LoadStorage();
    Model()->AddTaskNote("lamp");
    Model()->AddTaskNote("key");
    Model()->CompleteTask("lamp");
    // The same check runs for a waiting call and a waiting SMS.
    for (int32_t kind : {CSmartphoneModel::IncomingCall, CSmartphoneModel::IncomingSms})
    {
        SCOPED_TRACE(kind);
        Model()->SetIncoming(kind, "Note");
        Events();
        Model()->Clear();
        // Clear posts "52:8", then "52:2" for the dropped incoming, then "52:9", and never runs
        // the callback.
        EXPECT_EQ(Events(), (Log{"52:8", "52:2", "52:9"}));
        EXPECT_TRUE(Listed().empty());
        EXPECT_EQ(Model()->GetIncomingState(), CSmartphoneModel::IncomingNone);
        // After Clear an answer finds nothing, so no callback fires late.
        Answer();
        EXPECT_EQ(Events(), Log{"52:5"});
        EXPECT_TRUE(Calls().empty());
    }
    // Nothing waiting: only the list goes. The tasks come back unmarked, and a save keeps the empty list.
    Model()->Clear();
    // With nothing waiting, Clear posts only the list event.
    EXPECT_EQ(Events(), Log{"52:8"});
    Model()->AddTaskNote("lamp");
    EXPECT_EQ(Listed(), Log{"lamp"});
    Model()->Clear();
    // The save after Clear writes an empty list, so the later Load drops the "key" handed out
    // after it.
    ASSERT_TRUE(Model()->Save());
    Model()->AddTaskNote("key");
    EXPECT_TRUE(Model()->Load());
    EXPECT_TRUE(Listed().empty());
}

TEST_F(SmartphoneModelTest, AnEmptyListIsSavedSoAnOlderOneDoesNotComeBack)
{
    LoadStorage();
    Model()->AddTaskNote("lamp");
    ASSERT_TRUE(Model()->Save());
    // A fresh model (a new game) has nothing handed out; saving it must replace the older list.
    CSmartphoneModel::DestroyInstance();
    LoadStorage();
    EXPECT_TRUE(Model()->Save());
    const CParamValue* written = Saved()->GetParam("actual_tasks");
    ASSERT_NE(written, nullptr);
    ASSERT_NE(written->TryGet<ParamValueArray>(), nullptr);
    // An empty array is written rather than nothing, so the older one-task list in the section is
    // overwritten.
    EXPECT_TRUE(written->GetArray().empty());
    Events();
    EXPECT_TRUE(Model()->Load());
    EXPECT_EQ(Events(), Log{"52:8"});
    EXPECT_TRUE(Model()->GetActualTasks().empty());
}

TEST_F(SmartphoneModelTest, LoadSkipsRepeatedUnknownAndDamagedRecordsWithAWarning)
{
    LoadStorage();
    CParamValue notAMap;
    notAMap.SetInt(3);
    CParamValue textName;
    textName.SetString("lamp");
    // Indices 0 to 5: a completed key, an unknown name, a non-map, a name given as a string, lamp,
    // and key again; the warnings quote the index for records without a usable name.
    const ParamValueArray saved{Record(NameValue("key"), Bool(true)),
                                Record(NameValue("ghost"), Bool(false)),
                                notAMap,
                                Record(textName, Bool(false)),
                                Record(NameValue("lamp"), Bool(false)),
                                Record(NameValue("key"), Bool(false))};
    CSettingsManager::Instance()
        ->ObtainSection(Name("smartphone"), Settings::USER)
        ->SetArray(Name("actual_tasks"), saved);

    // Load still returns true when some records are skipped; only key (completed) and lamp come
    // back.
    EXPECT_TRUE(Model()->Load());
    EXPECT_EQ(Events(), (Log{"52:8", "52:6 key", "52:6 lamp"}));
    EXPECT_EQ(Listed(), (Log{"key+", "lamp"}));
    EXPECT_EQ(Logged("smartphone.model"), (Log{"3 Saved smartphone task 'ghost' skipped: the storage lacks it",
                                               "3 Saved smartphone task 2 skipped: it is not a task record",
                                               "3 Saved smartphone task 3 skipped: it is not a task record",
                                               "3 Saved smartphone task 'key' skipped: it is listed twice"}));

    // A section whose list is no array restores nothing.
    captured.Clear();
    // Replacing the array with an int makes Load fail, yet it still empties the list and posts
    // "52:8".
    Saved()->SetInt(Name("actual_tasks"), 5);
    EXPECT_FALSE(Model()->Load());
    EXPECT_EQ(Events(), Log{"52:8"});
    EXPECT_TRUE(Model()->GetActualTasks().empty());
    EXPECT_EQ(Logged("smartphone.model"), Log{"3 Saved smartphone tasks skipped: 'actual_tasks' is not an array"});
}

TEST_F(SmartphoneModelTest, BeforeTheStorageSaveAndLoadAreInert)
{
    // Without a loaded storage Save fails and writes no section.
    EXPECT_FALSE(Model()->Save());
    EXPECT_EQ(Saved(), nullptr);
    EXPECT_FALSE(Model()->Load());
    // Load fails but still posts its list event; AddTaskNote then posts nothing, since no task is
    // known.
    EXPECT_EQ(Events(), Log{"52:8"});
    Model()->AddTaskNote("lamp");
    EXPECT_TRUE(Events().empty());
}

// The game's rows: the bootstrapper hands the misc library's two storages over, the game profile stores and
// restores the handed-out list with the saved game.
TEST_F(SmartphoneModelTest, TheGameRowsHandTheStoragesOverAndKeepTheListWithTheSavedGame)
{
    UI::InstallFlowHooks();
    // Both tables are copied before being reset to defaults, so the test works only through these
    // copies.
    const Game::FlowHooks::Documents rows = Game::AccessFlowHooks().documents;
    const Game::StateHooks::SavedPart part = Game::AccessStateHooks().smartphone;
    Game::AccessFlowHooks() = Game::FlowHooks();
    Game::AccessStateHooks() = Game::StateHooks();
    // All five entries must be filled by InstallFlowHooks for the rest to mean anything.
    ASSERT_TRUE(rows.loadSmartphoneStorage && rows.loadCutsceneDialogs && part.save && part.load && part.clear);

    rows.loadSmartphoneStorage(Document(kStorage));
    // The dialogue storage shares the smartphone's string table and must make the "intro" dialogue
    // findable.
    rows.loadCutsceneDialogs(Document("<storage><stringTable name=\"phone-strings\"/><dialogs><dialog name=\"intro\" "
                                      "initialLeftCharacter=\"l\" initialRightCharacter=\"r\"><cue leftCharacter=\"a\" "
                                      "rightCharacter=\"b\" text=\"TitleA\"/></dialog></dialogs></storage>"));
    ASSERT_NE(CCutsceneDialogsStorage::InstancePointer(), nullptr);
    EXPECT_NE(CCutsceneDialogsStorage::InstancePointer()->FindDialog("intro"), nullptr);
    CCutsceneDialogsStorage::DestroyInstance();

    Model()->AddTaskNote("key");
    Model()->AddTaskNote("lamp");
    // The saved part keeps the handed-out order (key, then lamp) across a destroyed and reloaded
    // model.
    part.save();
    CSmartphoneModel::DestroyInstance();
    rows.loadSmartphoneStorage(Document(kStorage));
    part.load();
    EXPECT_EQ(Listed(), (Log{"key", "lamp"}));
    // A new game empties it.
    part.clear();
    EXPECT_TRUE(Listed().empty());
}

} // namespace
