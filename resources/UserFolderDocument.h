#pragma once

#include <string>

class TiXmlDocument;

// The documents the game keeps in the user folder (the profile list, the profile documents, saved scenes, the user
// settings): read whole from disk by one reader, which tells a file that is damaged from one whose bytes could not
// be read. A damaged one is kept aside so the next save cannot write over it; one that could not be read is left as
// it is, and its owner writes nothing over it in that run (AsRead).
namespace UserFolderDocument
{

enum class ReadResult
{
    Ok,
    Missing,    ///< nothing at the path
    NotAFile,   ///< something other than a file there (a folder)
    Unreadable, ///< there, but its bytes could not be read: a permission, an input/output error, a folder on the way
                ///< that may not be searched; not damage
    Unparsable  ///< read, and not an XML document
};

/// Reads the file at `path` (an operating-system path) whole, its line ends made "\n", and parses it into `document`;
/// on Unparsable the document holds TinyXML's error, on Unreadable `cause` the system's words ("Permission denied").
/// Missing only when two looks in a row find nothing: something found at the second is Unreadable ("No such file or
/// directory"), as a file whose look failed.
/// Every document file on disk is read through here, by the document loader as well.
ReadResult Read(const std::string& path, TiXmlDocument& document, std::string& cause);

/// A document of the user folder as this run found it: whether a save may replace it, and why not. Its owner (the
/// profile list, a profile, the user settings) keeps the last read's answer.
class AsRead
{
  public:
    /// What the last read found; `cause` is the system's words for Unreadable.
    void Note(ReadResult result, const std::string& cause = std::string());
    ReadResult GetResult() const
    {
        return m_result;
    }
    /// Whether the last read read the document whole and parsed it.
    bool WasRead() const
    {
        return m_result == ReadResult::Ok;
    }
    /// False while the document could not be read: its bytes may be whole, and only a start that reads them knows
    /// what they hold, so nothing is written over it or removed meanwhile.
    bool MayBeReplaced() const
    {
        return m_result != ReadResult::Unreadable;
    }
    /// The system's words for why it could not be read; empty when it could.
    const std::string& GetCause() const
    {
        return m_cause;
    }
    /// The reason a save that would replace it gives: "could not be read (Permission denied)"; empty when it may be
    /// replaced.
    std::string WhyNotReplaced() const;

  private:
    ReadResult m_result = ReadResult::Missing;
    std::string m_cause;
};

/// Renames the file at `path` to `path` + ".bad", or ".bad.2" and on when earlier copies are there (never over
/// one), with a warning on `channel`; false, with an error, when it cannot be renamed.
bool SetAside(const std::string& path, const char* channel);

/// Copies the file at `path` to `path` + ".bad", or ".bad.2" and on (never over an earlier copy), and leaves it in
/// place, with a warning on `channel`; false, with an error, when it cannot be read or the copy cannot be written
/// whole. The copy is written to a file made afresh: nothing standing at its temporary name is written through.
bool CopyAside(const std::string& path, const char* channel);

} // namespace UserFolderDocument
