// Script table Settings: the constants class Domain, the class Section and the functions GetSection and
// AccessSection. Index: SectionRef members, the script functions, RegisterSettings.
#include "script/LuaSettings.h"

#include "core/CSettingsManager.h"
#include "core/Log.h"
#include "core/SettingsSection.h"
#include "script/CoreModules.h"
#include "script/LuaBindingSupport.h"

#include <luabind/out_value_policy.hpp>

#include <memory>

namespace LuaSettings
{

namespace
{

// Channel of the warnings GetSection and AccessSection log when a section cannot be found or
// obtained.
constexpr const char* kChannel = "script.lua.settings";

// Read only by RegisterSettings, so SetValueMembers must run before it for the extra members to be
// added to Settings.Section; while null, the class is registered without them.
ValueMembers s_valueMembers = nullptr;

/// Carries the constants of Settings.Domain.
struct DomainConstants
{
};

} // namespace

void SetValueMembers(ValueMembers members)
{
    s_valueMembers = members;
}

// Picks the stored or the merged-view manager by m_stored and looks the section up again on each
// call. An empty name gives null without a lookup.
Settings::Section* SectionRef::Find() const
{
    Settings::Manager* settings = CSettingsManager::Instance();
    Settings::SectionManager& manager =
        m_stored ? settings->GetStoredSectionManager(m_domain) : settings->GetSectionManager(m_domain);
    return m_name.Empty() ? nullptr : manager.FindSection(m_name);
}

// A reference from GetSection (m_stored false) never creates a section and falls back to Find. A
// stored one asks its manager to find or create it; the result stays null unless ObtainSection
// fills it.
Settings::Section* SectionRef::Obtain() const
{
    if (!m_stored)
        return Find();
    Settings::Section* section = nullptr;
    CSettingsManager::Instance()->GetStoredSectionManager(m_domain).ObtainSection(m_name, section);
    return section;
}

bool SectionRef::HasParam(Name key) const
{
    const Settings::Section* section = Find();
    return section && section->HasParam(key);
}

template <class Value>
bool SectionRef::Read(bool (Settings::Section::*get)(Name, Value&) const, Name key, Value& value) const
{
    // Cleared first, so a missing section or a failed typed get still hands the script a
    // value-initialized value (0 for int, false for bool) beside the false.
    value = Value();
    const Settings::Section* section = Find();
    return section && (section->*get)(key, value);
}

template <class Param, class Value>
bool SectionRef::Write(bool (Settings::Section::*set)(Name, Param), Name key, const Value& value) const
{
    // Goes through Obtain, so a write through an AccessSection reference recreates a section its
    // domain has dropped.
    Settings::Section* section = Obtain();
    return section && (section->*set)(key, value);
}

bool SectionRef::GetInt(Name key, int& value) const
{
    return Read(&Settings::Section::GetInt, key, value);
}

bool SectionRef::GetUnsigned(Name key, unsigned& value) const
{
    return Read(&Settings::Section::GetUnsigned, key, value);
}

bool SectionRef::GetBool(Name key, bool& value) const
{
    return Read(&Settings::Section::GetBool, key, value);
}

bool SectionRef::GetFloat(Name key, float& value) const
{
    return Read(&Settings::Section::GetFloat, key, value);
}

// -1 stands for a missing section, whatever the section itself answers for a missing key.
int SectionRef::GetParamType(Name key) const
{
    const Settings::Section* section = Find();
    return section ? section->GetParamType(key) : -1;
}

// Uses Find, not Obtain: resetting a section that is gone does nothing and does not recreate it.
void SectionRef::Reset()
{
    if (Settings::Section* section = Find())
        section->Reset();
}

// Also Find only: a missing section or an empty key is skipped without error.
void SectionRef::EraseParam(Name key)
{
    Settings::Section* section = Find();
    if (section && !key.Empty())
        section->EraseParam(key);
}

bool SectionRef::SetInt(Name key, int value)
{
    return Write(&Settings::Section::SetInt, key, value);
}

bool SectionRef::SetUnsigned(Name key, unsigned value)
{
    return Write(&Settings::Section::SetUnsigned, key, value);
}

bool SectionRef::SetBool(Name key, bool value)
{
    return Write(&Settings::Section::SetBool, key, value);
}

bool SectionRef::SetFloat(Name key, float value)
{
    return Write(&Settings::Section::SetFloat, key, value);
}

bool SectionRef::SetName(Name key, Name value)
{
    return Write(&Settings::Section::SetName, key, value);
}

bool SectionRef::SetGUID(Name key, const Guid& value)
{
    return Write(&Settings::Section::SetGUID, key, value);
}

bool SectionRef::SetResource(Name key, ResourceName value)
{
    return Write(&Settings::Section::SetResource, key, value);
}

namespace
{

// GetSection: read-only (const) references, nil with a warning when the section does not exist now.
std::unique_ptr<const SectionRef> GetSectionIn(const Name& name, int32_t domain)
{
    // Checked once with a non-stored reference. A section that exists now may vanish later; the
    // reference then reads as missing rather than failing.
    const SectionRef ref(name, domain, false);
    if (!ref.Find())
    {
        LogPrint(LOG_WARN, kChannel, "Failed to get section '%s'", name.str().c_str());
        return nullptr;
    }
    // The copy goes to the heap because luabind takes ownership of the returned unique_ptr. The
    // const type leaves scripts only the reading methods.
    return std::make_unique<const SectionRef>(ref);
}

std::unique_ptr<const SectionRef> GetSection(const Name& name)
{
    // Without a domain, GetSection looks in the merged view.
    return GetSectionIn(name, Settings::CURRENT);
}

std::unique_ptr<const SectionRef> GetSectionByText(const char* name)
{
    return GetSection(Name(name));
}

std::unique_ptr<const SectionRef> GetSectionByTextIn(const char* name, int32_t domain)
{
    return GetSectionIn(Name(name), domain);
}

// AccessSection: modifiable references; the section is created when missing.
std::unique_ptr<SectionRef> AccessSectionIn(const Name& name, int32_t domain)
{
    // Made with stored true, so its writes can recreate the section later.
    auto ref = std::make_unique<SectionRef>(name, domain, true);
    // Obtain creates a missing section, so nil comes back only when the stored manager cannot
    // provide it.
    if (!ref->Obtain())
    {
        LogPrint(LOG_WARN, kChannel, "Failed to access section '%s'", name.str().c_str());
        return nullptr;
    }
    return ref;
}

std::unique_ptr<SectionRef> AccessSection(const Name& name)
{
    // Without a domain, AccessSection writes to the user domain.
    return AccessSectionIn(name, Settings::USER);
}

std::unique_ptr<SectionRef> AccessSectionByText(const char* name)
{
    return AccessSection(Name(name));
}

std::unique_ptr<SectionRef> AccessSectionByTextIn(const char* name, int32_t domain)
{
    return AccessSectionIn(Name(name), domain);
}

} // namespace

} // namespace LuaSettings

