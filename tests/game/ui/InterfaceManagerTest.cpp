// The interface registry and the panels' state machine: the id table, registration, attaching and detaching, the
// requests and the hooks each transition runs.
#include "UiFixture.h"
#include "game/hiddenobjects/CHiddenObjectSupervisor.h"
#include "game/hiddenobjects/uiHiddenObjectSupervisor.h"

using namespace UiTest;

namespace
{

class InterfaceManagerTest : public UiTest::UiTest
{
};

// The first eleven indices must map to these names in this order, and the loop bound of 11 must
// match the array's length, so a new panel id means extending both.
TEST_F(InterfaceManagerTest, IndicesOutsideTheTableGiveTheEmptyIdThatNamesNoPanel)
{
    const char* const ids[] = {
        "menu-panel-hintbar", "menu-button",    "inventory",         "ho-panel",   "scrim",
        "cutscene-dialog",    "minigame-panel", "smartphone-button", "smartphone", "smartphone-task-images",
        "mainmenu-logos"};
    for (int32_t index = 0; index < 11; ++index)
        EXPECT_EQ(GetInterfaceId(index), Name(ids[index])) << index;
    // The out-of-range indices include -1 below the table, 11 just past its end, and 1000 far past
    // it; each gives the empty name.
    for (int32_t index : {-1, 11, 1000})
    {
        SCOPED_TRACE(index);
        EXPECT_TRUE(GetInterfaceId(index).Empty());
        EXPECT_EQ(Interfaces()->FindInterface(GetInterfaceId(index)), nullptr);
    }

    // Requests and queries with it are ignored: nothing is queued, nothing is found.
    AddPanel("scrim");
    // The requests below use the empty id while a real panel, "scrim", is registered, so any stray
    // match would show as "scrim" becoming attached.
    uiController* controller = uiController::Instance();
    controller->ActivateInterface(GetInterfaceId(11));
    controller->AttachInterfaceNow(GetInterfaceId(11));
    EXPECT_EQ(controller->FindController(Name()), nullptr);
    // The activity reported for the empty id is pinned at 2, whatever requests were made with it
    // before.
    EXPECT_EQ(controller->GetInterfaceActivity(GetInterfaceId(11)), 2);
    EXPECT_FALSE(Interfaces()->FindInterface(Name("scrim"))->IsAttached());
}

// Registering the same pointer under its own name again answers true, but a different panel under
// a taken name, or any panel under the empty name, is refused and deleted by the registry.
TEST_F(InterfaceManagerTest, RegistrationKeepsTheFirstPanelAndDeletesNewcomers)
{
    TestPanel* first = AddPanel("scrim", &hooks);
    EXPECT_TRUE(Interfaces()->RegisterInterface(Name("scrim"), first)) << "the same panel again";

    auto* second = new TestPanel();
    // The liveness flag is taken before registering, because after a refusal `second` is deleted
    // and can no longer be asked.
    const LivenessFlagPtr secondAlive = second->GetRootWidget()->GetLivenessFlag();
    EXPECT_FALSE(Interfaces()->RegisterInterface(Name("scrim"), second));
    EXPECT_FALSE(secondAlive->IsAlive()) << "the second panel (with its widget) is deleted";
    EXPECT_EQ(Interfaces()->FindInterface(Name("scrim")), first);

    auto* unnamed = new TestPanel();
    const LivenessFlagPtr unnamedAlive = unnamed->GetRootWidget()->GetLivenessFlag();
    EXPECT_FALSE(Interfaces()->RegisterInterface(Name(), unnamed));
    EXPECT_FALSE(unnamedAlive->IsAlive());
    // A null panel is refused even under a free name, so the inventory slot stays empty.
    EXPECT_FALSE(Interfaces()->RegisterInterface(Name("inventory"), nullptr));
    EXPECT_EQ(Interfaces()->GetInventory(), nullptr);
}

// The second Attach answers true but runs no hooks; the first goes from Detached through the
// attach hook to Inactive.
TEST_F(InterfaceManagerTest, AttachingTwiceAttachesOnceAndDetachingKeepsTheState)
{
    TestPanel* panel = AddPanel("inventory", &hooks);
    xguiWidget* root = panel->GetRootWidget();

    EXPECT_TRUE(panel->Attach());
    EXPECT_TRUE(panel->Attach());
    EXPECT_EQ(hooks, (Log{"attach", "leave detached", "enter inactive"}));
    // Attaching makes the panel's root widget a child of the xgui controller's root, and detaching
    // takes it out again.
    EXPECT_EQ(root->GetParent(), xguiController::Instance()->GetRootWidget());
    EXPECT_EQ(panel->GetState(), uiInterfaceState::Inactive);

    hooks.clear();
    EXPECT_TRUE(panel->RequestActivate());
    EXPECT_EQ(hooks, (Log{"enter activating", "leave activating", "enter active"}));
    EXPECT_TRUE(panel->Detach());
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_FALSE(panel->IsAttached());
    EXPECT_EQ(panel->GetState(), uiInterfaceState::Active) << "detaching keeps the state";
    EXPECT_FALSE(panel->RequestDeactivate()) << "nothing is asked of a detached panel";

    hooks.clear();
    // Attaching again resets the kept Active state to Inactive; the log shows "attach" and "enter
    // inactive" with no leave hook for the state held while detached.
    EXPECT_TRUE(panel->Attach());
    EXPECT_EQ(hooks, (Log{"attach", "enter inactive"}));
    EXPECT_EQ(panel->GetState(), uiInterfaceState::Inactive);
}

// Each row sets a starting state, makes one request and checks its answer, the state after it and
// the hooks it ran. A request toward the state already held or already being entered answers true
// and does nothing, one against a transition in progress answers false, and a full transition runs
// through its intermediate state within the one call.
TEST_F(InterfaceManagerTest, RequestsByStateAndTheHooksOfEachTransition)
{
    TestPanel* panel = AddPanel("inventory", &hooks);
    ASSERT_TRUE(panel->Attach());

    struct Case
    {
        uiInterfaceState from;
        bool activate;
        bool answer;
        uiInterfaceState to;
        Log hooks;
    };
    const Case cases[] = {
        {uiInterfaceState::Inactive,
         true,
         true,
         uiInterfaceState::Active,
         {"enter activating", "leave activating", "enter active"}},
        {uiInterfaceState::Active, true, true, uiInterfaceState::Active, {}},
        {uiInterfaceState::Activating, true, true, uiInterfaceState::Activating, {}},
        {uiInterfaceState::Deactivating, true, false, uiInterfaceState::Deactivating, {}},
        {uiInterfaceState::Active,
         false,
         true,
         uiInterfaceState::Inactive,
         {"enter deactivating", "leave deactivating", "enter inactive"}},
        {uiInterfaceState::Inactive, false, true, uiInterfaceState::Inactive, {}},
        {uiInterfaceState::Deactivating, false, true, uiInterfaceState::Deactivating, {}},
        {uiInterfaceState::Activating, false, false, uiInterfaceState::Activating, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int32_t>(c.from)) + (c.activate ? " activate" : " deactivate"));
        panel->SetState(c.from);
        // SetState runs hooks of its own, so the log is cleared only after it, leaving just the
        // request's hooks.
        hooks.clear();
        EXPECT_EQ(c.activate ? panel->RequestActivate() : panel->RequestDeactivate(), c.answer);
        EXPECT_EQ(panel->GetState(), c.to);
        EXPECT_EQ(hooks, c.hooks);
    }

