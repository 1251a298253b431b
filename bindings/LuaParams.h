#pragma once

#include "bindings/Fwd.h"
#include "bindings/ParamPlace.h"
#include "core/CParamValue.h"
#include "core/Guid.h"
#include "core/StringEdict.h"

#include <cstdint>

// The script class Params: a parameter set over a map of its own (made by a script constructor) or over a map the
// engine lends (BorrowMap). Copies of the C++ object share the map; the script's Params(params) makes a copy.
// Typed reads answer false for a missing name or another kind; setters refuse the empty name; a map that is gone
// reads as empty and takes no writes.
class LuaParams
{
  public:
    /// An empty set of its own.
    LuaParams();
    /// A set of its own holding a copy of the map (empty when the map is gone).
    explicit LuaParams(const LuaParamValueMap& map);
    /// A set over the map at `place`.
    explicit LuaParams(ParamPlaces::MapPlacePtr place);

    const ParamPlaces::MapPlacePtr& GetPlace() const
    {
        return m_place;
    }
    /// The map now; null when it is gone (see ParamPlace.h for how long the pointer may be used).
    ParamMap* Find(ParamPlaces::Access access = ParamPlaces::Access::Read) const
    {
        return m_place->Find(access);
    }

    // Script members.
    void Assign(const LuaParams& other) const;
    void Assign(const LuaParamValueMap& map) const;
    void Reset() const;
    bool HasParam(const Name& name) const;
    void EraseParam(const Name& name) const;
    /// A view of the set's own map.
    LuaParamValueMap ToMap() const;
    bool GetInt(const Name& name, int32_t& value) const;
    bool GetUnsigned(const Name& name, uint32_t& value) const;
    bool GetBool(const Name& name, bool& value) const;
    bool GetFloat(const Name& name, float& value) const;
    /// -1 for a missing name.
    int GetParamType(const Name& name) const;
    bool SetInt(const Name& name, int32_t value) const;
    bool SetUnsigned(const Name& name, uint32_t value) const;
    bool SetBool(const Name& name, bool value) const;
    bool SetFloat(const Name& name, float value) const;
    bool SetName(const Name& name, const Name& value) const;
    bool SetGUID(const Name& name, const Guid& value) const;
    bool SetResource(const Name& name, const ResourceName& value) const;
    /// Stores a copy; false when the map is gone.
    bool SetParams(const Name& name, const LuaParamValueMap& value) const;
    bool SetArray(const Name& name, const LuaParamValueArray& value) const;

  private:
    template <class T> bool Get(const Name& name, T& value) const;
    /// Stores `value` under the name; false for the empty name, a map that is gone or a value nesting too deep.
    bool Store(const Name& name, CParamValue value) const;
    void Replace(ParamMap map) const;

    ParamPlaces::MapPlacePtr m_place; // never null
};
