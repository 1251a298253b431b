#pragma once

namespace UI
{
/// Fills the game application's rows for the interface: its cursor types and the interface manager.
void InstallFlowHooks();
} // namespace UI
