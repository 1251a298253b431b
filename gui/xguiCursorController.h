#pragma once

#include "core/CSystemEventHandler.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <cstdint>
#include <deque>

class xguiCursor;

// Decides which cursor is current and where it is. The current cursor is the override name's when one is set, else
// the top of a stack of names that game phases and the interface push and pop, else the default name's; names go
// through xguiCursorManager (aliases included), and a name without a cursor leaves none current. The cursor follows
// the mouse; Render draws it when the game draws the pointer (the software cursor) and the controller is visible.
// With the software cursor the system's pointer is hidden; otherwise it is shown or hidden with the visible flag.
// While the window is inactive or without input focus the system pointer is shown.
//
// A system-event listener at order -200 that never marks an event handled. The setting "cursor" of section
// "system" chooses: "application" for the software cursor, anything else ("system") for the system one; the choice
// is written back to the "app" domain when the controller goes. Created and destroyed by xguiManager.
// Main thread only.
class xguiCursorController : public Singleton<xguiCursorController, SingletonBehavior::DoNotSelfDestroy>,
                             public CGenericSystemEventListenerHandler<xguiCursorController>
{
  public:
    static constexpr int32_t kListenerOrder = -200;

    /// Writes the setting, clears the default and override names and the stack, leaves the listener chain.
    ~xguiCursorController() override;
    /// Reads the mouse position from the mouse device, then the setting.
    void Initialize() override;

    /// Pushes a non-empty name on top of the stack; then Activate.
    void PushCursor(Name name);
    /// With a non-empty stack: the empty name pops the top; another name removes its topmost occurrence, and a name
    /// not on the stack empties the stack. Then Activate.
    void PopCursor(Name name);
    /// Nothing when equal; otherwise stores it and Activate.
    void SetDefaultCursor(Name name);
    /// The empty name clears the override. Nothing when equal; otherwise stores it and Activate.
    void SetOverrideCursor(Name name);
    /// Makes the cursor of the chosen name (override, else stack top, else default) current.
    void Activate();
    void ActivateByName(Name name);
    /// Nothing for the current cursor; otherwise hides the old one, places the new one (when not null) on the mouse
    /// position and shows it. Not owned: the manager owns cursors.
    void SetCursor(xguiCursor* cursor);

    /// Moves the current cursor to the stored mouse position.
    void UpdatePosition();
    /// Draws the current cursor when the software cursor is on and the controller is visible.
    void Render();

    /// Software cursor on or off; a change is applied at once (ApplySystemCursor).
    void SetEnabled(bool softwareCursor);
    bool IsEnabled() const
    {
        return m_softwareCursor != 0;
    }
    /// A change is applied at once (ApplySystemCursor).
    void SetVisible(bool visible);
    bool IsVisible() const
    {
        return m_visible;
    }
    /// Hides the system pointer for the software cursor, else shows or hides it with the visible flag; then reads
    /// the mouse position anew and moves the current cursor there.
    void ApplySystemCursor();
    /// ApplySystemCursor, then Activate: the window got its input back.
    void Reapply();
    /// Shows the system pointer and lets the mouse go (events on, no grab).
    void ReleaseToSystem();
    /// Reads "cursor" of section "system" (merged view); a name value chooses the software cursor exactly when it is
    /// "application", and a change is applied. Other kinds and a missing value change nothing.
    void ReadSetting();
    /// Stores "application" or "system" as "cursor" of section "system" in the "app" domain (saved with the user's
    /// settings) and tells the section's listeners.
    void WriteSetting();
    /// Empties the stack, clears the default and override names, hides and forgets the current cursor: the cursor
    /// manager is about to destroy every cursor.
    void ForgetCursors();

    xguiCursor* GetCurrentCursor() const
    {
        return m_current;
    }
    const std::deque<Name>& GetNameStack() const
    {
        return m_names;
    }
    Name GetDefaultCursor() const
    {
        return m_defaultName;
    }
    Name GetOverrideCursor() const
    {
        return m_overrideName;
    }
    float GetMouseX() const
    {
        return m_mouseX;
    }
    float GetMouseY() const
    {
        return m_mouseY;
    }

    // Handler-table members; each answers false.
    bool OnMouseMove(SystemEvent* event);
    bool OnReapply(SystemEvent* event);
    bool OnRelease(SystemEvent* event);

  private:
    friend class Singleton<xguiCursorController, SingletonBehavior::DoNotSelfDestroy>;
    /// Registered at -200; the system pointer shown (ApplySystemCursor).
    xguiCursorController();

    /// Reads the mouse device's current position; (0, 0) without one.
    void ReadMousePosition();
    /// Stores a different value and runs `then`; nothing for the same value.
    template <class T> void Change(T& field, T value, void (xguiCursorController::*then)());
    /// Puts `cursor`'s node on the mouse position, keeping its world scale and rotation.
    void PlaceCursor(xguiCursor* cursor) const;

    int32_t m_softwareCursor = 0;
    xguiCursor* m_current = nullptr; // not owned
    std::deque<Name> m_names;
    Name m_defaultName;
    Name m_overrideName;
    float m_mouseX = 0.0f;
    float m_mouseY = 0.0f;
    bool m_visible = true;
};
