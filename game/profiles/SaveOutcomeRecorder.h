#pragma once

#include "core/Singleton.h"

#include <string>
#include <vector>

namespace Game
{

// The outcome of every save of the player's progress: the profile list, a profile's settings document, a location's
// scene and the user settings. A failed save is logged with its file and reason, and the player is told in the game
// (the game state table's row "saveNotice") that progress cannot be kept in its folder: at the folder's first failure,
// then again only after a later save into that folder succeeded and another failed, so that a folder that keeps
// refusing is told once; a save that succeeds elsewhere releases nothing. When nothing could tell the player (no
// interface yet, or none any more), the next failure tries again. A save whose file was replaced but whose folder could
// not be put on disk after is told by the same rule, in words of its own: the progress is kept, though a power cut may
// undo it. A saved file or the options' file that is there but could not be read is told too, each in its own words
// with the cause: at once, or when the interface can (TellUntold). The saves such a file then refuses (nothing is
// written over it) have the cause the player was told: they are not told as failures until a save into its place
// succeeded or the file was read again; a failure of any other file is, by the rule above. The place itself is told
// again for the same cause only after a save into it succeeded. A new game that could not be begun (NotReset) is told
// each time. Created on first use. Main thread only.
class SaveOutcomeRecorder : public Singleton<SaveOutcomeRecorder, SingletonBehavior::SelfDestroy>
{
  public:
    /// A save of `file` in `folder` failed for `reason` (the system's words, or what stood in the way). Not told when
    /// `file` is one the player was told could not be read, and it was not released since.
    void Failed(const std::string& folder, const std::string& file, const std::string& reason);
    /// A save of `file` into `folder` succeeded: what the player was told of that place is released (for the options'
    /// file, of the file): the folder's next failure is told again, a refused save of a file of it told unread too,
    /// and the place found unread again is told again.
    void Succeeded(const std::string& folder, const std::string& file);
    /// `file` was read again, not refused for its bytes (read whole, found damaged or gone): its later failures are
    /// its own, told as any other. The place told unread stays told for its cause: only a save into it releases it,
    /// so that nothing is told twice for one folder and cause with nothing kept there between.
    void Readable(const std::string& file);
    /// A save replaced `file` in `folder`, but the folder could not be put on disk after, for `reason`: the new file is
    /// the one in place, and the player is told as of a failure that it may not outlast a power cut.
    void NotOnDisk(const std::string& folder, const std::string& file, const std::string& reason);
    /// `file` of the saved game in `folder` could not be read (`cause`, the system's words): it is left as it is and
    /// this run saves nothing over it. Logged, and told to the player now or, when nothing can tell it yet, at
    /// TellUntold; another file of the folder for the same cause adds nothing to tell, nor does one found again, until
    /// the place is released (Succeeded).
    void Unreadable(const std::string& folder, const std::string& file, const std::string& cause);
    /// A new game could not be begun in `folder` (its saved game could not be moved aside or the folder not made
    /// again, for `cause`; or, `unread`, it could not be read): the saved game there stays. Logged and told each time,
    /// in words of its own.
    void NotReset(const std::string& folder, const std::string& cause, bool unread = false);
    /// The options' file `file` could not be read (`cause`), as Unreadable, told in the options' own words.
    void UnreadableOptions(const std::string& file, const std::string& cause);
    /// The user settings as the engine read them at the start (LowLevel::ApplicationInstance::GetUserSettings): when
    /// their bytes could not be read, UnreadableOptions. Nothing without the engine's instance.
    void TakeUpUserSettings();
    /// Tells the player, in turn, of every file that could not be read while nothing could tell it; what still cannot
    /// be told waits for the next call.
    void TellUntold();

  private:
    friend class Singleton<SaveOutcomeRecorder, SingletonBehavior::SelfDestroy>;
    SaveOutcomeRecorder() = default;

    // A place whose files could not be read for one cause, with those files: before it is told, the others of the
    // place found for the same cause meanwhile; once told, the ones found unread for it since.
    struct UnreadPlace
    {
        bool options = false; // the options' file (`place` is the file), else a saved file (`place` is its folder)
        std::string place;
        std::string cause;
        std::vector<std::string> files;
    };
    void Note(UnreadPlace unread);
    /// After a save's outcome in `folder` was shown (`told`) or could not be: logged as what `progress` did ("cannot be
    /// kept"), and once told, the folder's next outcome is not told until a save into it succeeded.
    void NoteTelling(bool told, const char* progress, const std::string& folder);
    /// Whether the player was told that `file` could not be read, and it was not released since.
    bool IsToldUnread(const std::string& file) const;

    std::vector<std::string> m_toldFailing; // the folders told a failure since a save into them last succeeded
    std::vector<UnreadPlace> m_untold;      // not told yet, in the order they were found
    std::vector<UnreadPlace> m_told;        // told, not released since
};

} // namespace Game
