// The cutscene dialogue panel playing stored dialogues through the interface controller and the game task
// manager: its entrance, clicks, changes of characters and exit, the end by a location change, and a dialogue
// that cannot run.
#include "PhoneFixture.h"

#include "game/dialogues/CutsceneDialogTasks.h"
#include "game/dialogues/uiCutsceneDialog.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiTextWidget.h"
#include "tasks/CQueueTaskManager.h"
#include "tasks/CWaitTask.h"

using namespace PhoneTest;

namespace
{

class CutsceneDialogTest : public PhoneFixture
{
  protected:
    void SetUp() override
    {
        PhoneFixture::SetUp();
        LoadStrings("dialog-strings", "One = \"First line\"\nTwo = \"Second line\"\nThree = \"Third line\"\n");
        WriteImage("faces.png", 256, 256);
        std::string sprites = Entry("texture", "faces", Param("filename", "faces.png"));
        const struct
        {
            const char* name;
            int width, height;
        } faces[] = {{"opening-left", 60, 100},
                     {"opening-right", 70, 110},
                     {"mira", 100, 200},
                     {"odo", 120, 220},
                     {"tam", 90, 180},
                     {"ui-cutscene-dialog-gradient", 256, 64},
                     {"ui-cutscene-dialog-textwindow", 256, 64}};
        for (const auto& face : faces)
            sprites += Sprite(face.name, "faces", face.width, face.height);
        LoadLibrary("faces.xml", sprites);
        ASSERT_TRUE(CCutsceneDialogsStorage::Instance()->Load(Document(
            "<storage><stringTable name=\"dialog-strings\"/><dialogs>"
            "<dialog name=\"talk\" initialLeftCharacter=\"opening-left\" initialRightCharacter=\"opening-right\">"
            "<cue leftCharacter=\"mira\" rightCharacter=\"tam\" text=\"One\"/>"
            "<cue leftCharacter=\"odo\" rightCharacter=\"tam\" text=\"Two\"/>"
            "<cue leftCharacter=\"odo\" rightCharacter=\"tam\" text=\"Three\"/></dialog>"
            "<dialog name=\"short\" initialLeftCharacter=\"mira\" initialRightCharacter=\"tam\">"
            "<cue leftCharacter=\"mira\" rightCharacter=\"tam\" text=\"One\"/></dialog>"
            "</dialogs></storage>")));
        panel = new uiCutsceneDialog();
        ASSERT_TRUE(Interfaces()->RegisterInterface(Name("cutscene-dialog"), panel));
    }

    /// Starts the dialogue as the script function does and lets the controller activate the panel.
    void Start(const char* dialog, const char* callback = "Note")
    {
        ASSERT_TRUE(CutsceneDialogSharedData::Instance()->Start(dialog, callback));
        uiController::Instance()->ActivateInterface(Name("cutscene-dialog"));
        for (int tick = 0; tick < 5 && !panel->GetQueue(); ++tick)
            Tick();
        ASSERT_NE(panel->GetQueue(), nullptr);
    }
    /// The queue's tasks by type, the running one first.
    Log Queued()
    {
        Log types;
        if (CQueueTaskManager* queue = panel->GetQueue())
            for (CGameTask* task : queue->GetTasks())
                types.push_back(task->GetType().str());
        return types;
    }
    std::string Shown()
    {
        const std::u16string text = Parts().text->GetText().GetText();
        return std::string(text.begin(), text.end());
    }
    CutsceneDialogParts& Parts()
    {
        return panel->GetParts();
    }
    static float Width(const CutsceneDialogCharacterImage& side)
    {
        return side.widget->GetWidth();
    }
    static Vector2<float> At(const CutsceneDialogCharacterImage& side)
    {
        return side.widget->GetPosition();
    }
    /// Image widgets on the root other than the parts' own (the overlays of a change of characters).
    int Overlays()
    {
        int count = 0;
        for (xguiWidget* child = panel->GetRootWidget()->GetFirstChild(); child; child = child->GetNextSibling())
            if (child->GetZOrder() == 5)
                ++count;
        return count;
    }

