// The inventory panel over the real widget toolkit and inventory: what a click on a slot does, the scroll buttons
// under the scroll lock, the balloon of the hovered item, the strip's cells and what it draws in them, and the
// picture of the item in hand following the pointer.
#include "GameScreenFixture.h"

#include "gui/xguiButtonWidget.h"
#include "gui/xguiController.h"
#include "gui/xguiPanel.h"
#include "render/hgeSprite.h"

using namespace GameScreenTest;

namespace
{

// These helpers call the inventory panel's OnClick handler directly, bypassing the toolkit's event
// dispatch. Only the sender and the button vary between calls.
class GameScreenInventoryTest : public GameScreenFixture
{
  protected:
    // Only the button is set, and the rest of the event keeps its default values. The cases below
    // use 1 for left, 2 for right and 3 for middle.
    static MouseButtonInputEvent Button(int32_t button)
    {
        MouseButtonInputEvent event;
        event.button = button;
        return event;
    }
    /// The panel's click handler as the toolkit calls it, from `sender`.
    bool ClickFrom(xguiWidget* sender, int32_t button)
    {
        // The header carries only the sender's id. Clicking from the panel root drops the hand,
        // while clicking from an arrow scrolls, so the id decides which action OnClick takes.
        xguiMessageHeader header;
        header.sender = sender->GetId();
        MouseButtonInputEvent event = Button(button);
        return Panel()->OnClick(&header, &event);
    }
};

TEST_F(GameScreenInventoryTest, TheInterfaceManagerMakesEveryGameScreenPanel)
{
    // Find returns null both for an unknown id and for a panel of another class, because it goes
    // through dynamic_cast. The second group of checks therefore also proves each panel's concrete
    // type.
    for (const char* id : {"inventory", "ho-panel", "menu-panel-hintbar", "menu-button", "minigame-panel", "scrim"})
        EXPECT_NE(Interfaces()->FindInterface(Name(id)), nullptr) << id;
    EXPECT_NE(Find<uiScrim>("scrim"), nullptr);
    EXPECT_NE(Find<uiMinigame>("minigame-panel"), nullptr);
    EXPECT_NE(Find<uiMenuButton>("menu-button"), nullptr);
    EXPECT_NE(Find<uiMenuPanelHintbar>("menu-panel-hintbar"), nullptr);
    EXPECT_NE(Find<uiHiddenObjectsPanel>("ho-panel"), nullptr);
}

TEST_F(GameScreenInventoryTest, SlotClicksPickPutBackCombineAssembleOrDrop)
{
    Log log;
    Recorder notices(log);
    CInventory::AddListener(&notices);
    // The order of adding fixes the visible cells: key is 0, the stack of two coins is 1, rope 2,
    // hook 3 and map 4. The reserved slot takes 5, which leaves 6 and 7 empty on the 8-slot page.
    Add({"key", "coin*2", "rope", "hook", "map"});
    Inventory::SlotPtr reserved;
    ASSERT_TRUE(TheInventory()->ReserveSlot(reserved)); // at visible index 5
    ShowInventory();

    // A cell of -1 stands for a click on no slot. An empty handBefore means the case starts with
    // an empty hand.
    struct Case
    {
        const char* name;
        const char* handBefore;
        int32_t button;
        int32_t cell;
        bool allowAssembly;
        const char* handAfter;
        const char* notice; // the last inventory notice, "" for any
    };
    // Worked case: with rope in hand, a left click on cell 3 (hook, which also carries the combine
    // flag) empties the hand, and the last notice is "combine rope hook".
    const Case cases[] = {
        {"a right click on an item drops the hand", "key", 2, 1, false, "", "dropped key"},
        {"a middle click does nothing", "key", 3, 1, false, "key", ""},
        {"a left click on a reserved slot drops", "key", 1, 5, false, "", "dropped key"},
        {"a left click past the row drops", "key", 1, 7, false, "", "dropped key"},
        {"the hand's own slot puts it back", "key", 1, 0, false, "", "dropped key"},
        {"an item that does not combine becomes the hand", "key", 1, 1, false, "coin", "picked coin"},
        {"two combining items combine", "rope", 1, 3, false, "", "combine rope hook"},
        {"an empty hand picks", "", 1, 0, false, "key", "picked key"},
        {"an allowed assembly assembles instead of picking", "", 1, 4, true, "", "assemble map"},
        {"a refused assembly picks", "", 1, 4, false, "map", "picked map"},
        {"no slot does nothing", "key", 1, -1, false, "key", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty hand, so the cases do not depend on each other. The
        // notice from the pick just below is then erased by log.clear, so only what OnSlotClick
        // itself causes is checked.
        TheInventory()->DropItem();
        if (*c.handBefore)
        {
            ASSERT_TRUE(TheInventory()->PickItemByName(Name(c.handBefore)));
        }
        // Only the map cases depend on this flag. When it is false, Recorder leaves the answer to
        // the assembly query untouched.
        notices.allowAll = c.allowAssembly;
        log.clear();
        Supervisor()->OnSlotClick(Button(c.button), c.cell);
        EXPECT_EQ(HandId(), c.handAfter);
        // When a case has an empty notice, the log must stay completely empty, not merely end with
        // some notice.
        if (*c.notice)
        {
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.back(), c.notice);
        }
        else
        {
            EXPECT_TRUE(log.empty());
        }
    }

    // Any button on the bare panel, and a right press anywhere on the screen, drop the hand.
    for (int32_t button : {1, 2, 3})
    {
        ASSERT_TRUE(TheInventory()->PickItemByName(Name("key")));
        // OnClick returns false here, yet the hand is still dropped for each of the three buttons.
        EXPECT_FALSE(ClickFrom(Panel()->GetRoot(), button));
        EXPECT_EQ(HandId(), "") << button;
    }
    ASSERT_TRUE(TheInventory()->PickItemByName(Name("key")));
    // This right press goes through the toolkit at a point the test uses as away from the strip.
    Mouse(SystemEventType::MouseButton, 600, 100, 2, true);
    EXPECT_EQ(HandId(), "");
    // Recorder lives on this test's stack, so it is removed before the test returns to keep the
    // inventory from notifying a destroyed listener.
    CInventory::RemoveListener(&notices);
}

// The slot of a removed item stays while its picture fades out: a click there is a click on an empty place.
TEST_F(GameScreenInventoryTest, AClickOnTheSlotOfARemovedItemPicksNothing)
{
    // The items land in cells 0, 1 and 2. After coin's single item is removed, cell 1 still holds
    // a controller, which the check on IsInHand reads.
    Add({"key", "coin", "rope"});
    ShowInventory();
    ASSERT_TRUE(TheInventory()->RemoveItemFromSlot(TheInventory()->FindSlot(Name("coin")), 1));
    // The first pass starts with an empty hand, which stays empty. The second starts with key in
    // hand, and the click on cell 1 drops it rather than picking anything.
    for (const char* before : {"", "key"})
    {
        SCOPED_TRACE(before);
        if (*before)
        {
            ASSERT_TRUE(TheInventory()->PickItemByName(Name(before)));
        }
        Supervisor()->OnSlotClick(Button(1), 1);
        EXPECT_EQ(HandId(), "");
        EXPECT_FALSE(TheInventory()->GetSlotAt(1)->GetController()->IsInHand());
    }
}

TEST_F(GameScreenInventoryTest, ALeftClickThroughTheToolkitPicksTheItemUnderThePointer)
{
    Add({"key", "coin"});
    ShowInventory();
    // The pointer is moved onto cell 1 first, so the strip already has a hovered slot when the
    // toolkit delivers the click.
    HoverCell(1);
    EXPECT_EQ(Panel()->GetHoverSlot(), 1);
    int x = 0, y = 0;
    CellCentre(1, x, y);
    Click(x, y);
    EXPECT_EQ(HandId(), "coin");
}

TEST_F(GameScreenInventoryTest, TheScrollButtonsFollowTheWindowAndShowTheirDisabledFrameUnderTheLock)
{
    // Ten items on an 8-slot page let the first visible index go from 0 to 2, that is 10 minus 8.
    // After Scroll(1), first is 1 and both arrows are enabled. Forward then reaches 2, the last
    // start, which disables forward.
    Add({"key", "coin", "rope", "hook", "map", "note", "lantern", "lens", "gem", "pebble"});
    ShowInventory();
    xguiButtonWidget* back = Panel()->GetBackButton();
    xguiButtonWidget* forward = Panel()->GetForwardButton();
    TheInventory()->ScrollTo(0);
    TheInventory()->Scroll(1);
    EXPECT_TRUE(back->IsEnabled());
    EXPECT_TRUE(forward->IsEnabled());

    // A click on an enabled arrow scrolls.
    ClickFrom(forward, 1);
    EXPECT_EQ(TheInventory()->GetFirst(), 2);
    EXPECT_FALSE(forward->IsEnabled());
    ClickFrom(back, 1);
    EXPECT_EQ(TheInventory()->GetFirst(), 1);

    TheInventory()->ScrollLock(true);
    // A frame runs after locking so the buttons update. Each shows its disabled state, frame 3 of
    // its animation. A click on back while locked leaves first at 1.
    Frame();
    for (xguiButtonWidget* button : {back, forward})
    {
        EXPECT_FALSE(button->IsEnabled());
        EXPECT_EQ(button->GetVisualState(), xguiButton::StateDisabled);
        EXPECT_EQ(button->GetCurrentFrame(), 3);
    }
    ClickFrom(back, 1);
    EXPECT_EQ(TheInventory()->GetFirst(), 1);
    TheInventory()->ScrollLock(false);
    // Unlocking re-enables back at once, without another frame.
    EXPECT_TRUE(back->IsEnabled());
}

TEST_F(GameScreenInventoryTest, TheBalloonNamesTheHoveredItemOnlyWhenItHasADisplayText)
{
    // Key is loaded without a display name, so hovering cell 0 shows no balloon. Gem's prototype
    // has "Green gem", which becomes the balloon's text.
    Add({"key", "gem"});
    ShowInventory();
    uiInventoryBalloon& balloon = Supervisor()->GetBalloon();
    HoverCell(0);
    EXPECT_FALSE(balloon.IsVisible());
    HoverCell(1);
    ASSERT_TRUE(balloon.IsVisible());
    EXPECT_EQ(balloon.GetText().GetNarrowSource(), "Green gem");
    int x = 0, y = 0;
    CellCentre(1, x, y);
    // The anchor equals the point the pointer was moved to, which is cell 1's centre.
    EXPECT_EQ(balloon.GetAnchorX(), static_cast<float>(x));
    EXPECT_EQ(balloon.GetAnchorY(), static_cast<float>(y));
    // Leaving the strip hides it; the border column between two cells hovers nothing.
    Mouse(SystemEventType::MouseMove, x - 40, y);
    Pump();
    Frame();
    EXPECT_EQ(Panel()->GetHoverSlot(), -1);
    EXPECT_FALSE(balloon.IsVisible());
}

TEST_F(GameScreenInventoryTest, CellsAreSeventyEightPixelSlotsBetweenBorderColumns)
{
    Add({"key"});
    ShowInventory();
    uiInventoryWidget* strip = Panel()->GetSlotStrip();
    const Box2<float> screen = strip->GetScreenRect();
    const int left = static_cast<int>(screen.min.x);
    // Before the strip is hovered, SlotAtPoint answers -1 for any point.
    EXPECT_EQ(strip->SlotAtPoint(left + 40, 0), -1) << "not hovered yet";
    HoverCell(0);
    ASSERT_TRUE(strip->IsHovered());
    struct
    {
        int dx;
        int32_t slot;
    } const cases[] = {{0, -1},   {1, 0},   {78, 0},   {79, -1},  {80, -1},       {81, 1},
                       {159, -1}, {-1, -1}, {-79, -1}, {-80, -1}, {9 * 80 + 5, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(strip->SlotAtPoint(left + c.dx, 0), c.slot) << c.dx;

    Box2<float> rect;
    EXPECT_FALSE(strip->GetSlotRect(8, rect));
    EXPECT_FALSE(strip->GetSlotRect(-1, rect));
    ASSERT_TRUE(strip->GetSlotRect(0, rect));
    EXPECT_EQ(rect.min.x, screen.min.x + 1.0f);
    EXPECT_EQ(rect.max.x - rect.min.x, 78.0f);
    EXPECT_EQ(rect.min.y, screen.min.y);
    EXPECT_EQ(rect.max.y - rect.min.y, 75.0f);
    ASSERT_TRUE(Panel()->GetSlotScreenRect(0, rect));
    EXPECT_EQ(rect.min.x, screen.min.x + 1.0f);

    const Box2<float> client = Panel()->GetSlotClientRect();
    const Box2<float> bounds = Panel()->GetSlotBoundsRect();
    EXPECT_EQ(client, Box2<float>(1.0f, 0.0f, 79.0f, 75.0f));
    EXPECT_EQ(bounds, Box2<float>(0.0f, 0.0f, 80.0f, 75.0f));
}

TEST_F(GameScreenInventoryTest, StacksShowTheirCountAndTheHeldStackOneLessAtHalfAlphaOverTheTwirl)
{
    // Coin takes cell 0 with 3, key cell 1, and pebble cell 2 with 2. Drawn slots are read after
    // an explicit Render, and a count of 1 is drawn as 0, meaning no number.
    Add({"coin*3", "key", "pebble*2"});
    ShowInventory();
    uiInventoryWidget* strip = Panel()->GetSlotStrip();
    strip->Render();
    auto drawn = strip->GetDrawnSlots();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].number, 3u);
    EXPECT_EQ(drawn[1].number, 0u) << "a single item shows no number";
    EXPECT_FALSE(drawn[0].twirl);
    EXPECT_EQ(drawn[0].alphaFactor, 1.0f);

    // Picking coin shows its cell as 3 minus 1, so 2, at half alpha over the twirl. Picking key
    // afterwards puts coin back at 3 and moves the twirl to cell 1.
    ASSERT_TRUE(TheInventory()->PickItemByName(Name("coin")));
    Frame();
    strip->Render();
    drawn = strip->GetDrawnSlots();
    EXPECT_EQ(drawn[0].number, 2u);
    EXPECT_TRUE(drawn[0].twirl);
    EXPECT_EQ(drawn[0].alphaFactor, 0.5f);

    ASSERT_TRUE(TheInventory()->PickItemByName(Name("key")));
    Frame();
    strip->Render();
    drawn = strip->GetDrawnSlots();
    EXPECT_EQ(drawn[0].number, 3u);
    EXPECT_EQ(drawn[1].number, 0u);
    EXPECT_TRUE(drawn[1].twirl);
    // The record's sprite keeps its own colour after being drawn at half alpha.
    EXPECT_EQ(Supervisor()->GetItemRecord(Controller("key"))->GetSprite()->GetColor(0) >> 24, 0xFFu);
}

TEST_F(GameScreenInventoryTest, TheHeldPictureHangsOnTheHandAndFollowsThePointer)
{
    Add({"key"});
    ShowInventory();
    uiInventoryPickedItemView* view = uiInventoryPickedItemView::InstancePointer();
    ASSERT_NE(view, nullptr);
    // The picked-item view has no container until something is picked and a frame runs. After the
    // drop and a frame, it loses both its container and the record's transform parent, and the
    // inventory cursor goes back to Empty.
    EXPECT_EQ(view->GetContainer(), nullptr);
    ASSERT_TRUE(TheInventory()->PickItemByName(Name("key")));
    Frame();
    EXPECT_NE(view->GetContainer(), nullptr);
    EXPECT_EQ(uiCursorDispatcher::Instance()->GetCursor(uiCursorDispatcher::InventorySource), CursorType::Use);

    Mouse(SystemEventType::MouseMove, 300, 400);
    const uiInventoryItemControllerPtr record = Supervisor()->GetItemRecord(Controller("key"));
    ASSERT_NE(record, nullptr);
    // SyncTransform is called explicitly so the world transform reflects the pointer moved to
    // 300,400 without waiting for a frame.
    record->SyncTransform();
    EXPECT_EQ(record->GetWorldTransform().GetX(), 300.0f);
    EXPECT_EQ(record->GetWorldTransform().GetY(), 400.0f);

    ASSERT_TRUE(TheInventory()->DropItem());
    Frame();
    EXPECT_EQ(view->GetContainer(), nullptr);
    EXPECT_EQ(record->GetTransformParent(), nullptr);
    EXPECT_EQ(uiCursorDispatcher::Instance()->GetCursor(uiCursorDispatcher::InventorySource), CursorType::Empty);
}

TEST_F(GameScreenInventoryTest, RecordsFollowTheRowAndAreTheFadesPictures)
{
    Add({"key", "coin"});
    ShowInventory();
    // There is one view per item, so 2 here and 1 after key is removed. Alpha set on the view
    // shows up on the record, since the record is that view's picture.
    EXPECT_EQ(Supervisor()->GetViews().size(), 2u);
    const IInventoryItemViewPtr view = IInventoryItemViewSource::Find(Controller("coin"));
    ASSERT_NE(view, nullptr);
    view->SetColor(Color(1.0f, 1.0f, 1.0f, 0.25f));
    EXPECT_EQ(Supervisor()->GetItemRecord(Controller("coin"))->GetColor().a, 0.25f);
    ASSERT_TRUE(TheInventory()->RemoveItemNow(Name("key"), 0));
    EXPECT_EQ(Supervisor()->GetViews().size(), 1u);
    // A variant change makes the picture again, which resets the colour.
    Controller("coin")->GetItem()->SetVariant(Name("pile"));
    Frame();
    EXPECT_EQ(Supervisor()->GetItemRecord(Controller("coin"))->GetColor().a, 1.0f);
}

// The balloon alone: the frame's width follows the text, within its limits, and a wide text is wrapped.
TEST_F(GameScreenInventoryTest, TheBalloonFrameFitsItsTextWithinItsLimits)
{
    uiInventoryBalloon balloon;
    balloon.GetText().SetFont(nullptr);
    balloon.SetText("");
    // Without a font, even empty text gives a frame 28 wide. With a font, the width is the larger
    // of 28 and the text width plus 16: a text measured at 20 gives 36.
    EXPECT_EQ(balloon.GetFrame().GetSize().x, 28.0f) << "the corners and some padding at least";
    balloon.GetText().SetFont(TestFont());
    ASSERT_NE(balloon.GetText().GetFont(), nullptr);
    balloon.SetText("Gem");
    const float w = balloon.GetText().GetMeasuredWidth();
    const float lineHeight = balloon.GetText().GetMeasuredHeight();
    ASSERT_GT(w, 12.0f);
    EXPECT_EQ(balloon.GetFrame().GetSize().x, std::max(28.0f, w + 16.0f));
    std::string wide;
    for (int word = 0; word < 30; ++word)
        wide += "lantern ";
    // Thirty copies of "lantern " exceed the 256 limit, so both the frame and the text stay within
    // 256 and the text wraps to at least two line heights.
    balloon.SetText(wide);
    EXPECT_LE(balloon.GetFrame().GetSize().x, 256.0f);
    EXPECT_LE(balloon.GetText().GetMeasuredWidth(), 256.0f);
    EXPECT_GE(balloon.GetText().GetMeasuredHeight(), 2.0f * lineHeight) << "broken into lines";

    // The same anchor touches nothing; Show twice attaches once.
    balloon.SetAnchor(100.0f, 200.0f);
    // The transform node's revision shows whether SetAnchor touched the frame. The second,
    // identical call must leave it unchanged.
    const uint32_t revision = balloon.GetFrame().GetTransformNode()->GetRevision();
    balloon.SetAnchor(100.0f, 200.0f);
    EXPECT_EQ(balloon.GetFrame().GetTransformNode()->GetRevision(), revision);
    balloon.Show();
    CDisplayObjectContainer* layer = balloon.GetContainer();
    balloon.Show();
    EXPECT_EQ(balloon.GetContainer(), layer);
    EXPECT_TRUE(balloon.IsVisible());
    balloon.Hide();
    balloon.Hide();
    EXPECT_FALSE(balloon.IsVisible());
    EXPECT_EQ(balloon.GetContainer(), nullptr);
}

} // namespace

