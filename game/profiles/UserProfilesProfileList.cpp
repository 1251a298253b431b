#include "game/profiles/UserProfilesProfileManager.h"

#include "core/DataPath.h"
#include "core/Log.h"
#include "core/ParamXml.h"
#include "core/TextCase.h"
#include "core/XmlAttributes.h"
#include "game/profiles/UserProfilesProfile.h"
#include "resources/DocumentIO.h"
#include "resources/FileSystem.h"
#include "resources/UserFolderDocument.h"
#include "text/TextEncoding.h"

#include <tinyxml.h>

// The list document, "profiles.xml" in the user folder: the profiles' ids and names, the next id and the active one.

namespace UserProfiles
{

namespace
{
constexpr unsigned kListVersion = 2;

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
} // namespace

bool ProfileManager::Save()
{
    const std::string path = GetListPath();
    const std::string& folder = LowLevel::DataPath::Instance()->UserFolder;
    if (!m_list.MayBeReplaced())
    {
        // The list on disk may be whole and name profiles this run does not know: it is not written over.
        LogPrint(LOG_ERROR, kChannel, "Save() - \"%s\" could not be read at the start; it is not written over",
                 path.c_str());
        RecordFailure(folder, path, m_list.WhyNotReplaced());
        return false;
    }
    if (FileSystem::Exists(path) && !FileSystem::IsFile(path))
    {
        LogPrint(LOG_ERROR, kChannel, "Save() - \"%s\" does not name a file", path.c_str());
        RecordFailure(folder, path, "not a file");
        return false;
    }
    // What the last load skipped or mended would be gone from the list for good: keep the list as read first.
    if (m_keepListBeside && FileSystem::IsFile(path))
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
    RecordWritten(folder, path);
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
    const bool listed = LoadList();
    // After the list: a profile without a folder takes back what a reset left aside first.
    RemoveDiscardedFolders(listed);
    return listed;
}

bool ProfileManager::LoadList()
{
    const std::string path = GetListPath();
    TiXmlDocument document;
    const DocumentLog notes{"Load()", LOG_DEBUG, LOG_ERROR};
    if (!ReadUserDocument(path, LowLevel::DataPath::Instance()->UserFolder, notes, document, m_list))
        return false;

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
        m_list.Note(UserFolderDocument::ReadResult::Unparsable);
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
        std::string cause;
        const StorageFound found = LocateProfileStorage(id, folder, cause);
        if (found == StorageFound::Unreachable)
        {
            // The player's game may be whole there once it can be reached again: the profile stays, unread, and
            // nothing is made in its place. Reading it tells the player.
            LogPrint(LOG_ERROR, kChannel, "Load() - profile storage \"%s\" cannot be reached (%s); kept as it is [%u]",
                     folder.c_str(), cause.c_str(), id);
            profile->NoteDocumentRead(UserFolderDocument::ReadResult::Unreadable, cause);
        }
        else if (found != StorageFound::Folder)
        {
            LogPrint(LOG_ERROR, kChannel, "Load() - failed to set up profile storage [%u]", id);
            m_keepListBeside = true;
            continue;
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

} // namespace UserProfiles
