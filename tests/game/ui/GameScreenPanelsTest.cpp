// The scrim, mini-game, menu-button and hint-bar panels over the real widget toolkit, and the pictures of items
// carried into the inventory (the item transfer) over the real scene registry.
#include "GameScreenFixture.h"
#include "game/hiddenobjects/uiHiddenObjectSupervisor.h"

#include "gui/xguiController.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiTextWidget.h"
#include "scene/CGameManagerListenerHub.h"
#include "scene/CSceneObjectManager.h"
#include "scene/CSpriteSceneObject.h"

#include <algorithm>
#include <functional>

using namespace GameScreenTest;

namespace
{

// Writes the hint bar's caption requests (47:0) it receives as their state.
class CaptionRecorder : public CSystemEventListener
{
  public:
    // No test registers the recorder anywhere else, so constructing it must be what hooks it to
    // system events; the caption checks below rely on that.
    CaptionRecorder() : CSystemEventListener(100)
    {
    }
    void OnSystemEvent(SystemEvent& event) override
    {
        // w1 is read as the address of the state, so the value is taken when the event arrives
        // rather than stored with the event.
        if (event.type == 47 && event.w0 == 0)
            states.push_back(*reinterpret_cast<const int32_t*>(event.w1));
    }
    // Kept in arrival order; the mini-game test compares the whole vector, so any extra request
    // shows up as an extra element.
    std::vector<int32_t> states;
};

class GameScreenPanelsTest : public GameScreenFixture
{
};

// The button's cases bound its hit area: x 1 to 103 and y 717 to 740 reach it, while x 110, y 745
// and y 712 land just outside. That fits the 104 x 25 box named by the last check, and every other
// point falls to the scrim.
TEST_F(GameScreenPanelsTest, TheScrimCatchesEveryClickButOnTheMenuButton)
{
    uiMenuButton* button = Find<uiMenuButton>("menu-button");
    uiScrim* scrim = Find<uiScrim>("scrim");
    ASSERT_TRUE(button->Attach());
    ASSERT_TRUE(scrim->Attach());
    xguiController* gui = xguiController::Instance();
    struct
    {
        int x, y;
        bool onButton;
    } const cases[] = {{1, 717, true},   {52, 728, true},  {103, 740, true},  {110, 728, false},
                       {52, 745, false}, {52, 712, false}, {500, 300, false}, {1000, 760, false}};
    for (const auto& c : cases)
        EXPECT_EQ(gui->WidgetAt(c.x, c.y), c.onButton ? button->GetRootWidget() : scrim->GetRootWidget())
            << c.x << ", " << c.y;
    // Once the scrim is gone nothing covers the rest of the screen, so a point beside the button
    // finds no widget at all.
    scrim->Detach();
    EXPECT_EQ(gui->WidgetAt(52, 728), button->GetRootWidget());
    EXPECT_EQ(gui->WidgetAt(110, 728), nullptr) << "the button answers in its top-left 104 x 25 only";
}

TEST_F(GameScreenPanelsTest, TheListOfObjectsToFindIsMadeWithThePanelsAndHearsTheFirstLocationEntry)
{
    // Made with the panels, before the hidden-objects panel draws a frame: the entry into the first hidden-object
    // location (the list registers for the objects' events then) reaches it.
    CLocationManagerListener* list = uiHiddenObjectSupervisor::InstancePointer();
    // The fixture has already built the panels, so the list must exist without any hidden-object
    // location having been entered.
    ASSERT_NE(list, nullptr);
    const std::vector<CLocationManagerListener*>& listeners = CGameManagerListenerHub::KeptLocationListeners();
    EXPECT_NE(std::find(listeners.begin(), listeners.end(), list), listeners.end());

    // A second round of panels keeps the list it has.
    Interfaces()->DestroyInterfaces();
    Interfaces()->CreateInterfaces();
    // Both sides are cast to the listener type so EXPECT_EQ compares like pointers.
    EXPECT_EQ(static_cast<CLocationManagerListener*>(uiHiddenObjectSupervisor::InstancePointer()), list);

    // It goes with the interface manager.
    uiManager::DestroyInstance();
    EXPECT_EQ(static_cast<CLocationManagerListener*>(uiHiddenObjectSupervisor::InstancePointer()), nullptr);
}

TEST_F(GameScreenPanelsTest, TheMiniGamePanelTellsTheHintBarAndTakesDescriptionsFromItsTable)
{
    // The panels are rebuilt around loading the table, so the panel found below is made while the
    // minigames-description strings exist.
    Interfaces()->DestroyInterfaces();
    LoadStrings("minigames-description", "lockbox = \"Turn the rings.\"\n");
    Interfaces()->CreateInterfaces();
    uiMinigame* panel = Find<uiMinigame>("minigame-panel");
    xguiText& text = panel->GetDescription()->GetText();
    // Before any description is set the text holds the placeholder "...".
    EXPECT_EQ(text.GetNarrowSource(), "...");
    panel->SetDescription("lockbox");
    EXPECT_EQ(text.GetNarrowSource(), "Turn the rings.");
    // An unknown key and a null key both leave the last description in place, so the text still
    // reads "Turn the rings.".
    panel->SetDescription("missing");
    panel->SetDescription(nullptr);
    EXPECT_EQ(text.GetNarrowSource(), "Turn the rings.");

    CaptionRecorder captions;
    ASSERT_TRUE(panel->Attach());
    ASSERT_TRUE(panel->RequestActivate());
    // Pump delivers the posted caption request; activating posts exactly one, with state 1.
    Pump();
    EXPECT_EQ(captions.states, std::vector<int32_t>{1});
    ASSERT_TRUE(panel->RequestDeactivate());
    Pump();
    EXPECT_EQ(captions.states, std::vector<int32_t>{1}) << "deactivating posts nothing";
    ASSERT_TRUE(panel->Detach());
    Pump();
    // Only detaching posts the second request, state 0, after the 1 from activation.
    EXPECT_EQ(captions.states, (std::vector<int32_t>{1, 0}));
}

TEST_F(GameScreenPanelsTest, IncomingCallsBlinkTheLightsUntilAnsweredAndAnEarlyAnswerLeavesThemOff)
{
    uiMenuButton* panel = Find<uiMenuButton>("menu-button");
    ASSERT_TRUE(panel->Attach());
    xguiWidget* lights[] = {panel->GetLightOut(), panel->GetLightIn()};
    auto lit = [&] { return lights[0]->IsVisible() && lights[1]->IsVisible(); };
    auto dark = [&] { return !lights[0]->IsVisible() && !lights[1]->IsVisible(); };
    // Both lights start hidden before any call arrives.
    EXPECT_TRUE(dark());

    SmartphoneEvent::Post(new SmartphoneEvent::IncomingCall());
    Events();
    // Events dispatches the call and one tick is enough to light both lights and play the
    // vibration once.
    Tick();
    EXPECT_TRUE(lit());
    EXPECT_EQ(Sounds(), Log{"snd-smartphone-vibration"});
    // The cycle is one second on and two seconds off: 1.2 s lands in the first dark gap, and 1.2 +
    // 2.0 = 3.2 s lands 0.2 s into the second lit phase.
    RunFor(1.2f);
    EXPECT_TRUE(dark()) << "one second on";
    RunFor(2.0f);
    EXPECT_TRUE(lit()) << "two seconds off";
    EXPECT_EQ(Sounds(), Log{"snd-smartphone-vibration"});

    SmartphoneEvent::Post(new SmartphoneEvent::Answer());
    Events();
    Tick();
    // An answer turns the lights off at once, and 3.5 s, more than a whole cycle, later they are
    // still off with no sound.
    EXPECT_TRUE(dark());
    RunFor(3.5f);
    EXPECT_TRUE(dark());
    EXPECT_TRUE(Sounds().empty());

    // Started and stopped within a second.
    SmartphoneEvent::Post(new SmartphoneEvent::IncomingSms());
    Events();
    RunFor(0.3f);
    // The stop arrives 0.3 s in, still inside the first lit second, so it must switch the lights
    // off mid-phase and not wait for the cycle.
    SmartphoneEvent::Post(new SmartphoneEvent::StopBlinking());
    Events();
    RunFor(0.5f);
    EXPECT_TRUE(dark());

    // The smartphone button's hover scales the inner light.
    SmartphoneEvent::Post(new SmartphoneEvent::ButtonScale(DummyEvent(), 1.01f));
    Events();
    // The button-scale event's factor goes to both axes of the inner light only, while its Y stays
    // at -117.
    EXPECT_FLOAT_EQ(panel->GetLightIn()->GetTransform().GetScaleX(), 1.01f);
    EXPECT_FLOAT_EQ(panel->GetLightIn()->GetTransform().GetScaleY(), 1.01f);
    EXPECT_FLOAT_EQ(panel->GetLightIn()->GetTransform().GetY(), -117.0f);
}

TEST_F(GameScreenPanelsTest, AClickOnTheHintBarAsksForAHintOnlyWhileItIsReady)
{
    bool ready = false;
    int requests = 0;
    uiHintBarLink::Table link;
    // The link's callbacks capture this test's locals by reference, so the test decides readiness
    // and counts requests directly.
    link.isReady = [&](xguiWidget*) { return ready; };
    link.requestHint = [&] { ++requests; };
    uiHintBarLink::Install(link);
    uiMenuPanelHintbar* panel = Find<uiMenuPanelHintbar>("menu-panel-hintbar");
    ASSERT_TRUE(panel->Attach());
    const Box2<float> bar = panel->GetHintBar()->GetScreenRect();
    // The click point 960, 725 lies inside this rect, so the clicks below reach the bar.
    EXPECT_EQ(bar, Box2<float>(922.0f, 703.0f, 997.0f, 747.0f));
    const int x = 960, y = 725;
    Click(x, y);
    // A click while isReady answers false asks for nothing.
    EXPECT_EQ(requests, 0);
    ready = true;
    Click(x, y);
    EXPECT_EQ(requests, 1);
    panel->Detach();
    Click(x, y);
    EXPECT_EQ(requests, 1) << "not attached, not listening";
    // An empty table is installed again so no later test calls lambdas that still refer to this
    // test's locals once they are gone.
    uiHintBarLink::Install(uiHintBarLink::Table());
}

// ----------------------------------------------------------------------------------------------------------------
// Item transfer

// A scene object that runs a function on each registry update, while the registry iterates.
class Hook : public CSceneObject
{
  public:
    // The run function may be empty; Update then does nothing, which lets a Hook stand in as a
    // plain object to remove.
    explicit Hook(std::function<void()> run) : CSceneObject(Name("test/hook")), m_run(std::move(run))
    {
    }
    void Update(float) override
    {
        if (m_run)
            m_run();
    }

