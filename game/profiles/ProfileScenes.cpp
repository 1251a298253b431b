#include "game/profiles/ProfileScenes.h"

#include "core/Log.h"
#include "core/SettingsSection.h"
#include "game/profiles/SaveOutcomeRecorder.h"
#include "game/profiles/UnicodeSimpleCase.h"
#include "game/profiles/UserProfilesProfile.h"
#include "resources/DocumentIO.h"
#include "resources/FileSystem.h"
#include "text/TextEncoding.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <set>

namespace Game
{

namespace
{
constexpr const char* kChannel = "game";
// Where a profile saved before the record had a place of its own keeps it: a settings section, whose name the game's
// scripts may use as well (read only when the document has no record).
constexpr const char* kOldRecordSection = "scenes";
constexpr const char* kSceneExtension = ".xml";
constexpr const char* kPendingExtension = ".pending";
constexpr const char* kWritingExtension = ".saving"; // the document writer's temporary file
constexpr size_t kMaxGenerationDigits = 9;
static_assert(ProfileScenes::kMaxGeneration == 999999999, "nine digits, every one of them a generation");
constexpr const char* kNoGenerationLeft = "no generation is left for it";

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One name of a file in a folder: a separator, "." or ".." would place the scene elsewhere.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// A saved scene to load from `path`: a file, or what cannot be examined (an input/output error, a loop of links),
// which the reader then tells as a scene that could not be read; never taken for no scene.
bool IsSceneToRead(const std::string& path)
{
    const FileSystem::EntryKind kind = FileSystem::Examine(path);
    return kind == FileSystem::EntryKind::File || kind == FileSystem::EntryKind::Unknown;
}
} // namespace

ProfileScenes::ProfileScenes() = default;
ProfileScenes::~ProfileScenes() = default;

bool ProfileScenes::StemOf(const std::string& name, std::string& stem)
{
    std::u16string wide;
    TextEncoding::AppendUtf8(name.data(), name.size(), wide);
    std::string back;
    TextEncoding::AppendUtf16AsUtf8(wide, back);
    std::string lower;
    TextEncoding::AppendUtf16AsUtf8(UnicodeSimpleCase::ToLower(wide), lower);
    // Text that is not UTF-8 has no lower case of its own; the profile's own document lies in the same folder.
    if (back != name || !IsPlainFileName(lower) || lower == "profile")
        return false;
    stem = lower;
    return true;
}

bool ProfileScenes::ParseGeneration(const std::string& digits, unsigned& generation)
{
    if (digits.empty() || digits.size() > kMaxGenerationDigits || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    generation = static_cast<unsigned>(std::stoul(digits));
    return true;
}

bool ProfileScenes::ParsePending(const std::string& name, std::string& stem, unsigned& generation)
{
    if (!EndsWith(name, kPendingExtension))
        return false;
    const std::string rest = name.substr(0, name.size() - std::char_traits<char>::length(kPendingExtension));
    const size_t dot = rest.find_last_of('.');
    if (dot == std::string::npos || !ParseGeneration(rest.substr(dot + 1), generation))
        return false;
    const std::string file = rest.substr(0, dot);
    if (!EndsWith(file, kSceneExtension) || file.size() == std::char_traits<char>::length(kSceneExtension))
        return false;
    stem = file.substr(0, file.size() - std::char_traits<char>::length(kSceneExtension));
    return true;
}

std::string ProfileScenes::PlainFile(const std::string& stem) const
{
    return m_folder + stem + kSceneExtension;
}

std::string ProfileScenes::PendingFile(const std::string& stem, unsigned generation) const
{
    return PlainFile(stem) + "." + std::to_string(generation) + kPendingExtension;
}

void ProfileScenes::Clear()
{
    m_folder.clear();
    m_read = false;
    m_refused.clear();
    m_unlisted = UserFolderDocument::AsRead();
    m_heldFile.clear();
    m_held = UserFolderDocument::AsRead();
    m_entries.clear();
    m_superseded.clear();
    m_new = false;
    m_ahead.clear();
}

void ProfileScenes::TakeRecordEntry(const std::string& name, const std::string& value, unsigned generation,
                                    std::set<std::string>& refused)
{
    std::string stem;
    if (!StemOf(name, stem))
    {
        LogPrint(LOG_WARN, kChannel, "The profile's scene record \"%s\" is not one: ignored", name.c_str());
        return;
    }
    if (generation == 0)
    {
        LogPrint(LOG_WARN, kChannel,
                 "The profile's record of the scene \"%s\" is refused: \"%s\" is no generation from 1 to %u",
                 stem.c_str(), value.c_str(), kMaxGeneration);
        refused.insert(stem);
        return;
    }
    Entry& entry = m_entries[stem];
    entry.committed = entry.issued = generation;
}

void ProfileScenes::TakeRecord(const UserProfiles::Profile& profile, std::set<std::string>& refused)
{
    if (const UserProfiles::Profile::SceneRecord* record = profile.GetSceneRecord())
    {
        for (const auto& [name, value] : *record)
        {
            unsigned generation = 0;
            TakeRecordEntry(name, value, ParseGeneration(value, generation) ? generation : 0, refused);
        }
        return;
    }
    if (const Settings::Section* old = profile.GetSettings().FindSection(Name(kOldRecordSection)))
        for (const auto& [key, value] : old->Values())
        {
            const uint32_t* number = value.TryGet<uint32_t>();
            TakeRecordEntry(key.str(), number ? std::to_string(*number) : "(not an unsigned number)",
                            number && *number <= kMaxGeneration ? *number : 0, refused);
        }
}

void ProfileScenes::Recover(const UserProfiles::Profile& profile)
{
    Clear();
    m_folder = profile.GetFolder();
    // Only a document that was read tells which scenes are the profile's. One that could not be (damaged and kept
    // aside, a read error, something else in its place, none yet) may be read again at a later start, and then wants
    // the scenes it commits: every scene stays as it is.
    m_read = profile.GetDocumentAsRead().WasRead();
    // A new game's folder holds nothing that needs finishing or taking stock of: it is not looked at.
    m_new = profile.IsFolderNew();
    if (m_new)
        return;
    if (m_read)
        TakeRecord(profile, m_refused);

    // The scenes of the document's last save are put in place by their names: that needs no listing of the folder.
    bool renamed = false;
    for (auto& [stem, entry] : m_entries)
        if (entry.committed != 0)
            renamed = PutCommittedInPlace(stem, entry) || renamed;
    TakeStock();
    if (renamed && !FileSystem::SyncFolder(m_folder))
        LogPrint(LOG_WARN, kChannel, "The profile folder \"%s\" could not be put on disk", m_folder.c_str());
}

bool ProfileScenes::TakeStock()
{
    int error = 0;
    const std::vector<std::string> names = FileSystem::ListFolder(m_folder, &error);
    if (error != 0 && error != ENOENT && error != ENOTDIR)
    {
        // Not an empty folder: what it holds is not known, and the generations found there are not either.
        LogPrint(LOG_ERROR, kChannel, "The profile folder \"%s\" could not be listed: %s", m_folder.c_str(),
                 std::strerror(error));
        if (m_unlisted.MayBeReplaced())
            LogPrint(LOG_WARN, kChannel, "\"%s\" could not be read (%s): the game is not saved past it",
                     m_folder.c_str(), std::strerror(error));
        m_unlisted.Note(UserFolderDocument::ReadResult::Unreadable, std::strerror(error));
        SaveOutcomeRecorder::Instance()->Unreadable(m_folder, m_folder, std::strerror(error));
        return false;
    }
    if (!m_unlisted.MayBeReplaced())
        LogPrint(LOG_INFO, kChannel, "The profile folder \"%s\" is listed now", m_folder.c_str());
    m_unlisted = UserFolderDocument::AsRead();
    // Listed: a notice of it that could not be listed is over.
    SaveOutcomeRecorder::Instance()->Readable(m_folder);
    for (const std::string& name : names)
    {
        const std::string path = m_folder + name;
        if (EndsWith(name, std::string(kPendingExtension) + kWritingExtension))
        {
            // A pending scene whose writing was broken off: never whole, never committed. One that cannot be removed
            // now is tried again after every commit.
            if (!FileSystem::RemoveFile(path))
                m_superseded.push_back(path);
            continue;
        }
        std::string stem;
        unsigned generation = 0;
        if (!ParsePending(name, stem, generation))
            continue;
        Entry& entry = m_entries[stem];
        // No generation found on disk is handed out again: a new scene never takes the name of one left there.
        entry.issued = std::max(entry.issued, generation);
        // The document's own, put in place already or loaded from there; or one this run wrote.
        if (entry.committed == generation || entry.pending == generation)
            continue;
        if (!m_read || m_refused.count(stem) != 0)
        {
            LogPrint(LOG_INFO, kChannel, "Scene \"%s\" is left as it is: %s", path.c_str(),
                     m_read ? "the profile's record of it was refused" : "the profile's document was not read");
            continue;
        }
        // Written after the document on disk (the save broke off before the document), or replaced since: the scene
        // of another moment than the profile's.
        if (FileSystem::RemoveFile(path))
            LogPrint(LOG_WARN, kChannel, "Scene \"%s\" is not the one of the profile's last save: removed",
                     path.c_str());
        else
        {
            m_superseded.push_back(path);
            LogPrint(LOG_WARN, kChannel,
                     "Scene \"%s\" is not the one of the profile's last save and could not be "
                     "removed; it is not used, and removed after the next save",
                     path.c_str());
        }
    }
    return true;
}

bool ProfileScenes::PutCommittedInPlace(const std::string& stem, Entry& entry)
{
    const std::string path = PendingFile(stem, entry.committed);
    // The entry itself is looked at: a symbolic link there, to anything, is no scene the game wrote.
    switch (FileSystem::ExamineEntry(path))
    {
    case FileSystem::EntryKind::Missing:
        return false; // put in place already
    case FileSystem::EntryKind::File:
    case FileSystem::EntryKind::Unknown: // what cannot be examined may be the scene: it is renamed or read as one
        break;
    default:
        // Not a scene the game wrote (a folder, a link): put in place, a folder would block every later save of the
        // location, and a link would put what it points to, or nothing, over the player's scene. It goes (the link
        // itself, never what it points to) with the next save that succeeds.
        m_superseded.push_back(path);
        LogPrint(LOG_WARN, kChannel, "Scene \"%s\" of the profile's last save is not a file: not put in place",
                 path.c_str());
        return false;
    }
    // The document was saved and the scene not yet renamed: the save is finished now.
    if (FileSystem::RenameFile(path, PlainFile(stem)))
    {
        LogPrint(LOG_INFO, kChannel, "Scene \"%s\" of the profile's last save put in place", PlainFile(stem).c_str());
        return true;
    }
    entry.pending = entry.committed;
    LogPrint(LOG_WARN, kChannel,
             "Scene \"%s\" of the profile's last save could not be put in place; it is loaded from there",
             path.c_str());
    return false;
}

bool ProfileScenes::HoldUnread(const std::string& file, const std::string& cause)
{
    if (m_heldFile == file)
        return false;
    m_heldFile = file;
    m_held.Note(UserFolderDocument::ReadResult::Unreadable, cause);
    LogPrint(LOG_WARN, kChannel, "\"%s\" could not be read (%s): the game is not saved past it", file.c_str(),
             cause.c_str());
    return true;
}

std::string ProfileScenes::FileAfter(const std::string& stem, const Entry& entry) const
{
    return entry.issued >= kMaxGeneration ? std::string() : PendingFile(stem, entry.issued + 1);
}

std::string ProfileScenes::NextSaveFile(const std::string& stem)
{
    Entry& entry = m_entries[stem];
    std::string file = FileAfter(stem, entry);
    if (file.empty())
        entry.exhausted = true;
    return file;
}

void ProfileScenes::NoteWritten(const std::string& stem, Entry& entry, unsigned generation)
{
    if (entry.pending != 0)
        m_superseded.push_back(PendingFile(stem, entry.pending));
    entry.pending = generation;
    entry.kept.reset();
}

void ProfileScenes::OnSaved(const std::string& stem, const std::string& file, const TiXmlDocument& document,
                            bool written)
{
    const auto found = m_entries.find(stem);
    if (m_folder.empty() || file.empty() || found == m_entries.end() || file != FileAfter(stem, found->second))
        return;
    Entry& entry = found->second;
    const unsigned generation = ++entry.issued;
    const bool inPlace = written && !IsPlaceTaken(stem);
    // Read ahead of an entry (the location entered again), what was read is not its newest scene any more: the one
    // saved now is, as written.
    const auto ahead = m_ahead.find(stem);
    if (ahead != m_ahead.end())
        ahead->second = Source{inPlace ? file : std::string(), std::make_shared<const TiXmlDocument>(document)};
    if (inPlace)
        NoteWritten(stem, entry, generation);
    else
    {
        // Not written, or with something other than a file where the commit would put it: kept in memory, and the
        // profile's document waits for it (WriteKept).
        entry.kept = std::make_shared<const TiXmlDocument>(document);
        // A write that failed only in its last step (the folder put on disk) left its file: it is not this scene's.
        m_superseded.push_back(file);
    }
}

bool ProfileScenes::IsPlaceTaken(const std::string& stem) const
{
    if (m_new)
        return false; // only the scenes this run wrote stand in a new game's folder
    const FileSystem::EntryKind kind = FileSystem::Examine(PlainFile(stem));
    return kind != FileSystem::EntryKind::Missing && kind != FileSystem::EntryKind::File;
}

ProfileScenes::Source ProfileScenes::GetLoadSource(const std::string& stem) const
{
    Source source;
    const auto entry = m_entries.find(stem);
    if (entry != m_entries.end() && entry->second.kept)
    {
        source.document = entry->second.kept;
        return source;
    }
    if (entry != m_entries.end() && entry->second.pending != 0)
    {
        const std::string pending = PendingFile(stem, entry->second.pending);
        if (IsSceneToRead(pending))
        {
            source.file = pending;
            return source;
        }
    }
    const std::string plain = PlainFile(stem);
    if (IsSceneToRead(plain))
        source.file = plain;
    return source;
}

bool ProfileScenes::ReadAhead(const std::string& stem, std::string& file, std::string& cause)
{
    m_ahead.erase(stem);
    std::vector<std::string> files;
    const auto entry = m_entries.find(stem);
    if (entry != m_entries.end() && entry->second.kept)
    {
        m_ahead[stem] = Source{std::string(), entry->second.kept};
        return true; // kept in memory: nothing to read
    }
    if (entry != m_entries.end() && entry->second.pending != 0)
        files.push_back(PendingFile(stem, entry->second.pending));
    // A new game's folder holds only what this run wrote and put in place.
    if (!m_new || (entry != m_entries.end() && entry->second.committed != 0))
        files.push_back(PlainFile(stem));
    for (const std::string& candidate : files)
    {
        auto document = std::make_shared<TiXmlDocument>();
        std::string why;
        switch (UserFolderDocument::Read(candidate, *document, why))
        {
        case UserFolderDocument::ReadResult::Ok:
        case UserFolderDocument::ReadResult::Unparsable: // the entry sets a damaged scene aside
            m_ahead[stem] = Source{candidate, document};
            return true;
        case UserFolderDocument::ReadResult::Unreadable:
            file = candidate;
            cause = why;
            return false;
        case UserFolderDocument::ReadResult::Missing:
        case UserFolderDocument::ReadResult::NotAFile:
            break; // the older one, if any
        }
    }
    m_ahead[stem] = Source();
    return true;
}

ProfileScenes::Source ProfileScenes::TakeLoadSource(const std::string& stem)
{
    const auto ahead = m_ahead.find(stem);
    if (ahead == m_ahead.end())
        return GetLoadSource(stem);
    const Source source = ahead->second;
    m_ahead.erase(ahead);
    return source;
}

bool ProfileScenes::WriteKept(std::string& failedFile, std::string& reason)
{
    // A folder that could not be listed is listed again: the error may have passed.
    if (!m_unlisted.MayBeReplaced() && !TakeStock())
    {
        failedFile = m_folder;
        reason = m_unlisted.WhyNotReplaced();
        return false;
    }
    if (!m_held.MayBeReplaced())
    {
        failedFile = m_heldFile;
        reason = m_held.WhyNotReplaced();
        return false;
    }
    for (auto& [stem, entry] : m_entries)
    {
        if (entry.kept && entry.issued >= kMaxGeneration)
            entry.exhausted = true;
        if (entry.exhausted)
        {
            failedFile = PlainFile(stem);
            reason = kNoGenerationLeft;
            return false;
        }
        if (!entry.kept)
            continue;
        if (IsPlaceTaken(stem))
        {
            failedFile = PlainFile(stem);
            reason = "not a file";
            return false;
        }
        const unsigned generation = ++entry.issued;
        const std::string file = PendingFile(stem, generation);
        if (!SaveDocument(*entry.kept, file))
        {
            m_superseded.push_back(file);
            failedFile = file;
            reason = ::GetLastSaveFailure();
            if (reason.empty())
                reason = "the scene could not be written";
            return false;
        }
        NoteWritten(stem, entry, generation);
    }
    return true;
}

void ProfileScenes::StoreRecord(UserProfiles::Profile& profile) const
{
    UserProfiles::Profile::SceneRecord record;
    for (const auto& [stem, entry] : m_entries)
        if (const unsigned generation = entry.pending != 0 ? entry.pending : entry.committed)
            record.emplace_back(stem, std::to_string(generation));
    profile.SetSceneRecord(std::move(record));
}

void ProfileScenes::OnCommitted()
{
    bool renamed = false;
    for (auto& [stem, entry] : m_entries)
    {
        if (entry.pending == 0)
            continue;
        entry.committed = entry.pending;
        const std::string pending = PendingFile(stem, entry.pending);
        if (FileSystem::RenameFile(pending, PlainFile(stem)))
        {
            entry.pending = 0;
            renamed = true;
        }
        else if (FileSystem::Examine(pending) == FileSystem::EntryKind::Missing) // not one that cannot be examined
        {
            // Kept aside since, as a file that did not load: its location saves a new scene when it is left.
            entry.pending = 0;
            LogPrint(LOG_WARN, kChannel, "Scene \"%s\" is gone before it was put in place", pending.c_str());
        }
        else
            LogPrint(LOG_WARN, kChannel, "Scene \"%s\" could not be put in place; it is loaded from there until it is",
                     pending.c_str());
    }
    if (renamed && !FileSystem::SyncFolder(m_folder))
        LogPrint(LOG_WARN, kChannel, "The profile folder \"%s\" could not be put on disk", m_folder.c_str());
    std::vector<std::string> left;
    for (const std::string& file : m_superseded)
        if (!FileSystem::RemoveFile(file) && FileSystem::Exists(file))
            left.push_back(file);
    m_superseded.swap(left);
}

} // namespace Game
