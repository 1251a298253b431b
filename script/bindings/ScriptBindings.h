#pragma once

// Start-up of the script bindings: fills the script system's module list with the rows this library provides.
// Called once at start-up, before the script system opens its state (or followed by a Reset). Main thread only.
namespace ScriptBindings
{

/// Rows 6 to 9 and 12 to 17 (geometry, transforms, GUID, Color, parameter values), 25 (attribute collections) and
/// 35 (tweens), and the Settings.Section members that take or hand out parameter values.
void InstallValueModules();

} // namespace ScriptBindings
