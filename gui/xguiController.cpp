/*
 * Turns raw key, character and mouse events into GUI messages and routes those messages back into
 * the widget tree. Input handlers hit-test through WidgetAt, move the hover and focus slots
 * through SetHoverWidget and SetFocusWidget (both funnelled through ChangeTracked), and post
 * messages to, or from, the widget concerned. When a posted message comes back through
 * HandleEvent, RouteMessage delivers it. Hover, focus and the two press widgets are raw pointers
 * that widgets clear through ForgetWidget or ClearPressWidget when they go. The pressed-button and
 * pressed-key sets decide whether a release completes a click or a key press. Until Initialize
 * creates the root, routing and hit tests find nothing unless a modal window is shown.
 */
#include "gui/xguiController.h"

#include "devices/CInputDevice.h"
#include "devices/CInputDeviceManager.h"
#include "gui/xguiEventSource.h"
#include "gui/xguiWidget.h"
#include "gui/xguiWindowManager.h"
#include "gui/xguiWindowWidget.h"

#include <utility>
#include <vector>

namespace
{

// Each entry binds one raw input event type to its handler; CSystemEventHandler::HandleEvent
// dispatches through these.
SystemEventHandlerEntry<xguiController> s_onKey(SystemEventType::Key, &xguiController::OnKey);
SystemEventHandlerEntry<xguiController> s_onChar(SystemEventType::Character, &xguiController::OnChar);
SystemEventHandlerEntry<xguiController> s_onMouseButton(SystemEventType::MouseButton, &xguiController::OnMouseButton);
SystemEventHandlerEntry<xguiController> s_onMouseWheel(SystemEventType::MouseWheel, &xguiController::OnMouseWheel);
SystemEventHandlerEntry<xguiController> s_onMouseMove(SystemEventType::MouseMove, &xguiController::OnMouseMove);

// The subtree in delivery order: each widget before its children, children first to last.
void CollectPreorder(xguiWidget* widget, std::vector<std::pair<int32_t, xguiWidget*>>& out)
{
    // The id is kept beside the pointer so RouteMessage can tell, through FindLiveWidget, whether
    // this widget was destroyed before its turn.
    out.emplace_back(widget->GetId(), widget);
    for (xguiWidget* child = widget->GetFirstChild(); child; child = child->GetNextSibling())
        CollectPreorder(child, out);
}

bool CanHoverOrFocus(const xguiWidget* widget)
{
    // The setters turn such a target into null, so the slot is cleared rather than left on the old
    // widget.
    return !widget->IsTransparent() && widget->IsEnabled() && widget->IsVisible();
}

} // namespace

// Registers with the listener chain at order -100 through the base; the root widget is not made
// until Initialize.
xguiController::xguiController() : CGenericSystemEventListenerHandler<xguiController>(kListenerOrder)
{
}

xguiController::~xguiController()
{
    // Press state goes first so no click or key-press message can follow. Hover and focus are
    // cleared while their widgets still exist, so the leave and focus-lost hooks run on live
    // objects.
    m_pressedButtons.clear();
    m_pressedKeys.clear();
    SetHoverWidget(nullptr);
    SetFocusWidget(nullptr);
    m_mousePressed = nullptr;
    m_keyPressed = nullptr;
    // From here on, widgets going down with the root need not tell us anything.
    m_destroying = true;
    // Moving the root out first leaves m_root null while the tree is destroyed, so GetRootWidget
    // answers null to any widget that asks during teardown.
    std::unique_ptr<xguiWidget> root = std::move(m_root);
    root.reset();
}

void xguiController::Initialize()
{
    m_root = std::make_unique<xguiWidget>();
}

// --- Routing ---

