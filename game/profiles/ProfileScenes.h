#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;

namespace Game
{

// The saved scenes of the active profile's locations, kept in step with the profile's document, which commits them.
// A location's scene is written first beside its file "<stem>.xml" (the stem: the location's name in lower case), as
// the pending file "<stem>.xml.<generation>.pending"; the profile's document, written next, names in its section
// "scenes" the generation of each scene that goes with it; only then are the pending scenes renamed over their
// files. So a kill or a failed write at any step leaves a profile and scenes of one moment: when the profile is
// selected again, a pending scene its document names is put in place (the broken-off commit finished) and one it
// does not name is removed. A location the section does not name (a profile saved before scenes were committed so)
// has its plain file as it was. A scene that could not be written is kept in memory, loaded from there when its
// location is entered again, and written at the next save; until it is, the document is not saved, so the disk
// keeps the last moment saved whole. Messages go to "game". Main thread only.
class ProfileScenes
{
  public:
    /// Where the scene of a location is loaded from.
    struct Source
    {
        std::string file;                              ///< empty when there is no saved scene
        std::shared_ptr<const TiXmlDocument> document; ///< a scene kept in memory; `file` is empty then
    };

    ProfileScenes();
    ~ProfileScenes();
    ProfileScenes(const ProfileScenes&) = delete;
    ProfileScenes& operator=(const ProfileScenes&) = delete;

    /// The stem of a location's scene file: the name lower-cased (letters of the game's own case table). False for
    /// a name that is not UTF-8 or gives no plain file name of its own (a separator, "." or "..", or "profile",
    /// the profile document's).
    static bool StemOf(const std::string& name, std::string& stem);

    /// The profile folder the scenes are kept for; empty when none is.
    const std::string& GetFolder() const
    {
        return m_folder;
    }
    /// Forgets everything, the scenes kept in memory too (the profile went).
    void Clear();
    /// Takes the record of the profile's document (already read into the user settings) for the scenes in `folder`
    /// and finishes what a save broke off there: a pending scene the record names is renamed into place, any other
    /// removed (a scene the document does not commit is not the profile's).
    void Recover(const std::string& folder);

    /// The plain scene file of `stem`.
    std::string PlainFile(const std::string& stem) const;
    /// Where the scene of `stem` is saved next: a pending file of a new generation.
    std::string NextSaveFile(const std::string& stem) const;
    /// The scene of `stem` was saved to `file` (one NextSaveFile gave; others are not ours), and `written` tells
    /// whether it is on disk; a document that is not is kept.
    void OnSaved(const std::string& stem, const std::string& file, const TiXmlDocument& document, bool written);
    /// The newest scene of `stem`: kept in memory, pending, or the plain file when there is one.
    Source GetLoadSource(const std::string& stem) const;

    /// Writes the scenes kept in memory as pending files; false at the first that still cannot be written, whose
    /// file `failedFile` names.
    bool WriteKept(std::string& failedFile);
    /// Puts into the user settings the record the profile's document commits: every scene written.
    void StoreRecord() const;
    /// The profile's document with that record is on disk: the pending scenes are renamed into place and the ones
    /// they replace removed. A scene that cannot be renamed is logged and loaded from its pending file; the next
    /// save or selection renames it.
    void OnCommitted();

  private:
    struct Entry
    {
        unsigned committed = 0; ///< the generation the document on disk names; 0: none (the plain file as it is)
        unsigned pending = 0;   ///< a pending file written and not yet in place (committed or not); 0: none
        unsigned issued = 0;    ///< the highest generation handed out, never handed out again
        std::shared_ptr<const TiXmlDocument> kept; ///< the newest scene, not written
    };

    std::string PendingFile(const std::string& stem, unsigned generation) const;
    void NoteWritten(const std::string& stem, Entry& entry, unsigned generation);
    /// The generation of a pending file's name and its stem; false for any other name.
    static bool ParsePending(const std::string& name, std::string& stem, unsigned& generation);

    std::string m_folder;
    std::map<std::string, Entry> m_entries;
    std::vector<std::string> m_superseded; ///< pending files left behind by newer ones, removed after a commit
};

} // namespace Game
