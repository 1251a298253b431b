/*
 * Keeps one domain's sections in a map keyed by name and relays their changes. Each created
 * section gets the manager as a listener, and OnSectionChanged re-raises the change as
 * OnSectionManagerChanged. Sections live inside map nodes, so pointers handed out stay valid until
 * the section is removed.
 */
#include "core/SettingsSectionManager.h"

#include <tuple>

namespace Settings
{

void SectionManagerListener::OnSectionManagerChanged(SectionManager&)
{
}

SectionManager::SectionManager(int32_t domain) : m_domain(domain)
{
}

SectionManager::~SectionManager() = default;

Section& SectionManager::CreateSection(Name name)
{
    // Sections are built in place because they cannot be copied. Callers use this only for names
    // not already present.
    auto inserted = m_sections.emplace(std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple());
    Section& section = inserted.first->second;
    section.AddListener(this);
    return section;
}

bool SectionManager::ObtainSection(Name name, Section*& section)
{
    section = nullptr;
    if (name.Empty())
        return false;
    auto it = m_sections.find(name);
    if (it != m_sections.end())
    {
        section = &it->second;
        return true;
    }
    section = &CreateSection(name);
    NotifyListeners();
    return true;
}

Section* SectionManager::FindSection(Name name)
{
    auto it = m_sections.find(name);
    return it == m_sections.end() ? nullptr : &it->second;
}

const Section* SectionManager::FindSection(Name name) const
{
    auto it = m_sections.find(name);
    return it == m_sections.end() ? nullptr : &it->second;
}

void SectionManager::RemoveAll()
{
    // No notice is sent here. Clear and Assign send one themselves, and the empty manager is
    // emptied silently.
    m_sections.clear();
}

void SectionManager::Clear()
{
    RemoveAll();
    NotifyListeners();
}

void SectionManager::Assign(const SectionManager& other)
{
    if (&other == this)
    {
        NotifyListeners();
        return;
    }
    RemoveAll();
    for (const auto& entry : other.m_sections)
        CreateSection(entry.first).m_values = entry.second.m_values;
    NotifyListeners();
}

void SectionManager::NotifyListeners()
{
    ListenerContainer::NotifyListeners(
        [this](SectionManagerListener* listener) { listener->OnSectionManagerChanged(*this); });
}

void SectionManager::OnSectionChanged(Section&)
{
    NotifyListeners();
}

} // namespace Settings
