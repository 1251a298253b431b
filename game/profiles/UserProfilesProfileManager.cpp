#include "game/profiles/UserProfilesProfileManager.h"

#include "core/CSettingsManager.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "core/ParamXml.h"
#include "core/TextCase.h"
#include "core/XmlAttributes.h"
#include "game/profiles/SaveOutcomeRecorder.h"
#include "game/profiles/UnicodeSimpleCase.h"
#include "game/profiles/UserFolderDocument.h"
#include "game/profiles/UserProfilesProfile.h"
#include "resources/DocumentIO.h"
#include "resources/FileSystem.h"
#include "resources/SettingsDocument.h"
#include "text/TextEncoding.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace UserProfiles
{

namespace
{
constexpr const char* kChannel = "userprofiles.manager";
constexpr unsigned kListVersion = 2;
constexpr unsigned kProfileVersion = 3;
constexpr const char* kSceneRecordElement = "scenes";
constexpr const char* kSceneElement = "scene";
constexpr const char* kDiscarded = ".discarded";

bool IsRegularFile(const std::string& path)
{
    return FileSystem::IsFile(path);
}

// The player is told when the list or a profile's document is not kept.
void RecordFailure(const std::string& folder, const std::string& file, const std::string& reason)
{
    Game::SaveOutcomeRecorder::Instance()->Failed(folder, file, reason);
}

// The reason a save gives while the document it would replace could not be read.
std::string NotReadReason(const std::string& cause)
{
    return "could not be read (" + cause + ")";
}

// An id with a sign would convert to a huge unsigned number ("-6" to 4294967290): the list never writes one.
bool ReadId(const TiXmlElement* element, const char* attribute, unsigned& id)
{
    const char* text = element->Attribute(attribute);
    return text && *text != '-' && XmlReadUnsignedAttribute(element, Name(attribute), id);
}

// Replaces what is not UTF-8 in the text by replacement characters; true when the text changed.
bool MendUtf8(std::string& text)
{
    std::u16string wide;
    TextEncoding::AppendUtf8(text.data(), text.size(), wide);
    std::string back;
    TextEncoding::AppendUtf16AsUtf8(wide, back);
    if (back == text)
        return false;
    text = back;
    return true;
}

// Cuts valid UTF-8 to at most `limit` bytes, before the character that would cross it; true when it cut.
bool CutToCharacterBoundary(std::string& utf8, size_t limit)
{
    if (utf8.size() <= limit)
        return false;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end;
    utf8.resize(end);
    return true;
}

// A folder path without its final '/', so that a file standing in its place is seen as what it is.
std::string Bare(const std::string& folder)
{
    return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

// "New game" moves a profile's folder aside as "<id>.discarded" before it removes it; a kill in between leaves it
// there. The player chose to lose it: the next start removes it.
void RemoveDiscardedFolders()
{
    const std::string& user = LowLevel::DataPath::Instance()->UserFolder;
    for (const std::string& name : FileSystem::ListFolder(user))
    {
        const size_t dot = name.find('.');
        if (dot == 0 || dot == std::string::npos || name[0] == '0' ||
            name.compare(dot, std::string::npos, kDiscarded) != 0 || name.find_first_not_of("0123456789") != dot ||
            !FileSystem::IsFolder(user + name))
            continue;
        if (FileSystem::RemoveAll(user + name))
            LogPrint(LOG_INFO, kChannel, "Load() - removed \"%s\", which a new game left", (user + name).c_str());
        else
            LogPrint(LOG_WARN, kChannel, "Load() - failed to remove \"%s\", which a new game left",
                     (user + name).c_str());
    }
}

// The record of the saved scenes that go with a profile's document: an element of its own beside the sections, one
// child a location.
void WriteSceneRecord(const Profile::SceneRecord& record, TiXmlElement& root)
{
    TiXmlElement scenes(kSceneRecordElement);
    for (const auto& [stem, generation] : record)
    {
        TiXmlElement scene(kSceneElement);
        scene.SetAttribute("name", stem);
        scene.SetAttribute("generation", generation);
        scenes.InsertEndChild(scene);
    }
    root.InsertEndChild(scenes);
}

// Every entry as written, a missing attribute as empty: the game profile judges and reports the values.
std::optional<Profile::SceneRecord> ReadSceneRecord(const TiXmlElement& root)
{
    const TiXmlElement* scenes = root.FirstChildElement(kSceneRecordElement);
    if (!scenes)
        return std::nullopt;
    Profile::SceneRecord record;
    for (const TiXmlElement* scene = scenes->FirstChildElement(kSceneElement); scene;
         scene = scene->NextSiblingElement(kSceneElement))
    {
        const char* name = scene->Attribute("name");
        const char* generation = scene->Attribute("generation");
        record.emplace_back(name ? name : "", generation ? generation : "");
    }
    return record;
}
} // namespace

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

bool ProfileManager::NextFreeProfileId(unsigned& id)
{
    // Past the first free candidate only folders left behind (or in the way) are skipped; a bound keeps a
    // user folder full of them from stalling, and no id is ever taken whose folder holds someone's scenes.
    unsigned candidate = m_nextId;
    for (unsigned tried = 0; tried < kMaxIdCandidates; ++tried, ++candidate)
    {
        std::string folder;
        if (candidate == 0 || VerifyProfileStorage(candidate, folder) || !InitiateProfileStorage(candidate, folder))
            continue;
        id = candidate;
        m_nextId = candidate + 1;
        return true;
    }
    LogPrint(LOG_ERROR, kChannel, "CreateProfile() - no free profile folder after %u ids from %u", kMaxIdCandidates,
             m_nextId);
    return false;
}

ProfilePtr ProfileManager::CreateProfile(const std::u16string& name)
{
    if (name.empty())
        return nullptr;
    if (ProfilePtr existing = FindProfile(name))
        return existing;
    if (m_profiles.size() >= kMaxProfiles)
        return nullptr;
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
    SetActiveProfile(profile);
    return true;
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

// Folders ------------------------------------------------------------------------------------------------------

bool ProfileManager::VerifyProfileStorage(unsigned id, std::string& folder) const
{
    folder = GetProfileFolder(id);
    const std::string bare = Bare(folder);
    if (FileSystem::IsFolder(bare))
        return true;
    if (FileSystem::Exists(bare))
        LogPrint(LOG_DEBUG, kChannel, "VerifyProfileStorage() - path does not name a directory \"%s\" [%u]",
                 folder.c_str(), id);
    else
        LogPrint(LOG_DEBUG, kChannel, "VerifyProfileStorage() - directory \"%s\" does not exist [%u]", folder.c_str(),
                 id);
    return false;
}

bool ProfileManager::InitiateProfileStorage(unsigned id, std::string& folder) const
{
    folder = GetProfileFolder(id);
    const std::string bare = Bare(folder);
    if (FileSystem::Exists(bare))
    {
        if (!FileSystem::IsFolder(bare))
            LogPrint(LOG_DEBUG, kChannel, "InitiateProfileStorage() - path does not name a directory \"%s\" [%u]",
                     folder.c_str(), id);
        FileSystem::RemoveAll(bare);
    }
    FileSystem::CreateFolders(bare);
    if (!FileSystem::IsFolder(bare))
    {
        LogPrint(LOG_DEBUG, kChannel, "InitiateProfileStorage() - failed to create profile directory \"%s\" [%u]",
                 folder.c_str(), id);
        return false;
    }
    return true;
}

bool ProfileManager::DestroyProfileStorage(const std::string& folder, unsigned id) const
{
    const std::string bare = Bare(folder);
    if (!FileSystem::Exists(bare))
    {
        LogPrint(LOG_DEBUG, kChannel, "VerifyProfileStorage() - directory \"%s\" does not exist [%u]", folder.c_str(),
                 id);
        return false;
    }
    if (!FileSystem::IsFolder(bare))
    {
        LogPrint(LOG_DEBUG, kChannel, "VerifyProfileStorage() - path does not name a directory \"%s\" [%u]",
                 folder.c_str(), id);
        return false;
    }
    return FileSystem::RemoveAll(bare);
}

bool ProfileManager::ResetProfileStorage(const ProfilePtr& profile)
{
    if (!profile)
        return false;
    if (!profile->GetDocumentReadFailure().empty())
    {
        // The saved game there could not be read, so nobody chose to lose it: the folder stays as it is.
        LogPrint(LOG_ERROR, kChannel, "ResetProfileStorage() - \"%s\" could not be read; the folder stays [%u]",
                 profile->GetDocumentPath().c_str(), profile->GetId());
        RecordFailure(profile->GetFolder(), profile->GetDocumentPath(),
                      NotReadReason(profile->GetDocumentReadFailure()));
        return false;
    }
    // The saved game goes in one step, the folder renamed out of the way, so that a kill meanwhile leaves it whole or
    // gone, never some of its files; what a reset broken off left there goes first.
    const std::string bare = Bare(GetProfileFolder(profile->GetId()));
    const std::string discarded = bare + kDiscarded;
    FileSystem::RemoveAll(discarded);
    if (FileSystem::Exists(bare) && !FileSystem::RenameFile(bare, discarded))
    {
        LogPrint(LOG_ERROR, kChannel, "ResetProfileStorage() - cannot move \"%s\" out of the way [%u]", bare.c_str(),
                 profile->GetId());
        return false;
    }
    // Made again also when it was missing: the profile's next save needs its folder.
    std::string folder;
    const bool made = InitiateProfileStorage(profile->GetId(), folder);
    FileSystem::RemoveAll(discarded);
    if (!made)
        return false;
    profile->SetFolder(folder);
    return true;
}

// The list document ---------------------------------------------------------------------------------------------

bool ProfileManager::Save()
{
    const std::string path = GetListPath();
    const std::string& folder = LowLevel::DataPath::Instance()->UserFolder;
    if (!m_listReadFailure.empty())
    {
        // The list on disk may be whole and name profiles this run does not know: it is not written over.
        LogPrint(LOG_ERROR, kChannel, "Save() - \"%s\" could not be read at the start; it is not written over",
                 path.c_str());
        RecordFailure(folder, path, NotReadReason(m_listReadFailure));
        return false;
    }
    if (FileSystem::Exists(path) && !IsRegularFile(path))
    {
        LogPrint(LOG_ERROR, kChannel, "Save() - \"%s\" does not name a file", path.c_str());
        RecordFailure(folder, path, "not a file");
        return false;
    }
    // What the last load skipped or mended would be gone from the list for good: keep the list as read first.
    if (m_keepListBeside && IsRegularFile(path))
    {
        if (!UserFolderDocument::CopyAside(path, kChannel))
        {
            RecordFailure(folder, path, "the list as read could not be kept beside it");
            return false;
        }
        m_keepListBeside = false;
    }
    TiXmlElement root("profiles");
    root.SetAttribute("id", std::to_string(m_nextId));
    root.SetAttribute("version", std::to_string(kListVersion));
    for (const ProfilePtr& profile : m_profiles)
    {
        std::string name;
        if (!DoWriteProfile(profile->GetName(), name))
        {
            // Writing the list without it would drop the profile; the previous list stays instead.
            LogPrint(LOG_ERROR, kChannel, "Save() - failed to write document file \"%s\"", path.c_str());
            RecordFailure(folder, path, "a profile's name cannot be written");
            return false;
        }
        TiXmlElement entry("profile");
        entry.SetAttribute("id", std::to_string(profile->GetId()));
        TiXmlElement param("param");
        param.SetAttribute("name", "name");
        param.SetAttribute("value", name);
        entry.InsertEndChild(param);
        root.InsertEndChild(entry);
    }
    TiXmlElement active("param");
    active.SetAttribute("name", "active-profile");
    active.SetAttribute("value", std::to_string(m_storedActiveProfile ? m_storedActiveProfile->GetId() : 0));
    root.InsertEndChild(active);

    TiXmlDocument document;
    document.InsertEndChild(root);
    if (!SaveDocument(document, path))
    {
        LogPrint(LOG_ERROR, kChannel, "Save() - failed to write document file \"%s\"", path.c_str());
        RecordFailure(folder, path, GetLastSaveFailure());
        return false;
    }
    Game::SaveOutcomeRecorder::Instance()->Succeeded();
    return true;
}

bool ProfileManager::ReadProfileEntry(const TiXmlElement* element, ProfilePtr& profile, bool& mended) const
{
    unsigned id = 0;
    std::string utf8;
    std::u16string name;
    const TiXmlElement* param = XmlFindParamElement(element, Name("name"));
    if (!ReadId(element, "id", id) || !param || !XmlReadStringAttribute(param, Name("value"), utf8))
        return false;
    // A name another program wrote in another encoding keeps its profile: dropping it would leave the player's
    // folder and progress unreachable.
    const bool replaced = MendUtf8(utf8);
    // So does a name longer than the list writes, cut to what it writes: kept whole, it would make every later save
    // of the list fail.
    const bool cut = CutToCharacterBoundary(utf8, kMaxNameLength);
    mended = replaced || cut;
    if (!DoReadProfile(utf8, name))
        return false;
    if (replaced)
        LogPrint(LOG_WARN, kChannel, "Load() - profile name is not UTF-8, kept with its bad bytes replaced [%u]", id);
    if (cut)
        LogPrint(LOG_WARN, kChannel, "Load() - profile name longer than %zu bytes, cut to %zu [%u]", kMaxNameLength,
                 utf8.size(), id);
    profile = new Profile(id, std::string(), name);
    return true;
}

bool ProfileManager::Load()
{
    RemoveDiscardedFolders();
    m_listReadFailure.clear();
    const std::string path = GetListPath();
    TiXmlDocument document;
    std::string cause;
    switch (UserFolderDocument::Read(path, document, cause))
    {
    case UserFolderDocument::ReadResult::Missing:
        LogPrint(LOG_DEBUG, kChannel, "Load() - file \"%s\" does not exist", path.c_str());
        return false;
    case UserFolderDocument::ReadResult::NotAFile:
        LogPrint(LOG_ERROR, kChannel, "Load() - \"%s\" does not name a file", path.c_str());
        return false;
    case UserFolderDocument::ReadResult::Unreadable:
        // Not damage: the bytes may be whole. The list stays as it is, and this run writes nothing over it.
        LogPrint(LOG_ERROR, kChannel, "Load() - failed to read document file \"%s\": %s", path.c_str(), cause.c_str());
        m_listReadFailure = cause;
        Game::SaveOutcomeRecorder::Instance()->Unreadable(LowLevel::DataPath::Instance()->UserFolder, path, cause);
        return false;
    case UserFolderDocument::ReadResult::Unparsable:
        LogPrint(LOG_ERROR, kChannel, "Load() - error parsing document \"%s\": \"%s\" (%d) [%d:%d]", path.c_str(),
                 document.ErrorDesc(), document.ErrorId(), document.ErrorRow() + 1, document.ErrorCol() + 1);
        UserFolderDocument::SetAside(path, kChannel);
        return false;
    case UserFolderDocument::ReadResult::Ok:
        break;
    }

    const TiXmlElement* root = document.RootElement();
    unsigned nextId = 0;
    unsigned version = 0;
    bool wellFormed = false;
    if (!root)
        LogPrint(LOG_ERROR, kChannel, "Load() - invalid document [%s]", path.c_str());
    else if (!EqualsNoCase(root->Value(), "profiles"))
        LogPrint(LOG_ERROR, kChannel, "Load() - malformed document [%s]", path.c_str());
    else if (!XmlReadUnsignedAttribute(root, Name("id"), nextId))
        LogPrint(LOG_ERROR, kChannel, "Load() - malformed document: id expected [%s]", path.c_str());
    else if (!XmlReadUnsignedAttribute(root, Name("version"), version))
        LogPrint(LOG_ERROR, kChannel, "Load() - malformed document: version expected [%s]", path.c_str());
    else
        wellFormed = true;
    if (!wellFormed || version != kListVersion)
    {
        UserFolderDocument::SetAside(path, kChannel);
        return false;
    }

    m_nextId = nextId;
    // Every entry skipped or mended below sets the flag: the next save keeps the list as read beside its own.
    m_keepListBeside = false;
    for (const TiXmlElement* element = root->FirstChildElement("profile"); element;
         element = element->NextSiblingElement("profile"))
    {
        if (m_profiles.size() >= kMaxProfiles)
        {
            LogPrint(LOG_DEBUG, kChannel, "Load() - profile limit exceeded [%s]", path.c_str());
            m_keepListBeside = true;
            break;
        }
        ProfilePtr profile;
        bool mended = false;
        if (!ReadProfileEntry(element, profile, mended))
        {
            // A damaged entry costs only itself: the profiles after it still load and are saved again.
            LogPrint(LOG_DEBUG, kChannel, "Load() - failed to read profile");
            m_keepListBeside = true;
            continue;
        }
        m_keepListBeside = m_keepListBeside || mended;
        const unsigned id = profile->GetId();
        const int check = CheckProfileName(profile->GetName());
        if (check == kNameDuplicate)
        {
            LogPrint(LOG_ERROR, kChannel, "Load() - got duplicate profile name [%u]", id);
            m_keepListBeside = true;
            continue;
        }
        if (check == kNameEmpty)
        {
            LogPrint(LOG_ERROR, kChannel, "Load() - got empty profile name [%u]", id);
            m_keepListBeside = true;
            continue;
        }
        if (FindProfileById(id))
        {
            // Two profiles in one folder would write over each other's progress.
            LogPrint(LOG_ERROR, kChannel, "Load() - got duplicate profile id [%u]", id);
            m_keepListBeside = true;
            continue;
        }
        std::string folder;
        if (!VerifyProfileStorage(id, folder))
        {
            LogPrint(LOG_WARN, kChannel, "Load() - invalid profile storage, recreate [%u]", id);
            if (!InitiateProfileStorage(id, folder))
            {
                LogPrint(LOG_ERROR, kChannel, "Load() - failed to set up profile storage [%u]", id);
                m_keepListBeside = true;
                continue;
            }
        }
        profile->SetFolder(folder);
        m_profiles.push_back(profile);
    }

    m_storedActiveProfile = nullptr;
    unsigned activeId = 0;
    const TiXmlElement* active = XmlFindParamElement(root, Name("active-profile"));
    if (active && XmlReadUnsignedAttribute(active, Name("value"), activeId))
        m_storedActiveProfile = FindProfileById(activeId);
    // 0 is the list's own "none"; any other id the list does not hold leaves the game without a profile to save
    // to, so that it asks the player for one.
    if (activeId != 0 && !m_storedActiveProfile)
        LogPrint(LOG_WARN, kChannel, "Load() - the active profile [%u] is not in the list; no profile is active",
                 activeId);
    return true;
}

// The profile document --------------------------------------------------------------------------------------------

bool ProfileManager::WriteProfileDocument(Profile& profile, std::string& reason) const
{
    const std::string path = profile.GetDocumentPath();
    if (!profile.GetDocumentReadFailure().empty())
    {
        // The document on disk may be whole, with the scenes it commits: it is not written over.
        LogPrint(LOG_ERROR, kChannel, "WriteProfileDocument() - \"%s\" could not be read; it is not written over",
                 path.c_str());
        reason = NotReadReason(profile.GetDocumentReadFailure());
        RecordFailure(profile.GetFolder(), path, reason);
        return false;
    }
    if (FileSystem::Exists(path) && !IsRegularFile(path))
    {
        LogPrint(LOG_ERROR, kChannel, "WriteProfileDocument() - \"%s\" does not name a file", path.c_str());
        reason = "not a file";
        RecordFailure(profile.GetFolder(), path, reason);
        return false;
    }
    FileSystem::CreateFolders(profile.GetFolder()); // a failure shows when the file is written
    TiXmlElement root("profile");
    root.SetAttribute("version", std::to_string(kProfileVersion));
    // The profile's values come back at the next start: six decimals would change them (a charge of 1e-30 to 0).
    const ParamExactFloatScope exactFloats;
    if (!Settings::WriteSectionManager(profile.GetSettings(), &root))
    {
        reason = "its settings could not be written";
        RecordFailure(profile.GetFolder(), path, reason);
        return false;
    }
    if (const Profile::SceneRecord* record = profile.GetSceneRecord())
        WriteSceneRecord(*record, root);
    TiXmlDocument document;
    document.InsertEndChild(root);
    if (!SaveDocument(document, path))
    {
        LogPrint(LOG_ERROR, kChannel, "WriteProfileDocument() - failed to write document file \"%s\"", path.c_str());
        reason = GetLastSaveFailure();
        RecordFailure(profile.GetFolder(), path, reason);
        return false;
    }
    Game::SaveOutcomeRecorder::Instance()->Succeeded();
    return true;
}

bool ProfileManager::ReadProfileDocument(Profile& profile) const
{
    profile.SetDocumentRead(false);
    profile.SetDocumentReadFailure(std::string());
    profile.SetSceneRecord(std::nullopt);
    const std::string path = profile.GetDocumentPath();
    TiXmlDocument document;
    std::string cause;
    switch (UserFolderDocument::Read(path, document, cause))
    {
    case UserFolderDocument::ReadResult::Missing:
        return false; // a profile that has not saved yet
    case UserFolderDocument::ReadResult::NotAFile:
        LogPrint(LOG_WARN, kChannel, "ReadProfileDocument() - \"%s\" does not name a file", path.c_str());
        return false;
    case UserFolderDocument::ReadResult::Unreadable:
        // Not damage: the bytes may be whole. The profile is neither saved nor reset while it cannot be read.
        LogPrint(LOG_ERROR, kChannel, "ReadProfileDocument() - failed to read document file \"%s\": %s", path.c_str(),
                 cause.c_str());
        profile.SetDocumentReadFailure(cause);
        Game::SaveOutcomeRecorder::Instance()->Unreadable(profile.GetFolder(), path, cause);
        return false;
    case UserFolderDocument::ReadResult::Unparsable:
        LogPrint(LOG_ERROR, kChannel, "ReadProfileDocument() - error parsing document \"%s\": \"%s\" (%d) [%d:%d]",
                 path.c_str(), document.ErrorDesc(), document.ErrorId(), document.ErrorRow() + 1,
                 document.ErrorCol() + 1);
        UserFolderDocument::SetAside(path, kChannel);
        return false;
    case UserFolderDocument::ReadResult::Ok:
        break;
    }
    const TiXmlElement* root = document.RootElement();
    unsigned version = 0;
    if (!root || !EqualsNoCase(root->Value(), "profile") || !XmlReadUnsignedAttribute(root, Name("version"), version) ||
        version != kProfileVersion)
    {
        LogPrint(LOG_ERROR, kChannel, "ReadProfileDocument() - malformed document [%s]", path.c_str());
        UserFolderDocument::SetAside(path, kChannel);
        return false;
    }
    profile.SetDocumentRead(true);
    profile.SetSceneRecord(ReadSceneRecord(*root));
    return Settings::ReadSettings(profile.GetSettings(), root);
}

bool ProfileManager::SaveActiveProfile(std::string* failure)
{
    std::string reason = "no profile is active";
    if (const ProfilePtr profile = m_activeProfile)
    {
        bool allowed = true;
        NotifyListeners([&](ProfileManagerListener* listener) { listener->CanSaveProfile(*profile, allowed); });
        if (!allowed)
        {
            reason = "saving is off";
        }
        else
        {
            profile->CopySettingsFromUser();
            if (WriteProfileDocument(*profile, reason))
                return true;
        }
    }
    if (failure)
        *failure = reason;
    return false;
}

bool ProfileManager::LoadActiveProfile()
{
    const ProfilePtr profile = m_activeProfile;
    if (!profile)
        return false;
    bool allowed = true;
    NotifyListeners([&](ProfileManagerListener* listener) { listener->CanLoadProfile(*profile, allowed); });
    if (!allowed)
        return false;
    CSettingsManager::Instance()->RestoreDefaults();
    profile->GetSettings().Clear();
    const bool read = ReadProfileDocument(*profile);
    profile->CopySettingsToUser();
    return read;
}

} // namespace UserProfiles
