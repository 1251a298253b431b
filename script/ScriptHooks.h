#pragma once

// What the script functions need of subsystems built above the script library. Each table is filled by its owner
// at start-up (tests fill it with doubles); a missing entry does nothing or answers 0. Main thread only.
namespace ScriptHooks
{

/// The widget toolkit's side of the script functions DisableUI, EnableUI, HideUI and ShowUI. Each entry first
/// makes sure the toolkit exists. disableInput takes the toolkit's input controller off the system events (when
/// it is registered), enableInput puts it back (when it is not); hideRoot and showRoot change the root widget's
/// visibility and send its hide or show notification, only when the visibility changes.
struct UserInterface
{
    void (*disableInput)() = nullptr;
    void (*enableInput)() = nullptr;
    void (*hideRoot)() = nullptr;
    void (*showRoot)() = nullptr;
};

/// Hidden-object play and hints: RushBlocker.Reset empties the rush blocker's record of recent clicks; the
/// hidden-object supervisor's collect hold time and collect effect time, in seconds.
struct Play
{
    void (*resetRushBlocker)() = nullptr;
    float (*collectHoldTime)() = nullptr;
    float (*collectEffectTime)() = nullptr;
};

void SetUserInterface(const UserInterface& hooks);
const UserInterface& GetUserInterface();
void SetPlay(const Play& hooks);
const Play& GetPlay();

} // namespace ScriptHooks

/// The developer level: the unsigned value of key "developer" in settings section "game" (merged view); 0 when
/// missing or of another kind.
unsigned GetDeveloperLevel();
