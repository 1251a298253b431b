#pragma once

// The searches behind the scene script functions, over the registry of the scene manager's current context.
// Searches walk the registry from both ends (first, last, second, second to last...); the first match wins and
// collections keep that order. The empty name names no object in any of them.
#include "core/StringEdict.h"
#include "scene/Fwd.h"

#include <set>
#include <vector>

class CSceneObject;
template <class T> class CGenericObjectManager;

/// The object of that name and type key; the empty type key: of any type.
CSceneObject* FindSceneObjectOfType(Name name, Name type, const CGenericObjectManager<CSceneObject>& registry);

/// Empties `out` and appends every object whose type key is in the set (nothing for the empty set); true when
/// something was found.
bool CollectSceneObjects(std::vector<CSceneObject*>& out, const std::set<Name>& types,
                         const CGenericObjectManager<CSceneObject>& registry);