namespace
{

TEST_F(GameScreenInventoryTest, WithoutThePanelTheSupervisorHoversNothingAndFindsSlotsWithoutAPointer)
{
    Add({"gem"});
    ShowInventory();
    HoverCell(0);
    ASSERT_TRUE(Supervisor()->GetBalloon().IsVisible());
    // Once the interfaces are destroyed, the strip no longer drives the supervisor, so Update is
    // called directly. It hides the balloon and clears the hovered item.
    Interfaces()->DestroyInterfaces();
    Supervisor()->Update();
    EXPECT_FALSE(Supervisor()->GetBalloon().IsVisible());
    EXPECT_EQ(Supervisor()->GetHovered(), nullptr);
    SlotPositionDesc desc;
    // Without a panel, descriptor 0 still finds gem's controller, at 0,0. A failed lookup for 1
    // resets absoluteIndex to -1 and the controller to null.
    ASSERT_TRUE(Supervisor()->GetSlotDescriptor(0, desc));
    EXPECT_EQ(desc.controller, Controller("gem"));
    EXPECT_EQ(desc.x, 0.0f);
    EXPECT_EQ(desc.y, 0.0f);
    EXPECT_FALSE(Supervisor()->GetSlotDescriptor(1, desc));
    EXPECT_EQ(desc.absoluteIndex, -1);
    EXPECT_EQ(desc.controller, nullptr);
}

// The toolkit queues the click; the pointer may leave the strip before it arrives, and the click still picks the
// item where it was made.
TEST_F(GameScreenInventoryTest, AClickKeepsItsSlotWhenThePointerLeavesBeforeTheClickArrives)
{
    Add({"key", "coin"});
    ShowInventory();
    HoverCell(1);
    int x = 0, y = 0;
    CellCentre(1, x, y);
    // The press, the release and the move are all queued, and a single Pump delivers them. The
    // hover ends at -1, yet coin is the one picked.
    Mouse(SystemEventType::MouseButton, x, y, 1, true);
    Mouse(SystemEventType::MouseButton, x, y, 1, false);
    Mouse(SystemEventType::MouseMove, 600, 100);
    Pump();
    EXPECT_EQ(Panel()->GetHoverSlot(), -1);
    EXPECT_EQ(HandId(), "coin");
}

} // namespace
