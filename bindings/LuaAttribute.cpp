/*
 * Implements both attribute flavours over ParamPlaces places. Each call asks the place for its
 * container again, with Read or Write access, so a container that is gone gives null or no effect.
 * Named entries go through FindParamValue and AcquireParamValue, while indexed entries index the
 * vector directly; the writes made here are followed by the place's Changed.
 */
#include "bindings/LuaAttribute.h"

#include "bindings/LuaParamValueArray.h"
#include "bindings/LuaParamValueMap.h"

#include <utility>

namespace LuaAttributes
{

using ParamPlaces::Access;

NamedAttribute::NamedAttribute(ParamPlaces::MapPlacePtr map, Name name) : m_map(std::move(map)), m_name(name)
{
}

NamedAttribute::NamedAttribute(const LuaParamValueMap& map, const Name& name) : NamedAttribute(map.GetPlace(), name)
{
}

bool NamedAttribute::IsAvailable() const
{
    return Get() != nullptr;
}

void NamedAttribute::Erase() const
{
    ParamMap* map = m_map->Find(Access::Write);
    // The owner is told only when erase really removed a key; an empty name or an absent key
    // leaves it unnotified.
    if (map && !m_name.Empty() && map->erase(m_name) > 0)
        m_map->Changed();
}

CParamValue* NamedAttribute::Access(bool* created) const
{
    if (created)
        *created = false;
    ParamMap* map = m_map->Find(Access::Write);
    if (!map)
        return nullptr;
    // Creation is read from the map's size: 3 entries before and 4 after means the name was just
    // added.
    const size_t before = map->size();
    CParamValue* value = nullptr;
    AcquireParamValue(*map, m_name, &value);
    if (created)
        *created = map->size() != before;
    return value;
}

const CParamValue* NamedAttribute::Get() const
{
    const ParamMap* map = m_map->Find(Access::Read);
    const CParamValue* value = nullptr;
    return map && FindParamValue(*map, m_name, &value) ? value : nullptr;
}

ParamPlaces::ValuePlacePtr NamedAttribute::GetValuePlace() const
{
    return ParamPlaces::EntryOf(m_map, m_name);
}

void NamedAttribute::Changed() const
{
    m_map->Changed();
}

IndexedAttribute::IndexedAttribute(ParamPlaces::ArrayPlacePtr array, uint32_t index)
    : m_array(std::move(array)), m_index(index)
{
}

IndexedAttribute::IndexedAttribute(const LuaParamValueArray& array, uint32_t index)
    : IndexedAttribute(array.GetPlace(), index)
{
}

bool IndexedAttribute::IsAvailable() const
{
    return Get() != nullptr;
}

void IndexedAttribute::Erase() const
{
    ParamValueArray* array = m_array->Find(Access::Write);
    if (array && m_index < array->size())
    {
        // Later elements shift down, so an attribute on index 3 then reads what was index 4.
        array->erase(array->begin() + m_index);
        m_array->Changed();
    }
}

CParamValue* IndexedAttribute::Access(bool* created) const
{
    if (created)
        *created = false;
    // The bound is checked before the container is looked up, so an index too large raises even
    // when the array is gone.
    CheckGrowthIndex(m_index);
    ParamValueArray* array = m_array->Find(Access::Write);
    if (!array)
        return nullptr;
    if (m_index >= array->size())
    {
        // Index 5 on a 2-element array resizes it to 6, so elements 2 to 5 are added empty.
        array->resize(static_cast<size_t>(m_index) + 1);
        if (created)
            *created = true;
    }
    return &(*array)[m_index];
}

const CParamValue* IndexedAttribute::Get() const
{
    const ParamValueArray* array = m_array->Find(Access::Read);
    return array && m_index < array->size() ? &(*array)[m_index] : nullptr;
}

ParamPlaces::ValuePlacePtr IndexedAttribute::GetValuePlace() const
{
    return ParamPlaces::ElementOf(m_array, m_index);
}

void IndexedAttribute::Changed() const
{
    m_array->Changed();
}

} // namespace LuaAttributes
