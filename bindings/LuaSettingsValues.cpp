#include "bindings/LuaSettingsValues.h"

#include "bindings/LuaParamValue.h"
#include "bindings/LuaParamValueArray.h"
#include "bindings/LuaParamValueMap.h"
#include "core/SettingsSection.h"
#include "script/LuaBindingSupport.h"

#include <memory>
#include <utility>

namespace LuaSettingsValues
{

namespace
{

using LuaSettings::SectionRef;

// The values of a settings section, found through the section reference on every use.
class SectionValues final : public ParamPlaces::MapPlace
{
  public:
    explicit SectionValues(const SectionRef& ref) : m_ref(ref)
    {
    }
    ParamMap* Find(ParamPlaces::Access access) const override
    {
        // Sections from GetSection are read-only for scripts; writes go through AccessSection's references.
        if (access == ParamPlaces::Access::Write && !m_ref.IsStored())
            return nullptr;
        Settings::Section* section = m_ref.Find();
        return section ? &section->AccessValues() : nullptr;
    }
    void Changed() const override
    {
        if (Settings::Section* section = m_ref.Find())
            section->NotifyListeners();
    }

  private:
    SectionRef m_ref;
};

std::unique_ptr<LuaParamValue> ValueView(const SectionRef& ref, const Name& key)
{
    return std::make_unique<LuaParamValue>(ParamPlaces::EntryOf(new SectionValues(ref), key));
}

/// The value under the key as a view; nil when the key is missing.
std::unique_ptr<LuaParamValue> GetParam(const SectionRef& ref, const Name& key)
{
    const Settings::Section* section = ref.Find();
    if (!section || !section->HasParam(key))
        return nullptr;
    return ValueView(ref, key);
}

std::unique_ptr<LuaParamValue> GetParamByText(const SectionRef& ref, const char* key)
{
    return GetParam(ref, Name(key));
}

/// The value under the key as a view, created empty (the listeners told) when missing; nil for the empty key.
std::unique_ptr<LuaParamValue> AccessParam(SectionRef& ref, const Name& key)
{
    Settings::Section* section = ref.Obtain();
    if (!section || !section->AccessParam(key))
        return nullptr;
    return ValueView(ref, key);
}

std::unique_ptr<LuaParamValue> AccessParamByText(SectionRef& ref, const char* key)
{
    return AccessParam(ref, Name(key));
}

/// Values a script stores in a section nest no deeper than its other stores allow.
template <class Container> bool FitsInSection(const Container& container)
{
    return ParamPlaces::FitsAt(1, MakeParamValue(container));
}

bool SetParams(SectionRef& ref, const Name& key, const LuaParamValueMap& map)
{
    ParamMap copy;
    if (!map.CopyTo(copy) || !FitsInSection(copy))
        return false;
    Settings::Section* section = ref.Obtain();
    return section && section->SetParams(key, copy);
}

bool SetArray(SectionRef& ref, const Name& key, const LuaParamValueArray& array)
{
    ParamValueArray copy;
    if (!array.CopyTo(copy) || !FitsInSection(copy))
        return false;
    Settings::Section* section = ref.Obtain();
    return section && section->SetArray(key, copy);
}

} // namespace

void AddSectionMembers(luabind::class_<SectionRef>& section)
{
    section.def("GetParam", &GetParam)
        .def("GetParam", &GetParamByText)
        .def("AccessParam", &AccessParam)
        .def("AccessParam", &AccessParamByText)
        .def("SetParams", &SetParams)
        .def("SetArray", &SetArray);
}

} // namespace LuaSettingsValues
