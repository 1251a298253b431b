#pragma once

#include "bindings/LuaAttribute.h"

#include <cstdint>

// Iterators over a collection for the generic for of scripts. A named iterator remembers the last name it gave
// and moves to the next name in key order on each step, so entries erased or added meanwhile never upset it; an
// indexed iterator walks the indices below the size the array had when the walk began. Main thread only.
namespace LuaAttributes
{

class CollectionIterator
{
  public:
    virtual ~CollectionIterator() = default;
    virtual AttributeClassType GetClassType() const = 0;

  protected:
    CollectionIterator() = default;
    CollectionIterator(const CollectionIterator&) = default;
    CollectionIterator& operator=(const CollectionIterator&) = default;
};

class NamedAttributeIterator : public CollectionIterator
{
  public:
    explicit NamedAttributeIterator(ParamPlaces::MapPlacePtr map);

    AttributeClassType GetClassType() const override
    {
        return AttributeClassType::Named;
    }
    const ParamPlaces::MapPlacePtr& GetContainer() const
    {
        return m_map;
    }
    /// The next entry in key order; false at the end (and when the map is gone).
    bool Next(Name& name);

  private:
    ParamPlaces::MapPlacePtr m_map;
    Name m_last;
    bool m_started = false;
};

class IndexedAttributeIterator : public CollectionIterator
{
  public:
    IndexedAttributeIterator(ParamPlaces::ArrayPlacePtr array, uint32_t end);

    AttributeClassType GetClassType() const override
    {
        return AttributeClassType::Indexed;
    }
    const ParamPlaces::ArrayPlacePtr& GetContainer() const
    {
        return m_array;
    }
    /// The next index below the end; false past it.
    bool Next(uint32_t& index);

  private:
    ParamPlaces::ArrayPlacePtr m_array;
    uint32_t m_next = 0;
    uint32_t m_end;
};

} // namespace LuaAttributes
