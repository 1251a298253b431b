#pragma once

// The resource type table and the handlers of the resource types this program knows, registered once per
// process by the SDL application's start and unregistered by its shut-down.
namespace ResourceTypes
{
void Register();
void Unregister();
bool AreRegistered();
} // namespace ResourceTypes
