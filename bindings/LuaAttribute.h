#pragma once

#include "bindings/Fwd.h"
#include "bindings/ParamPlace.h"
#include "core/CParamValue.h"

#include <cstdint>

// Attributes: script views of one entry of a container, a named entry of a parameter map or an indexed element of a
// value array. An attribute keeps its container's place and its key, so it finds the entry again on every use;
// when the container is gone the entry reads as missing and takes no writes. The empty name never has an entry.
// Main thread only.
namespace LuaAttributes
{

/// The two flavours of attributes, collections and iterators (script constants NAMED and INDEXED).
enum class AttributeClassType : int
{
    Named = 0,
    Indexed = 1
};

class Attribute
{
  public:
    virtual ~Attribute() = default;

    virtual AttributeClassType GetClassType() const = 0;
    /// The container holds the entry.
    virtual bool IsAvailable() const = 0;
    /// Removes the entry (later array elements move down by one).
    virtual void Erase() const = 0;
    /// The entry's value, created empty when missing (an array grows to reach the index); null when the container
    /// is gone or may not be changed, and for the empty name. An index at or past the largest array size is a
    /// script error. `created` (may be null) tells whether the container changed; the caller calls Changed once
    /// it is done with the value.
    virtual CParamValue* Access(bool* created = nullptr) const = 0;
    /// The entry's value; null when it is missing.
    virtual const CParamValue* Get() const = 0;
    /// The place of the entry's value (views of the map or array it holds are made over it).
    virtual ParamPlaces::ValuePlacePtr GetValuePlace() const = 0;
    /// Tells the container's owner that the entry was changed through Access.
    virtual void Changed() const = 0;

    /// The kind of the entry's value; 0 when it is missing.
    int GetType() const
    {
        const CParamValue* value = Get();
        return value ? value->GetType() : typeEmpty;
    }

  protected:
    Attribute() = default;
    Attribute(const Attribute&) = default;
    Attribute& operator=(const Attribute&) = default;
};

class NamedAttribute : public Attribute
{
  public:
    NamedAttribute(ParamPlaces::MapPlacePtr map, Name name);
    /// The script constructor.
    NamedAttribute(const LuaParamValueMap& map, const Name& name);

    AttributeClassType GetClassType() const override
    {
        return AttributeClassType::Named;
    }
    bool IsAvailable() const override;
    void Erase() const override;
    CParamValue* Access(bool* created = nullptr) const override;
    const CParamValue* Get() const override;
    ParamPlaces::ValuePlacePtr GetValuePlace() const override;
    void Changed() const override;

    Name GetName() const
    {
        return m_name;
    }
    const ParamPlaces::MapPlacePtr& GetContainer() const
    {
        return m_map;
    }

  private:
    ParamPlaces::MapPlacePtr m_map;
    Name m_name;
};

class IndexedAttribute : public Attribute
{
  public:
    IndexedAttribute(ParamPlaces::ArrayPlacePtr array, uint32_t index);
    /// The script constructor.
    IndexedAttribute(const LuaParamValueArray& array, uint32_t index);

    AttributeClassType GetClassType() const override
    {
        return AttributeClassType::Indexed;
    }
    bool IsAvailable() const override;
    void Erase() const override;
    CParamValue* Access(bool* created = nullptr) const override;
    const CParamValue* Get() const override;
    ParamPlaces::ValuePlacePtr GetValuePlace() const override;
    void Changed() const override;

    uint32_t GetIndex() const
    {
        return m_index;
    }
    const ParamPlaces::ArrayPlacePtr& GetContainer() const
    {
        return m_array;
    }

  private:
    ParamPlaces::ArrayPlacePtr m_array;
    uint32_t m_index;
};

} // namespace LuaAttributes
