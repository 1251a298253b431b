// The interface controller: queued requests judged each tick with their trace lines, the panels a location wants,
// and the scrim with the wait cursor during a location switch.
#include "UiFixture.h"

#include "game/interface/uiInterfaceQueueTaskManager.h"
#include "gui/xguiCursorController.h"
#include "tasks/CWaitTask.h"
#include "tests/support/LogCapture.h"

using namespace UiTest;

namespace
{

class InterfaceControllerTest : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::UiTest::SetUp();
        // The controller is fetched only when the interface manager exists; otherwise the pointer
        // stays null.
        controller = Interfaces() ? uiController::Instance() : nullptr;
        // The manager's start queues detaches that are all rejected. This tick drains them and
        // Clear drops their lines, so each test sees only its own.
        Tick(); // the start's detaches, all rejected
        capture.Clear();
    }
    /// The trace lines since the last look.
    Log Trace()
    {
        // Lines read "task: #<request> '<id>' -> <verdict> [<flag>]". Clearing after each read
        // lets a test check one tick at a time.
        Log lines = capture.Texts("ui.controller");
        capture.Clear();
        return lines;
    }

    TestSupport::LogCapture capture;
    uiController* controller = nullptr;
};

TEST_F(InterfaceControllerTest, TheStartQueuesADetachOfEachStandardPanelWhichIsRejected)
{
    // A capture made before the manager is rebuilt sees the start's lines, which SetUp cleared
    // from the shared capture.
    TestSupport::LogCapture fresh;
    uiManager::DestroyInstance();
    Interfaces();
    Tick();
    const Log lines = fresh.Texts("ui.controller");
    // Fourteen lines: a deactivate and a detach for each standard panel, as the first two, for the
    // hint bar panel, show. No panel is registered, so every request is rejected.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "task: #deactivate 'menu-panel-hintbar' -> reject [true]");
    EXPECT_EQ(lines[1], "task: #detach 'menu-panel-hintbar' -> reject [true]");
    for (const std::string& line : lines)
        EXPECT_NE(line.find("-> reject [true]"), std::string::npos) << line;
}

TEST_F(InterfaceControllerTest, AnActivateForADetachedPanelAttachesInOneTickAndActivatesInTheNext)
{
    TestPanel* panel = AddPanel("inventory");
    // Activating a detached panel queues an attach ahead of the activate.
    controller->ActivateInterface(Name("inventory"));

    Tick();
    // In one tick the attach is accepted and the activate is postponed because the panel is not
    // yet attached; each task shows up twice in the tick's lines.
    EXPECT_EQ(Trace(),
              (Log{"task: #attach 'inventory' -> accept [true]", "task: #activate 'inventory' -> postpone [true]",
                   "task: #activate 'inventory' -> postpone [false]", "task: #attach 'inventory' -> accept [true]"}));
    EXPECT_TRUE(panel->IsAttached());
    EXPECT_EQ(panel->GetState(), uiInterfaceState::Inactive);

    Tick();
    EXPECT_EQ(Trace(),
              (Log{"task: #activate 'inventory' -> accept [true]", "task: #activate 'inventory' -> accept [true]"}));
    // The activate accepted on the second tick makes the panel Active, sets its presence flag and
    // gives it an activity of 1.
    EXPECT_EQ(panel->GetState(), uiInterfaceState::Active);
    EXPECT_TRUE(controller->GetCurrent().flags[uiInterfacePresence::Inventory]);
    EXPECT_EQ(controller->GetInterfaceActivity(Name("inventory")), 1);

    // Asking again for what is done is rejected and dropped.
    controller->ActivateInterface(Name("inventory"));
    // Both requests are rejected because the panel is already attached and active. Rejected tasks
    // are dropped, so the next tick logs nothing.
    Tick();
    EXPECT_EQ(Trace(),
              (Log{"task: #attach 'inventory' -> reject [true]", "task: #activate 'inventory' -> reject [true]"}));
    Tick();
    EXPECT_TRUE(Trace().empty());
}

