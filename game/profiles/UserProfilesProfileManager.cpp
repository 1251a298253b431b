#include "game/profiles/UserProfilesProfileManager.h"

#include "core/CSettingsManager.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "game/profiles/SaveOutcomeRecorder.h"
#include "game/profiles/UnicodeSimpleCase.h"
#include "game/profiles/UserProfilesProfile.h"
#include "resources/DocumentIO.h"
#include "resources/FileSystem.h"
#include "text/TextEncoding.h"

#include <algorithm>
#include <cerrno>

// The profiles held, their names and which one is active. The list document, the profile folders and the profiles'
// documents have files of their own (UserProfilesProfileList.cpp, UserProfilesProfileFolders.cpp,
// UserProfilesProfileDocument.cpp).

namespace UserProfiles
{

void ProfileManager::RecordFailure(const std::string& folder, const std::string& file, const std::string& reason)
{
    Game::SaveOutcomeRecorder::Instance()->Failed(folder, file, reason);
}

void ProfileManager::RecordWritten(const std::string& folder, const std::string& file)
{
    if (GetLastSaveOutcome() == SaveOutcome::NotOnDisk)
        Game::SaveOutcomeRecorder::Instance()->NotOnDisk(folder, file, GetLastSaveFailure());
    else
        Game::SaveOutcomeRecorder::Instance()->Succeeded(folder, file);
}

void ProfileManager::RecordNotReset(const std::string& folder, const std::string& cause, bool unread)
{
    Game::SaveOutcomeRecorder::Instance()->NotReset(folder, cause, unread);
}

void ProfileManager::DestroyInstance()
{
    if (ProfileManager* manager = InstancePointer())
        manager->SetActiveProfile(nullptr);
    Singleton<ProfileManager, SingletonBehavior::DoNotSelfDestroy>::DestroyInstance();
}

ProfileManager::~ProfileManager()
{
    SetActiveProfile(nullptr);
    m_storedActiveProfile = nullptr;
    m_profiles.clear();
}

std::string ProfileManager::GetListPath()
{
    std::string path = "profiles.xml";
    LowLevel::DataPath::Instance()->FileInUserFolder(path);
    return path;
}

std::string ProfileManager::GetProfileFolder(unsigned id)
{
    std::string folder = std::to_string(id);
    LowLevel::DataPath::Instance()->FolderInUserFolder(folder);
    return folder;
}

// Names --------------------------------------------------------------------------------------------------------

bool ProfileManager::DoReadProfile(const std::string& utf8, std::u16string& name)
{
    name.clear();
    if (utf8.empty())
        return false;
    std::u16string converted;
    TextEncoding::AppendUtf8(utf8.data(), utf8.size(), converted);
    // Invalid input came out as replacement characters; only valid UTF-8 comes back unchanged.
    std::string back;
    TextEncoding::AppendUtf16AsUtf8(converted, back);
    unsigned error = 0;
    if (back != utf8)
        error = EILSEQ;
    else if (utf8.size() > kMaxNameLength)
        error = E2BIG; // the writer's limit: a name read must be one the list can write again
    if (error != 0)
    {
        LogPrint(LOG_ERROR, kChannel, "DoReadProfile() - error #%u", error);
        return false;
    }
    name = converted;
    return true;
}

bool ProfileManager::DoWriteProfile(const std::u16string& name, std::string& utf8)
{
    utf8.clear();
    std::string converted;
    TextEncoding::AppendUtf16AsUtf8(name, converted);
    std::u16string back;
    TextEncoding::AppendUtf8(converted.data(), converted.size(), back);
    unsigned error = 0;
    if (back != name)
        error = EILSEQ;
    else if (converted.size() > kMaxNameLength)
        error = E2BIG;
    if (error != 0)
    {
        LogPrint(LOG_ERROR, kChannel, "DoWriteProfile() - error #%u", error);
        return false;
    }
    utf8 = converted;
    return true;
}

int ProfileManager::CheckProfileName(const std::u16string& name) const
{
    const std::u16string trimmed = UnicodeSimpleCase::Trim(name);
    if (trimmed.empty())
        return kNameEmpty;
    return FindProfileByName(trimmed) ? kNameDuplicate : kNameUsable;
}

ProfilePtr ProfileManager::FindProfileByName(const std::u16string& trimmed) const
{
    for (const ProfilePtr& profile : m_profiles)
        if (UnicodeSimpleCase::EqualsIgnoringCase(profile->GetName(), trimmed))
            return profile;
    return nullptr;
}

ProfilePtr ProfileManager::FindProfile(const std::u16string& name) const
{
    if (m_profiles.empty())
        return nullptr;
    return FindProfileByName(UnicodeSimpleCase::Trim(name));
}

ProfilePtr ProfileManager::FindProfileById(unsigned id) const
{
    for (const ProfilePtr& profile : m_profiles)
        if (profile->GetId() == id)
            return profile;
    return nullptr;
}

bool ProfileManager::IsHeld(const ProfilePtr& profile) const
{
    return std::find(m_profiles.begin(), m_profiles.end(), profile) != m_profiles.end();
}

// The list ------------------------------------------------------------------------------------------------------

bool ProfileManager::AddProfile(const ProfilePtr& profile)
{
    if (!profile || m_profiles.size() >= kMaxProfiles || IsHeld(profile) ||
        CheckProfileName(profile->GetName()) != kNameUsable)
        return false;
    // A name the list cannot hold would be lost at the next save.
    std::string narrow;
    if (!DoWriteProfile(profile->GetName(), narrow))
        return false;
    m_profiles.push_back(profile);
    NotifyListeners([&profile](ProfileManagerListener* listener) { listener->OnProfileAdded(*profile); });
    return true;
}

ProfilePtr ProfileManager::CreateProfile(const std::u16string& name)
{
    if (name.empty())
        return nullptr;
    if (ProfilePtr existing = FindProfile(name))
        return existing;
    if (m_profiles.size() >= kMaxProfiles)
        return nullptr;
    if (!CanCreateProfiles())
    {
        // Whatever id it took, the list on disk may hold it: at the next start that reads the list, a listed profile
        // whose folder is gone would go on with this one's game.
        LogPrint(LOG_ERROR, kChannel, "CreateProfile() - \"%s\" %s; no profile is made until it is read",
                 GetListPath().c_str(), m_list.WhyNotReplaced().c_str());
        return nullptr;
    }
    unsigned id = 0;
    if (!NextFreeProfileId(id))
        return nullptr;
    ProfilePtr profile(new Profile(id, GetProfileFolder(id), name));
    profile->GetSettings().Assign(CSettingsManager::Instance()->GetStoredSectionManager(Settings::DEFAULT));
    if (!AddProfile(profile))
    {
        // The folder was made for this profile alone; leave no empty folder behind.
        DestroyProfileStorage(profile->GetFolder(), id);
        return nullptr;
    }
    return profile;
}

bool ProfileManager::RemoveProfile(const ProfilePtr& profile)
{
    if (!profile || !IsHeld(profile))
        return false;
    const ProfilePtr keep = profile; // the caller's reference may be one of ours
    if (m_activeProfile == keep)
        SetActiveProfile(nullptr);
    if (m_storedActiveProfile == keep)
        m_storedActiveProfile = nullptr;
    m_profiles.erase(std::find(m_profiles.begin(), m_profiles.end(), keep));
    NotifyListeners([&keep](ProfileManagerListener* listener) { listener->OnProfileRemoved(*keep); });
    // The list on disk must stop naming the profile before its folder goes: a list written only later (when the
    // profile dialog closes) is lost to a crash meanwhile, and the profile would come back with an empty folder. A
    // list that cannot be written still names it, so the folder stays with it.
    if (!Save())
    {
        LogPrint(LOG_ERROR, kChannel, "RemoveProfile() - the list was not written; the folder \"%s\" stays [%u]",
                 keep->GetFolder().c_str(), keep->GetId());
        return true;
    }
    DestroyProfileStorage(keep->GetFolder(), keep->GetId());
    return true;
}

// Selection ---------------------------------------------------------------------------------------------------

void ProfileManager::SetActiveProfile(const ProfilePtr& profile)
{
    if (profile == m_activeProfile)
        return;
    const ProfilePtr next = profile; // the argument may be a reference to the active profile itself
    if (m_activeProfile)
    {
        const ProfilePtr old = m_activeProfile;
        NotifyListeners([&old](ProfileManagerListener* listener) { listener->OnProfileDeselectingFirst(*old); });
        NotifyListeners([&old](ProfileManagerListener* listener) { listener->OnProfileDeselecting(*old); });
        NotifyListeners([&old](ProfileManagerListener* listener) { listener->OnProfileDeselectingLast(*old); });
    }
    m_activeProfile = next;
    if (next)
    {
        m_storedActiveProfile = next;
        NotifyListeners([&next](ProfileManagerListener* listener) { listener->OnProfileSelectedFirst(*next); });
        NotifyListeners([&next](ProfileManagerListener* listener) { listener->OnProfileSelected(*next); });
        NotifyListeners([&next](ProfileManagerListener* listener) { listener->OnProfileSelectedLast(*next); });
    }
}

bool ProfileManager::SelectProfile(const ProfilePtr& profile)
{
    if (!profile)
        return false;
    const ProfilePtr chosen = profile; // the argument may be a reference to the active profile itself
    // Chosen again, a profile whose saved game was not read is taken up anew, as when another was chosen between: its
    // folder may be back. Not while nothing of it may be loaded (the game in memory would go for nothing); and it is
    // read first, so that a saved game that still cannot be read leaves the game in memory as it is.
    if (chosen == m_activeProfile && HasUnreadSavedGame(*chosen))
    {
        bool allowed = true;
        NotifyListeners([&](ProfileManagerListener* listener) { listener->CanLoadProfile(*chosen, allowed); });
        if (!allowed)
            return true;
        ReadProfileDocument(*chosen);
        if (!chosen->GetDocumentAsRead().MayBeReplaced())
            return true;
        // Its selection takes up what was just read, without a second look.
        SetActiveProfile(nullptr);
        return SelectProfileAsKnown(chosen);
    }
    SetActiveProfile(chosen);
    return true;
}

bool ProfileManager::SelectProfileAsKnown(const ProfilePtr& profile)
{
    if (!profile)
        return false;
    const ProfilePtr chosen = profile;
    m_readForSelection = chosen;
    SetActiveProfile(chosen);
    m_readForSelection = nullptr;
    return true;
}

bool ProfileManager::HasUnreadSavedGame(const Profile& profile)
{
    const UserFolderDocument::AsRead& document = profile.GetDocumentAsRead();
    if (document.WasRead() || profile.IsFolderNew())
        return false;
    if (!document.MayBeReplaced())
        return true;
    // None found (or a damaged one set aside): one there now, or a folder away now, was not read.
    std::string cause;
    if (ExamineProfileStorage(profile.GetFolder(), cause) == StorageFound::Unreachable)
        return true;
    const FileSystem::EntryKind kind = FileSystem::Examine(profile.GetDocumentPath());
    return kind == FileSystem::EntryKind::File || kind == FileSystem::EntryKind::Unknown;
}

bool ProfileManager::SelectStoredActiveProfile()
{
    if (!m_storedActiveProfile)
        return false;
    return SelectProfile(m_storedActiveProfile);
}

bool ProfileManager::DeselectProfile()
{
    if (!m_activeProfile)
        return false;
    SetActiveProfile(nullptr);
    return true;
}

} // namespace UserProfiles