    uiCutsceneDialog* panel = nullptr;
};

TEST_F(CutsceneDialogTest, ADialogEntersChangesItsCharactersAndExitsWithTheCallback)
{
    Start("talk");
    EXPECT_EQ(Queued(), (Log{"CutsceneDialogStartingTask", "WaitForClickTask", "FadeoutTextTask",
                             "SwitchCharactersTask", "WaitForClickTask", "FadeoutTextTask", "SwitchCharactersTask",
                             "WaitForClickTask", "CutsceneDialogFinishingTask"}));
    Tick();
    // The opening characters walk in from both edges while the window fades in.
    EXPECT_EQ(Width(Parts().left), 60.0f);
    EXPECT_LT(At(Parts().left).x, 0.0f);
    EXPECT_GT(At(Parts().right).x, 1024.0f - 70.0f);
    EXPECT_EQ(Shown(), "First line");

    RunFor(1.1f);
    // The first cue's characters stand in the corners.
    EXPECT_EQ(Width(Parts().left), 100.0f);
    EXPECT_EQ(At(Parts().left), Vector2<float>(0.0f, 768.0f - 200.0f));
    EXPECT_EQ(At(Parts().right), Vector2<float>(1024.0f - 90.0f, 768.0f - 180.0f));
    EXPECT_FLOAT_EQ(CutsceneDialogAlpha::OfSprite(Parts().gradient.get()), 1.0f);
    EXPECT_FLOAT_EQ(CutsceneDialogAlpha::OfText(Parts().text), 1.0f);
    EXPECT_EQ(Queued().front(), "WaitForClickTask");
    RunFor(2.0f);
    EXPECT_EQ(Queued().front(), "WaitForClickTask");

    // A click: the text fades, then the left character changes under an overlay of the one before.
    Click(500, 300);
    EXPECT_EQ(Sounds(), Log{});
    RunFor(0.2f);
    EXPECT_EQ(Sounds(), Log{"snd-cutscene-dialog-click"});
    EXPECT_EQ(Queued().front(), "SwitchCharactersTask");
    EXPECT_EQ(Overlays(), 1);
    EXPECT_EQ(Shown(), "Second line");
    EXPECT_EQ(Width(Parts().left), 120.0f);
    EXPECT_EQ(At(Parts().left), Vector2<float>(0.0f, 768.0f - 220.0f));
    RunFor(0.5f);
    EXPECT_EQ(Overlays(), 0);
    EXPECT_EQ(Queued().front(), "WaitForClickTask");

    // The same characters again: only the text changes, without overlays.
    Click(500, 300);
    RunFor(0.2f);
    EXPECT_EQ(Queued().front(), "SwitchCharactersTask");
    EXPECT_EQ(Overlays(), 0);
    RunFor(0.5f);
    EXPECT_EQ(Shown(), "Third line");

    Click(500, 300);
    RunFor(1.2f);
    EXPECT_EQ(Calls(), Log{"Note talk"});
    EXPECT_FALSE(CutsceneDialogSharedData::Instance()->IsStarted());
    RunFor(0.2f);
    EXPECT_FALSE(panel->IsAttached());
    // Everything is left hidden.
    EXPECT_FLOAT_EQ(CutsceneDialogAlpha::OfSprite(Parts().gradient.get()), 0.0f);
    EXPECT_FLOAT_EQ(CutsceneDialogAlpha::OfSprite(Parts().textWindow.get()), 0.0f);
    EXPECT_FLOAT_EQ(CutsceneDialogAlpha::OfText(Parts().text), 0.0f);
    EXPECT_LE(At(Parts().left).x + Width(Parts().left), 0.0f);
    EXPECT_GE(At(Parts().right).x, 1024.0f);
}

TEST_F(CutsceneDialogTest, AOneCueDialogIsAnEntranceOneWaitAndTheExit)
{
    Start("short", "Other");
    EXPECT_EQ(Queued(), (Log{"CutsceneDialogStartingTask", "WaitForClickTask", "CutsceneDialogFinishingTask"}));
    RunFor(1.2f);
    Click(500, 300);
    RunFor(1.3f);
    EXPECT_EQ(Calls(), Log{"Other short"});
    EXPECT_EQ(Events(), Log{"39:0"});
}

TEST_F(CutsceneDialogTest, TwoClicksDuringTheEntranceSkipOnlyOneWait)
{
    Start("talk");
    RunFor(0.3f);
    Click(500, 300);
    Click(500, 300);
    RunFor(1.8f);
    EXPECT_EQ(Shown(), "Second line");
    EXPECT_EQ(Queued().front(), "WaitForClickTask");
    RunFor(2.0f);
    EXPECT_EQ(Queued().front(), "WaitForClickTask");
}

TEST_F(CutsceneDialogTest, LeavingTheLocationEndsTheDialogWithoutItsCallback)
{
    Start("talk");
    RunFor(1.2f);
    Click(500, 300);
    RunFor(0.2f);
    ASSERT_EQ(Overlays(), 1);
    DeactivatingLocation("hall");
    EXPECT_EQ(panel->GetQueue(), nullptr);
    EXPECT_FALSE(CutsceneDialogSharedData::Instance()->IsStarted());
    RunFor(0.5f);
    EXPECT_FALSE(panel->IsAttached());
    EXPECT_EQ(Overlays(), 0); // went with the stopped queue
    EXPECT_TRUE(Calls().empty());
    EXPECT_FLOAT_EQ(CutsceneDialogAlpha::OfText(Parts().text), 0.0f);
    // The next dialogue starts afresh.
    Start("short");
    RunFor(1.2f);
    EXPECT_EQ(Width(Parts().left), 100.0f);
}

TEST_F(CutsceneDialogTest, ActivatedWithoutADialogThePanelLeavesAgainAndNothingIsCalled)
{
    uiController::Instance()->ActivateInterface(Name("cutscene-dialog"));
    RunFor(0.3f);
    EXPECT_EQ(panel->GetQueue(), nullptr);
    EXPECT_FALSE(panel->IsAttached());
    EXPECT_TRUE(Calls().empty());
    // A request still works afterwards.
    Start("short");
}

// The game task manager deletes the queue when it finishes; the panel is deactivated only at the controller's next
// turn. In between the panel names no queue, and leaving the location then stops nothing else.
TEST_F(CutsceneDialogTest, AFinishedQueueIsNoLongerThePanelsOnceTheTaskManagerDeletedIt)
{
    Start("short");
    const LivenessFlagPtr queueAlive = panel->GetQueue()->GetLivenessFlag();
    RunFor(1.2f);
    Click(500, 300);
    for (int tick = 0; tick < 90 && queueAlive->IsAlive(); ++tick)
        Tick();
    ASSERT_FALSE(queueAlive->IsAlive());
    ASSERT_EQ(panel->GetState(), uiInterfaceState::Active) << "the controller has not turned yet";
    EXPECT_EQ(panel->GetQueue(), nullptr);

    auto* other = new CWaitTask();
    other->SetWait(10.0f);
    const LivenessFlagPtr otherAlive = other->GetLivenessFlag();
    ASSERT_TRUE(CGameTaskManager::Instance()->AddTask(other));
    DeactivatingLocation("hall");
    RunFor(0.3f);
    EXPECT_FALSE(panel->IsAttached());
    EXPECT_TRUE(otherAlive->IsAlive());
    EXPECT_NE(CGameTaskManager::Instance()->FindController(other), nullptr);
}

} // namespace
