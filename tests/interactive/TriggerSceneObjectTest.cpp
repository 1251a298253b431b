/*
 * Exercises the trigger scene object through the active-scene fixture. Each test loads or adds a
 * trigger, builds the controller, ticks, and drives pointer moves and clicks. It then compares the
 * log of entries, where script entries begin with an event word and listener entries with the
 * listener's label. SetUp defines five script functions, and LoadDoor binds them to the trigger's
 * five callback names. So "press door 15 25 1" shows OnPressed ran for the trigger named door at
 * (15, 25) with button 1. Later tests cover enabling, saved properties, debug views and a released
 * tree.
 */
#include "ActiveSceneFixture.h"

#include "components/CActiveObjectClickableComponent.h"
#include "components/CActiveObjectComponent.h"
#include "components/CComponent.h"
#include "components/CZoneEntityComponent.h"
#include "components/ComponentQuery.h"
#include "interactive/CTriggerSceneObject.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"

using namespace ActiveSceneTest;

namespace
{

class TriggerSceneObjectTest : public ActiveSceneFixture
{
  protected:
    void SetUp() override
    {
        ActiveSceneFixture::SetUp();
        // An ASSERT inside SetUp stops the test when the script fails; each function writes the
        // one word that later heads its log entry.
        ASSERT_EQ(Run("OnEnter = note('enter') OnLeave = note('leave') OnPressed = note('press')\n"
                      "OnReleased = note('release') OnActivate = note('activate')"),
                  "");
    }

    /// A trigger named `name` (none for "") at (10, 20) hit on (-20, -20)-(20, 20) around it, with the five
    /// functions named; loaded and registered.
    CTriggerSceneObject* LoadDoor(const char* name = "door", const std::string& more = "")
    {
        // With the body spanning -20..20 around (10, 20), points from (-10, 0) to (30, 40) hit the
        // trigger: (15, 25) is inside, (200, 200) is outside.
        return Load<CTriggerSceneObject>(Object("sceneobject/active/trigger", name,
                                                P("transform", "10 20 0") + RectHitBody(-20, -20, 20, 20) +
                                                    P("onenter", "OnEnter") + P("onleave", "OnLeave") +
                                                    P("onpressed", "OnPressed") + P("onreleased", "OnReleased") +
                                                    P("onactivate", "OnActivate") + more));
    }

    static int DebugViews(const CTriggerSceneObject& trigger)
    {
        std::vector<CComponentPtr> views;
        // Only the trigger's own tree is searched, matching components whose path leaf is
        // "debugview"; tests expect this count to be exactly 0 or 1.
        QueryAllComponents(trigger.GetComponent().get(), QueryDomain::Self, QueryMatch::Path, QueryCriterion::Leaf,
                           Name("debugview"), views);
        return static_cast<int>(views.size());
    }
};

/// A body hit on a w x h rectangle centred on its owner.
CHitBody* RectBody(float w, float h)
{
    // The shape moves into the body; the body is returned as a raw pointer for the caller to hand
    // to SetHitBody.
    auto rect = std::make_unique<CHitBodyRectShape>();
    rect->SetSize(w, h);
    auto* body = new CHitBody();
    body->SetShape(std::move(rect));
    return body;
}

} // namespace