bool xguiController::HandleEvent(SystemEvent& event)
{
    // Every event type other than the GUI message category goes through the registered handler
    // table.
    const bool result =
        event.type == kGuiMessageCategory ? RouteMessage(event) : CSystemEventHandler::HandleEvent(event);
    // The range covers the event types Key through MouseMove. A shown modal window marks them
    // handled even when no widget took them, but the returned result stays the handler's.
    if (event.type >= SystemEventType::Key && event.type <= SystemEventType::MouseMove)
    {
        // Nothing behind a modal window may react to raw input.
        xguiWindowManager* windows = xguiWindowManager::Current();
        if (windows && windows->GetTopModal())
            event.SetHandled();
    }
    if (result)
        event.SetHandled();
    return result;
}

bool xguiController::RouteMessage(SystemEvent& event)
{
    // A null header, or no root (before Initialize, or during destruction without a modal window),
    // drops the message unanswered.
    const xguiMessageHeader* header = GetGuiMessageHeader(event);
    xguiWidget* root = GetRoutingRoot();
    if (!header || !root)
        return false;
    if (header->receiver != 0)
    {
        // A message to a widget outside a shown modal window is dropped.
        xguiWidget* target = root->FindById(header->receiver);
        return target ? target->HandleEvent(event) : false;
    }

    // A broadcast: handlers may destroy widgets, so deliver over a snapshot and skip those gone meanwhile.
    std::vector<std::pair<int32_t, xguiWidget*>> widgets;
    CollectPreorder(root, widgets);
    // Only the key-released broadcast stops at the first widget that answers true and reports it.
    // Every other broadcast reaches every live widget and answers false.
    const bool untilAnswered = event.w0 == xguiMessageId::KeyReleased;
    for (const auto& [id, widget] : widgets)
    {
        // A widget destroyed by an earlier handler no longer matches its recorded id and is
        // skipped.
        if (xguiWidget::FindLiveWidget(id) != widget)
            continue;
        if (widget->HandleEvent(event) && untilAnswered)
            return true;
    }
    return false;
}

xguiWidget* xguiController::GetRoutingRoot() const
{
    // Hit tests and routing both start here, so a modal window confines them to its subtree.
    if (xguiWindowManager* windows = xguiWindowManager::Current())
        if (xguiWindowWidget* top = windows->GetTopModal())
            return top;
    return m_root.get();
}

xguiWidget* xguiController::WidgetAt(int32_t x, int32_t y) const
{
    xguiWidget* root = GetRoutingRoot();
    // Window pixels become float coordinates for HitTest; null when there is no root.
    return root ? root->HitTest(Vector2<float>(static_cast<float>(x), static_cast<float>(y))) : nullptr;
}

// --- Input ---

bool xguiController::OnKey(SystemEvent* event)
{
    const KeyInputEvent key = KeyInputEvent::From(*event);
    if (key.pressed)
    {
        // The press is recorded against the widget focused at press time, null included. A later
        // release then completes a key press only on that same widget.
        if (m_focused)
            xguiEventSource::PostTo<xguiKeyDownMessage>(m_focused->GetId(), key);
        m_keyPressed = m_focused;
        m_pressedKeys.insert(key.key);
    }
    else
    {
        // A release whose press happened before we saw it (while the GUI was disabled, say) is no key press.
        const bool seen = m_pressedKeys.count(key.key) != 0;
        // Example: press A with X focused, then release A with X still focused. KeyReleased is
        // broadcast, and KeyUp and KeyPressed go to X. Had focus moved to Y, Y would get only
        // KeyUp.
        if (seen)
            xguiEventSource::PostMessage<xguiKeyReleasedMessage>(xguiMessageHeader{}, key);
        if (m_focused)
        {
            xguiEventSource::PostTo<xguiKeyUpMessage>(m_focused->GetId(), key);
            if (m_focused == m_keyPressed && seen)
                xguiEventSource::PostTo<xguiKeyPressedMessage>(m_focused->GetId(), key);
        }
        // Erased last so the seen check above still finds the press.
        m_pressedKeys.erase(key.key);
    }
    // The focused widget's messages are posted either way; the key is the GUI's alone only when that widget uses
    // it, so the game's own keys (Alt+F4, F5, Escape) still work after a click on a button.
    return m_focused && m_focused->TakesKey(key);
}