namespace CoreModules
{

void RegisterSettings(lua_State* state)
{
    using luabind::value;
    using LuaSettings::SectionRef;
    // Built as a named object, not inline, so the value members can be added before it is placed
    // in the module.
    luabind::class_<SectionRef> section("Section");
    section.def("Reset", &SectionRef::Reset)
        .def("HasParam", &SectionRef::HasParam)
        .def("EraseParam", &SectionRef::EraseParam)
        .def("GetInt", &SectionRef::GetInt, luabind::pure_out_value(_3))
        .def("GetUnsigned", &SectionRef::GetUnsigned, luabind::pure_out_value(_3))
        .def("GetBool", &SectionRef::GetBool, luabind::pure_out_value(_3))
        .def("GetFloat", &SectionRef::GetFloat, luabind::pure_out_value(_3))
        .def("GetParamType", &SectionRef::GetParamType)
        .def("SetInt", &SectionRef::SetInt)
        .def("SetUnsigned", &SectionRef::SetUnsigned)
        .def("SetBool", &SectionRef::SetBool)
        .def("SetFloat", &SectionRef::SetFloat)
        .def("SetName", &SectionRef::SetName)
        .def("SetGUID", &SectionRef::SetGUID)
        .def("SetResource", &SectionRef::SetResource);
    if (LuaSettings::s_valueMembers)
        LuaSettings::s_valueMembers(section);

    // luabind picks among each function's four overloads by the script's arguments: a Name or a
    // text name, with or without a domain. The enum values become members of Settings.Domain, such
    // as Settings.Domain.USER.
    luabind::module(state,
                    "Settings")[luabind::class_<LuaSettings::DomainConstants>("Domain").enum_(
                                    "constants")[value("SYSTEM", Settings::SYSTEM), value("APP", Settings::APP),
                                                 value("DEFAULT", Settings::DEFAULT), value("USER", Settings::USER),
                                                 value("CURRENT", Settings::CURRENT)],
                                section, luabind::def("GetSection", &LuaSettings::GetSection),
                                luabind::def("GetSection", &LuaSettings::GetSectionByText),
                                luabind::def("GetSection", &LuaSettings::GetSectionIn),
                                luabind::def("GetSection", &LuaSettings::GetSectionByTextIn),
                                luabind::def("AccessSection", &LuaSettings::AccessSection),
                                luabind::def("AccessSection", &LuaSettings::AccessSectionByText),
                                luabind::def("AccessSection", &LuaSettings::AccessSectionIn),
                                luabind::def("AccessSection", &LuaSettings::AccessSectionByTextIn)];
}

} // namespace CoreModules
