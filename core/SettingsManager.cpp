/*
 * Holds four stored setting domains and a merged CURRENT view. The Manager listens to all five
 * section managers. Outside an update, any change to a stored domain calls Merge. Merge clears
 * CURRENT and feeds each stored section's values through MergeParams in SYSTEM, APP, DEFAULT, USER
 * order. BeginUpdate and EndUpdate nest through a depth counter; while it is above zero, no merge
 * runs.
 */
#include "core/SettingsManager.h"

#include "core/CSettingsManager.h"

namespace Settings
{

namespace
{

// Handed out for domains that do not exist; emptied before each use so that nothing lingers.
SectionManager& EmptyManager()
{
    static SectionManager manager(-1);
    return manager;
}

SectionManager& ScratchManager()
{
    static SectionManager manager(-1);
    return manager;
}

} // namespace

const char* DomainWord(int32_t domain)
{
    switch (domain)
    {
    case SYSTEM:
        return "system";
    case APP:
        return "app";
    case DEFAULT:
        return "default";
    case USER:
        return "user";
    default:
        return nullptr;
    }
}

int32_t DomainFromWord(Name word)
{
    // Interned names ignore case, so "User" and "user" are one handle.
    for (int32_t domain = SYSTEM; domain <= USER; ++domain)
        if (!word.Empty() && word == Name(DomainWord(domain)))
            return domain;
    return -1;
}

Manager::Manager()
{
    m_system.AddListener(this);
    m_app.AddListener(this);
    m_default.AddListener(this);
    m_user.AddListener(this);
    m_current.AddListener(this);
}

Manager::~Manager() = default;

void Manager::OnSectionManagerChanged(SectionManager& manager)
{
    // Changes to CURRENT itself are ignored, so the merge's own notifications do not start another
    // merge.
    if (m_updateDepth == 0 && &manager != &m_current)
        Merge();
}

SectionManager& Manager::GetSectionManager(int32_t domain)
{
    switch (domain)
    {
    case SYSTEM:
        return m_system;
    case APP:
        return m_app;
    case DEFAULT:
        return m_default;
    case USER:
        return m_user;
    case CURRENT:
        return m_current;
    default:
        // The shared empty manager is cleared on each handout, so sections a caller created in it
        // earlier do not reappear.
        EmptyManager().RemoveAll();
        return EmptyManager();
    }
}

SectionManager& Manager::GetStoredSectionManager(int32_t domain)
{
    if (domain >= SYSTEM && domain <= USER)
        return GetSectionManager(domain);
    // The scratch manager is not cleared. Its sections persist between calls, but Merge never
    // reads them.
    return ScratchManager();
}

Section* Manager::FindSection(Name name, int32_t domain)
{
    if (name.Empty())
        return nullptr;
    return GetSectionManager(domain).FindSection(name);
}

Section* Manager::ObtainSection(Name name, int32_t domain)
{
    Section* section = nullptr;
    GetStoredSectionManager(domain).ObtainSection(name, section);
    return section;
}

void Manager::Merge()
{
    if (m_updateDepth != 0)
        return;
    // Raising the depth makes the notifications from Clear and ObtainSection below pass without
    // merging again.
    BeginUpdate();
    m_current.Clear();
    for (int32_t domain = SYSTEM; domain <= USER; ++domain)
    {
        for (const auto& entry : GetSectionManager(domain).GetSections())
        {
            Section* merged = nullptr;
            if (m_current.ObtainSection(entry.first, merged))
                MergeParams(merged->m_values, entry.second.Values());
        }
    }
    m_current.NotifyListeners();
    EndUpdate();
}

void Manager::BeginUpdate()
{
    // Only the outermost BeginUpdate calls OnBeginUpdate.
    if (++m_updateDepth == 1)
        OnBeginUpdate();
}

void Manager::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored. The last one calls OnEndUpdate but
    // does not merge.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        OnEndUpdate();
}

void Manager::OnBeginUpdate()
{
}

void Manager::OnEndUpdate()
{
}

} // namespace Settings

void CSettingsManager::RestoreDefaults()
{
    // USER becomes a copy of DEFAULT. Assign notifies once, which triggers a merge unless an
    // update is open.
    GetSectionManager(Settings::USER).Assign(GetSectionManager(Settings::DEFAULT));
}
