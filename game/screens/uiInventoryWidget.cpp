/*
 * Draws the inventory panel's slot strip and the picture of the item in hand. Each frame OnUpdate
 * first drives the supervisor's Update, which makes and refreshes the picture records, then hands
 * the inventory's current hand to the picked-item view, which is attached to its layer only while
 * a controller is held. OnRender walks the visible window of the slot ring, wrapping past the last
 * slot to the first. For each slot, DrawSlot looks up the controller's record through the
 * supervisor, draws its sprite tinted by the record's colour, and notes in m_drawn what it drew.
 */
#include "game/screens/uiInventoryWidget.h"

#include "game/inventory/CInventory.h"
#include "game/screens/uiInventorySupervisor.h"
#include "gui/xguiMessages.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"
#include "text/FontResource.h"

#include <array>
#include <cmath>
#include <string>

namespace
{

// Handler-table entries: the toolkit routes pointer move, enter and leave messages to these
// members.
SystemEventHandlerEntry<uiInventoryWidget> s_onMove(xguiMouseMoveMessage::kKey, &uiInventoryWidget::OnPointerMove);
SystemEventHandlerEntry<uiInventoryWidget> s_onEnter(xguiMouseEnterMessage::kKey, &uiInventoryWidget::OnPointerEnter);
SystemEventHandlerEntry<uiInventoryWidget> s_onLeave(xguiMouseLeaveMessage::kKey, &uiInventoryWidget::OnPointerLeave);

// The slot spans 78 of a cell's 80 columns, starting one pixel in, so columns 0 and 79 of each
// cell belong to no slot; CellAtColumn keeps the same rule.
constexpr float kSlotWidth = 78.0f;
constexpr float kCountInsetX = 8.0f;
constexpr float kCountInsetY = 4.0f;
// Alpha factor for the picture of a slot whose item is in the hand.
constexpr float kHeldAlpha = 0.5f;

/// Draws the sprite in `colour` (all four vertices) and gives it its own colours back afterwards.
class ColourScope
{
  public:
    // The four vertex colours are saved first so the destructor can put them back: the record's
    // sprite is drawn both by the strip (at half alpha when in hand) and by the picked-item view,
    // and each draw must leave it as it found it.
    ColourScope(hgeSprite& sprite, const Color& colour) : m_sprite(sprite)
    {
        for (int i = 0; i < 4; ++i)
            m_saved[static_cast<size_t>(i)] = sprite.GetColor(i);
        sprite.SetColor(colour.ToARGB());
    }
    ~ColourScope()
    {
        for (int i = 0; i < 4; ++i)
            m_sprite.SetColor(m_saved[static_cast<size_t>(i)], i);
    }
    ColourScope(const ColourScope&) = delete;
    ColourScope& operator=(const ColourScope&) = delete;

  private:
    hgeSprite& m_sprite;
    std::array<uint32_t, 4> m_saved{};
};

// Null until the supervisor exists (it is created at the strip's first update), so a draw before
// that draws nothing.
uiInventoryItemControllerPtr RecordOf(const CInventoryItemControllerPtr& controller)
{
    uiInventorySupervisor* supervisor = uiInventorySupervisor::InstancePointer();
    return supervisor ? supervisor->GetItemRecord(controller) : nullptr;
}

} // namespace

uiInventoryWidget::uiInventoryWidget()
{
    m_countText.SetFont(Resources::GetFontX(ResourceName("font-clayplate")));
    m_countText.SetColor(0xFFFFFFFFu);
    m_countText.SetBlendMode(18);
    m_countText.SetDepth(0.0f);
    m_countText.SetTextAlignment(34);
    m_countText.SetLineAlignment(36);
    m_countText.SetWordWrap(true);
    m_twirl = Resources::GetSprite(ResourceName("ui-inventory-twirl"));
    // The view does not destroy itself, so it is created here and destroyed in this widget's
    // destructor.
    uiInventoryPickedItemView::Instance();
}

