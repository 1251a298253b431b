#include "resources/UserFolderDocument.h"

#include "core/Log.h"
#include "platform/os/FileSystem.h"
#include "resources/Buffer.h"
#include "resources/DocumentIO.h"
#include "resources/FileSystem.h"
#include "resources/Fwd.h"
#include "resources/MoveAside.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace UserFolderDocument
{

ReadResult Read(const std::string& path, TiXmlDocument& document, std::string& cause)
{
    cause.clear();
    int error = 0;
    Platform::PathKind kind = Platform::GetPathKind(path, &error);
    if (kind == Platform::PathKind::Missing)
    {
        // Nothing at one look is nothing only when the next look finds nothing too: a file there then is one whose
        // look failed (a disk that came back), whole for all that is known.
        kind = Platform::GetPathKind(path, &error);
        if (kind != Platform::PathKind::Missing)
        {
            cause = std::strerror(ENOENT);
            return ReadResult::Unreadable;
        }
    }
    switch (kind)
    {
    case Platform::PathKind::Missing:
        return ReadResult::Missing;
    case Platform::PathKind::File:
        break;
    case Platform::PathKind::Unknown:
        cause = std::strerror(error); // a folder on the way that may not be searched: the file may be whole
        return ReadResult::Unreadable;
    default:
        return ReadResult::NotAFile;
    }
    FileSystem::BufferPtr buffer(new FileSystem::Buffer());
    const auto result = FileSystem::ReadWholeFile(
        path, UINT32_MAX - FileSystem::Buffer::kTerminatorBytes,
        [&buffer](uint64_t size) -> uint8_t* {
            return buffer->Allocate(static_cast<uint32_t>(size)) ? buffer->Data() : nullptr;
        },
        &error);
    if (result != FileSystem::ReadResult::Ok)
    {
        cause = std::strerror(error);
        return ReadResult::Unreadable;
    }
    // Line ends become "\n", as in a document read from a pack.
    uint8_t* text = buffer->Data();
    const uint32_t size = buffer->Size();
    uint32_t out = 0;
    for (uint32_t in = 0; in < size; ++in)
    {
        if (text[in] == '\r')
        {
            text[out++] = '\n';
            if (in + 1 < size && text[in + 1] == '\n')
                ++in;
        }
        else
            text[out++] = text[in];
    }
    std::fill(text + out, text + size, uint8_t(0));
    ParseDocumentText(document, buffer->Text());
    return document.Error() ? ReadResult::Unparsable : ReadResult::Ok;
}

void AsRead::Note(ReadResult result, const std::string& cause)
{
    m_result = result;
    m_cause = result == ReadResult::Unreadable ? cause : std::string();
}

std::string AsRead::WhyNotReplaced() const
{
    return MayBeReplaced() ? std::string() : "could not be read (" + m_cause + ")";
}

bool SetAside(const std::string& path, const char* channel)
{
    const std::string aside = FileSystem::MoveAside(path);
    if (aside.empty())
    {
        LogPrint(LOG_ERROR, channel, "Failed to move \"%s\" aside", path.c_str());
        return false;
    }
    LogPrint(LOG_WARN, channel, "\"%s\" does not load; kept aside as \"%s\"", path.c_str(), aside.c_str());
    return true;
}

bool CopyAside(const std::string& path, const char* channel)
{
    const std::string temporary = path + ".bad.saving";
    std::string bytes;
    const auto read = FileSystem::ReadWholeFile(path, UINT32_MAX, [&bytes](uint64_t size) -> uint8_t* {
        bytes.resize(static_cast<size_t>(size));
        return reinterpret_cast<uint8_t*>(&bytes[0]);
    });
    std::string aside;
    if (read == FileSystem::ReadResult::Ok)
    {
        // Through a temporary file, so that a failed copy leaves nothing half-written; like a file moved aside,
        // the copy takes the first free name and never replaces an earlier copy.
        if (std::FILE* file = FileSystem::CreateFileAfresh(temporary))
        {
            const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
            const bool closed = std::fclose(file) == 0;
            if (written && closed)
                aside = FileSystem::MoveAsideFrom(temporary, path);
            if (aside.empty())
                std::remove(temporary.c_str());
        }
    }
    if (aside.empty())
    {
        LogPrint(LOG_ERROR, channel, "Failed to keep \"%s\" beside", path.c_str());
        return false;
    }
    LogPrint(LOG_WARN, channel, "\"%s\" did not load whole; kept as read as \"%s\"", path.c_str(), aside.c_str());
    return true;
}

} // namespace UserFolderDocument
