#pragma once

#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "game/profiles/Fwd.h"
#include "game/profiles/UserProfilesProfile.h"
#include "game/profiles/UserProfilesProfileManagerListener.h"
#include "resources/UserFolderDocument.h"

#include <cstdint>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace UserProfiles
{

// The player's profiles: at most four, in load or creation order, with the active one and the one last made
// active (kept across deselection and written to the list as "active-profile"). The list is "profiles.xml" in
// the user folder; each profile has a folder there named by its id, with its settings in "profile.xml". Messages
// go to "userprofiles.manager". Main thread only; the engine application loads the list at start, saves it and
// deletes the manager at shut-down.
class ProfileManager : public Singleton<ProfileManager, SingletonBehavior::DoNotSelfDestroy>,
                       public ListenerContainer<ProfileManagerListener>
{
  public:
    static constexpr size_t kMaxProfiles = 4;
    /// How many ids a new profile tries before it gives up on finding a folder of its own.
    static constexpr unsigned kMaxIdCandidates = 256;
    /// Longest name, in UTF-8 bytes, that the list reads and writes.
    static constexpr size_t kMaxNameLength = 1023;

    enum NameCheck : int
    {
        kNameUsable = 0,
        kNameDuplicate = 1,
        kNameEmpty = 2
    };

    /// Deselects the active profile while the manager can still be reached, so listeners that ask it during the
    /// deselection find it instead of making a new one; then deletes it.
    static void DestroyInstance();
    /// Makes no profile active first, so listeners still registered hear the deselection.
    ~ProfileManager() override;

    /// Reads the list; false when there is none or it does not load (a damaged file is kept aside as
    /// "profiles.xml.bad"; one whose bytes could not be read stays as it is, is told, and is not written over in this
    /// run). A listed profile without a folder takes back the saved game a reset left moved aside; what a new game
    /// moved aside beside a profile's folder goes (RemoveDiscardedFolders).
    /// Damaged entries are skipped and the rest load; a name that is not UTF-8 is kept with its bad bytes replaced, and
    /// one longer than kMaxNameLength bytes is cut at a character boundary. An active id the list does not hold is
    /// logged and leaves no stored active profile.
    bool Load();
    /// Writes the list, replacing the file only once the new one is whole. When the last load skipped or mended
    /// an entry, the list as read is first copied to "profiles.xml.bad" (false, writing nothing, when it cannot be).
    bool Save();

    /// The profile of that name when there is one; else, below four profiles, a new one with the default settings and
    /// a folder made for it where nothing stood; null for an empty name, at four profiles, when no folder can be had
    /// or while new profiles cannot be made (CanCreateProfiles).
    ProfilePtr CreateProfile(const std::u16string& name);
    /// False while the list on disk could not be read: it may name any id, so a folder free now may be a listed
    /// profile's that is gone, and the list cannot be written to name a new one. No profile is made meanwhile.
    bool CanCreateProfiles() const
    {
        return m_list.MayBeReplaced();
    }
    /// Appends the profile; false at four profiles, for one already held, for a name that is not usable or
    /// does not fit the list.
    bool AddProfile(const ProfilePtr& profile);
    /// Takes the profile out (deselecting it first when it is active), writes the list without it and then removes
    /// its folder; the folder stays when the list cannot be written (the list on disk still names it).
    bool RemoveProfile(const ProfilePtr& profile);

    ProfilePtr FindProfile(const std::u16string& name) const;
    ProfilePtr FindProfileById(unsigned id) const;
    /// kNameEmpty for a name of only white space, kNameDuplicate when a profile has it (trimmed, ignoring case).
    int CheckProfileName(const std::u16string& name) const;
    bool IsProfileNameFree(const std::u16string& name) const
    {
        return CheckProfileName(name) == kNameUsable;
    }

    /// Makes the profile active; false for null. The active profile chosen again is taken up anew (deselected and
    /// selected) when its saved game was not read (HasUnreadSavedGame) and may be loaded, so that a folder that is
    /// back is read; when it still cannot be read, nothing in memory changes.
    bool SelectProfile(const ProfilePtr& profile);
    /// Makes the profile active with what is known of its saved game (as a reset read it or found it, or as it was
    /// known before when it could not be read), without reading it again: another look could see otherwise than the
    /// one the caller went by. False for null.
    bool SelectProfileAsKnown(const ProfilePtr& profile);
    /// Whether the profile's folder may hold a saved game that was not read: its document could not be read (its
    /// folder could not be reached, its bytes could not be read); or none was found, or a damaged one, while a file
    /// stands there now or the folder cannot be reached now. One that was read, or saved since, was; a new game's
    /// folder holds none.
    static bool HasUnreadSavedGame(const Profile& profile);
    bool SelectStoredActiveProfile();
    bool DeselectProfile();
    void SetActiveProfile(const ProfilePtr& profile);

    /// Writes the process settings' "user" domain as the active profile's document, with the profile's record of
    /// its saved scenes, unless a listener forbids it; false without an active profile. `failure`, when given, gets
    /// the reason of a failure (the system's words for the document's own write, or what stood in the way).
    bool SaveActiveProfile(std::string* failure = nullptr);
    /// Reads the active profile's document into the "user" domain (and its record of saved scenes into the profile),
    /// unless a listener forbids it. A document that cannot be read leaves the profile with nothing of it (the
    /// defaults), noted unread.
    bool LoadActiveProfile();
    /// As LoadActiveProfile, for a profile whose game is taken up again: a document that cannot be read now (its folder
    /// cannot be reached, its bytes cannot be read) changes nothing in memory, neither the profile's settings nor the
    /// "user" domain; the profile is noted unread and the player told. False then too.
    bool ReloadActiveProfile();
    /// Empties the profile's folder: its settings document and saved scenes are gone. It goes by what was read, as the
    /// player was asked by it: a saved game that was read goes (whatever became of its bytes since); one that was not
    /// read (it could not be, or no document was found) is read again first, and when it reads now it stays (false:
    /// nobody chose to lose it). Refused (false, told that no new game was begun) while the document cannot be read, a
    /// folder that cannot be reached now included. The folder is moved aside under the first free name (an earlier one
    /// that cannot be removed stays), the new game's folder made where nothing stands, and the old one removed. When it
    /// cannot be moved, or the new folder not made (something found at its name is never taken for it), the saved game
    /// stays, put back or read where it was moved to, and the player is told that no new game was begun (false). The
    /// new folder is noted new (Profile::IsFolderNew).
    bool ResetProfileStorage(const ProfilePtr& profile);

    const std::vector<ProfilePtr>& GetProfiles() const
    {
        return m_profiles;
    }
    const ProfilePtr& GetActiveProfile() const
    {
        return m_activeProfile;
    }
    const ProfilePtr& GetStoredActiveProfile() const
    {
        return m_storedActiveProfile;
    }
    unsigned GetNextId() const
    {
        return m_nextId;
    }

    /// "profiles.xml" in the user folder.
    static std::string GetListPath();
    /// The folder of the profile with that id, ending in "/".
    static std::string GetProfileFolder(unsigned id);

    /// What stands at a profile's folder.
    enum class StorageFound
    {
        Folder,     ///< a folder, or a symbolic link to one
        Missing,    ///< nothing at the name
        NotAFolder, ///< a file or anything else that is not a folder, or a symbolic link to one
        Unreachable ///< it cannot be examined (a loop of links, an input/output error), or it is a link to nothing
    };
    /// What stands at the profile folder `folder`, from one look at the name (and, for a symbolic link, one through
    /// it). For Unreachable, `cause` gets the system's words: the saved game may be whole behind it (a folder on a disk
    /// that is not mounted), so such a folder is neither made nor emptied, and its profile is kept, unread.
    static StorageFound ExamineProfileStorage(const std::string& folder, std::string& cause);
    /// Makes the folder of the profile with that id where `found`, one look at it, saw none: nothing there, or what is
    /// not a folder, which is removed first (a file; a symbolic link itself, never what it points to). A folder is
    /// never removed, nor what could not be examined; one that came meanwhile is used as it is. False when no folder is
    /// had.
    bool InitiateProfileStorage(unsigned id, StorageFound found, std::string& folder) const;
    /// Removes the folder tree; false when it is not a folder. A symbolic link there is removed itself, never what it
    /// points to.
    bool DestroyProfileStorage(const std::string& folder, unsigned id) const;

    /// UTF-8 to 16-bit text; false (with the error logged) for an empty or invalid text, or one longer than
    /// kMaxNameLength bytes (what DoWriteProfile accepts).
    static bool DoReadProfile(const std::string& utf8, std::u16string& name);
    /// 16-bit text to UTF-8; false (with the error logged) for a broken surrogate or a too long text.
    static bool DoWriteProfile(const std::u16string& name, std::string& utf8);

  private:
    friend class Singleton<ProfileManager, SingletonBehavior::DoNotSelfDestroy>;
    ProfileManager() = default;

    static constexpr const char* kChannel = "userprofiles.manager";
    /// What "New game" renames a profile's folder to before it removes it: "<id>.discarded", or "<id>.discarded.<n>"
    /// from 2 to kMaxDiscarded while earlier ones cannot be removed.
    static constexpr const char* kDiscarded = ".discarded";
    static constexpr unsigned kMaxDiscarded = 100;

    /// How a reader of the user profiles' documents names itself in its log lines and weighs what it found there.
    struct DocumentLog
    {
        const char* who;   ///< "Load()"
        int missingLevel;  ///< the level of "does not exist"; negative: not logged
        int notAFileLevel; ///< the level of "does not name a file"
        /// A profile's document: one missing while its folder cannot be reached when looked at again went with the
        /// folder (a disk taken away after the folder was found), so it is one that cannot be read.
        bool folderMayGo = false;
    };
    /// Reads a document of the user profiles (the list, a profile's document) as every one of them is read: `asRead`
    /// notes what was found; a damaged file is set aside, and one whose bytes could not be read is left as it is and
    /// the player told, naming `folder`. True when it was read and parsed.
    static bool ReadUserDocument(const std::string& path, const std::string& folder, const DocumentLog& log,
                                 TiXmlDocument& document, UserFolderDocument::AsRead& asRead);
    /// The player is told when the list or a profile's document is not kept.
    static void RecordFailure(const std::string& folder, const std::string& file, const std::string& reason);
    /// After the document writer replaced `file`: a save that succeeded, or one whose folder could not be put on disk
    /// after (told).
    static void RecordWritten(const std::string& folder, const std::string& file);
    /// "New game" moves a profile's folder aside as "<id>.discarded" before it removes it; a kill in between leaves
    /// it there. Beside its profile's own folder it is what the player chose to lose, and the start removes it, as it
    /// does one whose id no profile of a list read whole (`listed`, nothing skipped) has; without one it is the saved
    /// game (a reset that could neither make the folder again nor put it back, a kill before the folder was made),
    /// which stays for the profile to take back (TakeBackDiscardedGame) or read there.
    void RemoveDiscardedFolders(bool listed) const;
    /// Whether `name` is one a profile's folder is moved aside to (kDiscarded).
    static bool IsDiscardedName(const std::string& name);
    /// A profile id in decimal digits; false for anything else or a number past the unsigned range.
    static bool ParseId(const std::string& digits, unsigned& id);
    /// "<bare>.discarded", or "<bare>.discarded.<copy>" from 2 on.
    static std::string DiscardedName(const std::string& bare, unsigned copy);
    /// The first name beside the profile folder `bare` (no final '/') that a reset may move it to, removing what
    /// earlier resets left at the names before it, but for `keep` (the saved game read from there); empty when none is
    /// free.
    static std::string DiscardedFolder(const std::string& bare, const std::string& keep);
    /// What a start finds of a profile's saved game that a reset moved aside.
    enum class Aside
    {
        None,     ///< nothing moved aside
        Found,    ///< the saved game moved aside
        Here,     ///< the profile's own folder (something at its name) after all
        Undecided ///< something could not be looked at: it may be the saved game
    };
    /// The profile folder of `id` moved aside by a reset that left it there (`found`): the folder among
    /// "<id>.discarded..." in the user folder whose document was saved last. Undecided (with `cause`) when the user
    /// folder cannot be listed, or one of them or its document's time cannot be looked at.
    static Aside FindDiscardedGame(unsigned id, std::string& found, std::string& cause);
    /// Whether the document at `path` has a time of writing (`dated`, `written`); false (with `cause`) when it cannot
    /// be looked at. Nothing there at two looks is no document.
    static bool DocumentTime(const std::string& path, bool& dated, int64_t& written, std::string& cause);
    /// For a profile without a folder, looked at again: a saved game a reset left moved aside is put back as its
    /// folder, or, when it cannot be, read where it lies (`folder`; Found). Here when something stands at the
    /// profile's name after all, Undecided (with `cause`) when it or what was moved aside cannot be looked at.
    Aside TakeBackDiscardedGame(unsigned id, std::string& folder, std::string& cause);
    /// For the profile with `id`, whose folder one look found missing: the saved game a reset moved aside, taken back
    /// (Folder, with `folder`); the folder found at its name after all (what it is); Unreachable (with `cause`) when
    /// what was moved aside cannot be looked at, or the looks disagree; Missing when nothing was moved aside.
    StorageFound FindMissingStorage(unsigned id, std::string& folder, std::string& cause);
    /// Where the profile with `id` keeps its saved game, as the start finds it (`folder`): its folder; the saved game a
    /// reset moved aside, put back or read where it lies; or a folder made where nothing stands and nothing was moved
    /// aside (a file there removed first). Unreachable (with `cause`) when it cannot be told: nothing is made or
    /// removed. Anything else (the folder could not be made) when the profile has no folder.
    StorageFound LocateProfileStorage(unsigned id, std::string& folder, std::string& cause);
    /// The player is told that a new game could not be begun in `folder` for `cause`: the saved game there stays.
    static void RecordNotReset(const std::string& folder, const std::string& cause, bool unread = false);

    /// Load without the clean-up of what resets left aside.
    bool LoadList();
    ProfilePtr FindProfileByName(const std::u16string& trimmed) const;
    bool NextFreeProfileId(unsigned& id);
    /// `mended`: the name as read was changed: its bytes that were not UTF-8 replaced, or a name longer than the list
    /// writes cut at a character boundary (each logged).
    bool ReadProfileEntry(const TiXmlElement* element, ProfilePtr& profile, bool& mended) const;
    bool WriteProfileDocument(Profile& profile, std::string& reason) const;
    /// Reads the profile's document into its settings and record of scenes, noting what was found. One that cannot be
    /// read (its folder cannot be reached, its bytes cannot be read) leaves them as they were, and the player is told.
    bool ReadProfileDocument(Profile& profile);
    /// LoadActiveProfile and ReloadActiveProfile: `keepWhenUnread` leaves everything in memory as it is when the
    /// document cannot be read.
    bool LoadActive(bool keepWhenUnread);
    bool IsHeld(const ProfilePtr& profile) const;

    std::vector<ProfilePtr> m_profiles;
    ProfilePtr m_activeProfile;
    ProfilePtr m_storedActiveProfile;
    unsigned m_nextId = 1;
    bool m_keepListBeside = false;     // the list on disk holds entries the next save would not write as they are
    UserFolderDocument::AsRead m_list; // the list on disk as the last load found it; unread, it is not written over
    ProfilePtr m_readForSelection;     // read just now: its selection takes up what was read
};

} // namespace UserProfiles
