#pragma once

#include "core/CParams.h"
#include "core/ListenerContainer.h"
#include "core/StringEdict.h"

#include <string>

namespace Settings
{

class Section;

class SectionListener
{
  public:
    virtual ~SectionListener() = default;
    /// Called with the section after its values changed.
    virtual void OnSectionChanged(Section& section);
};

// A named group of typed values. The name is the key its section manager keeps it under.
// Every change notifies the listeners, which (through the manager) rebuilds the merged view.
class Section : public ListenerContainer<SectionListener>
{
  public:
    Section() = default;
    virtual ~Section();
    // A section has listeners that point at it; copy its values with Assign instead.
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    const ParamMap& Values() const
    {
        return m_values;
    }
    /// The values for bulk changes (document readers); the caller calls NotifyListeners afterwards.
    ParamMap& AccessValues()
    {
        return m_values;
    }

    // Typed reads: true and the value only when the key holds exactly that kind; the output is
    // left untouched otherwise.
    bool GetInt(Name key, int& value) const;
    bool GetUnsigned(Name key, unsigned& value) const;
    bool GetBool(Name key, bool& value) const;
    bool GetFloat(Name key, float& value) const;
    bool GetString(Name key, std::string& value) const;
    bool GetName(Name key, Name& value) const;

    /// The kind of the value under `key`, or -1 when the key is missing.
    int GetParamType(Name key) const;
    bool HasParam(Name key) const;
    /// The stored value, or null.
    const CParamValue* GetParam(Name key) const;
    const CParamValue* GetParam(const char* key) const
    {
        return GetParam(Name(key));
    }
    const CParamValue* FindValue(Name key) const
    {
        return GetParam(key);
    }
    /// The stored value, inserting an empty one (and notifying) when missing; null for the empty key.
    /// Callers that change the value through the pointer call NotifyListeners afterwards.
    CParamValue* AccessParam(Name key);
    CParamValue* AccessParam(const char* key)
    {
        return AccessParam(Name(key));
    }

    /// Removes the key; notifies when something was removed.
    void EraseParam(Name key);
    /// Removes every value and notifies.
    void Reset();

    // Setters store the key (replacing whatever kind it held) and notify; false for the empty key.
    bool SetInt(Name key, int value);
    bool SetUnsigned(Name key, unsigned value);
    bool SetBool(Name key, bool value);
    bool SetFloat(Name key, float value);
    bool SetString(Name key, const std::string& value);
    bool SetName(Name key, Name value);
    bool SetGUID(Name key, const Guid& value);
    bool SetResource(Name key, ResourceName value);
    bool SetParams(Name key, const ParamMap& value);
    bool SetArray(Name key, const ParamValueArray& value);

    /// Replaces every value by copies of the other section's values (listeners stay) and notifies.
    void Assign(const Section& other);
    /// Replaces every value by copies of the parameters and notifies.
    void Assign(const CParams& params);
    void Assign(const ParamMap& values);

    /// Calls OnSectionChanged of every listener in registration order.
    void NotifyListeners();

  private:
    friend class SectionManager;
    friend class Manager;

    template <class Fn> bool Store(Name key, Fn&& set);

    ParamMap m_values;
};

/// The string under `key` of `section`, or `fallback` when the section is null or the key is
/// missing or holds another kind.
std::string GetString(const Section* section, Name key, const std::string& fallback);

// The same exact-kind reads over a plain parameter map.
bool GetFloat(const ParamMap& values, Name key, float& value);
bool GetString(const ParamMap& values, Name key, std::string& value);

} // namespace Settings
