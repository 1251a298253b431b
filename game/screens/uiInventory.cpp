/*
 * Builds the inventory panel's widgets and turns GUI messages from them into inventory and
 * supervisor calls. The constructor lays out a fixed-size root with two arrow buttons hanging
 * outside its edges and a slot strip filling it. The handlers are live only between OnEnterActive
 * and OnEnterInactive. Each handler tells widgets apart by comparing the message's sender id with
 * each widget's id. Slot rectangles map a row index into the inventory's possibly wrapped window
 * before asking the strip.
 */
#include "game/screens/uiInventory.h"

#include "game/interface/uiPanelParts.h"
#include "game/inventory/CInventory.h"
#include "game/screens/uiInventorySupervisor.h"
#include "game/screens/uiInventoryWidget.h"
#include "gui/xguiButtonWidget.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiMessages.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextWidget.h"
#include "render/CHitBody.h"
#include "render/SpriteResource.h"

namespace
{

using namespace uiPanelParts;

constexpr int32_t kLeftButton = 1;
constexpr int32_t kTitleString = 26; // "InventoryPanelTitle"

// Each entry binds one GUI message key to its handler on this class; none fires unless the panel
// is registered.
SystemEventHandlerEntry<uiInventory> s_onClick(xguiWidgetClickMessage::kKey, &uiInventory::OnClick);
SystemEventHandlerEntry<uiInventory> s_onEnter(xguiWidgetMouseEnterMessage::kKey, &uiInventory::OnWidgetEnter);
SystemEventHandlerEntry<uiInventory> s_onLeave(xguiWidgetMouseLeaveMessage::kKey, &uiInventory::OnWidgetLeave);
SystemEventHandlerEntry<uiInventory> s_onWindow(xguiWindowShownMessage::kKey, &uiInventory::OnWindowShown);

xguiButtonWidget* ArrowButton(const char* animation)
{
    auto* button = new xguiButtonWidget();
    button->SetSprite(Resources::GetAnimation(ResourceName(animation)));
    // Normal, hovered, pressed, pressed and hovered, disabled.
    const int32_t frames[] = {2, 0, 1, 1, 3};
    for (int32_t state = 0; state < 5; ++state)
        button->SetStateFrame(state, frames[state]);
    button->SetZOrder(1);
    button->SetSize(24.0f, 30.0f);
    button->SetHitBody(RectBody(24.0f, 30.0f));
    return button;
}

bool Sent(const xguiMessageHeader* header, const xguiWidget* widget)
{
    // False when either pointer is null, so a check against a widget that was never made never
    // matches.
    return header && widget && header->sender == widget->GetId();
}

} // namespace

uiInventory::uiInventory() : CGenericSystemEventListenerHandler<uiInventory>(false, 0), m_root(new xguiPanel())
{
    AdoptRoot(m_root);
    m_root->SetPosition(193.0f, 683.0f);
    m_root->SetSize(643.0f, 77.0f);
    m_root->SetZOrder(1);
    m_root->SetHitBody(RectBody(643.0f, 77.0f));
    m_root->AddChild(Filling(Resources::GetSprite(ResourceName("ui-inventory-shadow")), 1));
    m_root->AddChild(Image(Resources::GetSprite(ResourceName("ui-inventory-separators")), 76.0f, -1.0f, 2));
    // The back arrow sits 50 left of the root's origin and the forward arrow at 667, 24 past the
    // right edge of the 643-wide root, so both hang outside the strip.
    m_backButton = Add(m_root, ArrowButton("ui-inventory-btn-left"), -50.0f, 20.0f);
    m_forwardButton = Add(m_root, ArrowButton("ui-inventory-btn-right"), 667.0f, 20.0f);
    m_title = Title("font-uipanel-title", kTitleString, 275.0f, -16.0f, 93.0f, 14.0f, 3);
    m_root->AddChild(m_title);
    m_slotStrip = new uiInventoryWidget();
    m_slotStrip->SetAlignment(xguiWidget::AlignClient);
    m_slotStrip->SetZOrder(3);
    m_root->AddChild(m_slotStrip);
    // Runs after every child is added, so the strip's client alignment fills the whole 643 by 77
    // root.
    m_root->LayoutChildren();
}

