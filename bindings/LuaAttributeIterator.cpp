/*
 * Named iteration re-reads the map on each step and resumes after the last name it gave, while
 * indexed iteration only counts up to a fixed end and never reads the array.
 */
#include "bindings/LuaAttributeIterator.h"

#include <utility>

namespace LuaAttributes
{

NamedAttributeIterator::NamedAttributeIterator(ParamPlaces::MapPlacePtr map) : m_map(std::move(map))
{
}

bool NamedAttributeIterator::Next(Name& name)
{
    const ParamMap* map = m_map->Find(ParamPlaces::Access::Read);
    if (!map)
        return false;
    // upper_bound resumes after the remembered name even if it was erased; names added before it
    // are not visited, names added after it are.
    auto next = m_started ? map->upper_bound(m_last) : map->begin();
    // The empty name never has an entry for scripts.
    while (next != map->end() && next->first.Empty())
        ++next;
    if (next == map->end())
        return false;
    m_started = true;
    m_last = next->first;
    name = m_last;
    return true;
}

IndexedAttributeIterator::IndexedAttributeIterator(ParamPlaces::ArrayPlacePtr array, uint32_t end)
    : m_array(std::move(array)), m_end(end)
{
}

bool IndexedAttributeIterator::Next(uint32_t& index)
{
    if (m_next >= m_end)
        return false;
    index = m_next++;
    return true;
}

} // namespace LuaAttributes
