/*
 * Holds one profile's name and settings: the name is trimmed of white space by the fixed table
 * both when built and on rename, and the settings are copied whole to or from the process's "user"
 * domain.
 */
#include "game/profiles/UserProfilesProfile.h"

#include "core/CSettingsManager.h"
#include "game/profiles/UnicodeSimpleCase.h"
#include "text/TextEncoding.h"

namespace UserProfiles
{

Profile::Profile(unsigned id, const std::string& folder, const std::u16string& name)
    : m_id(id), m_folder(folder), m_name(UnicodeSimpleCase::Trim(name)), m_settings(Settings::USER)
{
}

std::string Profile::GetNarrowName() const
{
    std::string narrow;
    TextEncoding::AppendUtf16AsUtf8(m_name, narrow);
    return narrow;
}

void Profile::SetName(const std::u16string& name)
{
    m_name = UnicodeSimpleCase::Trim(name);
}

void Profile::CopySettingsFromUser()
{
    // SaveActiveProfile calls this just before writing the document.
    m_settings.Assign(CSettingsManager::Instance()->GetStoredSectionManager(Settings::USER));
}

void Profile::CopySettingsToUser() const
{
    CSettingsManager::Instance()->GetStoredSectionManager(Settings::USER).Assign(m_settings);
}

std::string Profile::GetDocumentPath() const
{
    // Appended with no separator, so m_folder must end in "/".
    return m_folder + "profile.xml";
}

} // namespace UserProfiles
