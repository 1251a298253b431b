/*
 * ParamValue works on one shared value place, m_place, and every member looks the value up again
 * through Find rather than keeping a pointer. Typed getters copy the payload out through Read,
 * which raises a script error naming both kinds when the kinds differ. Setters wrap the payload
 * with MakeParamValue and pass it to Assign, which checks nesting, writes and then signals
 * Changed. GetParams and GetArray copy nothing: they return views built on the same place, so
 * edits through them reach this value.
 */
#include "bindings/LuaParamValue.h"

#include "bindings/LuaParamValueArray.h"
#include "bindings/LuaParamValueMap.h"
#include "bindings/ParamValueKinds.h"
#include "core/CParamValue.h"
#include "script/LuaBindingSupport.h"

#include <string>
#include <utility>

// The value starts as a default CParamValue, which GetType reports by its own kind.
LuaParamValue::LuaParamValue() : m_place(ParamPlaces::OwnValue(CParamValue()))
{
}

LuaParamValue::LuaParamValue(const CParamValue& value) : m_place(ParamPlaces::OwnValue(value))
{
}

LuaParamValue::LuaParamValue(ParamPlaces::ValuePlacePtr place) : m_place(std::move(place))
{
}

bool LuaParamValue::Assign(CParamValue value) const
{
    // The nesting bound is checked before the write lookup, so a value that nests too deep is
    // refused without touching the target. Changed runs only after a real write. The Set* members
    // ignore the false result, so a refused write is silent to scripts.
    if (!ParamPlaces::FitsAt(m_place->Level(), value))
        return false;
    CParamValue* target = Find(ParamPlaces::Access::Write);
    if (!target)
        return false;
    *target = std::move(value);
    m_place->Changed();
    return true;
}

int LuaParamValue::GetType() const
{
    const CParamValue* value = Find();
    return value ? value->GetType() : typeEmpty;
}

// The payload is copied into the caller's variable before returning, so the result does not rely
// on the pointer from Find staying valid. An int value read through GetString raises "Attempt to
// read a value of kind …" followed by "as string".
template <class T> const T& LuaParamValue::Read(const char* kindName, T& copy) const
{
    const CParamValue* value = Find();
    const T* payload = value ? value->TryGet<T>() : nullptr;
    if (!payload)
    {
        const std::string message =
            std::string("Attempt to read ") +
            (value ? std::string("a value of kind ") + KindName(value->GetType()) : std::string("a missing value")) +
            " as " + kindName;
        LuaBinding::RaiseScriptError(message.c_str());
    }
    copy = *payload;
    return copy;
}

int32_t LuaParamValue::GetInt() const
{
    int32_t copy = 0;
    return Read("int", copy);
}

uint32_t LuaParamValue::GetUnsigned() const
{
    uint32_t copy = 0;
    return Read("uint", copy);
}

bool LuaParamValue::GetBool() const
{
    bool copy = false;
    return Read("bool", copy);
}

float LuaParamValue::GetFloat() const
{
    float copy = 0.0f;
    return Read("float", copy);
}

std::string LuaParamValue::GetString() const
{
    std::string copy;
    return Read("string", copy);
}

Name LuaParamValue::GetName() const
{
    Name copy;
    return Read("name", copy);
}

ResourceName LuaParamValue::GetResource() const
{
    ResourceName copy;
    return Read("resource", copy);
}

Guid LuaParamValue::GetGUID() const
{
    Guid copy{};
    return Read("guid", copy);
}

LuaParamValueMap LuaParamValue::GetParams() const
{
    // The Read call with a throwaway map exists only to raise the standard kind-mismatch error.
    // When the kind matches, no copy of the map is made and a view of the same place is returned.
    const CParamValue* value = Find();
    if (!value || value->GetType() != typeParams)
    {
        ParamMap unused;
        Read("params", unused);
    }
    return LuaParamValueMap(ParamPlaces::MapIn(m_place));
}

LuaParamValueArray LuaParamValue::GetArray() const
{
    const CParamValue* value = Find();
    // This mirrors GetParams: the mismatch error comes from Read, and a matching array is handed
    // out as a view rather than a copy.
    if (!value || value->GetType() != typeArray)
    {
        ParamValueArray unused;
        Read("array", unused);
    }
    return LuaParamValueArray(ParamPlaces::ArrayIn(m_place));
}

void LuaParamValue::SetInt(int32_t value) const
{
    Assign(MakeParamValue(value));
}

void LuaParamValue::SetUnsigned(uint32_t value) const
{
    Assign(MakeParamValue(value));
}

void LuaParamValue::SetBool(bool value) const
{
    Assign(MakeParamValue(value));
}

void LuaParamValue::SetFloat(float value) const
{
    Assign(MakeParamValue(value));
}

void LuaParamValue::SetString(const std::string& value) const
{
    Assign(MakeParamValue(value));
}

void LuaParamValue::SetName(const Name& value) const
{
    Assign(MakeParamValue(value));
}

void LuaParamValue::SetResource(const ResourceName& value) const
{
    Assign(MakeParamValue(value));
}

void LuaParamValue::SetGUID(const Guid& value) const
{
    Assign(MakeParamValue(value));
}

void LuaParamValue::SetParams(const LuaParamValueMap& map) const
{
    ParamMap copy;
    // The source map is copied in full before Assign, so storing a map taken from this same value
    // works on a snapshot. When the source is gone the call returns with the value unchanged.
    if (!map.CopyTo(copy))
        return;
    Assign(MakeParamValue(std::move(copy)));
}

void LuaParamValue::SetArray(const LuaParamValueArray& array) const
{
    ParamValueArray copy;
    if (!array.CopyTo(copy))
        return;
    Assign(MakeParamValue(std::move(copy)));
}
