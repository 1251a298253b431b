#include "game/profiles/UserProfilesProfileManager.h"

#include "core/CSettingsManager.h"
#include "core/Log.h"
#include "core/ParamXml.h"
#include "core/TextCase.h"
#include "core/XmlAttributes.h"
#include "game/profiles/SaveOutcomeRecorder.h"
#include "game/profiles/UserProfilesProfile.h"
#include "resources/DocumentIO.h"
#include "resources/FileSystem.h"
#include "resources/SettingsDocument.h"
#include "resources/UserFolderDocument.h"

#include <tinyxml.h>

#include <optional>

// A profile's document, "profile.xml" in its folder: its settings and the record of the saved scenes it commits; and
// the one way every document of the user profiles is read.

namespace UserProfiles
{

namespace
{
constexpr unsigned kProfileVersion = 3;
constexpr const char* kSceneRecordElement = "scenes";
constexpr const char* kSceneElement = "scene";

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

bool ProfileManager::ReadUserDocument(const std::string& path, const std::string& folder, const DocumentLog& log,
                                      TiXmlDocument& document, UserFolderDocument::AsRead& asRead)
{
    std::string cause;
    UserFolderDocument::ReadResult result = UserFolderDocument::Read(path, document, cause);
    std::string away;
    if (result == UserFolderDocument::ReadResult::Missing && log.folderMayGo &&
        ExamineProfileStorage(folder, away) == StorageFound::Unreachable)
    {
        // Gone with its folder since the folder was found (a disk taken away): the document may be whole there.
        result = UserFolderDocument::ReadResult::Unreadable;
        cause = away;
    }
    asRead.Note(result, cause);
    // Read again, whatever was found: a cause the player was told for it is over.
    if (result != UserFolderDocument::ReadResult::Unreadable)
        Game::SaveOutcomeRecorder::Instance()->Readable(path);
    switch (result)
    {
    case UserFolderDocument::ReadResult::Missing:
        if (log.missingLevel >= 0)
            LogPrint(log.missingLevel, kChannel, "%s - file \"%s\" does not exist", log.who, path.c_str());
        return false;
    case UserFolderDocument::ReadResult::NotAFile:
        LogPrint(log.notAFileLevel, kChannel, "%s - \"%s\" does not name a file", log.who, path.c_str());
        return false;
    case UserFolderDocument::ReadResult::Unreadable:
        // Not damage: the bytes may be whole. The document stays as it is, and its owner writes nothing over it.
        LogPrint(LOG_ERROR, kChannel, "%s - failed to read document file \"%s\": %s", log.who, path.c_str(),
                 cause.c_str());
        Game::SaveOutcomeRecorder::Instance()->Unreadable(folder, path, cause);
        return false;
    case UserFolderDocument::ReadResult::Unparsable:
        LogPrint(LOG_ERROR, kChannel, "%s - error parsing document \"%s\": \"%s\" (%d) [%d:%d]", log.who, path.c_str(),
                 document.ErrorDesc(), document.ErrorId(), document.ErrorRow() + 1, document.ErrorCol() + 1);
        UserFolderDocument::SetAside(path, kChannel);
        return false;
    case UserFolderDocument::ReadResult::Ok:
        break;
    }
    return true;
}

bool ProfileManager::WriteProfileDocument(Profile& profile, std::string& reason) const
{
    const std::string path = profile.GetDocumentPath();
    if (!profile.GetDocumentAsRead().MayBeReplaced())
    {
        // The document on disk may be whole, with the scenes it commits: it is not written over.
        LogPrint(LOG_ERROR, kChannel, "WriteProfileDocument() - \"%s\" could not be read; it is not written over",
                 path.c_str());
        reason = profile.GetDocumentAsRead().WhyNotReplaced();
        RecordFailure(profile.GetFolder(), path, reason);
        return false;
    }
    if (FileSystem::Exists(path) && !FileSystem::IsFile(path))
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
    // Replaced, if perhaps not on disk yet: it is the document in place, and it commits the scenes it names. What it
    // holds is known now as if it had been read, and a new game's folder holds it.
    profile.NoteDocumentRead(UserFolderDocument::ReadResult::Ok);
    profile.SetFolderNew(false);
    RecordWritten(profile.GetFolder(), path);
    return true;
}

bool ProfileManager::ReadProfileDocument(Profile& profile)
{
    const std::string path = profile.GetDocumentPath();
    if (profile.IsFolderNew())
    {
        // Made by this run for a new game, and nothing saved in it yet: there is nothing to read, and a look that fails
        // there must not keep the new game's saves out.
        profile.NoteDocumentRead(UserFolderDocument::ReadResult::Missing);
        profile.SetSceneRecord(std::nullopt);
        profile.GetSettings().Clear();
        return false;
    }
    std::string cause;
    StorageFound found = ExamineProfileStorage(profile.GetFolder(), cause);
    if (found == StorageFound::Missing && profile.GetFolder() == GetProfileFolder(profile.GetId()))
    {
        // Without its folder (one the start could not decide on): what a reset moved aside is taken back as the start
        // takes it back, and nothing is read as no saved game while it may be the saved game.
        std::string folder;
        found = FindMissingStorage(profile.GetId(), folder, cause);
        if (found == StorageFound::Folder)
            profile.SetFolder(folder);
    }
    if (found == StorageFound::Unreachable)
    {
        // Its document may be whole behind it: one that could not be read, so that nothing is saved over it.
        LogPrint(LOG_ERROR, kChannel, "ReadProfileDocument() - the profile folder \"%s\" cannot be reached: %s",
                 profile.GetFolder().c_str(), cause.c_str());
        profile.NoteDocumentRead(UserFolderDocument::ReadResult::Unreadable, cause);
        Game::SaveOutcomeRecorder::Instance()->Unreadable(profile.GetFolder(), path, cause);
        return false;
    }
    TiXmlDocument document;
    UserFolderDocument::AsRead asRead;
    // A profile that has not saved yet has no document: nothing to say.
    const DocumentLog notes{"ReadProfileDocument()", -1, LOG_WARN, true};
    const bool read = ReadUserDocument(path, profile.GetFolder(), notes, document, asRead);
    profile.NoteDocumentRead(asRead.GetResult(), asRead.GetCause());
    if (asRead.GetResult() == UserFolderDocument::ReadResult::Unreadable)
        return false; // what is known of it stays: the bytes may be whole
    // What the disk holds now replaces what was known: nothing, for a document that is gone or damaged.
    profile.SetSceneRecord(std::nullopt);
    profile.GetSettings().Clear();
    if (!read)
        return false;
    const TiXmlElement* root = document.RootElement();
    unsigned version = 0;
    if (!root || !EqualsNoCase(root->Value(), "profile") || !XmlReadUnsignedAttribute(root, Name("version"), version) ||
        version != kProfileVersion)
    {
        LogPrint(LOG_ERROR, kChannel, "ReadProfileDocument() - malformed document [%s]", path.c_str());
        UserFolderDocument::SetAside(path, kChannel);
        profile.NoteDocumentRead(UserFolderDocument::ReadResult::Unparsable);
        return false;
    }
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
    return LoadActive(false);
}

bool ProfileManager::ReloadActiveProfile()
{
    return LoadActive(true);
}

bool ProfileManager::LoadActive(bool keepWhenUnread)
{
    const ProfilePtr profile = m_activeProfile;
    if (!profile)
        return false;
    bool allowed = true;
    NotifyListeners([&](ProfileManagerListener* listener) { listener->CanLoadProfile(*profile, allowed); });
    if (!allowed)
        return false;
    // Read just now (the profile chosen again, a reset): what is known of it is taken up, not read again.
    const bool known = m_readForSelection == profile;
    const bool read = known ? profile->GetDocumentAsRead().WasRead() : ReadProfileDocument(*profile);
    if (!profile->GetDocumentAsRead().MayBeReplaced() && !known)
    {
        if (keepWhenUnread)
            return false;
        // Nothing of it is known: the profile goes on from the defaults, and nothing is saved over its document.
        profile->SetSceneRecord(std::nullopt);
        profile->GetSettings().Clear();
    }
    CSettingsManager::Instance()->RestoreDefaults();
    profile->CopySettingsToUser();
    return read;
}

} // namespace UserProfiles
