/*
 * Each collection operation builds a fresh attribute on the shared place for its key and delegates
 * to it, so nothing is cached between calls. Access forces the entry into existence and notifies
 * the owner only when something was really created, leaving an existing entry untouched.
 * Standalone collections pass a newly owned container to the same view code.
 */
#include "bindings/LuaAttributeCollection.h"

#include "bindings/LuaParamValueArray.h"
#include "bindings/LuaParamValueMap.h"

#include <utility>

namespace LuaAttributes
{

using ParamPlaces::Access;

NamedAttributeCollection::NamedAttributeCollection(ParamPlaces::MapPlacePtr map) : m_map(std::move(map))
{
}

NamedAttributeCollection::NamedAttributeCollection(const LuaParamValueMap& map) : m_map(map.GetPlace())
{
}

LuaParamValueMap NamedAttributeCollection::GetMap() const
{
    return LuaParamValueMap(m_map);
}

NamedAttribute NamedAttributeCollection::Get(const Name& name) const
{
    return NamedAttribute(m_map, name);
}

NamedAttribute NamedAttributeCollection::Access(const Name& name) const
{
    // The value pointer Access returns is dropped; only the entry's creation matters, and Changed
    // follows here because the attribute's Access leaves that to its caller.
    NamedAttribute attribute(m_map, name);
    bool created = false;
    attribute.Access(&created);
    if (created)
        attribute.Changed();
    return attribute;
}

bool NamedAttributeCollection::Has(const Name& name) const
{
    return Get(name).IsAvailable();
}

void NamedAttributeCollection::Erase(const Name& name) const
{
    Get(name).Erase();
}

uint32_t NamedAttributeCollection::GetLength() const
{
    const ParamMap* map = m_map->Find(Access::Read);
    // This counts every key, including an empty name if the map holds one, while the named
    // iterator skips that key.
    return map ? static_cast<uint32_t>(map->size()) : 0;
}

NamedAttributeIterator NamedAttributeCollection::Begin() const
{
    return NamedAttributeIterator(m_map);
}

IndexedAttributeCollection::IndexedAttributeCollection(ParamPlaces::ArrayPlacePtr array) : m_array(std::move(array))
{
}

IndexedAttributeCollection::IndexedAttributeCollection(const LuaParamValueArray& array) : m_array(array.GetPlace())
{
}

LuaParamValueArray IndexedAttributeCollection::GetArray() const
{
    return LuaParamValueArray(m_array);
}

IndexedAttribute IndexedAttributeCollection::Get(uint32_t index) const
{
    return IndexedAttribute(m_array, index);
}

IndexedAttribute IndexedAttributeCollection::Access(uint32_t index) const
{
    IndexedAttribute attribute(m_array, index);
    bool created = false;
    // Index 4 on a 2-element array grows it to 5 and calls Changed once; index 1 changes nothing
    // and calls nothing.
    attribute.Access(&created);
    if (created)
        attribute.Changed();
    return attribute;
}

bool IndexedAttributeCollection::Has(uint32_t index) const
{
    return Get(index).IsAvailable();
}

void IndexedAttributeCollection::Erase(uint32_t index) const
{
    Get(index).Erase();
}

uint32_t IndexedAttributeCollection::GetLength() const
{
    const ParamValueArray* array = m_array->Find(Access::Read);
    return array ? static_cast<uint32_t>(array->size()) : 0;
}

IndexedAttributeIterator IndexedAttributeCollection::Begin() const
{
    // The length is taken now, so elements pushed during the walk are not visited, and after an
    // erase the last indices read as missing.
    return IndexedAttributeIterator(m_array, GetLength());
}

StandaloneNamedAttributeCollection::StandaloneNamedAttributeCollection()
    : NamedAttributeCollection(ParamPlaces::OwnMap())
{
}

StandaloneNamedAttributeCollection::StandaloneNamedAttributeCollection(ParamMap map)
    : NamedAttributeCollection(ParamPlaces::OwnMap(std::move(map)))
{
}

StandaloneIndexedAttributeCollection::StandaloneIndexedAttributeCollection()
    : IndexedAttributeCollection(ParamPlaces::OwnArray())
{
}

StandaloneIndexedAttributeCollection::StandaloneIndexedAttributeCollection(ParamValueArray array)
    : IndexedAttributeCollection(ParamPlaces::OwnArray(std::move(array)))
{
}

} // namespace LuaAttributes