bool xguiController::OnChar(SystemEvent* event)
{
    if (m_focused)
        xguiEventSource::PostTo<xguiCharMessage>(m_focused->GetId(), CharInputEvent::From(*event));
    // Character events count as the GUI's whenever any widget has the focus, unlike keys.
    return m_focused != nullptr;
}

bool xguiController::OnMouseButton(SystemEvent* event)
{
    const MouseButtonInputEvent button = MouseButtonInputEvent::From(*event);
    xguiWidget* hit = WidgetAt(button.x, button.y);
    // From here m_hovered, not hit, is used. The filter in SetHoverWidget may have turned a
    // disabled or hidden hit into null, yet the return below still reports the hit.
    SetHoverWidget(hit);
    if (button.pressed)
    {
        m_mousePressed = m_hovered;
        // A press outside every widget takes the focus away.
        SetFocusWidget(m_hovered);
        if (m_hovered)
        {
            xguiEventSource::PostTo<xguiMouseDownMessage>(m_hovered->GetId(), button);
            xguiEventSource::PostFrom<xguiWidgetMouseDownMessage>(m_hovered->GetId(), button);
        }
        // The set records presses seen here. A release of a button pressed before the controller
        // saw it posts up messages but no click.
        m_pressedButtons.insert(button.button);
    }
    else
    {
        if (m_hovered)
        {
            const int32_t id = m_hovered->GetId();
            xguiEventSource::PostTo<xguiMouseUpMessage>(id, button);
            xguiEventSource::PostFrom<xguiWidgetMouseUpMessage>(id, button);
            // Example: press over button B, drag off and back, then release over B, and B gets a
            // click. Released over C instead, C gets only the up messages.
            if (m_hovered == m_mousePressed && m_pressedButtons.count(button.button) != 0)
            {
                xguiEventSource::PostTo<xguiClickMessage>(id, button);
                xguiEventSource::PostFrom<xguiWidgetClickMessage>(id, button);
            }
        }
        m_pressedButtons.erase(button.button);
    }
    return hit != nullptr;
}

bool xguiController::OnMouseWheel(SystemEvent* event)
{
    const MouseWheelInputEvent wheel = MouseWheelInputEvent::From(*event);
    xguiWidget* hit = WidgetAt(wheel.x, wheel.y);
    SetHoverWidget(hit);
    // A wheel over no hoverable widget goes to the focused one instead.
    if (xguiWidget* target = m_hovered ? m_hovered : m_focused)
        xguiEventSource::PostTo<xguiMouseWheelMessage>(target->GetId(), wheel);
    return hit != nullptr;
}

bool xguiController::OnMouseMove(SystemEvent* event)
{
    const MouseMoveInputEvent move = MouseMoveInputEvent::From(*event);
    xguiWidget* hit = WidgetAt(move.x, move.y);
    SetHoverWidget(hit);
    if (m_hovered)
        xguiEventSource::PostTo<xguiMouseMoveMessage>(m_hovered->GetId(), move);
    return hit != nullptr;
}

// --- Hover and focus ---

template <class LostTo, class LostFrom, class GainedTo, class GainedFrom>
bool xguiController::ChangeTracked(xguiWidget*& slot, bool xguiWidget::*flag, void (xguiWidget::*lost)(),
                                   void (xguiWidget::*gained)(), xguiWidget* widget)
{
    // Example: hover moves from A to B. A's flag is cleared, OnMouseLeave runs and the leave
    // messages for A are posted; then B's flag is set, OnMouseEnter runs and the enter messages
    // for B are posted.
    xguiWidget* old = slot;
    // Stored before any hook runs, so a hook that destroys the old widget finds nothing to clear.
    slot = widget;
    if (old)
    {
        const int32_t oldId = old->GetId();
        // The flag check keeps a hook from running when the widget's flag already has that state.
        if (old->*flag)
        {
            old->*flag = false;
            (old->*lost)();
        }
        xguiEventSource::PostTo<LostTo>(oldId);
        xguiEventSource::PostFrom<LostFrom>(oldId);
        if (slot != widget)
            return false; // the hook moved the slot on (or destroyed the new widget); that change told everyone
    }
    if (widget)
    {
        const int32_t id = widget->GetId();
        if (!(widget->*flag))
        {
            widget->*flag = true;
            (widget->*gained)();
        }
        xguiEventSource::PostTo<GainedTo>(id);
        xguiEventSource::PostFrom<GainedFrom>(id);
    }
    return true;
}

