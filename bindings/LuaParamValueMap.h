#pragma once

#include "bindings/ParamPlace.h"

// The script class ParamValueMap: a parameter map of its own (made by its constructor) or a view of one that
// lives elsewhere (the map of a Params, of a value, of a settings value...). Copies of the C++ object are further
// views of the same map. Scripts read and change maps through Params, ParamValue and the attribute collections.
class LuaParamValueMap
{
  public:
    /// A new, empty map of its own.
    LuaParamValueMap();
    explicit LuaParamValueMap(ParamPlaces::MapPlacePtr place);

    const ParamPlaces::MapPlacePtr& GetPlace() const
    {
        return m_place;
    }
    /// The map now; null when it is gone (see ParamPlace.h for how long the pointer may be used).
    ParamMap* Find(ParamPlaces::Access access = ParamPlaces::Access::Read) const
    {
        return m_place->Find(access);
    }
    /// A copy of the map; false (and `out` untouched) when it is gone.
    bool CopyTo(ParamMap& out) const;

  private:
    ParamPlaces::MapPlacePtr m_place; // never null
};