  private:
    std::function<void()> m_run;
};

class ItemTransferTest : public GameScreenFixture
{
  protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        // The registry is read from the current scene context in each SetUp, so every test checks
        // the context it starts with.
        registry = CSceneManager::Instance()->GetObjectManager();
        ASSERT_NE(registry, nullptr);
        transfer = ItemTransferController::Instance();
    }
    // Each call makes a new amend object with a count of 1, so two calls for the same item give
    // two distinct objects and two views.
    static Inventory::AmendInfoPtr Amend(const char* item, const char* variant = "")
    {
        return Inventory::AmendInfoPtr(new Inventory::AmendInfo(Name(item), Name(variant), 1));
    }
    // The resource of the view's sprite object, which tells which picture the view chose.
    static ResourceName Shown(const ItemViewPtr& view)
    {
        return view->GetSceneObject()->GetResource();
    }

    CSceneObjectManager* registry = nullptr;
    ItemTransferController* transfer = nullptr;
};

TEST_F(ItemTransferTest, ATransferRunsOnlyWhileThePanelIsAttachedAndOnlyOnce)
{
    // Begin needs the attached panel, and End needs a running transfer.
    EXPECT_FALSE(transfer->Begin()) << "panel detached";
    EXPECT_FALSE(transfer->End()) << "no transfer";
    ASSERT_TRUE(Panel()->Attach());
    EXPECT_FALSE(transfer->End());
    EXPECT_TRUE(transfer->Begin());
    // A second Begin while one runs fails, so a transfer starts only once.
    EXPECT_FALSE(transfer->Begin());
    EXPECT_FALSE(transfer->Expose()) << "no views";
    EXPECT_TRUE(transfer->End());
    // After End, registering is refused until a new Begin.
    EXPECT_FALSE(transfer->RegisterItem(Amend("key"))) << "no transfer";
}

