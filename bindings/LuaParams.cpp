/*
 * Implements the Params set over a map place: reads ask the place for the map with Read access,
 * writes ask with Write access, and each write that lands is reported through Changed. When the
 * place yields no map, reads answer false or typeUnknown and writes do nothing.
 */
#include "bindings/LuaParams.h"

#include "bindings/LuaParamValue.h"
#include "bindings/LuaParamValueArray.h"
#include "bindings/LuaParamValueMap.h"
#include "core/CParamValue.h"

#include <utility>

namespace
{

// Leaves the copy empty when the source map is gone, since CopyTo then returns false without
// touching it.
ParamMap CopyOrEmpty(const LuaParamValueMap& map)
{
    ParamMap copy;
    map.CopyTo(copy);
    return copy;
}

} // namespace

LuaParams::LuaParams() : m_place(ParamPlaces::OwnMap())
{
}

// The copy goes into a new owned map, so later edits to the source map do not reach this set, and
// edits to this set do not reach the source.
LuaParams::LuaParams(const LuaParamValueMap& map) : m_place(ParamPlaces::OwnMap(CopyOrEmpty(map)))
{
}

LuaParams::LuaParams(ParamPlaces::MapPlacePtr place) : m_place(std::move(place))
{
}

void LuaParams::Replace(ParamMap map) const
{
    if (ParamMap* target = Find(ParamPlaces::Access::Write))
    {
        // Swapping moves the new contents in without another copy; the old contents go away when
        // the by-value parameter is destroyed.
        target->swap(map);
        m_place->Changed();
    }
}

void LuaParams::Assign(const LuaParams& other) const
{
    // Going through a view and then a copy means that assigning a set to itself copies the
    // contents before the swap, so they survive unchanged.
    Assign(other.ToMap());
}

void LuaParams::Assign(const LuaParamValueMap& map) const
{
    // A map that is gone reads as empty: assigning it clears the set.
    Replace(CopyOrEmpty(map));
}

void LuaParams::Reset() const
{
    if (ParamMap* map = Find(ParamPlaces::Access::Write))
    {
        map->clear();
        m_place->Changed();
    }
}

bool LuaParams::HasParam(const Name& name) const
{
    const ParamMap* map = Find();
    return map && !name.Empty() && map->count(name) > 0;
}

void LuaParams::EraseParam(const Name& name) const
{
    ParamMap* map = Find(ParamPlaces::Access::Write);
    // Changed fires only when an entry was actually removed; erasing a missing name is silent.
    if (map && !name.Empty() && map->erase(name) > 0)
        m_place->Changed();
}

LuaParamValueMap LuaParams::ToMap() const
{
    return LuaParamValueMap(m_place);
}

template <class T> bool LuaParams::Get(const Name& name, T& value) const
{
    const ParamMap* map = Find();
    return map && GetTypedParam(*map, name, value);
}

bool LuaParams::GetInt(const Name& name, int32_t& value) const
{
    return Get(name, value);
}

bool LuaParams::GetUnsigned(const Name& name, uint32_t& value) const
{
    return Get(name, value);
}

bool LuaParams::GetBool(const Name& name, bool& value) const
{
    return Get(name, value);
}

bool LuaParams::GetFloat(const Name& name, float& value) const
{
    return Get(name, value);
}

int LuaParams::GetParamType(const Name& name) const
{
    const ParamMap* map = Find();
    return map ? ::GetParamType(*map, name) : typeUnknown;
}

bool LuaParams::Store(const Name& name, CParamValue value) const
{
    // Depth is checked against the place's level before any lookup, so a value nesting too deep is
    // refused even when the map is writable.
    if (!ParamPlaces::FitsAt(m_place->Level(), value))
        return false;
    ParamMap* map = Find(ParamPlaces::Access::Write);
    CParamValue* target = nullptr;
    if (!map || !AcquireParamValue(*map, name, &target))
        return false;
    *target = std::move(value);
    m_place->Changed();
    return true;
}

bool LuaParams::SetInt(const Name& name, int32_t value) const
{
    return Store(name, MakeParamValue(value));
}

bool LuaParams::SetUnsigned(const Name& name, uint32_t value) const
{
    return Store(name, MakeParamValue(value));
}

bool LuaParams::SetBool(const Name& name, bool value) const
{
    return Store(name, MakeParamValue(value));
}

bool LuaParams::SetFloat(const Name& name, float value) const
{
    return Store(name, MakeParamValue(value));
}

bool LuaParams::SetName(const Name& name, const Name& value) const
{
    return Store(name, MakeParamValue(value));
}

bool LuaParams::SetGUID(const Name& name, const Guid& value) const
{
    return Store(name, MakeParamValue(value));
}

bool LuaParams::SetResource(const Name& name, const ResourceName& value) const
{
    return Store(name, MakeParamValue(value));
}

bool LuaParams::SetParams(const Name& name, const LuaParamValueMap& value) const
{
    ParamMap copy;
    // Unlike Assign, this refuses a gone source map instead of storing it as an empty map.
    if (!value.CopyTo(copy))
        return false;
    return Store(name, MakeParamValue(std::move(copy)));
}

bool LuaParams::SetArray(const Name& name, const LuaParamValueArray& value) const
{
    ParamValueArray copy;
    if (!value.CopyTo(copy))
        return false;
    return Store(name, MakeParamValue(std::move(copy)));
}