    // Activate on an active panel runs the whole way again; SetState runs the leave and enter hooks only.
    panel->SetState(uiInterfaceState::Active);
    hooks.clear();
    // Unlike RequestActivate, which does nothing on an active panel, Activate reruns the whole
    // transition.
    panel->Activate();
    EXPECT_EQ(hooks, (Log{"enter activating", "leave activating", "enter active"}));
    hooks.clear();
    panel->SetState(uiInterfaceState::Deactivating);
    panel->SetState(uiInterfaceState::Detached);
    panel->SetState(uiInterfaceState::Deactivating);
    EXPECT_EQ(hooks, (Log{"enter deactivating"})) << "Detached and the current state change nothing";
}

// A bare uiInterface has no root widget. Registration still takes it, but every attach, detach and
// request answers false, and it stays Detached.
TEST_F(InterfaceManagerTest, APanelWithoutRootWidgetIsNeverAttachedNorActivated)
{
    auto* panel = new uiInterface();
    ASSERT_TRUE(Interfaces()->RegisterInterface(Name("scrim"), panel));
    EXPECT_FALSE(panel->Attach());
    EXPECT_FALSE(panel->RequestActivate());
    EXPECT_FALSE(panel->RequestDeactivate());
    EXPECT_FALSE(panel->Detach());
    EXPECT_EQ(panel->GetState(), uiInterfaceState::Detached);
}

TEST_F(InterfaceManagerTest, DestroyingTheManagerDetachesAndDeletesEveryPanelAndTheController)
{
    TestPanel* panel = AddPanel("inventory", &hooks);
    ASSERT_TRUE(panel->Attach());
    // The flag is read before destruction, since the panel and its widget are freed by it.
    const LivenessFlagPtr rootAlive = panel->GetRootWidget()->GetLivenessFlag();
    EXPECT_NE(uiController::InstancePointer(), nullptr);
    EXPECT_NE(uiEndGameHelper::InstancePointer(), nullptr);
    EXPECT_NE(uiCursorDispatcher::InstancePointer(), nullptr);

    // Destroying the manager runs each panel's detach hook, deletes its widgets, leaves the xgui
    // root without children, and clears the controller, end-game helper, cursor dispatcher and
    // hidden-object list singletons.
    uiManager::DestroyInstance();
    EXPECT_EQ(hooks.back(), "detach");
    EXPECT_FALSE(rootAlive->IsAlive());
    EXPECT_EQ(xguiController::Instance()->GetRootWidget()->GetChildCount(), 0u);
    EXPECT_EQ(uiController::InstancePointer(), nullptr);
    EXPECT_EQ(uiEndGameHelper::InstancePointer(), nullptr);
    EXPECT_EQ(uiCursorDispatcher::InstancePointer(), nullptr);
    EXPECT_EQ(static_cast<CLocationManagerListener*>(uiHiddenObjectSupervisor::InstancePointer()), nullptr)
        << "the list of objects to find goes with the panels";
    // The hidden-object supervisor is destroyed here by the test; only once it is gone is the list
    // of kept location listeners expected to be empty.
    CHiddenObjectSupervisor::DestroyInstance(); // the game's, not the manager's
    EXPECT_TRUE(CGameManagerListenerHub::KeptLocationListeners().empty()) << "every location listener left";
}

} // namespace