uiInventoryWidget::~uiInventoryWidget()
{
    uiInventoryPickedItemView::DestroyInstance();
}

bool uiInventoryWidget::GetSlotRect(int32_t v, Box2<float>& out)
{
    const CInventory* inventory = CInventory::InstancePointer();
    // Without an inventory the page size is 0 and every v fails; the unsigned cast turns a
    // negative v into a huge value that fails too. For example, v = 2 gives left = strip left +
    // 161 and right = left + 78.
    const uint32_t pageSize = inventory ? inventory->GetPageSize() : 0;
    if (static_cast<uint32_t>(v) >= pageSize)
        return false;
    const Box2<float> strip = GetScreenRect();
    const float left = strip.min.x + static_cast<float>(kCellWidth * v) + 1.0f;
    out.Set(left, strip.min.y, left + kSlotWidth, strip.min.y + kSlotHeight);
    return true;
}

int32_t uiInventoryWidget::SlotAtPoint(int32_t x, int32_t /*y*/)
{
    return IsHovered() ? CellAtColumn(x) : -1;
}

int32_t uiInventoryWidget::CellAtColumn(int32_t x)
{
    // Signed: a point left of the strip lies in no cell.
    const int64_t d = int64_t(x) - static_cast<int64_t>(std::floor(GetScreenRect().min.x));
    if (d < 0)
        return -1;
    const int64_t column = d % kCellWidth;
    if (column < 1 || column > kCellWidth - 2)
        return -1;
    return static_cast<int32_t>(d / kCellWidth);
}

bool uiInventoryWidget::OnPointerMove(xguiMessageHeader*, MouseMoveInputEvent* event)
{
    if (!event)
        return false;
    m_pointerX = static_cast<float>(event->x);
    m_pointerY = static_cast<float>(event->y);
    // Nothing bounds this by the page size, so the hover slot may exceed the visible count.
    m_hoverSlot = SlotAtPoint(event->x, event->y);
    return false;
}

bool uiInventoryWidget::OnPointerEnter(xguiMessageHeader*, DummyEvent*)
{
    return false;
}

bool uiInventoryWidget::OnPointerLeave(xguiMessageHeader*, DummyEvent*)
{
    m_hoverSlot = -1;
    return false;
}

void uiInventoryWidget::OnResize()
{
    // The hit body is rebuilt at the new size so hit tests cover the whole strip.
    auto shape = std::make_unique<CHitBodyRectShape>();
    shape->SetSize(GetWidth(), GetHeight());
    auto body = std::make_unique<CHitBody>();
    body->SetShape(std::move(shape));
    SetHitBody(std::move(body));
}

void uiInventoryWidget::OnUpdate(float dt)
{
    xguiWidget::OnUpdate(dt);
    // Instance creates the supervisor on its first call; its Update runs first so that records
    // exist when the picked-item view looks them up.
    uiInventorySupervisor::Instance()->Update();
    m_twirlAngle += dt;
    const CInventoryItemControllerPtr& hand = CInventory::Instance()->GetHand();
    uiInventoryPickedItemView* view = uiInventoryPickedItemView::Instance();
    // Only a changed hand is passed on, so the view is not attached or detached every frame.
    if (hand != view->GetHeld())
        view->SetHeld(hand);
}

void uiInventoryWidget::OnRender()
{
    // Cleared before the early return so an empty inventory reports nothing drawn.
    m_drawn.clear();
    const CInventory* inventory = CInventory::InstancePointer();
    if (!inventory || inventory->GetSlotCount() == 0 || inventory->GetVisibleCount() == 0)
        return;
    const Box2<float> strip = GetScreenRect();
    const int64_t count = inventory->GetSlotCount();
    for (uint32_t v = 0; v < inventory->GetVisibleCount(); ++v)
    {
        // The window starts at GetFirst and wraps once: with 10 slots, first 8 and 4 visible, the
        // absolute indices are 8, 9, 0, 1.
        int64_t a = int64_t(inventory->GetFirst()) + v;
        if (a >= count)
            a -= count;
        const Inventory::SlotPtr slot = inventory->GetSlotAt(static_cast<int32_t>(a));
        // Free slots are skipped; reserved ones reach DrawSlot, which draws nothing for their null
        // controller.
        if (slot && slot->GetKind() != Inventory::SlotKind::Free)
            DrawSlot(slot->GetController(), static_cast<int32_t>(v), strip);
    }
}

