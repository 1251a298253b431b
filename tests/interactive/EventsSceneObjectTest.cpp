/*
 * Drives the scene-events and inventory-events scene objects through the scene event dispatcher
 * and the inventory listener list, and checks which script functions they call, with what
 * arguments, and what they answer. Script functions are made with note(...), so each call shows up
 * in Calls() as the note's label followed by its arguments, and script failures show up in
 * Errors(). Before each test the fixture installs an effect-name reader and a hidden-object
 * global-callbacks object, and after it removes both. Tests load events objects from XML built
 * with Object and P, fire events, then compare the drained logs, including the saved parameter
 * lists.
 */
#include "ActiveSceneFixture.h"

#include "interactive/CInventoryEventsSceneObject.h"
#include "interactive/CInventoryListenerList.h"
#include "interactive/CSceneEventsSceneObject.h"
#include "interactive/EffectNames.h"
#include "interactive/IHiddenObjectGlobalCallbacks.h"

using namespace ActiveSceneTest;

namespace
{

// An inventory entry whose item has the given prototype id (none for the empty name).
class TestEntry : public IInventoryEntry
{
  public:
    // The id is kept as a Name; the empty string gives an empty item id, which the inventory test
    // logs as "remove " with nothing after the space.
    explicit TestEntry(const char* id) : m_id(id)
    {
    }
    Name GetItemId() const override
    {
        return m_id;
    }

  private:
    Name m_id;
};

// Hands back whatever function names a test writes into complete and collect; both start empty, so
// a test that sets neither runs no global function.
class TestGlobalCallbacks : public IHiddenObjectGlobalCallbacks
{
  public:
    const std::string& GetCompleteGlobalCallback() const override
    {
        return complete;
    }
    const std::string& GetCollectGlobalCallback() const override
    {
        return collect;
    }
    std::string complete, collect;
};

// Effects are opaque here: the test's reader names them by address.
int s_effectTag = 0;
// kEffect is only a distinct pointer value; in this file it is only ever compared, in NameEffect.
CEffect* const kEffect = reinterpret_cast<CEffect*>(&s_effectTag);
// Maps kEffect to "sparkle" and every other pointer, nullptr included, to an empty Name, which is
// why OnEffectRemoved(nullptr) logs "effect-unregistered " with a trailing space.
Name NameEffect(const CEffect* effect)
{
    return effect == kEffect ? Name("sparkle") : Name();
}

class EventsSceneObjectTest : public ActiveSceneFixture
{
  protected:
    void SetUp() override
    {
        ActiveSceneFixture::SetUp();
        SetEffectNameReader(&NameEffect);
        IHiddenObjectGlobalCallbacks::Install(&globals);
    }
    void TearDown() override
    {
        // Cleared before the base teardown because the installed pointer refers to this fixture's
        // globals member, which is destroyed with the fixture.
        IHiddenObjectGlobalCallbacks::Install(nullptr);
        SetEffectNameReader(nullptr);
        ActiveSceneFixture::TearDown();
    }

    /// A scene-events object whose every key names the recording function of the same name.
    CSceneEventsSceneObject* LoadAllSceneEvents(const char* name = "events")
    {
        std::string params;
        // For each of the kEventCount events, binds the key to a global named after it and defines
        // that global as note(key), so every event logs its own key; e.g. "location-enter" is
        // bound to E_location_enter, whose call logs "location-enter attic".
        for (size_t i = 0; i < CSceneEventsSceneObject::kEventCount; ++i)
        {
            const std::string key = CSceneEventsSceneObject::EventKey(CSceneEventsSceneObject::Event(i)).str();
            params += P(key.c_str(), "E_" + Identifier(key));
            // Run answers an empty string on success, so a script error fails the test here
            // instead of surfacing later as a missing call.
            EXPECT_EQ(Run("E_" + Identifier(key) + " = note('" + key + "')"), "");
        }
        return Load<CSceneEventsSceneObject>(Object("sceneobject/events", name, params));
    }
    static std::string Identifier(std::string key)
    {
        // Hyphens cannot appear in Lua identifiers, so "hidden-click-active" becomes
        // "hidden_click_active".
        std::replace(key.begin(), key.end(), '-', '_');
        return key;
    }

