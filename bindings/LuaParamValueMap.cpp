/*
 * Builds ParamValueMap handles over a map place, a fresh owned map by default, and copies the map
 * out while it exists.
 */
#include "bindings/LuaParamValueMap.h"

#include "core/CParamValue.h"

#include <utility>

LuaParamValueMap::LuaParamValueMap() : m_place(ParamPlaces::OwnMap())
{
}

LuaParamValueMap::LuaParamValueMap(ParamPlaces::MapPlacePtr place) : m_place(std::move(place))
{
}

bool LuaParamValueMap::CopyTo(ParamMap& out) const
{
    const ParamMap* map = Find();
    if (!map)
        return false;
    out = *map;
    return true;
}
