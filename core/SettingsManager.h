#pragma once

#include "core/SettingsSectionManager.h"

#include <cstdint>

namespace Settings
{

// The domains of the settings; each later stored domain overrides the earlier ones key by key in
// the merged view CURRENT, which is rebuilt after every change and never stored.
enum Domain : int32_t
{
    SYSTEM = 0,
    APP = 1,
    DEFAULT = 2,
    USER = 3,
    CURRENT = 4
};

constexpr int32_t kDomainCount = 5;

/// The document word of a stored domain ("system", "app", "default", "user"), or null.
const char* DomainWord(int32_t domain);
/// The stored domain a document word names (compared without regard to case), or -1.
int32_t DomainFromWord(Name word);

class Manager : public SectionManagerListener
{
  public:
    Manager();
    ~Manager() override;
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    void OnSectionManagerChanged(SectionManager& manager) override;

    /// The manager of domain 0..4; any other number gives an empty manager that belongs to no domain.
    SectionManager& GetSectionManager(int32_t domain);
    /// The manager of stored domain 0..3; any other number gives a scratch manager no reader sees.
    SectionManager& GetStoredSectionManager(int32_t domain);

    /// The section of that name in the domain, or null (also for the empty name).
    Section* FindSection(Name name, int32_t domain);
    /// Finds or creates the section in stored domain 0..3 (elsewhere: in the scratch manager); null for
    /// the empty name.
    Section* ObtainSection(Name name, int32_t domain);

    /// Rebuilds the merged view from the stored domains; does nothing inside an update.
    void Merge();

    // Batch updates: changes between BeginUpdate and the matching EndUpdate do not rebuild the merged
    // view; the caller merges once afterwards.
    void BeginUpdate();
    void EndUpdate();
    int32_t GetUpdateDepth() const
    {
        return m_updateDepth;
    }

  protected:
    virtual void OnBeginUpdate();
    virtual void OnEndUpdate();

  private:
    int32_t m_updateDepth = 0;
    SectionManager m_system{SYSTEM};
    SectionManager m_app{APP};
    SectionManager m_default{DEFAULT};
    SectionManager m_user{USER};
    SectionManager m_current{CURRENT};
};

} // namespace Settings
