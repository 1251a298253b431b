/*
 * Stores typed values in the CParams map under a key. Every setter goes through SetWith, which
 * creates the entry when it is missing and overwrites whatever kind it held. For the empty name
 * SetWith returns false and inserts nothing. GetReference and GetParamType read values back
 * without creating entries.
 */
#include "core/CParams.h"

namespace
{
template <class Fn> bool SetWith(ParamMap& map, Name key, Fn&& set)
{
    CParamValue* value = nullptr;
    // AcquireParamValue fails only for the empty name, so `set` runs for every other key.
    if (!AcquireParamValue(map, key, &value))
        return false;
    set(*value);
    return true;
}
} // namespace

void CParams::EraseParam(Name key)
{
    // The empty name is ignored, and an absent key erases nothing.
    if (!key.Empty())
        m_params.erase(key);
}

bool CParams::SetInt(Name key, int32_t value)
{
    return SetWith(m_params, key, [&](CParamValue& v) { v.SetInt(value); });
}

bool CParams::SetUnsigned(Name key, uint32_t value)
{
    return SetWith(m_params, key, [&](CParamValue& v) { v.SetUnsigned(value); });
}

bool CParams::SetBool(Name key, bool value)
{
    return SetWith(m_params, key, [&](CParamValue& v) { v.SetBool(value); });
}

bool CParams::SetFloat(Name key, float value)
{
    return SetWith(m_params, key, [&](CParamValue& v) { v.SetFloat(value); });
}

bool CParams::SetString(Name key, const std::string& value)
{
    return SetWith(m_params, key, [&](CParamValue& v) { v.SetString(value); });
}

bool CParams::SetName(Name key, Name value)
{
    return SetWith(m_params, key, [&](CParamValue& v) { v.SetName(value); });
}

bool CParams::SetResource(Name key, ResourceName value)
{
    return SetWith(m_params, key, [&](CParamValue& v) { v.SetResource(value); });
}

bool CParams::SetGUID(Name key, const Guid& value)
{
    return SetWith(m_params, key, [&](CParamValue& v) { v.SetGUID(value); });
}

bool CParams::SetParams(Name key, const ParamMap& value)
{
    return SetWith(m_params, key, [&](CParamValue& v) { v.SetParams(value); });
}

bool CParams::SetArray(Name key, const ParamValueArray& value)
{
    return SetWith(m_params, key, [&](CParamValue& v) { v.SetArray(value); });
}

const ParamReference& CParams::GetReference(Name key) const
{
    // A reference is returned, so a miss needs an object that outlives the call. This empty
    // pointer answers both a missing key and a value of another kind.
    static const ParamReference s_null;
    const CParamValue* value = nullptr;
    if (!FindParamValue(m_params, key, &value))
        return s_null;
    const ParamReference* reference = value->TryGet<ParamReference>();
    // The reference points into the map and stays valid only until that entry is changed or
    // erased.
    return reference ? *reference : s_null;
}

bool CParams::SetReference(Name key, const ParamReference& value)
{
    return SetWith(m_params, key, [&](CParamValue& v) { v.SetReference(value); });
}

int GetParamType(const CParams& params, Name key)
{
    return GetParamType(params.ToMap(), key);
}