    TestGlobalCallbacks globals;
};

} // namespace

TEST_F(EventsSceneObjectTest, EveryScenEventCallsItsFunctionWithItsArguments)
{
    ASSERT_NE(LoadAllSceneEvents(), nullptr);
    CSceneEventDispatcher& dispatcher = *CSceneEventDispatcher::Instance();
    auto* door = Add(new SceneTest::TestObject(), "door");
    // Drains what adding door logged, so the expected list below starts with the first fired
    // event.
    Calls();
    const Name location("attic");
    dispatcher.OnLocationActivated(location);
    dispatcher.OnLocationLeaving(location);
    dispatcher.OnLocationSaving(location);
    dispatcher.OnLocationRestored(location);
    dispatcher.FireLocationHiddenComplete(location);
    dispatcher.FireHiddenCollect(Name("agg.coin"));
    dispatcher.FireHiddenClickActive(Name("agg.coin"), 4, 5, 1);
    dispatcher.FireObjectEnter(door, 10, 20);
    // A null object gives an empty name, hence the double space in "object-leave  11 21".
    dispatcher.FireObjectLeave(nullptr, 11, 21);
    dispatcher.FireObjectActivate(door, 12, 22, 3);
    dispatcher.FireObjectKeyDown(door, 65, 1);
    dispatcher.FireObjectKeyUp(door, 65, 0);
    dispatcher.OnEffectAdded(kEffect);
    dispatcher.OnEffectRemoved(nullptr);
    dispatcher.OnEffectFinished(kEffect);
    // E_hint_activate returns nothing; the dispatcher logs that as an error and answers -1.
    EXPECT_EQ(dispatcher.FireHintActivate(door), -1) << "the function answered nothing";
    // Removing door is an event too, logged last as "object-unregistered door".
    Registry().RemoveObject(door);
    EXPECT_EQ(Calls(), (Log{"location-enter attic", "location-leave attic", "location-save attic",
                            "location-restore attic", "location-hidden-complete attic", "hidden-collect agg.coin",
                            "hidden-click-active agg.coin 4 5 1", "object-enter door 10 20", "object-leave  11 21",
                            "object-activate door 12 22 3", "object-keydown door 65 1", "object-keyup door 65 0",
                            "effect-registered sparkle", "effect-unregistered ", "effect-finished sparkle",
                            "hint-activate door", "object-unregistered door"}));
    EXPECT_EQ(Errors(), (Log{"'E_hint_activate' error: unexpected nil result"}));

    // Registered objects are reported too; an unregistered events object hears nothing.
    Add(new SceneTest::TestObject(), "lamp");
    EXPECT_EQ(Calls(), (Log{"object-registered lamp"}));
    // The events object is told of its own removal, logging "object-unregistered events", and
    // after that the location event below reaches no one.
    Registry().RemoveObject(Registry().FindByName(Name("events")));
    dispatcher.OnLocationActivated(location);
    EXPECT_EQ(Calls(), (Log{"object-unregistered events"})) << "told before it left";
}