TEST_F(InterfaceControllerTest, ADetachOfAnActivePanelWaitsUntilItsDeactivationLeftItInactive)
{
    TestPanel* panel = AddPanel("ho-panel");
    ASSERT_TRUE(panel->Attach());
    ASSERT_TRUE(panel->RequestActivate());

    // Detaching an Active panel queues a deactivate ahead of the detach.
    controller->DetachInterface(Name("ho-panel"));
    Tick();
    // The detach is postponed while the panel is still Active; the deactivate is accepted and
    // leaves the panel Inactive but still attached.
    EXPECT_EQ(Trace(),
              (Log{"task: #deactivate 'ho-panel' -> accept [true]", "task: #detach 'ho-panel' -> postpone [true]",
                   "task: #detach 'ho-panel' -> postpone [false]", "task: #deactivate 'ho-panel' -> accept [true]"}));
    EXPECT_EQ(panel->GetState(), uiInterfaceState::Inactive);
    EXPECT_TRUE(panel->IsAttached());

    Tick();
    // Once the panel is Inactive the detach is accepted, and the hidden objects panel's presence
    // flag clears.
    EXPECT_EQ(Trace(), (Log{"task: #detach 'ho-panel' -> accept [true]", "task: #detach 'ho-panel' -> accept [true]"}));
    EXPECT_FALSE(panel->IsAttached());
    EXPECT_FALSE(controller->GetCurrent().flags[uiInterfacePresence::HiddenObjectsPanel]);
}

TEST_F(InterfaceControllerTest, ALockedPanelWaitsForTheTaskThatLockedItToExit)
{
    TestPanel* panel = AddPanel("smartphone");
    ASSERT_TRUE(panel->Attach());
    // A transition of two ticks that locks the panel and leaves it Active.
    uiInterfaceTaskParams params;
    // lockInterface locks the panel while the transition runs; entryState is the state the panel
    // holds meanwhile, and exitState is the state set when the transition exits.
    params.lockInterface = true;
    params.entryState = static_cast<int32_t>(uiInterfaceState::Activating);
    params.exitState = static_cast<int32_t>(uiInterfaceState::Active);
    uiInterfaceQueueTaskManager* transition = CreateInterfaceQueueTaskManager(panel, params);
    ASSERT_NE(transition, nullptr);
    auto* wait = new CWaitTask();
    // The wait is the transition's only task, so the transition exits when the wait ends.
    wait->SetWait(0.1f);
    transition->AddTask(wait);
    ASSERT_TRUE(CGameTaskManager::Instance()->AddTask(transition));

    // This request comes while the lock holds, so the deactivate has to wait.
    controller->DeactivateInterface(Name("smartphone"));
    int ticks = 0;
    int lockedTicks = 0;
    do
    {
        // Ten ticks bound the loop in case the panel never reaches Inactive.
        ASSERT_LT(++ticks, 10);
        Tick();
        if (panel->IsLocked())
        {
            ++lockedTicks;
            EXPECT_EQ(panel->GetState(), uiInterfaceState::Activating) << "nothing changes a locked panel";
        }
    } while (panel->GetState() != uiInterfaceState::Inactive);
    EXPECT_GE(lockedTicks, 2);
    const Log lines = Trace();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "task: #deactivate 'smartphone' -> postpone [true]");
    EXPECT_EQ(lines[1], "task: #deactivate 'smartphone' -> postpone [false]");
    EXPECT_EQ(lines[lines.size() - 2], "task: #deactivate 'smartphone' -> accept [true]");
    EXPECT_EQ(lines.back(), "task: #deactivate 'smartphone' -> accept [true]");
    // Each locked tick adds one postponed line, the first tick adds a second postponed line, and
    // the accept adds two lines: lockedTicks + 3 in all.
    EXPECT_EQ(lines.size(), size_t(lockedTicks) + 3) << "one postponed line a tick while locked";
}

// A panel whose showing and hiding are locked transitions of a few ticks, as the phone button's slide.
class SlidingPanel : public TestPanel
{
  protected:
    void Activate() override
    {
        Slide(uiInterfaceState::Activating, uiInterfaceState::Active);
    }
    void Deactivate() override
    {
        Slide(uiInterfaceState::Deactivating, uiInterfaceState::Inactive);
    }

  private:
    // The transitional state is set at once, and the task's exitState sets the final state when
    // the 0.2 s wait ends; the lock holds the controller off the panel until then.
    void Slide(uiInterfaceState during, uiInterfaceState after)
    {
        uiInterfaceTaskParams params;
        params.lockInterface = true;
        params.exitState = static_cast<int32_t>(after);
        // No entryState is given here; Slide sets the transitional state itself after queuing the
        // task.
        uiInterfaceQueueTaskManager* slide = CreateInterfaceQueueTaskManager(this, params);
        auto* wait = new CWaitTask();
        wait->SetWait(0.2f);
        slide->AddTask(wait);
        EXPECT_TRUE(CGameTaskManager::Instance()->AddTask(slide));
        SetState(during);
    }
};

