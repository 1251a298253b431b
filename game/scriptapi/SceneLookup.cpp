/*
 * Picks the registry search to run: an empty type key falls back to a plain name lookup, and a set
 * of one type uses the single-type collection.
 */
#include "game/scriptapi/SceneLookup.h"

#include "scene/CSceneObjectManager.h"

CSceneObject* FindSceneObjectOfType(Name name, Name type, const CGenericObjectManager<CSceneObject>& registry)
{
    if (type.Empty())
        return registry.FindByName(name);
    return registry.FindByNameAndType(name, type);
}

bool CollectSceneObjects(std::vector<CSceneObject*>& out, const std::set<Name>& types,
                         const CGenericObjectManager<CSceneObject>& registry)
{
    // An empty set matches nothing, so out is cleared and false returned without a search.
    if (types.empty())
    {
        out.clear();
        return false;
    }
    if (types.size() == 1)
        return registry.CollectByType(out, *types.begin());
    return registry.CollectByTypes(out, types);
}