uiInventory::~uiInventory()
{
    // Unregisters even if the panel is destroyed while still active.
    Unregister();
}

xguiWidget* uiInventory::GetTransformWidget()
{
    return m_root;
}

void uiInventory::OnEnterActive()
{
    Register();
}

void uiInventory::OnEnterInactive()
{
    Unregister();
}

void uiInventory::UpdateScrollButtons()
{
    const CInventory* inventory = CInventory::Instance();
    // SetEnabled runs the widget's enable or disable hook when the flag changes; the frame follows at once.
    m_backButton->SetEnabled(inventory->CanScrollBackward(0));
    m_forwardButton->SetEnabled(inventory->CanScrollForward(0));
    m_backButton->RefreshState(false);
    m_forwardButton->RefreshState(false);
}

int32_t uiInventory::GetHoverSlot() const
{
    return m_slotStrip ? m_slotStrip->GetHoverSlot() : -1;
}

float uiInventory::GetPointerX() const
{
    return m_slotStrip ? m_slotStrip->GetPointerX() : 0.0f;
}

float uiInventory::GetPointerY() const
{
    return m_slotStrip ? m_slotStrip->GetPointerY() : 0.0f;
}

bool uiInventory::GetSlotScreenRect(int32_t index, Box2<float>& out) const
{
    if (!m_slotStrip)
        return false;
    const CInventory* inventory = CInventory::Instance();
    const int64_t first = inventory->GetFirst();
    // Maps a row index to a window index. With 10 slots and first 8, index 9 gives 1; index 2,
    // wrapped round, gives 2 + 10 - 8 = 4. The 64-bit sum cannot overflow.
    const int64_t v = index >= first ? index - first : int64_t(index) + inventory->GetSlotCount() - first;
    // A difference outside int32 cannot be a visible index; any other index beyond the window is
    // left to the strip's GetSlotRect to reject.
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    return m_slotStrip->GetSlotRect(static_cast<int32_t>(v), out);
}

Box2<float> uiInventory::GetSlotClientRect() const
{
    return m_slotStrip ? Box2<float>(1.0f, 0.0f, 79.0f, 75.0f) : Box2<float>(0.0f, 0.0f, 0.0f, 0.0f);
}

Box2<float> uiInventory::GetSlotBoundsRect() const
{
    return m_slotStrip ? Box2<float>(0.0f, 0.0f, 80.0f, 75.0f) : Box2<float>(0.0f, 0.0f, 0.0f, 0.0f);
}

bool uiInventory::OnClick(xguiMessageHeader* header, MouseButtonInputEvent* event)
{
    if (!header || !event)
        return false;
    CInventory* inventory = CInventory::Instance();
    if (event->button == kLeftButton)
    {
        // Arrows scroll only on the left button and only while enabled, so a click on a greyed
        // arrow does nothing.
        if (Sent(header, m_backButton) && m_backButton->IsEnabled())
            inventory->ScrollBackward(0);
        else if (Sent(header, m_forwardButton) && m_forwardButton->IsEnabled())
            inventory->ScrollForward(0);
    }
    // Runs for any button. A click on the bare root drops the item in hand; a click on the strip
    // goes to the supervisor with the cell under the pointer's x.
    if (Sent(header, m_root))
        inventory->DropItem();
    else if (Sent(header, m_slotStrip))
        uiInventorySupervisor::Instance()->OnSlotClick(*event, m_slotStrip->CellAtColumn(event->x));
    return false;
}

bool uiInventory::OnWidgetEnter(xguiMessageHeader* header, DummyEvent*)
{
    // Only the strip's enter and leave messages matter; the supervisor resets its hover balloon on
    // both.
    if (Sent(header, m_slotStrip))
        uiInventorySupervisor::Instance()->OnHoverStart();
    return false;
}

bool uiInventory::OnWidgetLeave(xguiMessageHeader* header, DummyEvent*)
{
    if (Sent(header, m_slotStrip))
        uiInventorySupervisor::Instance()->OnHoverEnd();
    return false;
}

bool uiInventory::OnWindowShown(xguiMessageHeader*, xguiWindowInfo*)
{
    // Whatever window was shown, and whatever its info, the item in hand is dropped.
    CInventory::Instance()->DropItem();
    return false;
}
