#include "game/profiles/UserProfilesProfileManager.h"

#include "core/DataPath.h"
#include "core/Log.h"
#include "game/profiles/UserProfilesProfile.h"
#include "resources/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// The profiles' folders in the user folder: one per profile, named by its id.

namespace UserProfiles
{

namespace
{
// A folder path without its final '/', so that a file standing in its place is seen as what it is.
std::string Bare(const std::string& folder)
{
    return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}
} // namespace

bool ProfileManager::ParseId(const std::string& digits, unsigned& id)
{
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long value = std::stoull(digits);
    if (value > std::numeric_limits<unsigned>::max())
        return false;
    id = static_cast<unsigned>(value);
    return true;
}

bool ProfileManager::IsDiscardedName(const std::string& name)
{
    // "<id>.discarded", or "<id>.discarded.<n>" when an earlier one could not be removed.
    const size_t dot = name.find('.');
    if (dot == 0 || dot == std::string::npos || name[0] == '0' || name.find_first_not_of("0123456789") != dot ||
        name.compare(dot, std::char_traits<char>::length(kDiscarded), kDiscarded) != 0)
        return false;
    const size_t rest = dot + std::char_traits<char>::length(kDiscarded);
    if (rest == name.size())
        return true;
    return name[rest] == '.' && rest + 1 < name.size() && name[rest + 1] != '0' &&
           name.find_first_not_of("0123456789", rest + 1) == std::string::npos;
}

void ProfileManager::RemoveDiscardedFolders(bool listed) const
{
    const std::string& user = LowLevel::DataPath::Instance()->UserFolder;
    for (const std::string& name : FileSystem::ListFolder(user))
    {
        if (!IsDiscardedName(name) || !FileSystem::IsFolder(user + name))
            continue;
        // Only beside its profile's own folder is it what a new game left: without one (a reset that could neither
        // make the folder again nor put the saved game back, a kill between the two) it is the saved game. With the
        // list read whole, one whose id no profile has is nobody's.
        const std::string id = name.substr(0, name.find('.'));
        unsigned number = 0;
        const bool numbered = ParseId(id, number);
        const ProfilePtr owner = numbered ? FindProfileById(number) : nullptr;
        const bool nobodys = listed && !m_keepListBeside && numbered && !owner;
        const std::string home = owner ? Bare(owner->GetFolder()) : user + id;
        if (!nobodys && (home == user + name || FileSystem::ExamineEntry(home) != FileSystem::EntryKind::Folder))
            continue;
        if (FileSystem::RemoveAll(user + name))
            LogPrint(LOG_INFO, kChannel, "Load() - removed \"%s\", which a new game left", (user + name).c_str());
        else
            LogPrint(LOG_WARN, kChannel, "Load() - failed to remove \"%s\", which a new game left",
                     (user + name).c_str());
    }
}

bool ProfileManager::NextFreeProfileId(unsigned& id)
{
    // Only a name where nothing stands is free: a folder left behind may hold someone's scenes, and whatever else is
    // there (a file, something that cannot be examined) is not the game's to remove. The folder is made exclusively, so
    // that nothing that came meanwhile is taken over; a bound keeps a user folder full of such names from stalling.
    FileSystem::CreateFolders(LowLevel::DataPath::Instance()->UserFolder);
    unsigned candidate = m_nextId;
    for (unsigned tried = 0; tried < kMaxIdCandidates; ++tried, ++candidate)
    {
        const std::string bare = Bare(GetProfileFolder(candidate));
        if (candidate == 0 || FileSystem::Examine(bare) != FileSystem::EntryKind::Missing ||
            !FileSystem::CreateFolder(bare))
            continue;
        id = candidate;
        m_nextId = candidate + 1;
        return true;
    }
    LogPrint(LOG_ERROR, kChannel, "CreateProfile() - no free profile folder after %u ids from %u", kMaxIdCandidates,
             m_nextId);
    return false;
}

ProfileManager::StorageFound ProfileManager::ExamineProfileStorage(const std::string& folder, std::string& cause)
{
    // One look decides: a second one could see otherwise (an error that passed), and what is done at the name (made,
    // removed) must go by what was seen.
    const std::string bare = Bare(folder);
    int error = 0;
    FileSystem::EntryKind kind = FileSystem::ExamineEntry(bare, &error);
    if (kind == FileSystem::EntryKind::Link)
    {
        kind = FileSystem::Examine(bare, &error);
        if (kind == FileSystem::EntryKind::Missing)
        {
            // A link to nothing is a folder elsewhere that is away (a disk not mounted).
            cause = std::strerror(ENOENT);
            return StorageFound::Unreachable;
        }
    }
    switch (kind)
    {
    case FileSystem::EntryKind::Folder:
        return StorageFound::Folder;
    case FileSystem::EntryKind::Missing:
        return StorageFound::Missing;
    case FileSystem::EntryKind::Unknown: // a loop of links, an input/output error
        cause = std::strerror(error);
        return StorageFound::Unreachable;
    default:
        return StorageFound::NotAFolder;
    }
}

bool ProfileManager::InitiateProfileStorage(unsigned id, StorageFound found, std::string& folder) const
{
    folder = GetProfileFolder(id);
    const std::string bare = Bare(folder);
    switch (found)
    {
    case StorageFound::Folder:
        return true;
    case StorageFound::Unreachable:
        return false; // the saved game may be whole there: nothing is made or removed in its place
    case StorageFound::NotAFolder:
        // unlink: a folder that came meanwhile is not removed.
        LogPrint(LOG_DEBUG, kChannel, "InitiateProfileStorage() - path does not name a directory \"%s\" [%u]",
                 folder.c_str(), id);
        FileSystem::RemoveFile(bare);
        break;
    case StorageFound::Missing:
        LogPrint(LOG_DEBUG, kChannel, "InitiateProfileStorage() - directory \"%s\" does not exist [%u]", folder.c_str(),
                 id);
        break;
    }
    // Made only where nothing stands; a folder that came meanwhile is one to use as it is.
    if (!FileSystem::CreateFolders(bare) && FileSystem::Examine(bare) != FileSystem::EntryKind::Folder)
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
    // A folder kept elsewhere, reachable or not, is not the game's to empty: the link goes, never what it points to.
    if (FileSystem::ExamineEntry(bare) == FileSystem::EntryKind::Link)
        return FileSystem::RemoveFile(bare);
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

std::string ProfileManager::DiscardedName(const std::string& bare, unsigned copy)
{
    return bare + kDiscarded + (copy == 1 ? std::string() : "." + std::to_string(copy));
}

std::string ProfileManager::DiscardedFolder(const std::string& bare, const std::string& keep)
{
    // What an earlier reset left at a name goes first; one that cannot be removed keeps it, and the next name is tried.
    for (unsigned copy = 1; copy <= kMaxDiscarded; ++copy)
    {
        const std::string name = DiscardedName(bare, copy);
        if (name == keep)
            continue; // the saved game itself, read from there
        FileSystem::EntryKind kind = FileSystem::ExamineEntry(name);
        if (kind != FileSystem::EntryKind::Missing && kind != FileSystem::EntryKind::Unknown &&
            FileSystem::RemoveAll(name))
            kind = FileSystem::ExamineEntry(name);
        if (kind == FileSystem::EntryKind::Missing)
            return name;
        LogPrint(LOG_WARN, kChannel, "ResetProfileStorage() - \"%s\", which a new game left, could not be removed",
                 name.c_str());
    }
    return std::string();
}

ProfileManager::Aside ProfileManager::FindDiscardedGame(unsigned id, std::string& found, std::string& cause)
{
    // Of several (earlier resets' leftovers that could not be removed beside it), the saved game is the one saved last.
    // Every one is looked at: one that could not be (a look that failed, a time that could not be read) may be the
    // saved game, so that nothing is decided.
    const std::string& user = LowLevel::DataPath::Instance()->UserFolder;
    int error = 0;
    const std::vector<std::string> names = FileSystem::ListFolder(user, &error);
    if (error != 0)
    {
        cause = std::strerror(error);
        return Aside::Undecided;
    }
    const std::string prefix = std::to_string(id) + kDiscarded;
    found.clear();
    int64_t newest = 0;
    for (const std::string& name : names)
    {
        if (name.compare(0, prefix.size(), prefix) != 0 || !IsDiscardedName(name))
            continue;
        const std::string folder = user + name;
        const FileSystem::EntryKind kind = FileSystem::ExamineEntry(folder, &error);
        if (kind == FileSystem::EntryKind::Missing || kind == FileSystem::EntryKind::Unknown)
        {
            // Listed, and not found or not examined now: nothing can be told of it.
            cause = kind == FileSystem::EntryKind::Unknown ? std::strerror(error) : std::strerror(ENOENT);
            return Aside::Undecided;
        }
        if (kind != FileSystem::EntryKind::Folder)
            continue;
        bool dated = false;
        int64_t written = 0;
        if (!DocumentTime(folder + "/profile.xml", dated, written, cause))
            return Aside::Undecided;
        if (found.empty() || (dated && written > newest))
        {
            found = folder;
            newest = dated ? written : newest;
        }
    }
    return found.empty() ? Aside::None : Aside::Found;
}

bool ProfileManager::DocumentTime(const std::string& path, bool& dated, int64_t& written, std::string& cause)
{
    // Nothing at one look is no document only when the next look finds nothing too.
    int error = 0;
    FileSystem::EntryKind kind = FileSystem::ExamineEntry(path, &error);
    if (kind == FileSystem::EntryKind::Missing)
        kind = FileSystem::ExamineEntry(path, &error);
    dated = false;
    switch (kind)
    {
    case FileSystem::EntryKind::Missing:
        return true;
    case FileSystem::EntryKind::File:
        dated = FileSystem::LastWriteTime(path, written);
        if (!dated)
            cause = "the time of \"" + path + "\" could not be read";
        return dated;
    case FileSystem::EntryKind::Unknown:
        cause = std::strerror(error);
        return false;
    default:
        return true; // not a document of the game's
    }
}

ProfileManager::Aside ProfileManager::TakeBackDiscardedGame(unsigned id, std::string& folder, std::string& cause)
{
    // Looked at again first: nothing at one look decides nothing, and a folder there after all (a look that failed) is
    // the profile's, never replaced by what was moved aside.
    const std::string bare = Bare(GetProfileFolder(id));
    int error = 0;
    switch (FileSystem::ExamineEntry(bare, &error))
    {
    case FileSystem::EntryKind::Missing:
        break;
    case FileSystem::EntryKind::Unknown:
        cause = std::strerror(error);
        return Aside::Undecided;
    default:
        return Aside::Here;
    }
    std::string saved;
    const Aside found = FindDiscardedGame(id, saved, cause);
    if (found != Aside::Found)
        return found;
    if (FileSystem::RenameFile(saved, bare))
    {
        LogPrint(LOG_WARN, kChannel, "Load() - the saved game a new game could not replace is back in \"%s\" [%u]",
                 bare.c_str(), id);
        folder = GetProfileFolder(id);
    }
    else
    {
        LogPrint(LOG_ERROR, kChannel,
                 "Load() - the saved game in \"%s\" cannot be put back as \"%s\"; it is read there [%u]", saved.c_str(),
                 bare.c_str(), id);
        folder = saved + "/";
    }
    return Aside::Found;
}

ProfileManager::StorageFound ProfileManager::FindMissingStorage(unsigned id, std::string& folder, std::string& cause)
{
    folder = GetProfileFolder(id);
    switch (TakeBackDiscardedGame(id, folder, cause))
    {
    case Aside::Found: // a reset moved the saved game aside and could neither make the folder again nor put it back
        return StorageFound::Folder;
    case Aside::Undecided:
        // What was moved aside may be the saved game: nothing is made in its place, nor is it removed.
        LogPrint(LOG_ERROR, kChannel,
                 "what a new game left beside \"%s\" cannot be looked at (%s); nothing is made [%u]", folder.c_str(),
                 cause.c_str(), id);
        return StorageFound::Unreachable;
    case Aside::Here: {
        // Found after all: what it is decides; a look that finds nothing again has seen two things.
        const StorageFound found = ExamineProfileStorage(folder, cause);
        if (found != StorageFound::Missing)
            return found;
        cause = std::strerror(ENOENT);
        return StorageFound::Unreachable;
    }
    case Aside::None:
        break;
    }
    return StorageFound::Missing;
}

ProfileManager::StorageFound ProfileManager::LocateProfileStorage(unsigned id, std::string& folder, std::string& cause)
{
    folder = GetProfileFolder(id);
    StorageFound found = ExamineProfileStorage(folder, cause);
    if (found == StorageFound::Missing)
        found = FindMissingStorage(id, folder, cause);
    if (found == StorageFound::Folder || found == StorageFound::Unreachable)
        return found;
    LogPrint(LOG_WARN, kChannel, "Load() - invalid profile storage, recreate [%u]", id);
    if (!InitiateProfileStorage(id, found, folder))
        return found;
    return StorageFound::Folder;
}

bool ProfileManager::ResetProfileStorage(const ProfilePtr& profile)
{
    if (!profile)
        return false;
    // The player was asked by what was read: a saved game that was not read then is read now, and one that turns out
    // to be there was not the player's to lose. A saved game that was read goes, whatever became of its bytes since,
    // unless its folder cannot be reached now.
    const bool knew = profile->GetDocumentAsRead().WasRead();
    std::string cause;
    if (!knew || ExamineProfileStorage(profile->GetFolder(), cause) == StorageFound::Unreachable)
        ReadProfileDocument(*profile);
    if (!profile->GetDocumentAsRead().MayBeReplaced())
    {
        // The saved game there could not be read, so nobody chose to lose it: the folder stays as it is.
        LogPrint(LOG_ERROR, kChannel, "ResetProfileStorage() - \"%s\" could not be read; the folder stays [%u]",
                 profile->GetDocumentPath().c_str(), profile->GetId());
        RecordNotReset(profile->GetFolder(), profile->GetDocumentAsRead().GetCause(), true);
        return false;
    }
    if (!knew && profile->GetDocumentAsRead().WasRead())
    {
        LogPrint(LOG_WARN, kChannel,
                 "ResetProfileStorage() - \"%s\" was read only now; the saved game it holds stays [%u]",
                 profile->GetDocumentPath().c_str(), profile->GetId());
        return false;
    }
    // The saved game goes in one step, its folder renamed out of the way, so that a kill meanwhile leaves it whole or
    // gone, never some of its files. It is read from its own folder, or from where a reset that could not put it back
    // left it.
    const std::string home = Bare(GetProfileFolder(profile->GetId()));
    const std::string current = Bare(profile->GetFolder());
    const bool there = FileSystem::ExamineEntry(current) != FileSystem::EntryKind::Missing;
    std::string discarded;
    if (there)
    {
        discarded = DiscardedFolder(home, current);
        errno = 0;
        if (discarded.empty() || !FileSystem::RenameFile(current, discarded))
        {
            const std::string why = discarded.empty() ? "no free name beside it"
                                    : errno != 0      ? std::strerror(errno)
                                                      : "the rename was refused";
            LogPrint(LOG_ERROR, kChannel, "ResetProfileStorage() - cannot move \"%s\" out of the way (%s) [%u]",
                     current.c_str(), why.c_str(), profile->GetId());
            RecordNotReset(profile->GetFolder(), why);
            return false;
        }
    }
    // The new game's folder is made where nothing stands: one found there now (a look above that found nothing, a
    // folder that came meanwhile) may be the saved game, never to be taken for the new game's.
    int error = 0;
    if (!FileSystem::CreateFolder(home, &error))
    {
        const std::string why = std::string("the folder could not be made again (") + std::strerror(error) + ")";
        LogPrint(LOG_ERROR, kChannel, "ResetProfileStorage() - \"%s\": %s [%u]", home.c_str(), why.c_str(),
                 profile->GetId());
        // Without a folder of its own the new game would not be kept: the saved game comes back. Where it cannot, it is
        // read where it lies, and the next start puts it back.
        if (there && !FileSystem::RenameFile(discarded, current))
        {
            LogPrint(LOG_ERROR, kChannel,
                     "ResetProfileStorage() - cannot put \"%s\" back as \"%s\"; it is read there [%u]",
                     discarded.c_str(), current.c_str(), profile->GetId());
            profile->SetFolder(discarded + "/");
        }
        RecordNotReset(profile->GetFolder(), why);
        return false;
    }
    if (there && !FileSystem::RemoveAll(discarded))
        LogPrint(LOG_WARN, kChannel, "ResetProfileStorage() - \"%s\" could not be removed; the next start tries again",
                 discarded.c_str());
    profile->SetFolder(home + "/");
    // Nothing of the saved game is the profile's any more: its new folder holds nothing.
    profile->SetFolderNew(true);
    profile->NoteDocumentRead(UserFolderDocument::ReadResult::Missing);
    profile->SetSceneRecord(std::nullopt);
    profile->GetSettings().Clear();
    return true;
}

} // namespace UserProfiles
