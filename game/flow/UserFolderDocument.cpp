/*
 * Reads a user-folder XML document whole into a buffer and parses it, telling a file that cannot
 * be read from one that does not parse. A file that does not load can be moved aside, with a log
 * entry either way.
 */
#include "game/flow/UserFolderDocument.h"

#include "core/Log.h"
#include "resources/Buffer.h"
#include "resources/DocumentIO.h"
#include "resources/FileSystem.h"
#include "resources/Fwd.h"
#include "resources/MoveAside.h"

#include <tinyxml.h>

namespace UserFolderDocument
{

ReadResult Read(const std::string& path, TiXmlDocument& document)
{
    FileSystem::BufferPtr buffer(new FileSystem::Buffer());
    const auto result = FileSystem::ReadWholeFile(
        path, UINT32_MAX - FileSystem::Buffer::kTerminatorBytes, [&buffer](uint64_t size) -> uint8_t* {
            // A failed allocation hands the reader null instead of a destination.
            return buffer->Allocate(static_cast<uint32_t>(size)) ? buffer->Data() : nullptr;
        });
    if (result != FileSystem::ReadResult::Ok)
        return ReadResult::Unreadable;
    ParseDocumentText(document, buffer->Text());
    return document.Error() ? ReadResult::Unparsable : ReadResult::Ok;
}

bool SetAside(const std::string& path, const char* channel)
{
    const std::string aside = FileSystem::MoveAside(path);
    // An empty path from MoveAside means the move failed.
    if (aside.empty())
    {
        LogPrint(LOG_ERROR, channel, "Failed to move \"%s\" aside", path.c_str());
        return false;
    }
    LogPrint(LOG_WARN, channel, "\"%s\" does not load; kept aside as \"%s\"", path.c_str(), aside.c_str());
    return true;
}

} // namespace UserFolderDocument