TEST_F(ItemTransferTest, OneViewPerAmendObjectShowingItsVariantOrTheInventoryOne)
{
    ASSERT_TRUE(Panel()->Attach());
    ASSERT_TRUE(transfer->Begin());
    const Inventory::AmendInfoPtr key = Amend("key");
    EXPECT_TRUE(transfer->RegisterItem(key));
    // Registering the same amend object twice keeps one view, while a second Amend("key") is
    // another object and gets its own view, so the count is 2.
    EXPECT_TRUE(transfer->RegisterItem(key));
    EXPECT_TRUE(transfer->RegisterItem(Amend("key")));
    EXPECT_FALSE(transfer->RegisterItem(nullptr));
    EXPECT_EQ(transfer->GetViews().size(), 2u);

    const Inventory::AmendInfoPtr lens = Amend("lens");
    const Inventory::AmendInfoPtr pile = Amend("coin", "pile");
    const Inventory::AmendInfoPtr ghost = Amend("nothing-like-it");
    for (const auto& amend : {lens, pile, ghost})
        ASSERT_TRUE(transfer->RegisterItem(amend));
    // Without a variant the view shows the item's inventory picture, key-inv; with the variant
    // pile, coin shows coin-pile.
    EXPECT_EQ(Shown(transfer->GetItemView(key.get())), ResourceName("key-inv"));
    EXPECT_EQ(Shown(transfer->GetItemView(lens.get())), ResourceName("lens-inv"));
    EXPECT_EQ(Shown(transfer->GetItemView(pile.get())), ResourceName("coin-pile"));
    const ItemViewPtr nothing = transfer->GetItemView(ghost.get());
    // An item the inventory does not know still gets a view, with no item and no sprite.
    EXPECT_EQ(nothing->GetItem(), nullptr);
    EXPECT_EQ(nothing->GetSceneObject()->GetSprite(), nullptr);
    EXPECT_EQ(transfer->GetItemView(nullptr), nullptr);

    const CSpriteSceneObject* object = transfer->GetItemView(key.get())->GetSceneObject();
    EXPECT_TRUE(object->IsTemporary());
    EXPECT_TRUE(object->IsEternal());
    EXPECT_TRUE(object->IsInstance());
}

