#pragma once

#include "game/profiles/Fwd.h"
#include "resources/UserFolderDocument.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TiXmlDocument;

namespace Game
{

// The saved scenes of the active profile's locations, kept in step with the profile's document, which commits them.
// A location's scene is written first beside its file "<stem>.xml" (the stem: the location's name in lower case), as
// the pending file "<stem>.xml.<generation>.pending"; the profile's document, written next, names in its record of
// scenes (an element of its own, apart from the settings sections the game's scripts share) the generation of each
// scene that goes with it; only then are the pending scenes renamed over their files. So a kill or a failed write at
// any step leaves a profile and scenes of one moment: when the profile is selected again, a pending scene its
// document names is put in place (the broken-off commit finished) and one it does not name is removed. Only a
// document that was read says so: while it cannot be read, every pending scene stays. A location the record does not
// name (a profile saved before scenes were committed so) has its plain file as it was; a profile saved while the
// record was the settings section "scenes" has its record read from there. A scene that could not be written is kept
// in memory, loaded from there when its location is entered again, and written at the next save; until it is, the
// document is not saved, so the disk keeps the last moment saved whole. A file of the saved game whose bytes could not
// be read (a scene, the folder's listing) is not damage: it stays as it is, and no save commits past it until the
// scenes are taken up again; a folder that could not be listed is listed again at each save until it is. Messages go
// to "game". Main thread only.
class ProfileScenes
{
  public:
    /// Generations run from 1 to this, in the record, in pending files' names (nine digits) and as handed out; 0 is
    /// "none". A record value outside is refused; past the last, a location's scene is not saved any more.
    static constexpr unsigned kMaxGeneration = 999999999;

    /// Where the scene of a location is loaded from.
    struct Source
    {
        std::string file; ///< empty when there is no saved scene on disk
        /// Without a file, a scene kept in memory; with one, that file's document as read or written already
        /// (damaged or not), so that the entry does not read the disk again; null when it is to be read.
        std::shared_ptr<const TiXmlDocument> document;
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
    /// Takes up the scenes of `profile` (its document, when it was read, already loaded) and finishes what a save
    /// broke off in its folder: a pending scene the record names is renamed into place, any other removed (a scene
    /// the document does not commit is not the profile's). Without a document read, or for a location whose record
    /// is refused, no pending scene is put in place or removed. A folder that cannot be listed is told (IsListed). A
    /// new game's folder (UserProfiles::Profile::IsFolderNew) holds nothing: it is not looked at.
    void Recover(const UserProfiles::Profile& profile);
    /// Whether the folder was listed when the scenes were last taken up, or since: until it is, what it holds is not
    /// known, and no save commits anything.
    bool IsListed() const
    {
        return m_unlisted.MayBeReplaced();
    }

    /// The plain scene file of `stem`.
    std::string PlainFile(const std::string& stem) const;
    /// Where the scene of `stem` is saved next: a pending file of a new generation; empty when none is left, and the
    /// profile's document is then not saved any more (WriteKept fails).
    std::string NextSaveFile(const std::string& stem);
    /// The scene of `stem` was saved to `file` (one NextSaveFile gave; others are not ours), and `written` tells
    /// whether it is on disk; a document that is not is kept, and so is one whose plain file's place holds something
    /// other than a file (a folder), where no commit could put it.
    void OnSaved(const std::string& stem, const std::string& file, const TiXmlDocument& document, bool written);
    /// The newest scene of `stem`: kept in memory, pending, or the plain file when there is one. A file that cannot
    /// be examined is given too: reading it tells why it cannot be read.
    Source GetLoadSource(const std::string& stem) const;
    /// Reads the newest scene of `stem` before its location is entered, so that the entry loads what was read
    /// (TakeLoadSource) and one read decides; a file found missing at one look is looked at again. A scene saved as
    /// its location is left for its entry is the one saved, not read again. False when a scene is there and cannot be
    /// read now (`file`, `cause`: the system's words): the location is not to be entered meanwhile.
    bool ReadAhead(const std::string& stem, std::string& file, std::string& cause);
    /// The scene the location of `stem` shows as it is entered now: what ReadAhead read for it, else GetLoadSource.
    Source TakeLoadSource(const std::string& stem);