TEST_F(EventsSceneObjectTest, HintActivateKeepsTheLastAnswerAndAFailureLeavesItAsItWas)
{
    ASSERT_EQ(Run("function Seven(name) note('seven')(name) return 6.6 end\n"
                  "function Nine(name) note('nine')(name) return 9 end\n"
                  "function Broken(name) error('no hint for ' .. name) end\n"
                  "function Text(name) return 'x' end"),
              "");
    // Objects answer hint-activate in load order: first calls Seven (6.6), second calls Nine (9),
    // third has an empty name and is skipped, so the last answer, 9, is returned.
    Load(Object("sceneobject/events", "first", P("hint-activate", "Seven")));
    auto* second = Load<CSceneEventsSceneObject>(Object("sceneobject/events", "second", P("hint-activate", "Nine")));
    auto* third = Load<CSceneEventsSceneObject>(Object("sceneobject/events", "third", P("hint-activate", "")));
    ASSERT_NE(third, nullptr);
    auto* door = Add(new SceneTest::TestObject(), "door");
    Calls();
    EXPECT_EQ(CSceneEventDispatcher::Instance()->FireHintActivate(door), 9) << "the last named one decides";
    EXPECT_EQ(Calls(), (Log{"seven door", "nine door"}));

    // Now only Seven answers successfully; its 6.6 becomes 7, then Broken raises and Text returns
    // a string, and neither failure replaces the 7.
    second->SetCallback(CSceneEventsSceneObject::Event::HintActivate, "Broken");
    third->SetCallback(CSceneEventsSceneObject::Event::HintActivate, "Text");
    EXPECT_EQ(CSceneEventDispatcher::Instance()->FireHintActivate(door), 7) << "6.6 rounded; the failures kept it";
    const Log errors = Errors();
    ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("'Broken' error: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no hint for door"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "'Text' error: unexpected string result");
}

TEST_F(EventsSceneObjectTest, AFailingFunctionIsLoggedAndTheDispatchGoesOn)
{
    ASSERT_EQ(Run("function Broken(name) error('bad ' .. name) end\nEnter = note('enter')"), "");
    Load(Object("sceneobject/events", "first", P("object-enter", "Broken")));
    Load(Object("sceneobject/events", "second", P("object-enter", "Missing")));
    // Each fire goes to all three objects in order: Broken raises, Missing names no function, and
    // Enter still runs, so two fires give two calls and four errors.
    Load(Object("sceneobject/events", "third", P("object-enter", "Enter")));
    auto* door = Add(new SceneTest::TestObject(), "door");
    Calls();
    CSceneEventDispatcher::Instance()->FireObjectEnter(door, 1, 2);
    CSceneEventDispatcher::Instance()->FireObjectEnter(door, 3, 4);
    EXPECT_EQ(Calls(), (Log{"enter door 1 2", "enter door 3 4"}));
    const Log errors = Errors();
    ASSERT_EQ(errors.size(), 4u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("'Broken' error: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("bad door"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'Missing' error: "), std::string::npos) << errors[1];
}

TEST_F(EventsSceneObjectTest, TheGlobalHiddenObjectFunctionsRunBeforeEachObjectsOwn)
{
    ASSERT_EQ(Run("Collect = note('global collect') Complete = note('global complete')\n"
                  "Mine = note('mine') Done = note('done')"),
              "");
    globals.collect = "Collect";
    globals.complete = "Complete";
    CSceneEventDispatcher& dispatcher = *CSceneEventDispatcher::Instance();
    dispatcher.FireHiddenCollect(Name("coin"));
    EXPECT_TRUE(Calls().empty()) << "no events object, no global function through this path";

    // Object a has its own collect and complete functions; b has an empty collect and no complete
    // key at all.
    Load(Object("sceneobject/events", "a", P("hidden-collect", "Mine") + P("location-hidden-complete", "Done")));
    Load(Object("sceneobject/events", "b", P("hidden-collect", "")));
    Calls();
    dispatcher.FireHiddenCollect(Name("coin"));
    dispatcher.FireLocationHiddenComplete(Name("attic"));
    // Each events object runs the global function and then its own, so b triggers the global even
    // without a function of its own: collect gives global, mine, global, and complete gives
    // global, done, global.
    EXPECT_EQ(Calls(), (Log{"global collect coin", "mine coin", "global collect coin", "global complete attic",
                            "done attic", "global complete attic"}));
}

