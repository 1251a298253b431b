#pragma once

#include "resources/ResourceFwd.h"

class CLocationManagerListener;

// What the game flow calls of items and the inventory: at start-up and shut-down, when the item library has
// loaded, and when the game state of the active profile is stored or restored.
namespace GamePlay
{
/// The game's component types ("item.hiddenobject" and the hidden-object effect player) with the component
/// factory: before the first component context exists. False when one was refused.
bool RegisterGameComponents();
/// The item prototype storage exists, the item components make their items through the item factory, the
/// inventory exists, showing 8 slots a page, the game profile stores and restores it with the game state (its
/// row of the game state hooks), and the hidden-object supervisor runs the searches.
void Start();
/// The item components no longer reach the item factory, nor the scripts the hidden-object supervisor, and the
/// game profile no longer reaches the inventory.
void Stop();
/// The hand-over of the loaded item library ("lib-items"): its item definition documents, in their order, into
/// the prototype storage. The number of documents read.
int OnItemLibraryLoaded(Resources::ResourceId library);
/// The inventory part of the game state: written into the user settings' section "inventory" (the inventory is
/// made, showing 8 slots a page, when there is none).
bool StoreInventory();
/// Read back from the merged settings; false when nothing was saved (the inventory is then empty).
bool RestoreInventory();
/// The list of objects to find (the hidden-objects panel's view), made when missing. The interface manager makes
/// it with its panels: made later, on the panel's first frame, it would miss the entry into the first
/// hidden-object location and list nothing there. It listens to the locations as the listener returned.
CLocationManagerListener* MakeHiddenObjectList();
/// Deletes the list when there is one (the interface manager's destructor, after its panels).
void DestroyHiddenObjectList();
} // namespace GamePlay
