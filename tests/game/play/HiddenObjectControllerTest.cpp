/*
 * Drives hidden-object controllers through the fixture's real component system: aggregates made by
 * the factory, a manager that matches controllers to hidden-object components, and a pump that
 * delivers category-22 events to the recorder. Status changes and clicks post events that appear
 * only after Pump, so each test drains the recorder with Take before the step it checks. The tests
 * cover status changes, attaching, the manager's synchronisation, the supervisor's counts and game
 * contexts, scene events, and the script entry HiddenObjectCollect::Collect.
 */
#include "HiddenObjectFixture.h"

#include "bindings/HiddenObjectCollect.h"

using namespace HiddenObjectTest;

namespace
{

// Adds a helper that leaves a controller registered with an empty event log, so a test sees only
// the events of its own status changes.
class HiddenObjectControllerTest : public HiddenObjectFixture
{
  protected:
    /// An aggregate in a running search, its controller registered and the registration event taken.
    CHiddenObjectControllerPtr RegisteredController(const char* name, const char* item)
    {
        const CComponentPtr aggregate = Add(name, item);
        // Synchronize(true) makes the controller for the new aggregate, and the pump delivers its
        // registration event, which Take then drops.
        Supervisor().GetManager().Synchronize(true);
        Pump();
        events.Take();
        return ControllerOf(aggregate);
    }
};

TEST_F(HiddenObjectControllerTest, TwoClicksBeforeAPumpFindOnceThenMiss)
{
    const CComponentPtr cup = Add("cup", "cup");
    Supervisor().GetManager().Synchronize(true);
    const CHiddenObjectControllerPtr controller = ControllerOf(cup);
    ASSERT_TRUE(controller);
    controller->SetStatus(Collectable);
    Pump();
    events.Take();

    // Both clicks land before any pump: the first collects the cup and ends its collectability, so
    // the second is handled like a click on a non-collectable object.
    Click(cup, 12, 34);
    Click(cup, 12, 34);
    EXPECT_EQ(StatusOf(controller), Collected);
    EXPECT_FALSE(controller->IsCollectable());
    Pump();
    // The collect posts 22:5 and 22:7, and the second click posts the same 22:8 that the next test
    // expects from a click on a non-collectable object.
    EXPECT_EQ(events.Take(), (Log{"22:5", "22:7", "22:8"}));
}

TEST_F(HiddenObjectControllerTest, AClickOnAnObjectThatIsNotCollectableIsAMiss)
{
    const CComponentPtr cup = Add("cup", "cup");
    Supervisor().GetManager().Synchronize(true);
    const CHiddenObjectControllerPtr controller = ControllerOf(cup);
    ASSERT_TRUE(controller);
    // Each status's own event is drained before the click, so the log afterwards holds only the
    // click's event, and the status must be unchanged.
    for (HiddenObjectStatus status : {HiddenObjectStatus::Registered, Selected, Active, Collected})
    {
        SCOPED_TRACE(status);
        controller->SetStatus(status);
        Pump();
        events.Take();
        Click(cup);
        Pump();
        EXPECT_EQ(events.Take(), (Log{"22:8"}));
        EXPECT_EQ(StatusOf(controller), status);
    }
}

TEST_F(HiddenObjectControllerTest, StatusChangesPostTheirEventsOnce)
{
    CHiddenObjectControllerPtr controller = RegisteredController("cup", "cup");
    ASSERT_TRUE(controller);
    const struct
    {
        HiddenObjectStatus status;
        const char* event;
        bool collectable;
    } cases[] = {{Selected, "22:2", false},
                 {Active, "22:3", false},
                 {Collectable, "22:4", true},
                 {Collected, "22:5", false},
                 {HiddenObjectStatus::Registered, "22:0", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.event);
        // Setting the same status twice must post a single event, so a repeated set counts as no
        // change; only Collectable makes IsCollectable true.
        controller->SetStatus(c.status);
        controller->SetStatus(c.status);
        Pump();
        EXPECT_EQ(events.Take(), (Log{c.event}));
        EXPECT_EQ(controller->IsCollectable(), c.collectable);
    }

    // A removal carries the status before it, also for a controller without a component.
    controller->SetStatus(Collected);
    // Detach succeeds once; on a controller with no component a second call returns false.
    ASSERT_TRUE(controller->Detach());
    EXPECT_FALSE(controller->Detach());
    // Removed is still posted after detaching, and the recorder appends the status held before it;
    // the item name and sprite are cleared.
    controller->SetStatus(Removed);
    Pump();
    EXPECT_EQ(events.Take(), (Log{"22:5", "22:1/6"}));
    EXPECT_EQ(controller->GetItemName(), Name());
    EXPECT_EQ(controller->GetRenderItem(), nullptr);
}

TEST_F(HiddenObjectControllerTest, AttachFindsTheItemAndItsSpriteAndRefusesOtherComponents)
{
    const CComponentPtr cup = Add("cup", "cup");
    // A bare controller, not made by the manager, so only Attach links it to a component.
    CHiddenObjectControllerPtr controller(new CHiddenObjectController());
    EXPECT_FALSE(controller->Attach(nullptr));
    // The aggregate is refused and the controller keeps no component, while its hidden-object
    // child is accepted.
    EXPECT_FALSE(controller->Attach(cup)) << "the aggregate is not a hidden-object component";
    EXPECT_EQ(controller->GetComponent(), nullptr);
    ASSERT_TRUE(controller->Attach(Hidden(cup)));
    EXPECT_EQ(controller->GetItemName(), Name("cup"));
    EXPECT_EQ(controller->GetRenderItem(), Part<CRenderItemComponent>(cup, "graphics"));
    EXPECT_TRUE(Hidden(cup)->HasListener(controller.get()));
    controller = nullptr;
    EXPECT_TRUE(Hidden(cup)->Listeners().empty()) << "a controller leaves its component when it dies";
}

// --- The manager ---

TEST_F(HiddenObjectControllerTest, AnObjectGetsAControllerOnceItsItemHasAVariant)
{
    // Added with no variant, so the first synchronisation makes no controller for it.
    const CComponentPtr plain = Add("plain", "cup", nullptr);
    CHiddenObjectManager& manager = Supervisor().GetManager();
    EXPECT_TRUE(manager.Synchronize(true));
    EXPECT_FALSE(ControllerOf(plain));
    EXPECT_FALSE(manager.Synchronize(false)) << "nothing changed";

    // Selecting a variant alone does not make Synchronize report a change; adding the vase does,
    // and that pass also picks up the cup, giving two controllers and two registration events.
    Part<CItemComponent>(plain, "item")->SelectVariant(Name("scene"));
    EXPECT_FALSE(manager.Synchronize(false)) << "a variant alone is no change of the components";
    Add("vase", "vase");
    EXPECT_TRUE(manager.Synchronize(false));
    const CHiddenObjectControllerPtr controller = ControllerOf(plain);
    ASSERT_TRUE(controller);
    EXPECT_EQ(StatusOf(controller), HiddenObjectStatus::Registered);
    EXPECT_EQ(manager.GetControllers().size(), 2u);
    Pump();
    EXPECT_EQ(events.Take(), (Log{"22:0", "22:0"}));
}

TEST_F(HiddenObjectControllerTest, AnObjectTakenOutOfItsAggregateLosesItsController)
{
    Enter("study");
    const CComponentPtr cup = Add("cup", "cup");
    // One tick after entering the location is enough for the cup to get a controller.
    Tick();
    const CHiddenObjectControllerPtr controller = ControllerOf(cup);
    ASSERT_TRUE(controller);
    controller->SetStatus(Collected);
    Pump();
    events.Take();

    // The local pointer keeps the hidden-object component alive while it is taken out of its
    // aggregate; the next tick removes its controller, posts the removal with the old status and
    // counts one gone object.
    CComponentPtr hidden(Hidden(cup));
    hidden->Detach();
    Tick();
    EXPECT_EQ(StatusOf(controller), Removed);
    EXPECT_FALSE(ControllerOf(cup));
    EXPECT_TRUE(Supervisor().GetManager().GetControllers().empty());
    Pump();
    EXPECT_EQ(events.Take(), (Log{"22:1/6"}));
    EXPECT_EQ(Supervisor().GetGoneCount(), 1u);
}

TEST_F(HiddenObjectControllerTest, AClickOfAnotherActiveObjectOnTheSameCallbackIsNotTheObjects)
{
    const CComponentPtr cup = Add("cup", "cup");
    const CComponentPtr vase = Add("vase", "vase");
    Supervisor().GetManager().Synchronize(true);
    ControllerOf(cup)->SetStatus(Collectable);
    Pump();
    events.Take();
    // The vase's active object reports through the cup's callback component.
    auto* vaseActive = Part<IActiveObjectComponent>(vase, "active");
    // The click names the vase's active object, so the cup's component ignores it: no event, and
    // the status stays Collectable.
    Hidden(cup)->OnMouseClick(vaseActive, 1, 2, 1);
    Pump();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(StatusOf(ControllerOf(cup)), Collectable);
}

// --- The supervisor's events ---

TEST_F(HiddenObjectControllerTest, AFindAndItsClickRaiseTheSceneEventsAndAreRecorded)
{
    const CComponentPtr cup = Add("cup", "cup");
    Enter("study");
    // Entering the study and one tick make the cup Active before it is made collectable.
    Tick();
    const CHiddenObjectControllerPtr controller = ControllerOf(cup);
    ASSERT_EQ(StatusOf(controller), Active);
    controller->SetStatus(Collectable);
    Click(cup, 5, 6);
    Pump();
    // The scene listener gets the collect before the click; the study's context records the cup as
    // selected and collected.
    EXPECT_EQ(scene.log, (Log{"collect cup", "click cup 5 6 1"}));
    const CHiddenObjectGameContextPtr context = Supervisor().FindContext(Name("study"));
    ASSERT_TRUE(context);
    EXPECT_EQ(context->Selected(), CHiddenObjectGameContext::Names{Name("cup")});
    EXPECT_EQ(context->Collected(), CHiddenObjectGameContext::Names{Name("cup")});
    EXPECT_EQ(Supervisor().GetActiveCount(), 0);
    EXPECT_EQ(Supervisor().GetFoundCount(), 1u);
}

TEST_F(HiddenObjectControllerTest, TheScriptsCollectARealObject)
{
    CHiddenObjectSupervisor::Install();
    const CComponentPtr cup = Add("cup", "cup");
    const CComponentPtr vase = Add("vase", "vase");
    // With no location entered Collect returns false.
    EXPECT_FALSE(HiddenObjectCollect::Collect(Name("cup"), true)) << "no search runs";
    Enter("study");
    Tick();
    Pump();
    events.Take();
    // With false, Collect refuses the active cup until it is Collectable; with true, it collects
    // the active vase and returns true again once it is collected, posting no further event.
    EXPECT_FALSE(HiddenObjectCollect::Collect(Name("cup.item.hiddenobject"), false)) << "active, not on the list";
    ControllerOf(cup)->SetStatus(Collectable);
    EXPECT_TRUE(HiddenObjectCollect::Collect(Name("cup.item.hiddenobject"), false));
    EXPECT_TRUE(HiddenObjectCollect::Collect(Name("vase.item"), true));
    EXPECT_TRUE(HiddenObjectCollect::Collect(Name("vase.item"), true)) << "collected already";
    Pump();
    EXPECT_EQ(events.Take(), (Log{"22:4", "22:5", "22:5"}));
    EXPECT_EQ(Supervisor().GetActiveCount(), 0);
    CHiddenObjectSupervisor::Uninstall();
}

TEST_F(HiddenObjectControllerTest, ACollectedObjectThatWasNeverActivatedLeavesTheActiveCountAlone)
{
    const CComponentPtr cup = Add("cup", "cup");
    const CComponentPtr vase = Add("vase", "vase");
    Enter("study");
    // Forced before any tick could activate it, so the active count stays 0 and the next tick
    // activates only the vase.
    ControllerOf(cup)->SetStatus(Collected); // forced before any activation
    Pump();
    EXPECT_EQ(Supervisor().GetActiveCount(), 0);
    Tick();
    EXPECT_EQ(Supervisor().GetActiveCount(), 1) << "the vase; the cup is no longer selected";
    EXPECT_EQ(StatusOf(ControllerOf(vase)), Active);
}

} // namespace
