#pragma once

#include "bindings/Fwd.h"
#include "bindings/ParamPlace.h"
#include "core/CParamValue.h"
#include "core/Guid.h"
#include "core/StringEdict.h"

#include <cstdint>
#include <string>
#include <utility>

/// A parameter value holding `payload` (the kind of its type).
template <class T> CParamValue MakeParamValue(T payload)
{
    CParamValue value;
    value.GetVariant() = std::move(payload);
    return value;
}

// The script class ParamValue: one parameter value of its own or a view of a value that lives elsewhere (an
// element of a ParamValueArray, a settings value). Copies of the C++ object are further views of the same value.
// A view whose value is gone reads as empty, takes no writes, and its typed getters raise script errors, as they
// do for a value of another kind.
class LuaParamValue
{
  public:
    /// A new, empty value of its own.
    LuaParamValue();
    /// A new value of its own holding `value`.
    explicit LuaParamValue(const CParamValue& value);
    explicit LuaParamValue(ParamPlaces::ValuePlacePtr place);

    const ParamPlaces::ValuePlacePtr& GetPlace() const
    {
        return m_place;
    }
    /// The value now; null when it is gone (see ParamPlace.h for how long the pointer may be used).
    CParamValue* Find(ParamPlaces::Access access = ParamPlaces::Access::Read) const
    {
        return m_place->Find(access);
    }
    /// Replaces the value by `value` when it is there to be written and nests no deeper than the bound; false
    /// otherwise.
    bool Assign(CParamValue value) const;

    // Script members (called by the binding layer: typed getters raise script errors).
    /// The kind, 0 (empty) when the value is gone.
    int GetType() const;
    int32_t GetInt() const;
    uint32_t GetUnsigned() const;
    bool GetBool() const;
    float GetFloat() const;
    std::string GetString() const;
    Name GetName() const;
    ResourceName GetResource() const;
    Guid GetGUID() const;
    /// A view of the map the value holds.
    LuaParamValueMap GetParams() const;
    /// A view of the array the value holds.
    LuaParamValueArray GetArray() const;

    void SetInt(int32_t value) const;
    void SetUnsigned(uint32_t value) const;
    void SetBool(bool value) const;
    void SetFloat(float value) const;
    void SetString(const std::string& value) const;
    void SetName(const Name& value) const;
    void SetResource(const ResourceName& value) const;
    void SetGUID(const Guid& value) const;
    /// Stores a copy of the map; nothing when the map is gone.
    void SetParams(const LuaParamValueMap& map) const;
    void SetArray(const LuaParamValueArray& array) const;

  private:
    template <class T> const T& Read(const char* kindName, T& copy) const;

    ParamPlaces::ValuePlacePtr m_place; // never null
};
