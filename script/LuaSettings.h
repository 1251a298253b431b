#pragma once

// The script class Settings.Section (binding units only: this header pulls in luabind).

#include "core/Guid.h"
#include "core/SettingsFwd.h"
#include "core/StringEdict.h"

#include "script/LuaIntegers.h"

#include <cstdint>

namespace LuaSettings
{

// A settings section as scripts hold it: by domain and name, found again on every call, because the merged view
// replaces its sections on every settings change and a stored domain can drop or replace its sections. A section
// that is gone reads as missing; a write through a reference from AccessSection obtains the section again.
// References from GetSection are handed to scripts as const objects, on which only the reading methods exist.
class SectionRef
{
  public:
    /// `stored`: from AccessSection (the stored section managers, domains outside 0..3 meaning the scratch
    /// manager); otherwise from GetSection (any domain's section manager, the merged view included).
    SectionRef(Name name, int32_t domain, bool stored) : m_name(name), m_domain(domain), m_stored(stored)
    {
    }

    Name GetName() const
    {
        return m_name;
    }
    int32_t GetDomain() const
    {
        return m_domain;
    }
    bool IsStored() const
    {
        return m_stored;
    }

    /// The section now; null when it is gone.
    Settings::Section* Find() const;
    /// The section to write to: found, or (for a reference from AccessSection) created again.
    Settings::Section* Obtain() const;

    // Reading members: a missing section reads as empty.
    bool HasParam(Name key) const;
    bool GetInt(Name key, int& value) const;
    bool GetUnsigned(Name key, unsigned& value) const;
    bool GetBool(Name key, bool& value) const;
    bool GetFloat(Name key, float& value) const;
    int GetParamType(Name key) const;

    // Writing members.
    void Reset();
    void EraseParam(Name key);
    bool SetInt(Name key, int value);
    bool SetUnsigned(Name key, unsigned value);
    bool SetBool(Name key, bool value);
    bool SetFloat(Name key, float value);
    bool SetName(Name key, Name value);
    bool SetGUID(Name key, const Guid& value);
    bool SetResource(Name key, ResourceName value);

  private:
    /// A typed read of the section now (false and a zero value when it is gone).
    template <class Value> bool Read(bool (Settings::Section::*get)(Name, Value&) const, Name key, Value& value) const;
    /// A typed write to the section, obtained again when it is gone.
    template <class Param, class Value>
    bool Write(bool (Settings::Section::*set)(Name, Param), Name key, const Value& value) const;

    Name m_name;
    int32_t m_domain;
    bool m_stored;
};

/// Adds the members that hand out or take parameter values (GetParam, AccessParam, SetParams, SetArray) to the
/// class while it is registered. Filled by the value bindings, which own the script classes of those values;
/// without it the class lacks those members.
using ValueMembers = void (*)(luabind::class_<SectionRef>& sectionClass);
void SetValueMembers(ValueMembers members);

} // namespace LuaSettings
