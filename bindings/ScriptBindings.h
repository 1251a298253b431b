#pragma once

// Start-up of the script bindings: fills the script system's module list with the rows this library provides.
// Called once at start-up, before the script system opens its state (or followed by a Reset). Main thread only.
namespace ScriptBindings
{

/// Rows 6 to 9 and 12 to 17 (geometry, transforms, GUID, Color, parameter values), 25 (attribute collections) and
/// 35 (tweens), and the Settings.Section members that take or hand out parameter values.
void InstallValueModules();

/// Rows 19 to 23: Task with RegisterTask, UnregisterTask, FindTask and CreateTask, the three manager classes,
/// ScriptTask and ScriptTaskTrace; and the game task manager's ticks hold script resets back until their end.
void InstallTaskModules();

/// Row 30: HiddenObjectCollect (the hidden-object play is reached through IHiddenObjectSupervisor).
void InstallHiddenObjectCollect();

} // namespace ScriptBindings
