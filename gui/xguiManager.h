#pragma once

#include "core/Singleton.h"

class xguiWidget;

// The widget toolkit's root: the one entry point through which the game starts the toolkit, ticks it, draws it and
// puts top-level widgets (its screens' panels, hint views) on screen. Creating it creates, in this order, the GUI
// event source, the GUI controller (with the root widget), the cursor controller and the window manager; destroying
// it destroys the window manager (with every window), the GUI controller (with every widget still attached), the
// cursor controller and the GUI event source. The game application creates and destroys it. Main thread only.
class xguiManager : public Singleton<xguiManager, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    ~xguiManager() override;
    void Initialize() override
    {
        Init();
    }
    /// Creates the toolkit's singletons in order.
    virtual void Init();

    /// Per game tick, dt in seconds: the widget tree, then the current cursor.
    void Update(float dt);
    /// Draws the widget tree; the interface's display object calls it. The cursor is drawn apart, through
    /// xguiCursorController::Render.
    void Render();

    /// Puts `widget` (ownership passes to the tree) among the root's children by its ordering key and re-evaluates
    /// the widget under the pointer at once. False when there is no root, for null, and for a widget that may not
    /// go there.
    bool AttachWidget(xguiWidget* widget);
    /// Takes `widget` from the root (ownership goes back to the caller); when it is the focused, hovered or a
    /// pressed widget, that slot is cleared (its descendants are not looked at); then the widget under the pointer
    /// is re-evaluated. False when there is no root or the widget is not the root's child.
    bool DetachWidget(xguiWidget* widget);

    // What the script functions of the same names do; each makes sure the toolkit exists first.
    /// Hides the root widget when it is visible: nothing is drawn (widgets still update and can be hit).
    static void HideUI();
    /// Shows the root widget when it is hidden.
    static void ShowUI();
    /// Takes the GUI controller off the system events when it is on them: the GUI receives no input.
    static void DisableUI();
    /// Puts it back when it is not.
    static void EnableUI();

  private:
    friend class Singleton<xguiManager, SingletonBehavior::DoNotSelfDestroy>;
    xguiManager() = default;
};