TEST_F(ItemTransferTest, ExposeAndHideMoveThePicturesAndLeavingTheLocationEndsTheTransfer)
{
    ASSERT_TRUE(Panel()->Attach());
    ASSERT_TRUE(transfer->Begin());
    ASSERT_TRUE(transfer->RegisterItem(Amend("key")));
    ASSERT_TRUE(transfer->RegisterItem(Amend("coin")));
    // Copying the shared pointer makes the test one of the view's holders, so clearing the views
    // below cannot delete it.
    const ItemViewPtr held = transfer->GetViews().begin()->second;
    EXPECT_TRUE(transfer->Expose());
    // Expose adds one scene object per view, two here, and Hide takes them all back out.
    EXPECT_EQ(registry->GetObjects().size(), 2u);
    transfer->Hide();
    EXPECT_TRUE(registry->GetObjects().empty());
    EXPECT_TRUE(transfer->Expose());

    // Leaving the location ends the transfer: objects and views are cleared and End then has
    // nothing to end.
    PhoneTest::PhoneFixture::DeactivatingLocation("hall");
    EXPECT_TRUE(registry->GetObjects().empty());
    EXPECT_TRUE(transfer->GetViews().empty());
    EXPECT_FALSE(transfer->IsActive());
    EXPECT_FALSE(transfer->End());
    EXPECT_NE(held->GetSceneObject(), nullptr) << "a view a script holds keeps its object";
}

TEST_F(ItemTransferTest, EndKeepsTheScriptsViewsInTheSceneUntilTheirLastReferenceGoes)
{
    ASSERT_TRUE(Panel()->Attach());
    ASSERT_TRUE(transfer->Begin());
    Inventory::AmendInfoPtr amend = Amend("key");
    ASSERT_TRUE(transfer->RegisterItem(amend));
    ItemViewPtr script = transfer->GetItemView(amend.get());
    // The view keeps its own reference to the amend info, so GetInfo still answers after the test
    // drops its pointer.
    amend.reset(); // the script dropped its amend object: the view keeps it
    ASSERT_TRUE(transfer->Expose());
    ASSERT_TRUE(transfer->End());
    // End leaves the object of a view still held outside the transfer in the registry, one object
    // here, until that holder lets go.
    EXPECT_EQ(registry->GetObjects().size(), 1u);
    EXPECT_EQ(script->GetInfo()->item, Name("key"));
    EXPECT_EQ(Shown(script), ResourceName("key-inv"));
    script.reset();
    EXPECT_TRUE(registry->GetObjects().empty());
}

