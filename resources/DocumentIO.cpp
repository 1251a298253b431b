#include "resources/DocumentIO.h"

#include "core/Log.h"
#include "core/TextCase.h"
#include "platform/os/FileSync.h"
#include "platform/os/FileSystem.h"
#include "resources/Buffer.h"
#include "resources/DataSource.h"
#include "resources/Driver.h"
#include "resources/FileFaults.h"
#include "resources/FileSystem.h"
#include "resources/MountPoint.h"
#include "resources/UserFolderDocument.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

using FileSystem::MountPoint;
using FileSystem::MountPointPtr;
using FileSystem::Path;

namespace
{
const char* const kChannel = "io.xml";
const char* const kMemoryChunk = "<memory-chunk>";

// How the last save of this thread ended, and why it was not saved whole; empty after one that was.
thread_local SaveOutcome t_lastSaveOutcome = SaveOutcome::Saved;
thread_local std::string t_lastSaveFailure;

// Where a resolved name lives.
struct DocumentLocation
{
    bool inPack = false;
    MountPointPtr mountPoint;
};

bool ResolveDocumentFilename(Path& name, DocumentLocation& location)
{
    if (FileSystem::IsAbsolute(name))
        return true;
    Path resolved = name;
    MountPointPtr mountPoint = DataSource::Instance()->Resolve(resolved);
    if (!mountPoint)
    {
        LogPrint(LOG_DEBUG, kChannel, "Unable to resolve filename \"%s\"", name.c_str());
        return false;
    }
    switch (mountPoint->GetKind())
    {
    case MountPoint::Inaccessible:
        LogPrint(LOG_DEBUG, kChannel, "Inaccessible location of \"%s\"", name.c_str());
        return false;
    case MountPoint::Pack:
        location.inPack = true;
        location.mountPoint = mountPoint;
        return true;
    case MountPoint::Folder: {
        FileSystem::DriverPtr driver = FileSystem::DriverManager::Instance()->GetDriver(mountPoint);
        Path full = name;
        if (driver && driver->CompletePath(mountPoint, full))
        {
            name = full;
            return true;
        }
        break;
    }
    default:
        break;
    }
    LogPrint(LOG_ERROR, kChannel, "Failed to complete filename \"%s\"", name.c_str());
    return false;
}

// Whether what `name` names (`kind`) lets the document be read there (`mustExist`) or written; logs why not. A path
// that cannot be examined counts as missing: its write fails with the system's reason.
bool CheckDocumentFile(const Path& name, Platform::PathKind kind, bool mustExist)
{
    if (kind == Platform::PathKind::Missing || kind == Platform::PathKind::Unknown)
    {
        if (mustExist)
            LogPrint(LOG_ERROR, kChannel, "File does not exist \"%s\"", name.c_str());
        return !mustExist;
    }
    if (kind != Platform::PathKind::File)
    {
        LogPrint(LOG_ERROR, kChannel, "\"%s\" does not name a file", name.c_str());
        return false;
    }
    return true;
}

// Prints into a temporary file beside the target, puts it on disk and renames it over the target, so a
// failed save leaves the previous file whole. The temporary file is always made afresh: whatever stood at its name
// (a link planted there included) is never written through nor renamed into the target's place. Each step asks the
// file-step seam first; `reason` gets the system's words for the first step that failed.
bool WriteDocumentFile(const TiXmlDocument& document, const Path& name, std::string& reason)
{
    using FileSystem::FileStep;
    using FileSystem::IsFileStepRefused;
    const Path temporary = name + ".saving";
    int error = 0;
    // Each step runs with errno cleared; the first one that fails gives the reason (a step the seam refused, which
    // sets none, reads as an input/output error).
    const auto step = [&error](auto&& action) {
        errno = 0;
        const bool done = action();
        if (!done && error == 0)
            error = errno != 0 ? errno : EIO;
        return done;
    };
    std::FILE* file = nullptr;
    if (!step([&] {
            return !IsFileStepRefused(FileStep::Create, temporary) &&
                   (file = FileSystem::CreateFileAfresh(temporary)) != nullptr;
        }))
    {
        reason = std::strerror(error);
        return false;
    }
    const bool printed =
        step([&] { return !IsFileStepRefused(FileStep::Write, temporary) && document.SaveFile(file); });
    const bool synced =
        printed && step([&] { return !IsFileStepRefused(FileStep::Sync, temporary) && Platform::SyncFile(file); });
    const bool closed = step([&] { return std::fclose(file) == 0; });
    if (printed && synced && closed && step([&] { return FileSystem::RenameFile(temporary, name); }))
        return true;
    reason = std::strerror(error);
    FileSystem::RemoveFile(temporary);
    return false;
}

// The rename is only lasting once the folder's entries are on disk too.
bool SyncParentFolder(const Path& name, std::string& reason)
{
    Path folder = FileSystem::ParentPath(name);
    if (folder.empty())
        folder = FileSystem::IsAbsolute(name) ? "/" : ".";
    errno = 0;
    if (FileSystem::SyncFolder(folder))
        return true;
    reason = std::strerror(errno != 0 ? errno : EIO);
    return false;
}
} // namespace

