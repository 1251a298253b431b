#pragma once

#include "core/CSystemEventHandler.h"
#include "core/Singleton.h"

#include <cstdint>
#include <memory>
#include <set>

class xguiWidget;

// Where input enters the widget system. A system-event listener at order -100 (after the hand and the cursor
// controller, before the scene's active objects) that owns the root widget, keeps the hovered, focused and pressed
// widgets and turns key, character and mouse events into GUI messages posted through xguiEventSource. When those
// messages come back through the event manager, it routes each one into the tree: to the widget whose id it names
// as receiver, or to every widget when it names none. While a modal window is shown only that window's subtree is
// hit-tested and reached, and raw input stops here.
//
// It marks a mouse event handled when the pointer is over a widget, a key event when the focused widget takes it
// (xguiWidget::TakesKey), a character event when a widget has the focus, every input event while a modal window is
// shown, and a GUI message a widget answered true.
// Registered at creation; Unregister / Register (the user interface's disable and enable) cut it off from input
// and plug it in again. Main thread only.
class xguiController : public Singleton<xguiController, SingletonBehavior::DoNotSelfDestroy>,
                       public CGenericSystemEventListenerHandler<xguiController>
{
  public:
    static constexpr int32_t kListenerOrder = -100;

    /// Empties the pressed sets, clears the hover, then the focus (with their notifications and messages), forgets
    /// the press widgets, destroys the root widget with every widget attached, and leaves the listener chain.
    ~xguiController() override;
    /// Creates the root widget.
    void Initialize() override;

    /// The desktop on which every top-level widget sits: a plain widget of size 0 x 0 without a hit body. Owned by
    /// the controller; null only while the controller is being destroyed.
    xguiWidget* GetRootWidget() const
    {
        return m_root.get();
    }

    /// The entry for every system event: raw input through the handler table, GUI messages routed into the tree.
    /// Marks the event handled as the class comment says; answers the routing result.
    bool HandleEvent(SystemEvent& event) override;

    // The handler table's members; each answers whether the event was for the GUI.
    bool OnKey(SystemEvent* event);
    bool OnChar(SystemEvent* event);
    bool OnMouseButton(SystemEvent* event);
    bool OnMouseWheel(SystemEvent* event);
    bool OnMouseMove(SystemEvent* event);

    /// The widget under the window pixel (x, y): the hit test of the top modal window when one is shown, else of
    /// the root widget.
    xguiWidget* WidgetAt(int32_t x, int32_t y) const;

    /// Makes `widget` the hovered widget (a transparent, disabled or hidden one counts as null). The old one's flag
    /// is cleared with OnMouseLeave and messages 12 to it and 25 from it; the new one's set with OnMouseEnter and
    /// 11 to it and 24 from it; then 19 when the pointer entered the GUI, 20 when it left it.
    void SetHoverWidget(xguiWidget* widget);
    /// The same for the focus, with OnFocusLost, 9 and 22, then OnFocusGained, 8 and 21.
    void SetFocusWidget(xguiWidget* widget);
    /// The public focus setter: SetFocusWidget(widget) while the controller is registered, else clears the focus.
    void SetFocus(xguiWidget* widget);
    /// Re-evaluates the widget under the pointer (the mouse device's position) after the tree changed; clears the
    /// hover while the controller is not registered.
    void RefreshHover();
    /// Forgets `widget` as the mouse-press and key-press widget (the toolkit root does this when it detaches one).
    void ClearPressWidget(const xguiWidget* widget);

    xguiWidget* GetHoverWidget() const
    {
        return m_hovered;
    }
    xguiWidget* GetFocusWidget() const
    {
        return m_focused;
    }
    /// The hovered widget at the last button press.
    xguiWidget* GetMousePressWidget() const
    {
        return m_mousePressed;
    }
    /// The focused widget at the last key press.
    xguiWidget* GetKeyPressWidget() const
    {
        return m_keyPressed;
    }

  private:
    friend class Singleton<xguiController, SingletonBehavior::DoNotSelfDestroy>;
    friend class xguiWidget;
    xguiController();

    /// Called by a widget being destroyed: clears the focus and the hover when they are that widget, forgets it as
    /// a press widget. Answers whether the focus or the hover changed. Nothing while the controller is destroyed.
    bool ForgetWidget(xguiWidget* widget);
    /// The top modal window when one is shown, else the root.
    xguiWidget* GetRoutingRoot() const;
    bool RouteMessage(SystemEvent& event);
    /// Moves a tracked slot (hover or focus) to `widget`: the old widget's flag, hook and two messages, then the
    /// new one's. False when a hook moved the slot on meanwhile.
    template <class LostTo, class LostFrom, class GainedTo, class GainedFrom>
    bool ChangeTracked(xguiWidget*& slot, bool xguiWidget::*flag, void (xguiWidget::*lost)(),
                       void (xguiWidget::*gained)(), xguiWidget* widget);

    std::set<int32_t> m_pressedButtons;
    std::set<int32_t> m_pressedKeys;
    std::unique_ptr<xguiWidget> m_root;
    // Not owned: widgets tell the controller before they go (ForgetWidget).
    xguiWidget* m_hovered = nullptr;
    xguiWidget* m_focused = nullptr;
    xguiWidget* m_mousePressed = nullptr;
    xguiWidget* m_keyPressed = nullptr;
    bool m_destroying = false;
};
