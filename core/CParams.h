#pragma once

#include "core/CParamValue.h"

// A parameter map as an object of its own, kept by owners of named parameters and passed by reference.
// Typed reads answer false and leave the output alone for a missing key, the empty name or another kind;
// setters refuse only the empty name.
class CParams
{
  public:
    CParams() = default;
    CParams(const CParams&) = default;
    CParams& operator=(const CParams&) = default;
    explicit CParams(const ParamMap& map) : m_params(map)
    {
    }
    virtual ~CParams() = default;

    void Assign(const CParams& other)
    {
        m_params = other.m_params;
    }
    void Assign(const ParamMap& map)
    {
        m_params = map;
    }
    void Reset()
    {
        m_params.clear();
    }
    bool HasParam(Name key) const
    {
        return m_params.find(key) != m_params.end();
    }
    void EraseParam(Name key);

    ParamMap& ToMap()
    {
        return m_params;
    }
    const ParamMap& ToMap() const
    {
        return m_params;
    }

    bool GetInt(Name key, int32_t& out) const
    {
        return GetTypedParam(m_params, key, out);
    }
    bool GetUnsigned(Name key, uint32_t& out) const
    {
        return GetTypedParam(m_params, key, out);
    }
    bool GetBool(Name key, bool& out) const
    {
        return GetTypedParam(m_params, key, out);
    }
    bool GetFloat(Name key, float& out) const
    {
        return GetTypedParam(m_params, key, out);
    }

    bool SetInt(Name key, int32_t value);
    bool SetUnsigned(Name key, uint32_t value);
    bool SetBool(Name key, bool value);
    bool SetFloat(Name key, float value);
    bool SetString(Name key, const std::string& value);
    bool SetName(Name key, Name value);
    bool SetResource(Name key, ResourceName value);
    bool SetGUID(Name key, const Guid& value);
    bool SetParams(Name key, const ParamMap& value);
    bool SetArray(Name key, const ParamValueArray& value);

    /// The stored reference, or one shared null reference when the key is missing or holds another kind.
    const ParamReference& GetReference(Name key) const;
    bool SetReference(Name key, const ParamReference& value);

  private:
    ParamMap m_params;
};

/// The kind stored under the key, or typeUnknown (-1) when the key is missing.
int GetParamType(const CParams& params, Name key);