bool CheckParsedDocument(const TiXmlDocument& document, const std::string& name)
{
    if (document.Error())
    {
        LogPrint(LOG_ERROR, kChannel, "LoadDocument() - error parsing document \"%s\": \"%s\" (%d) [%d:%d]",
                 name.c_str(), document.ErrorDesc(), document.ErrorId(), document.ErrorRow() + 1,
                 document.ErrorCol() + 1);
        return false;
    }
    if (!document.RootElement())
    {
        LogPrint(LOG_ERROR, kChannel, "LoadDocument() - malformed document \"%s\"", name.c_str());
        return false;
    }
    return true;
}

namespace
{

// TinyXML reads a child element by recursion: the nesting of a document is checked before it parses, the way
// its parser reads the text (elements begin with '<' and a letter or '_', and bytes above 126 count as letters;
// quoted attribute values, comments and CDATA sections hide what they hold; a declaration ends at its '>'
// outside quotes, any other "<!" or "<?" at the first '>'). Where the two could part, TinyXML meets an error and
// stops: a quote it would not take as a value's is one.

bool StartsWith(const char* p, const char* prefix)
{
    for (; *prefix; ++p, ++prefix)
        if (*p != *prefix)
            return false;
    return true;
}

bool StartsWithNoCase(const char* p, const char* prefix)
{
    for (; *prefix; ++p, ++prefix)
        if (AsciiUpper(*p) != AsciiUpper(*prefix))
            return false;
    return true;
}

/// After `end` in `p`; null when the text ends first. Searched by its first character: a string search would
/// measure the whole rest of the text at every call in the sanitizer build.
const char* After(const char* p, const char* end)
{
    while ((p = std::strchr(p, end[0])) != nullptr)
    {
        if (StartsWith(p, end))
            return p + std::strlen(end);
        ++p;
    }
    return nullptr;
}

/// After the '>' closing the tag `p` is in, quoted values passed over; null when the text ends first. `empty`
/// tells whether the tag ended with "/>".
const char* AfterTag(const char* p, bool& empty)
{
    char previous = 0;
    for (; *p; ++p)
    {
        if (*p == '"' || *p == '\'')
        {
            p = std::strchr(p + 1, *p);
            if (!p)
                return nullptr;
            previous = 0;
            continue;
        }
        if (*p == '>')
        {
            empty = previous == '/';
            return p + 1;
        }
        previous = *p;
    }
    return nullptr;
}

/// Whether the elements of `text` nest deeper than `limit` levels.
bool NestsDeeperThan(const char* text, size_t limit)
{
    size_t depth = 0;
    const char* p = text;
    while (p && (p = std::strchr(p, '<')) != nullptr)
    {
        const unsigned char next = static_cast<unsigned char>(p[1]);
        bool empty = false;
        if (StartsWith(p, "<!--"))
            p = After(p + 4, "-->");
        else if (StartsWith(p, "<![CDATA["))
            p = After(p + 9, "]]>");
        else if (StartsWithNoCase(p, "<?xml"))
            p = AfterTag(p + 5, empty);
        else if (next == '/')
        {
            depth -= depth > 0 ? 1 : 0;
            p = After(p + 2, ">");
        }
        else if (next == '_' || next >= 127 || std::isalpha(next))
        {
            p = AfterTag(p + 1, empty);
            if (p && !empty && ++depth > limit)
                return true;
        }
        else
            p = After(p + 1, ">");
    }
    return false;
}

} // namespace

void ParseDocumentText(TiXmlDocument& document, const char* text)
{
    document.Clear();
    if (NestsDeeperThan(text, kMaxDocumentDepth))
    {
        LogPrint(LOG_ERROR, kChannel, "Document not parsed: its elements nest deeper than %zu levels",
                 kMaxDocumentDepth);
        document.SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return;
    }
    document.Parse(text, nullptr, TIXML_DEFAULT_ENCODING);
}