// Asked again while its transition runs (two location entries in quick succession: hidden, then wanted back), a
// panel ends in the state asked for last.
TEST_F(InterfaceControllerTest, APanelAskedAgainWhileItsTransitionRunsEndsAsAskedLast)
{
    using Kind = uiInterfaceRequest::Kind;
    struct Case
    {
        const char* name;
        uiInterfaceState from;
        std::vector<Kind> requests; // one tick apart
        bool attached;
        uiInterfaceState state;
    };
    const Case cases[] = {
        {"detach, then activate while it hides",
         uiInterfaceState::Active,
         {uiInterfaceRequest::Detach, uiInterfaceRequest::Activate},
         true,
         uiInterfaceState::Active},
        {"detach, activate, detach",
         uiInterfaceState::Active,
         {uiInterfaceRequest::Detach, uiInterfaceRequest::Activate, uiInterfaceRequest::Detach},
         false,
         uiInterfaceState::Inactive},
        {"deactivate, then activate while it hides",
         uiInterfaceState::Active,
         {uiInterfaceRequest::Deactivate, uiInterfaceRequest::Activate},
         true,
         uiInterfaceState::Active},
        {"activate, then detach while it shows",
         uiInterfaceState::Inactive,
         {uiInterfaceRequest::Activate, uiInterfaceRequest::Detach},
         false,
         uiInterfaceState::Inactive},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh id, so requests left over from an earlier case's panel cannot
        // reach this one.
        const Name id(("sliding-" + std::to_string(index++)).c_str());
        auto* panel = new SlidingPanel();
        ASSERT_TRUE(Interfaces()->RegisterInterface(id, panel));
        ASSERT_TRUE(panel->Attach());
        // The starting state is set directly, with no transition and no lock.
        panel->SetState(c.from);
        for (Kind kind : c.requests)
        {
            // A tick follows each request, so later requests arrive while a slide started by
            // earlier ones is still locked.
            if (kind == uiInterfaceRequest::Detach)
                controller->DetachInterface(id);
            else if (kind == uiInterfaceRequest::Activate)
                controller->ActivateInterface(id);
            else
                controller->DeactivateInterface(id);
            Tick();
        }
        // Forty ticks give every pending slide and request time to settle before the final state
        // is checked.
        for (int tick = 0; tick < 40; ++tick)
            Tick();
        EXPECT_EQ(panel->IsAttached(), c.attached);
        EXPECT_EQ(panel->GetState(), c.state);
        EXPECT_FALSE(panel->IsLocked());
        const uiInterfaceController* requests = controller->FindController(id);
        ASSERT_NE(requests, nullptr);
        // pending, waiting and ready are the controller's queues for this id, and all three must
        // be empty.
        EXPECT_TRUE(requests->pending.empty() && requests->waiting.empty() && requests->ready.empty())
            << "nothing is left waiting";
    }
}

TEST_F(InterfaceControllerTest, RequestsForIdsWithoutPanelAreJudgedAsForADetachedPanel)
{
    // No panel is registered under this id.
    controller->ActivateInterface(Name("cutscene-dialog"));
    Tick();
    EXPECT_EQ(Trace(), (Log{"task: #attach 'cutscene-dialog' -> accept [true]",
                            "task: #activate 'cutscene-dialog' -> postpone [true]",
                            "task: #activate 'cutscene-dialog' -> postpone [false]",
                            "task: #attach 'cutscene-dialog' -> accept [true]"}));
    Tick();
    // The attach is accepted with nothing to attach, so the activate is postponed on every tick
    // while the state stays Detached and unlocked.
    EXPECT_EQ(Trace(), (Log{"task: #activate 'cutscene-dialog' -> postpone [false]"})) << "it waits for ever";
    EXPECT_EQ(controller->GetInterfaceState(Name("cutscene-dialog")), uiInterfaceState::Detached);
    EXPECT_FALSE(controller->IsInterfaceLocked(Name("cutscene-dialog")));
}

