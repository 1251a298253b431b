#pragma once

namespace UI
{
/// Fills the game application's rows for the interface: its cursor types, the interface manager and the hand-overs of
/// the storage documents; the game profile's row for the smartphone; and the interface framework's screen rows.
void InstallFlowHooks();
} // namespace UI