TEST_F(ItemTransferTest, AViewGoingWhileTheRegistryIteratesLeavesTheObjectToTheRegistry)
{
    ASSERT_TRUE(Panel()->Attach());
    ASSERT_TRUE(transfer->Begin());
    const Inventory::AmendInfoPtr shown = Amend("key");
    const Inventory::AmendInfoPtr queued = Amend("coin");
    const Inventory::AmendInfoPtr unseen = Amend("rope");
    for (const auto& amend : {shown, queued, unseen})
        ASSERT_TRUE(transfer->RegisterItem(amend));
    // Only the first view joins the scene, so the three views are in the scene, queued and never
    // added once the hook runs.
    ASSERT_TRUE(transfer->GetItemView(shown.get())->AddToScene());
    ItemViewPtr views[] = {transfer->GetItemView(shown.get()), transfer->GetItemView(queued.get()),
                           transfer->GetItemView(unseen.get())};
    // End drops the transfer's references; the array keeps all three views alive until the hook
    // resets them.
    ASSERT_TRUE(transfer->End());

    auto* hook = new Hook([&] {
        // Removal queued, then the view goes: the registry must not meet a deleted object when it flushes.
        views[0]->RemoveFromScene();
        views[0].reset();
        // Registration queued, then the view goes.
        views[1]->AddToScene();
        views[1].reset();
        // Never in the scene: its removal is not queued, and the view deletes its object at once.
        views[2]->RemoveFromScene();
        views[2].reset();
        // A nonzero lock count confirms the hook runs while the registry iterates, when additions
        // and removals are queued rather than applied.
        EXPECT_GT(registry->GetLockCount(), 0u);
    });
    ASSERT_TRUE(registry->AddObject(hook));
    // After this one pass the queued removal and registration must both be settled, leaving only
    // the hook in the registry.
    registry->Update(0.0f);
    EXPECT_EQ(registry->GetObjects(), std::vector<CSceneObject*>{hook});
    EXPECT_EQ(registry->GetPendingRegistrationCount(), 0u);
    EXPECT_EQ(registry->GetPendingRemovalCount(), 0u);
}

// A script's handler of an object leaving the scene, run as the registry carries out the pass's removals, shows an
// item's picture and drops the view at once: the picture never joins the scene.
TEST_F(ItemTransferTest, AViewShownAndDroppedAsAnObjectLeavesNeverJoinsTheScene)
{
    ASSERT_TRUE(Panel()->Attach());
    ASSERT_TRUE(transfer->Begin());
    const Inventory::AmendInfoPtr key = Amend("key");
    ASSERT_TRUE(transfer->RegisterItem(key));
    ItemViewPtr view = transfer->GetItemView(key.get());
    ASSERT_TRUE(transfer->End());
    // The liveness flag outlives the object, so the last check can tell the object was deleted
    // without touching it.
    const LivenessFlagPtr alive = view->GetSceneObject()->GetLivenessFlag();

    struct Handler : CGenericObjectManagerListener<CSceneObject>
    {
        ItemViewPtr* view = nullptr;
        void OnObjectUnregistered(CSceneObject*) override
        {
            // The handler hears every unregistration; after the first one the view is gone and
            // later calls must do nothing.
            if (!*view)
                return;
            (*view)->AddToScene();
            view->reset();
        }
    } handler;
    handler.view = &view;
    // A hook with no function only serves as an object to remove and so starts the handler.
    auto* leaving = new Hook({});
    ASSERT_TRUE(registry->AddObject(leaving));
    registry->AddListener(&handler);
    leaving->RequestRemoval();
    // The first update carries out the removal and fires the handler; the second would apply any
    // registration the handler queued.
    registry->Update(0.0f);
    registry->Update(0.0f);
    registry->RemoveListener(&handler);

    EXPECT_FALSE(view);
    EXPECT_TRUE(registry->GetObjects().empty()) << "the picture stays in the location";
    EXPECT_EQ(registry->GetPendingRegistrationCount(), 0u);
    // The flag is dead, so dropping the view deleted its object rather than leaving it queued.
    EXPECT_FALSE(alive->IsAlive());
}

TEST_F(ItemTransferTest, AViewGoingAfterTheSceneChangedTakesItsObjectOutOfTheOldScene)
{
    ASSERT_TRUE(Panel()->Attach());
    ASSERT_TRUE(transfer->Begin());
    const Inventory::AmendInfoPtr key = Amend("key");
    ASSERT_TRUE(transfer->RegisterItem(key));
    ASSERT_TRUE(transfer->Expose());
    ItemViewPtr view = transfer->GetItemView(key.get());
    ASSERT_TRUE(transfer->End());
    CSceneObject* const object = view->GetSceneObject();
    const LivenessFlagPtr alive = object->GetLivenessFlag();

    // Something still holds the old scene while the next one is set up; the view's removal reaches the new one.
    CSceneContextPtr old = CSceneManager::Instance()->GetContext();
    CSceneManager::Instance()->CreateContext();
    view.reset();
    // The object was exposed in the old scene, so the view must take it out of there before
    // deleting it.
    EXPECT_FALSE(old->GetObjectManager().Contains(object)) << "the old scene would meet a deleted object";
    EXPECT_FALSE(alive->IsAlive());
    // The old scene is released only after the checks.
    old.reset();
}

} // namespace
