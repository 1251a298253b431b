#pragma once

#include <string>

class TiXmlDocument;

// The documents the game keeps in the user folder (the profile list, the profile documents, saved scenes):
// read whole from disk and, when one does not load, kept aside so the next save cannot write over it.
namespace UserFolderDocument
{

enum class ReadResult
{
    Ok,
    Missing,    ///< nothing at the path
    NotAFile,   ///< something other than a file there (a folder)
    Unreadable, ///< there, but its bytes could not be read: a permission, an input/output error; not damage
    Unparsable  ///< read, and not an XML document
};

/// Reads and parses the file at `path` (an operating-system path) into `document`; on Unparsable the document
/// holds TinyXML's error, on Unreadable `cause` the system's words ("Permission denied").
ReadResult Read(const std::string& path, TiXmlDocument& document, std::string& cause);

/// Renames the file at `path` to `path` + ".bad", or ".bad.2" and on when earlier copies are there (never over
/// one), with a warning on `channel`; false, with an error, when it cannot be renamed.
bool SetAside(const std::string& path, const char* channel);

/// Copies the file at `path` to `path` + ".bad", or ".bad.2" and on (never over an earlier copy), and leaves it in
/// place, with a warning on `channel`; false, with an error, when it cannot be read or the copy cannot be written
/// whole. The copy is written to a file made afresh: nothing standing at its temporary name is written through.
bool CopyAside(const std::string& path, const char* channel);

} // namespace UserFolderDocument