void uiInventoryWidget::DrawSlot(const CInventoryItemControllerPtr& controller, int32_t v, const Box2<float>& strip)
{
    if (!controller)
        return;
    const uiInventoryItemControllerPtr record = RecordOf(controller);
    hgeSprite* sprite = record ? record->GetSprite() : nullptr;
    // No record, or no picture while the variant's sprite is not ready, draws nothing and leaves
    // no entry in m_drawn.
    if (!sprite)
        return;
    const float x0 = strip.min.x + static_cast<float>(kCellWidth * v) + 1.0f;
    const float y0 = strip.min.y;
    const float x1 = x0 + kSlotWidth;
    const float y1 = y0 + kSlotHeight;
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;

    DrawnSlot drawn;
    drawn.cell = v;
    uint32_t n = controller->GetCount();
    if (controller->IsInHand())
    {
        // The unit in the hand is not counted in the slot: a stack of 3 with one in hand shows 2.
        // The guard keeps 0 from wrapping.
        n = n > 0 ? n - 1 : 0;
        if (m_twirl)
        {
            m_twirl->DrawTransformed(cx, cy, m_twirlAngle, 1.0f, 1.0f);
            drawn.twirl = true;
        }
        drawn.alphaFactor = kHeldAlpha;
    }
    Color colour = record->GetColor();
    // Example: a record alpha of 0.8 in hand becomes 0.4.
    colour.a *= drawn.alphaFactor;
    {
        ColourScope scope(*sprite, colour);
        sprite->Draw(cx, cy);
    }
    // A number appears only for 2 or more; a stack of 2 with one in hand shows none.
    if (n >= 2)
    {
        m_countText.SetTextFromString(std::to_string(n));
        // The text box is the slot inset 8 pixels at each side and 4 at top and bottom, 62 x 67.
        m_countText.RenderInRect(x0 + kCountInsetX, y0 + kCountInsetY, (x1 - kCountInsetX) - (x0 + kCountInsetX),
                                 (y1 - kCountInsetY) - (y0 + kCountInsetY));
        drawn.number = n;
    }
    m_drawn.push_back(drawn);
}

// ----------------------------------------------------------------------------------------------------------------
// The item in hand

uiInventoryPickedItemView::uiInventoryPickedItemView() : CDisplayObject(kLayerIndex)
{
    SetZ(0.5f);
}

uiInventoryPickedItemView::~uiInventoryPickedItemView()
{
    // Leaves the layer before the view is deleted.
    Detach();
}

void uiInventoryPickedItemView::SetHeld(const CInventoryItemControllerPtr& held)
{
    m_held = held;
    if (m_held)
        Attach();
    else
        Detach();
}

void uiInventoryPickedItemView::Render()
{
    // IsInHand is checked too, since m_held is the hand only as of the strip's last update.
    if (!m_held || !m_held->IsInHand())
        return;
    const uiInventoryItemControllerPtr record = RecordOf(m_held);
    hgeSprite* sprite = record ? record->GetSprite() : nullptr;
    if (!sprite)
        return;
    // The record's transform node is synced before its world transform is read, so the picture
    // follows the node's latest placement.
    record->SyncTransform();
    const EX::Transform& world = record->GetWorldTransform();
    // Drawn in the record's own colour, without the half alpha a slot gets.
    ColourScope scope(*sprite, record->GetColor());
    sprite->DrawTransformed(world.GetX(), world.GetY(), world.GetAngle(), world.GetScaleX(), world.GetScaleY());
}