TEST_F(EventsSceneObjectTest, SavingWritesEveryKeyInOrderEmptyOnesToo)
{
    auto* scene = Load<CSceneEventsSceneObject>(Object("sceneobject/events", "events", P("object-enter", "Enter")));
    ASSERT_NE(scene, nullptr);
    Log expected{"transform=0.000000 0.000000 0.000000"};
    for (size_t i = 0; i < CSceneEventsSceneObject::kEventCount; ++i)
    {
        const std::string key = CSceneEventsSceneObject::EventKey(CSceneEventsSceneObject::Event(i)).str();
        // Every key is written, in EventKey order, with an empty value unless the object sets it.
        expected.push_back(key + "=" + (key == "object-enter" ? "Enter" : ""));
    }
    // One transform entry plus one per event key, so kEventCount is 18 here.
    ASSERT_EQ(expected.size(), 19u);
    EXPECT_EQ(SavedParams(scene), expected);

    auto* inventory = Load<CInventoryEventsSceneObject>(
        Object("sceneobject/inventory/events", "inventory", P("item-combine", " Combine ")));
    ASSERT_NE(inventory, nullptr);
    // " Combine " comes back with its spaces, so the function name is kept untrimmed through load
    // and save.
    EXPECT_EQ(SavedParams(inventory),
              (Log{"transform=0.000000 0.000000 0.000000",
                   "item-add=", "item-remove=", "item-pick=", "item-drop=", "item-combine= Combine ",
                   "item-assemble-query=", "item-assemble=", "item-disassemble-query=", "item-disassemble="}));
}

TEST_F(EventsSceneObjectTest, InventoryEventsPassTheItemIdsAndQueriesAnswerTheFunctionsBoolean)
{
    ASSERT_EQ(Run("Add = note('add') Remove = note('remove') Pick = note('pick') Drop = note('drop')\n"
                  "Combine = note('combine') Assemble = note('assemble') Disassemble = note('disassemble')\n"
                  "function Yes(id) note('yes')(id) return true end\n"
                  "function Nil(id) note('nil')(id) end"),
              "");
    auto* inventory = Load<CInventoryEventsSceneObject>(
        Object("sceneobject/inventory/events", "inventory",
               P("item-add", "Add") + P("item-remove", "Remove") + P("item-pick", "Pick") + P("item-drop", "Drop") +
                   P("item-combine", "Combine") + P("item-assemble-query", "Yes") + P("item-assemble", "Assemble") +
                   P("item-disassemble-query", "Nil") + P("item-disassemble", "Disassemble")));
    ASSERT_NE(inventory, nullptr);
    // key and rope carry item ids; empty has none.
    const IInventoryEntryPtr key(new TestEntry("key")), empty(new TestEntry(""));
    bool assemble = false, disassemble = true;
    // Notify hands each registered listener to the lambda; the inventory object is the only
    // listener, and every call except OnInventoryChanged reaches one of its functions.
    CInventoryListenerList::Instance()->Notify([&](CInventoryListener* listener) {
        listener->OnInventoryChanged();
        listener->OnItemAdded(key);
        listener->OnItemRemoved(empty);
        listener->OnItemPicked(key);
        listener->OnItemDropped(key);
        listener->OnItemCombine(key, IInventoryEntryPtr(new TestEntry("rope")));
        // Queries write their answer through the pointer: Yes returns true, so assemble becomes
        // true, while Nil returns nothing, which is logged as an error and overwrites
        // disassemble's starting true with false.
        listener->OnItemAssembleQuery(key, &assemble);
        listener->OnItemAssemble(key);
        listener->OnItemDisassembleQuery(key, &disassemble);
        listener->OnItemDisassemble(key);
    });
    EXPECT_EQ(Calls(), (Log{"add key", "remove ", "pick key", "drop key", "combine key rope", "yes key", "assemble key",
                            "nil key", "disassemble key"}));
    EXPECT_TRUE(assemble);
    EXPECT_FALSE(disassemble) << "nil is no boolean: the failure answers false";
    EXPECT_EQ(Errors(), (Log{"'Nil' error: unexpected nil result"}));

    // An empty name answers false without a call.
    inventory->SetCallback(CInventoryEventsSceneObject::Event::ItemAssembleQuery, "");
    assemble = true;
    // Called on the object directly; assemble starts true so that the false written back is
    // visible.
    inventory->OnItemAssembleQuery(key, &assemble);
    EXPECT_FALSE(assemble);
    EXPECT_TRUE(Calls().empty());

    // Unregistered, it no longer listens.
    Registry().RemoveObject(inventory);
    EXPECT_TRUE(CInventoryListenerList::Instance()->Listeners().empty());
}