TEST_F(InterfaceControllerTest, LocationPresetsAsOneTable)
{
    struct Case
    {
        const char* location;
        // Five slots per location; P::Count fills the unused ones and stands for no panel.
        uiInterfacePresence::Slot present[5];
    };
    using P = uiInterfacePresence;
    const Case cases[] = {
        {"hall", {P::MenuPanelHintbar, P::MenuButton, P::SmartphoneButton, P::SmartphoneTaskImages, P::Inventory}},
        {"cellar",
         {P::MenuPanelHintbar, P::MenuButton, P::SmartphoneButton, P::SmartphoneTaskImages, P::HiddenObjectsPanel}},
        {"clocktower", {P::MenuPanelHintbar, P::MenuButton, P::MinigamePanel, P::Count, P::Count}},
        {"mainmenu", {P::Count, P::Count, P::Count, P::Count, P::Count}},
        {"credits", {P::Count, P::Count, P::Count, P::Count, P::Count}},
        {"undescribed",
         {P::MenuPanelHintbar, P::MenuButton, P::SmartphoneButton, P::SmartphoneTaskImages, P::Inventory}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.location);
        uiInterfacePresence expected;
        for (P::Slot slot : c.present)
            if (slot != P::Count)
                expected.flags[slot] = true;
        EXPECT_EQ(uiController::ComputeLocationPreset(Name(c.location)).flags, expected.flags);
    }
}

TEST_F(InterfaceControllerTest, EnteringAHiddenObjectLocationFromAPlainOneSwapsOnlyInventoryForTheObjectsPanel)
{
    std::map<std::string, TestPanel*> panels;
    // A test panel is added for every presence slot, keyed by that slot's id.
    for (int32_t slot = 0; slot < uiInterfacePresence::Count; ++slot)
        panels[uiInterfacePresence::IdOf(slot).str()] = AddPanel(uiInterfacePresence::IdOf(slot).c_str());

    ActivatingLocation("hall");
    // The hall's panels need one tick to attach and one to activate; three ticks cover both.
    for (int tick = 0; tick < 3; ++tick)
        Tick();
    for (const char* id :
         {"menu-panel-hintbar", "menu-button", "smartphone-button", "smartphone-task-images", "inventory"})
        EXPECT_EQ(panels[id]->GetState(), uiInterfaceState::Active) << id;
    EXPECT_FALSE(panels["ho-panel"]->IsAttached());
    EXPECT_FALSE(panels["minigame-panel"]->IsAttached());
    // Reading the trace here throws away the hall's lines.
    Trace();

    ActivatingLocation("cellar");
    // Panels the two locations share get no requests at all.
    Tick();
    // Only the inventory's deactivate and detach and the panel's attach and activate were queued.
    const Log lines = Trace();
    EXPECT_EQ(lines,
              (Log{"task: #deactivate 'inventory' -> accept [true]", "task: #detach 'inventory' -> postpone [true]",
                   "task: #detach 'inventory' -> postpone [false]", "task: #deactivate 'inventory' -> accept [true]",
                   "task: #attach 'ho-panel' -> accept [true]", "task: #activate 'ho-panel' -> postpone [true]",
                   "task: #activate 'ho-panel' -> postpone [false]", "task: #attach 'ho-panel' -> accept [true]"}));
    // The next tick accepts the inventory's detach and the objects panel's activate.
    Tick();
    EXPECT_FALSE(panels["inventory"]->IsAttached());
    EXPECT_EQ(panels["ho-panel"]->GetState(), uiInterfaceState::Active);
    // The switch leaves the default cursor at "default".
    EXPECT_EQ(xguiCursorController::Instance()->GetDefaultCursor(), Name("default"));
}

TEST_F(InterfaceControllerTest, ALocationSwitchShowsTheScrimWithTheWaitCursorUntilItEnds)
{
    TestPanel* scrim = AddPanel("scrim");
    xguiCursorController* cursors = xguiCursorController::Instance();

    // Location switch events act on the scrim and the cursor directly, bypassing the controller's
    // queue.
    CCommonCustomEventSource::Instance()->Post(CustomEventPtr(new LocationSwitchStartedEvent()));
    EXPECT_FALSE(scrim->IsAttached()) << "posted events wait for the pump";
    Pump();
    EXPECT_TRUE(scrim->IsAttached());
    EXPECT_EQ(scrim->GetState(), uiInterfaceState::Inactive);
    // The wait cursor is set as an override on top of the default cursor.
    EXPECT_EQ(cursors->GetOverrideCursor(), Name("wait"));

    CCommonCustomEventSource::Instance()->Post(CustomEventPtr(new LocationSwitchFinishedEvent()));
    Pump();
    EXPECT_FALSE(scrim->IsAttached());
    // The finish event clears the override and detaches the scrim.
    EXPECT_TRUE(cursors->GetOverrideCursor().Empty());
    EXPECT_TRUE(Trace().empty()) << "at once, bypassing the queue";
}

} // namespace
