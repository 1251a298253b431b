#pragma once

#include "bindings/Fwd.h"
#include "bindings/LuaAttribute.h"
#include "bindings/LuaAttributeIterator.h"

#include <cstdint>

// Collections: script views of a whole container, a parameter map (named) or a value array (indexed), whose
// operations make an attribute of the collection's flavour for the key and use it. Copies are further views of the
// same container. A standalone collection is made over a container of its own, which lives as long as the
// collection or any view made from it. The script operations that convert Lua values live with the bindings.
// Main thread only.
namespace LuaAttributes
{

class Collection
{
  public:
    virtual ~Collection() = default;
    virtual AttributeClassType GetClassType() const = 0;

  protected:
    Collection() = default;
    Collection(const Collection&) = default;
    Collection& operator=(const Collection&) = default;
};

class NamedAttributeCollection : public Collection
{
  public:
    explicit NamedAttributeCollection(ParamPlaces::MapPlacePtr map);
    /// The script constructor: a view of the map.
    explicit NamedAttributeCollection(const LuaParamValueMap& map);

    AttributeClassType GetClassType() const override
    {
        return AttributeClassType::Named;
    }
    const ParamPlaces::MapPlacePtr& GetContainer() const
    {
        return m_map;
    }
    LuaParamValueMap GetMap() const;

    NamedAttribute Get(const Name& name) const;
    /// The attribute, its entry created empty when missing.
    NamedAttribute Access(const Name& name) const;
    bool Has(const Name& name) const;
    void Erase(const Name& name) const;
    /// The number of entries; 0 when the map is gone.
    uint32_t GetLength() const;
    bool IsEmpty() const
    {
        return GetLength() == 0;
    }
    NamedAttributeIterator Begin() const;

  private:
    ParamPlaces::MapPlacePtr m_map;
};

class IndexedAttributeCollection : public Collection
{
  public:
    explicit IndexedAttributeCollection(ParamPlaces::ArrayPlacePtr array);
    /// The script constructor: a view of the array.
    explicit IndexedAttributeCollection(const LuaParamValueArray& array);

    AttributeClassType GetClassType() const override
    {
        return AttributeClassType::Indexed;
    }
    const ParamPlaces::ArrayPlacePtr& GetContainer() const
    {
        return m_array;
    }
    LuaParamValueArray GetArray() const;

    IndexedAttribute Get(uint32_t index) const;
    /// The attribute, the array grown with empty elements to reach the index (a script error past the largest
    /// array size).
    IndexedAttribute Access(uint32_t index) const;
    bool Has(uint32_t index) const;
    void Erase(uint32_t index) const;
    /// The number of elements; 0 when the array is gone.
    uint32_t GetLength() const;
    bool IsEmpty() const
    {
        return GetLength() == 0;
    }
    /// Walks the indices below the size the array has now.
    IndexedAttributeIterator Begin() const;

  private:
    ParamPlaces::ArrayPlacePtr m_array;
};

class StandaloneNamedAttributeCollection : public NamedAttributeCollection
{
  public:
    StandaloneNamedAttributeCollection();
    explicit StandaloneNamedAttributeCollection(ParamMap map);
};

class StandaloneIndexedAttributeCollection : public IndexedAttributeCollection
{
  public:
    StandaloneIndexedAttributeCollection();
    explicit StandaloneIndexedAttributeCollection(ParamValueArray array);
};

} // namespace LuaAttributes
