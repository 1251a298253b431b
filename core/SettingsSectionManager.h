#pragma once

#include "core/ListenerContainer.h"
#include "core/SettingsSection.h"
#include "core/StringEdict.h"

#include <cstdint>
#include <map>

namespace Settings
{

class SectionManager;

class SectionManagerListener
{
  public:
    virtual ~SectionManagerListener() = default;
    /// Called with the manager after one of its sections was added, removed or changed.
    virtual void OnSectionManagerChanged(SectionManager& manager);
};

// The sections of one domain, by name (ordered by name handle). It listens to its own sections and
// passes every change on to its listeners.
class SectionManager : public ListenerContainer<SectionManagerListener>, public SectionListener
{
  public:
    using Sections = std::map<Name, Section>;

    explicit SectionManager(int32_t domain);
    ~SectionManager() override;
    SectionManager(const SectionManager&) = delete;
    SectionManager& operator=(const SectionManager&) = delete;

    int32_t GetDomain() const
    {
        return m_domain;
    }
    const Sections& GetSections() const
    {
        return m_sections;
    }

    /// Finds the section or creates an empty one (notifying); false and null for the empty name.
    bool ObtainSection(Name name, Section*& section);
    /// The section, or null.
    Section* FindSection(Name name);
    const Section* FindSection(Name name) const;

    /// Removes every section and notifies.
    void Clear();
    /// Replaces every section by a copy of the other manager's sections; notifies once at the end.
    void Assign(const SectionManager& other);

    /// Calls OnSectionManagerChanged of every listener in registration order.
    void NotifyListeners();

    void OnSectionChanged(Section& section) override;

  private:
    friend class Manager;

    Section& CreateSection(Name name);
    /// Drops every section without telling anyone.
    void RemoveAll();

    Sections m_sections;
    int32_t m_domain;
};

} // namespace Settings
