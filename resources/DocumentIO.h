#pragma once

#include <cstddef>
#include <string>

class TiXmlDocument;

// Whole XML documents read and written by name. An absolute name is an operating-system path; any other
// name is looked up in the virtual file system (a mounted folder or a pack). Messages go to "io.xml".

/// Fills `document`; true when it was read, parsed without error and has a root element. A file on disk is read by
/// the user folder's document reader (UserFolderDocument::Read), which tells a file that could not be read from one
/// that is damaged to a caller that needs to know.
bool LoadDocument(TiXmlDocument& document, const std::string& name);
/// How a save of a document ended.
enum class SaveOutcome
{
    Saved,     ///< the new document is in place, and its folder on disk
    NotOnDisk, ///< the new document replaced the previous one, but its folder could not be put on disk after: it is
               ///< what this run and the next read, unless the power fails before the system writes the folder
    NotSaved   ///< nothing was replaced: the previous file is whole
};

/// Writes `document`; a relative name must already exist in a mounted folder. The previous file is
/// replaced only once the new one is completely on disk, and the folder is put on disk after the rename, so
/// that the file is whole, old or new, even after a power loss. True when the new document is in place, also when
/// its folder could not be put on disk after (GetLastSaveOutcome tells which); false when nothing was replaced. The
/// log line and GetLastSaveFailure say why.
bool SaveDocument(const TiXmlDocument& document, const std::string& name);
/// How the last SaveDocument of the calling thread ended.
SaveOutcome GetLastSaveOutcome();
/// Why the last SaveDocument of the calling thread was not saved whole: the system's words for the step that failed
/// ("No space left on device"), what was wrong with the name, or why the folder could not be put on disk after the
/// file was replaced; empty when it was saved.
const std::string& GetLastSaveFailure();
/// Logs a parse error or a document without an element under `name`; true when neither is the case.
bool CheckParsedDocument(const TiXmlDocument& document, const std::string& name);
/// How deep the elements of a document may nest: TinyXML reads each level by recursion, so a deeper document
/// would overflow the stack.
constexpr size_t kMaxDocumentDepth = 1024;
/// Empties `document` and parses `text`, which must be followed by at least four 0 bytes (a
/// FileSystem::Buffer or a system-storage file gives them): TinyXML skips a whole UTF-8 sequence from a lead
/// byte, so text ending inside one would otherwise be read past its end. Every document is parsed so, never
/// through TinyXML's own file loading. The result is in the document's error state; a document nesting deeper
/// than kMaxDocumentDepth is not parsed (logged, and an element parsing error).
void ParseDocumentText(TiXmlDocument& document, const char* text);