TEST_F(TriggerSceneObjectTest, AClickRunsPressReleaseAndActivateThenTellsTheListeners)
{
    PointerEventNotes listener(*this);
    CSceneEventDispatcher::Instance()->AddListener(&listener);
    CTriggerSceneObject* door = LoadDoor();
    ASSERT_NE(door, nullptr);
    Controller();
    Tick();

    Move(15, 25);
    Click(15, 25);
    Move(200, 200);
    // A left click logs the script entry before the listener entry; listeners hear enter, activate
    // and leave but not press or release.
    EXPECT_EQ(Calls(), (Log{"enter door 15 25", "listener enter door 15 25", "press door 15 25 1",
                            "release door 15 25 1", "activate door 15 25 1", "listener activate door 15 25 1",
                            "leave door 200 200", "listener leave door 200 200"}));

    // The right button is reported as down and up, but it completes no click.
    Move(15, 25);
    // Button 2 yields press and release entries but no activate.
    Click(15, 25, 2);
    EXPECT_EQ(Calls(),
              (Log{"enter door 15 25", "listener enter door 15 25", "press door 15 25 2", "release door 15 25 2"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TriggerSceneObjectTest, NamelessTriggersAndEmptyFunctionNamesCallNoScript)
{
    PointerEventNotes listener(*this);
    CSceneEventDispatcher::Instance()->AddListener(&listener);
    CTriggerSceneObject* nameless = LoadDoor("");
    ASSERT_NE(nameless, nullptr);
    Controller();
    Tick();
    Move(15, 25);
    Click(15, 25);
    // With no name, no script runs, yet listeners still hear enter and activate, with an empty
    // name field, hence the double space.
    EXPECT_EQ(Calls(), (Log{"listener enter  15 25", "listener activate  15 25 1"}));

    nameless->SetName(Name("door"));
    // Only the Pressed callback is cleared; the other scripts run again now that the trigger has a
    // name, and no enter appears because the pointer never left.
    nameless->SetCallback(CTriggerSceneObject::Event::Pressed, "");
    Click(15, 25);
    EXPECT_EQ(Calls(), (Log{"release door 15 25 1", "activate door 15 25 1", "listener activate door 15 25 1"}));
}

TEST_F(TriggerSceneObjectTest, DisablingWhileHoveredResetsTheClick)
{
    CTriggerSceneObject* door = LoadDoor();
    ASSERT_NE(door, nullptr);
    Controller();
    Tick();
    Move(15, 25);
    // The button goes down and stays down while the trigger is switched off and on again.
    Button(15, 25, 1, true);
    door->SetEnabled(false);
    EXPECT_FALSE(door->GetActiveComponent()->IsEnabled());
    EXPECT_FALSE(door->GetClickableComponent()->IsEnabled());
    door->SetEnabled(true);
    EXPECT_TRUE(door->GetActiveComponent()->IsEnabled());
    Button(15, 25, 1, false);
    const Log calls = Calls();
    // The release after re-enabling must not complete the click begun before disabling.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "activate door 15 25 1"), 0) << testing::PrintToString(calls);

    // A disabled trigger is not hit at all once the controller looked again.
    door->SetEnabled(false);
    // The tick lets the controller pick again; the following Calls discards the leave it logs.
    Tick();
    Calls(); // the controller let go of it
    Move(16, 25);
    Click(16, 25);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(TriggerSceneObjectTest, ADisabledTriggerStillClickedRunsNoActivateButTheListenersHearIt)
{
    PointerEventNotes listener(*this);
    CSceneEventDispatcher::Instance()->AddListener(&listener);
    CTriggerSceneObject* door = LoadDoor();
    ASSERT_NE(door, nullptr);
    door->SetEnabled(false);
    // Switched on again by another path than the trigger.
    door->GetActiveComponent()->SetEnabled(true);
    door->GetClickableComponent()->SetEnabled(true);
    Controller();
    Tick();
    Move(15, 25);
    Click(15, 25);
    // Only the enter script runs; press, release and activate scripts are withheld, but the
    // listener still hears activate.
    EXPECT_EQ(Calls(), (Log{"enter door 15 25", "listener enter door 15 25", "listener activate door 15 25 1"}));
}

TEST_F(TriggerSceneObjectTest, AListenerAddedDuringTheFanOutIsToldInIt)
{
    CTriggerSceneObject* door = LoadDoor();
    ASSERT_NE(door, nullptr);
    PointerEventNotes first(*this, "first"), second(*this, "second");
    // The second listener is added while the first is being told, and the expected log shows it is
    // told in the same pass.
    first.onActivate = [&second] { CSceneEventDispatcher::Instance()->AddListener(&second); };
    CSceneEventDispatcher::Instance()->AddListener(&first);
    // Fired directly, without pointer input, so only the activate entries appear.
    door->FireActivate(1, 2, 1);
    EXPECT_EQ(Calls(), (Log{"activate door 1 2 1", "first activate door 1 2 1", "second activate door 1 2 1"}));
}

TEST_F(TriggerSceneObjectTest, AllFiveNamesAreSavedEmptyOnesToo)
{
    CTriggerSceneObject* door = Load<CTriggerSceneObject>(Object(
        "sceneobject/active/trigger", "door", P("onactivate", "Open") + P("onleave", " spaced ") + P("priority", "4")));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetPriority(), 4);
    // All five callback names are written, including empty ones, and " spaced " keeps its spaces.
    EXPECT_EQ(SavedParams(door), (Log{"transform=0.000000 0.000000 0.000000", "priority=4", "active=1", "debug=0",
                                      "occluder=0", "autohint=0", "cursor=", "onactivate=Open",
                                      "onpressed=", "onreleased=", "onenter=", "onleave= spaced "}))
        << "no body, no \"hitbody\"";

    // A document lacking some names leaves those as they were.
    const auto partial = SceneTest::ParseXml(Object("sceneobject/active/trigger", "door", P("onenter", "In")));
    // Loading onto an existing trigger changes only the names the document holds: Activate stays
    // "Open" while Enter becomes "In".
    ASSERT_TRUE(CSceneObjectHandlerManager::Instance()
                    ->FindHandler(CTriggerSceneObject::TypeKey())
                    ->LoadProperties(partial->RootElement(), door));
    EXPECT_EQ(door->GetCallback(CTriggerSceneObject::Event::Activate), "Open");
    EXPECT_EQ(door->GetCallback(CTriggerSceneObject::Event::Enter), "In");
}

TEST_F(TriggerSceneObjectTest, OneDebugViewWhateverTheOrderOfDebugAndRegistration)
{
    struct Case
    {
        const char* label;
        std::function<CTriggerSceneObject*()> make;
    };
    // Three ways of turning debug on: from the loaded document, before registration, and after it.
    const Case cases[] = {
        {"loaded with debug 1", [&] { return LoadDoor("door", P("debug", "1")); }},
        {"debug set before registration",
         [&] {
             auto* trigger = new CTriggerSceneObject();
             trigger->SetDebug(true);
             return Add(trigger, "door");
         }},
        {"debug set after registration",
         [&] {
             CTriggerSceneObject* trigger = Add(new CTriggerSceneObject(), "door");
             trigger->SetDebug(true);
             return trigger;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        CTriggerSceneObject* trigger = c.make();
        ASSERT_NE(trigger, nullptr);
        ASSERT_TRUE(trigger->IsRegistered());
        EXPECT_EQ(DebugViews(*trigger), 1);
        trigger->SetDebug(false);
        EXPECT_EQ(DebugViews(*trigger), 0);
        trigger->SetDebug(true);
        EXPECT_EQ(DebugViews(*trigger), 1);
        // Each trigger is removed before the next case makes another named "door".
        Registry().RemoveObject(trigger);
    }
    // Set on an unregistered trigger, the view is in its tree at once.
    CTriggerSceneObject loose;
    loose.SetDebug(true);
    // A stack trigger that was never registered gets its view at once.
    EXPECT_EQ(DebugViews(loose), 1);
}

TEST_F(TriggerSceneObjectTest, AReleasedTreeIgnoresSettersAnswersDefaultsAndDestroysBodies)
{
    PointerEventNotes listener(*this);
    CSceneEventDispatcher::Instance()->AddListener(&listener);
    Controller();
    // Constructed and not registered: nothing of it is hit-tested.
    auto* door = new CTriggerSceneObject();
    door->SetName(Name("door"));
    // A 40 x 40 body centred on an untransformed trigger covers (0, 0), where the pointer moves
    // next.
    door->SetHitBody(RectBody(40, 40));
    door->SetPriority(7);
    door->SetCursor(Name("hand"));
    door->SetOccluder(true);
    Tick();
    Move(0, 0);
    // Unregistered, the trigger is not hit even though the pointer is over its body.
    EXPECT_TRUE(Calls().empty());

    // Registered: hit; kept (not expendable): unregistering keeps the tree.
    door->SetExpendable(false);
    door->SetEternal(true);
    Add(door);
    Tick();
    // The pointer already rests at (0, 0), so enter comes from the tick, not from a move.
    EXPECT_EQ(Calls(), (Log{"listener enter door 0 0"})) << "picked at the tick";
    Registry().RemoveObject(door);
    // Removal while hovered logs a leave at the last pointer position.
    EXPECT_EQ(Calls(), (Log{"listener leave door 0 0"}));
    ASSERT_TRUE(door->GetComponent());
    EXPECT_EQ(door->GetPriority(), 7);
    EXPECT_EQ(door->GetCursor(), Name("hand"));
    EXPECT_TRUE(door->IsOccluder());
    Add(door);

    // Expendable: unregistering releases the tree.
    door->SetExpendable(true);
    Registry().RemoveObject(door);
    Calls();
    // Expendable removal drops the component tree, and the getters fall back to defaults.
    EXPECT_FALSE(door->GetComponent());
    EXPECT_EQ(door->GetPriority(), 0);
    EXPECT_EQ(door->GetCursor(), Name());
    EXPECT_FALSE(door->IsOccluder());
    EXPECT_EQ(door->GetHitBody(), nullptr);
    door->SetPriority(3);
    door->SetCursor(Name("hand"));
    door->SetOccluder(true);
    door->SetDebug(true);
    // Setters on a released trigger leave those defaults in place.
    EXPECT_EQ(door->GetPriority(), 0);
    EXPECT_EQ(door->GetCursor(), Name());
    EXPECT_FALSE(door->IsOccluder());
    int destroyed = 0;
    // A body handed to a released trigger is destroyed at once, so the counter reads 1 and no body
    // is kept.
    door->SetHitBody(new CountedBody(destroyed));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(door->GetHitBody(), nullptr);
    // Registered again, it has nothing to register.
    Add(door);
    Tick();
    Move(2, 2);
    EXPECT_TRUE(Calls().empty());
    // Eternal is cleared before the last removal.
    door->SetEternal(false);
    Registry().RemoveObject(door);
}