bool LoadDocument(TiXmlDocument& document, const std::string& givenName)
{
    if (givenName.empty())
    {
        LogPrint(LOG_ERROR, kChannel, "LoadDocument() - missing filename");
        return false;
    }
    Path name = givenName;
    DocumentLocation location;
    if (!ResolveDocumentFilename(name, location))
    {
        LogPrint(LOG_ERROR, kChannel, "LoadDocument() - cannot resolve filename");
        return false;
    }
    if (location.inPack)
    {
        FileSystem::DriverPtr driver = FileSystem::DriverManager::Instance()->GetDriver(location.mountPoint);
        FileSystem::BufferPtr buffer;
        if (!driver || !driver->Load(location.mountPoint, name, buffer))
        {
            LogPrint(LOG_ERROR, kChannel, "LoadDocument() - failed to load file \"%s\"", name.c_str());
            return false;
        }
        ParseDocumentText(document, buffer->Text());
        return CheckParsedDocument(document, kMemoryChunk);
    }
    // Never TinyXML's file loading, which leaves only one 0 byte after the text.
    std::string cause;
    const UserFolderDocument::ReadResult read = UserFolderDocument::Read(name, document, cause);
    switch (read)
    {
    case UserFolderDocument::ReadResult::Missing:
        LogPrint(LOG_ERROR, kChannel, "File does not exist \"%s\"", name.c_str());
        LogPrint(LOG_ERROR, kChannel, "LoadDocument() - bad filename");
        return false;
    case UserFolderDocument::ReadResult::NotAFile:
        LogPrint(LOG_ERROR, kChannel, "\"%s\" does not name a file", name.c_str());
        LogPrint(LOG_ERROR, kChannel, "LoadDocument() - bad filename");
        return false;
    case UserFolderDocument::ReadResult::Unreadable:
        LogPrint(LOG_ERROR, kChannel, "LoadDocument() - failed to read \"%s\": %s", name.c_str(), cause.c_str());
        return false;
    case UserFolderDocument::ReadResult::Unparsable:
        document.SetValue(name);
        LogPrint(LOG_ERROR, kChannel, "LoadDocument() - failed to load document from \"%s\"", name.c_str());
        return false;
    case UserFolderDocument::ReadResult::Ok:
        break;
    }
    document.SetValue(name);
    return CheckParsedDocument(document, name);
}

bool SaveDocument(const TiXmlDocument& document, const std::string& givenName)
{
    std::string& reason = t_lastSaveFailure;
    reason.clear();
    t_lastSaveOutcome = SaveOutcome::NotSaved;
    if (givenName.empty())
    {
        reason = "missing filename";
        LogPrint(LOG_ERROR, kChannel, "SaveDocument() - missing filename");
        return false;
    }
    Path name = givenName;
    DocumentLocation location;
    if (!ResolveDocumentFilename(name, location))
    {
        reason = "cannot resolve filename";
        LogPrint(LOG_ERROR, kChannel, "SaveDocument() - cannot resolve filename");
        return false;
    }
    if (location.inPack)
    {
        reason = "the name lies in a pack";
        LogPrint(LOG_ERROR, kChannel, "SaveDocument() - don't know how to write into memory stream \"%s\"",
                 name.c_str());
        return false;
    }
    if (!CheckDocumentFile(name, Platform::GetPathKind(name), false))
    {
        reason = "bad filename";
        LogPrint(LOG_ERROR, kChannel, "SaveDocument() - bad filename");
        return false;
    }
    if (!WriteDocumentFile(document, name, reason))
    {
        LogPrint(LOG_ERROR, kChannel, "SaveDocument() - failed to save document to \"%s\": %s", name.c_str(),
                 reason.c_str());
        return false;
    }
    // The file is replaced now, whatever follows: the caller goes on with the new one, told that it may not last.
    if (!SyncParentFolder(name, reason))
    {
        t_lastSaveOutcome = SaveOutcome::NotOnDisk;
        LogPrint(LOG_WARN, kChannel, "SaveDocument() - \"%s\" replaced, but its folder could not be put on disk: %s",
                 name.c_str(), reason.c_str());
        return true;
    }
    t_lastSaveOutcome = SaveOutcome::Saved;
    return true;
}

SaveOutcome GetLastSaveOutcome()
{
    return t_lastSaveOutcome;
}

const std::string& GetLastSaveFailure()
{
    return t_lastSaveFailure;
}
