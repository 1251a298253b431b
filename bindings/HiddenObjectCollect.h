#pragma once

#include "components/Fwd.h"
#include "core/StringEdict.h"

struct lua_State;

// Collecting a hidden object from script, without the player's click: the global script function
// HiddenObjectCollect over the hidden-object play (IHiddenObjectSupervisor). Main thread only.
namespace HiddenObjectCollect
{

/// The hidden-object component ("item.hiddenobject") a name stands for, in the top component context: the one
/// whose path is the name; else the one found from the item component ("item") whose path, or else whose name,
/// is the name, by searching the item's parent for the complete type. Null for the empty name, no context, a
/// missing manager or no match.
CComponentPtr FindHiddenObjectComponent(Name name);

/// Collects the hidden object of that name: false outside an active hidden-object location, without a component
/// or without a controller for it. Without `force` only a collectable object (status 5) is collected (status 6,
/// which posts the collected event) and true; any other status gives false. With `force` the object is collected
/// unless it is already, and the answer is true.
bool Collect(Name name, bool force);

/// Row 30 of the module list: the global HiddenObjectCollect (name or text, with or without force).
void RegisterHiddenObjectCollectScriptApi(lua_State* state);

} // namespace HiddenObjectCollect