void xguiController::SetHoverWidget(xguiWidget* widget)
{
    if (widget == m_hovered)
        return;
    if (widget && !CanHoverOrFocus(widget))
        widget = nullptr;
    // Worked out before the change: null to A means the pointer entered the GUI, and A to null
    // means it left. A to B is neither.
    const bool entersGui = !m_hovered && widget;
    const bool leavesGui = m_hovered && !widget;
    // When a hook moved the hover on, the nested change decided its own enter or leave message, so
    // none is posted here.
    if (!ChangeTracked<xguiMouseLeaveMessage, xguiWidgetMouseLeaveMessage, xguiMouseEnterMessage,
                       xguiWidgetMouseEnterMessage>(m_hovered, &xguiWidget::m_hovered, &xguiWidget::OnMouseLeave,
                                                    &xguiWidget::OnMouseEnter, widget))
        return;
    if (entersGui)
        xguiEventSource::PostMessage<xguiGuiEnterMessage>(xguiMessageHeader{});
    if (leavesGui)
        xguiEventSource::PostMessage<xguiGuiLeaveMessage>(xguiMessageHeader{});
}

void xguiController::SetFocusWidget(xguiWidget* widget)
{
    if (widget == m_focused)
        return;
    if (widget && !CanHoverOrFocus(widget))
        widget = nullptr;
    // Focus has no GUI-wide enter or leave message, so ChangeTracked's result is not needed.
    ChangeTracked<xguiFocusLostMessage, xguiWidgetFocusLostMessage, xguiFocusGainedMessage,
                  xguiWidgetFocusGainedMessage>(m_focused, &xguiWidget::m_focused, &xguiWidget::OnFocusLost,
                                                &xguiWidget::OnFocusGained, widget);
}

void xguiController::SetFocus(xguiWidget* widget)
{
    // While unregistered this path can only clear the focus.
    SetFocusWidget(IsRegistered() ? widget : nullptr);
}

void xguiController::RefreshHover()
{
    // Widgets dropped with the root during destruction must not retarget the hover.
    if (m_destroying)
        return;
    if (!IsRegistered())
    {
        SetHoverWidget(nullptr);
        return;
    }
    // Without a mouse device the hit test uses (0, 0).
    int32_t x = 0;
    int32_t y = 0;
    if (CInputDeviceManager* devices = CInputDeviceManager::InstancePointer())
        if (auto* mouse = dynamic_cast<CMouseDevice*>(devices->GetDevice(CInputDevice::Mouse)))
        {
            x = mouse->current.x;
            y = mouse->current.y;
        }
    SetHoverWidget(WidgetAt(x, y));
}

void xguiController::ClearPressWidget(const xguiWidget* widget)
{
    if (!widget)
        return;
    if (m_mousePressed == widget)
        m_mousePressed = nullptr;
    if (m_keyPressed == widget)
        m_keyPressed = nullptr;
}

bool xguiController::ForgetWidget(xguiWidget* widget)
{
    // Once m_destroying is set, the destructor has already cleared every slot.
    if (m_destroying || !widget)
        return false;
    // Focus is cleared before hover, each with its hooks and messages while the widget is still
    // alive; the press widgets are then forgotten without messages.
    bool changed = false;
    if (m_focused == widget)
    {
        SetFocusWidget(nullptr);
        changed = true;
    }
    if (m_hovered == widget)
    {
        SetHoverWidget(nullptr);
        changed = true;
    }
    ClearPressWidget(widget);
    return changed;
}