    /// A saved scene of the profile could not be read (`cause`, the system's words): it shows as the stock scene
    /// meanwhile. It may be whole: until the scenes are taken up again (Recover, which drops the pending scenes written
    /// meanwhile), no save commits anything past it. False when it was held already.
    bool HoldUnread(const std::string& file, const std::string& cause);
    /// Writes the scenes kept in memory as pending files; false at the first that still cannot be written (that no
    /// generation is left for, or whose plain file's place holds something other than a file), while a file is held
    /// unread, or while the folder still cannot be listed (tried again first), whose file `failedFile` names and
    /// `reason` says why.
    bool WriteKept(std::string& failedFile, std::string& reason);
    /// Gives `profile` the record its document commits: every scene written.
    void StoreRecord(UserProfiles::Profile& profile) const;
    /// The profile's document with that record is on disk: the pending scenes are renamed into place and the ones
    /// they replace removed, with any other left behind that is not the profile's. A scene that cannot be renamed is
    /// logged and loaded from its pending file; the next save or selection renames it.
    void OnCommitted();

  private:
    struct Entry
    {
        unsigned committed = 0; ///< the generation the document on disk names; 0: none (the plain file as it is)
        unsigned pending = 0;   ///< a pending file written and not yet in place (committed or not); 0: none
        unsigned issued = 0;    ///< the highest generation handed out or found on disk, never handed out again
        bool exhausted = false; ///< a scene was to be saved past kMaxGeneration
        std::shared_ptr<const TiXmlDocument> kept; ///< the newest scene, not written
    };

    std::string PendingFile(const std::string& stem, unsigned generation) const;
    /// The pending file of the generation after the last handed out; empty when none is left.
    std::string FileAfter(const std::string& stem, const Entry& entry) const;
    void NoteWritten(const std::string& stem, Entry& entry, unsigned generation);
    /// Renames the pending scene the document commits for `stem` over its plain file; true when it was renamed. One
    /// that is not a file is left (and removed after the next save); one that cannot be renamed is loaded from there.
    bool PutCommittedInPlace(const std::string& stem, Entry& entry);
    /// Whether something other than a file stands where the scene of `stem` is put in place (or cannot be looked at).
    bool IsPlaceTaken(const std::string& stem) const;
    /// Lists the folder: what a save broke off is removed (a pending scene the document does not commit, one whose
    /// writing broke off) and the generations found are never handed out again; the scenes this run wrote and the
    /// document's own stay. False when it cannot be listed (told, and no save commits until it is).
    bool TakeStock();
    /// Takes the record of the profile's document: its own, or the settings section it was kept in before.
    /// `refused` gets the locations whose generation is refused (with a warning).
    void TakeRecord(const UserProfiles::Profile& profile, std::set<std::string>& refused);
    /// One location's record in its written form `value`; `generation` is 0 when it names none.
    void TakeRecordEntry(const std::string& name, const std::string& value, unsigned generation,
                         std::set<std::string>& refused);
    /// A generation in its written form: decimal digits without a leading zero, in the range.
    static bool ParseGeneration(const std::string& digits, unsigned& generation);
    /// The generation of a pending file's name and its stem; false for any other name.
    static bool ParsePending(const std::string& name, std::string& stem, unsigned& generation);

    std::string m_folder;
    bool m_read = false;             ///< the profile's document was read: its record tells which scenes are its own
    std::set<std::string> m_refused; ///< locations whose record was refused: the document's word on them is not known
    UserFolderDocument::AsRead m_unlisted; ///< the folder's last listing: unread when it could not be listed
    std::string m_heldFile;                ///< a file of the saved game that could not be read; empty when none
    UserFolderDocument::AsRead m_held;
    std::map<std::string, Entry> m_entries;
    std::vector<std::string> m_superseded; ///< pending files not the profile's, removed after a commit
    bool m_new = false;                    ///< a new game's folder: nothing in it but what this run wrote
    std::map<std::string, Source> m_ahead; ///< scenes read ahead of their locations' entries
};

} // namespace Game
