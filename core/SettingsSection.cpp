/*
 * Implements the value store of one settings section and its change notices. Typed reads go
 * through GetTypedParam. Setters go through Store, which gets the value slot from
 * AcquireParamValue, writes it and notifies. Notifying calls OnSectionChanged on each
 * SectionListener in turn. A section created by a SectionManager has that manager as a listener,
 * and the manager passes the change on to its own listeners.
 */
#include "core/SettingsSection.h"

namespace Settings
{

void SectionListener::OnSectionChanged(Section&)
{
}

Section::~Section() = default;

namespace
{

template <class T> bool GetExact(const ParamMap& values, Name key, T& out)
{
    return GetTypedParam(values, key, out);
}

} // namespace

bool Section::GetInt(Name key, int& value) const
{
    return GetExact(m_values, key, value);
}

bool Section::GetUnsigned(Name key, unsigned& value) const
{
    return GetExact(m_values, key, value);
}

bool Section::GetBool(Name key, bool& value) const
{
    return GetExact(m_values, key, value);
}

bool Section::GetFloat(Name key, float& value) const
{
    return GetExact(m_values, key, value);
}

bool Section::GetString(Name key, std::string& value) const
{
    return GetExact(m_values, key, value);
}

bool Section::GetName(Name key, Name& value) const
{
    return GetExact(m_values, key, value);
}

int Section::GetParamType(Name key) const
{
    const CParamValue* value = GetParam(key);
    // A missing key gives -1; otherwise the stored kind is returned as an int.
    return value ? static_cast<int>(value->GetType()) : -1;
}

bool Section::HasParam(Name key) const
{
    return GetParam(key) != nullptr;
}

const CParamValue* Section::GetParam(Name key) const
{
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

CParamValue* Section::AccessParam(Name key)
{
    // The empty key is never inserted, and nothing is notified for it.
    if (key.Empty())
        return nullptr;
    auto it = m_values.find(key);
    if (it != m_values.end())
        return &it->second;
    // The map's operator[] default-constructs the new value. A notice goes out only on insertion;
    // an existing key returns silently. Writes through the returned pointer need their own
    // NotifyListeners.
    CParamValue* value = &m_values[key];
    NotifyListeners();
    return value;
}

void Section::EraseParam(Name key)
{
    // erase returns how many entries it removed. For a missing key that is 0, and nothing is
    // notified.
    if (m_values.erase(key) != 0)
        NotifyListeners();
}

void Section::Reset()
{
    m_values.clear();
    // Listeners are notified even when the section was already empty.
    NotifyListeners();
}

template <class Fn> bool Section::Store(Name key, Fn&& set)
{
    CParamValue* value = nullptr;
    // If AcquireParamValue refuses the key or yields no value, nothing is written and nothing is
    // notified.
    if (!AcquireParamValue(m_values, key, &value) || !value)
        return false;
    set(*value);
    // The notice comes after the write, so listeners read the new value.
    NotifyListeners();
    return true;
}

bool Section::SetInt(Name key, int value)
{
    // The lambda captures by reference, which is fine because Store calls it at once, while
    // `value` is still alive.
    return Store(key, [&](CParamValue& v) { v.SetInt(value); });
}

bool Section::SetUnsigned(Name key, unsigned value)
{
    return Store(key, [&](CParamValue& v) { v.SetUnsigned(value); });
}

bool Section::SetBool(Name key, bool value)
{
    return Store(key, [&](CParamValue& v) { v.SetBool(value); });
}

bool Section::SetFloat(Name key, float value)
{
    return Store(key, [&](CParamValue& v) { v.SetFloat(value); });
}

bool Section::SetString(Name key, const std::string& value)
{
    return Store(key, [&](CParamValue& v) { v.SetString(value); });
}

bool Section::SetName(Name key, Name value)
{
    return Store(key, [&](CParamValue& v) { v.SetName(value); });
}

bool Section::SetGUID(Name key, const Guid& value)
{
    return Store(key, [&](CParamValue& v) { v.SetGUID(value); });
}

bool Section::SetResource(Name key, ResourceName value)
{
    return Store(key, [&](CParamValue& v) { v.SetResource(value); });
}

bool Section::SetParams(Name key, const ParamMap& value)
{
    return Store(key, [&](CParamValue& v) { v.SetParams(value); });
}

bool Section::SetArray(Name key, const ParamValueArray& value)
{
    return Store(key, [&](CParamValue& v) { v.SetArray(value); });
}

void Section::Assign(const Section& other)
{
    // Assigning a section to itself copies nothing but still notifies.
    if (&other != this)
        m_values = other.m_values;
    NotifyListeners();
}

void Section::Assign(const CParams& params)
{
    // ToMap builds a map, and the map overload copies it in and notifies.
    Assign(params.ToMap());
}

void Section::Assign(const ParamMap& values)
{
    if (&values != &m_values)
        m_values = values;
    NotifyListeners();
}

void Section::NotifyListeners()
{
    ListenerContainer::NotifyListeners([this](SectionListener* listener) { listener->OnSectionChanged(*this); });
}

std::string GetString(const Section* section, Name key, const std::string& fallback)
{
    std::string value;
    // A null section, a missing key or a key of another kind all give the fallback.
    if (section && section->GetString(key, value))
        return value;
    return fallback;
}

bool GetFloat(const ParamMap& values, Name key, float& value)
{
    return GetExact(values, key, value);
}

bool GetString(const ParamMap& values, Name key, std::string& value)
{
    return GetExact(values, key, value);
}

} // namespace Settings
