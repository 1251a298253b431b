#pragma once

#include "core/CSystemEventHandler.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/profiles/ProfileScenes.h"
#include "game/profiles/UserProfilesProfileManagerListener.h"
#include "scene/CLocationManagerListener.h"

#include <string>

namespace Game
{

// The game's view of the active user profile: the state that makes a saved game (difficulty, the location the
// player was last in, whether there is a game to continue, the hint bar, the inventory, the smartphone) is written
// into the profile's settings whenever the player enters a game location, restored when a profile becomes active
// and reset when the game ends or restarts. It tells the location manager where each location's scene is saved:
// one file per location in the active profile's folder, which the profile's document commits (ProfileScenes), so
// that the scenes and the profile on disk are always of one moment. Two switches govern saving: persistence
// enabled (off for the run with "no-persistence") and persistence suspended (a quit through the window). Main
// thread only.
class Profile : public Singleton<Profile, SingletonBehavior::SelfDestroy>,
                public CGenericSystemEventListenerHandler<Profile>,
                public UserProfiles::ProfileManagerListener,
                public CLocationManagerListener
{
  public:
    enum Difficulty : int
    {
        kUndefined = 0,
        kCasual = 1,
        kExpert = 2
    };

    /// Leaves the hidden-object supervisor's, the location manager's and the profile manager's listeners.
    ~Profile() override;
    /// Joins the location manager's and the hidden-object supervisor's listeners.
    void Initialize() override;

    /// Joins the profile manager's listeners and selects the stored active profile (restoring its game).
    void AttachToProfileManager();

    void SetPersistenceEnabled(bool enabled);
    void SetPersistenceSuspended(bool suspended);
    bool IsPersistenceEnabled() const
    {
        return m_persistenceEnabled;
    }
    bool IsPersistenceSuspended() const
    {
        return m_persistenceSuspended;
    }
    /// No scene is saved from now until a location has been deactivated.
    void MarkLeavingGame()
    {
        m_leavingGame = true;
    }
    bool IsLeavingGame() const
    {
        return m_leavingGame;
    }

    int GetDifficulty() const
    {
        return m_difficulty;
    }
    Name GetLocation() const
    {
        return m_location;
    }
    bool CanContinue() const
    {
        return m_continue;
    }

    // The game state and the settings.
    void StoreGameState();
    void RestoreGameState();
    void ResetGameState();
    /// The settings of the active profile into the "user" domain (only the defaults with persistence off).
    bool LoadActiveProfile();
    /// With a user profile active: its settings, then its game state, as the disk holds them. False without an active
    /// profile, and when its saved game cannot be read now (its folder cannot be reached or listed, its bytes cannot be
    /// read): the game state in memory then stays as it was, and the player is told.
    bool LoadGameState();
    /// The active profile's saved game read again when it was not read (ProfileManager::HasUnreadSavedGame), so that
    /// what is asked of the player goes by what is on disk now: the profile is taken up anew.
    void ReadSavedGameAgain();

    // Commands of the game's scripts and of the game application.
    /// Erases the active profile's saved progress and selects it again (with persistence off, only selects it again).
    /// True when a new game begins: the saved game was erased, or no profile is active. False when the profile still
    /// holds its saved game: it could not be read or erased (the player is told), or it was read only now
    /// (ProfileManager::ResetProfileStorage).
    bool ResetGame();
    /// Whether the last ResetGame kept a saved game that was read only then (not when the player was asked: its folder
    /// could not be read, and can now): the question is to be asked again, of the saved game now known.
    bool WasSavedGameFoundAtReset() const
    {
        return m_savedGameFoundAtReset;
    }
    /// Resets, stores and saves the game state at the end of the game.
    void CompleteGame();
    void SetDifficulty(int difficulty);
    /// Whether the player may skip a mini-game: the hint bar charged and enough helper requests accepted.
    bool SkipGame() const;
    void DeselectActiveProfile();
    /// Deactivates the current location unless it is a menu, saving its scene while the profile is active.
    void DeactivateGameLocation();
    /// After a game location was left (its scene saved) and before another is entered: stores the game state and
    /// saves the profile, once; false when no game location was left since, saving is off or the save failed.
    /// Entering a menu does it, and so does leaving the game.
    bool SaveLeftGame();
    /// The one way the game is saved, at every save point (a game location entered, a game location left for a
    /// menu or the quit, the end of the game): the scenes that could not be written yet, then the profile's
    /// document with the game state stored in the settings, which commits every scene written since the last save,
    /// then those scenes put in place. False when the save failed (logged with its file and reason): the
    /// files on disk then still hold the last moment saved whole, and what is newer stays in memory for the next
    /// save. Nothing is saved, and false returned, without an active profile or while saving is off.
    bool SaveProfile();

    // Profile manager.
    void OnProfileSelectedFirst(UserProfiles::Profile& profile) override;
    void OnProfileDeselectingFirst(UserProfiles::Profile& profile) override;
    void OnProfileDeselectingLast(UserProfiles::Profile& profile) override;

    // Location manager.
    void OnLocationActivating(const Name& location) override;
    void OnLocationDeactivated(const Name& location) override;
    /// Keeps the player out of a game location whose saved scene cannot be read now (told); the scene read is the one
    /// the entry loads.
    void CanEnterLocation(const Name& location, bool& allowed) override;
    /// Forbids the save while persistence is off or suspended (a quit through the window) or the game is being left,
    /// for the main menu and the credits, while the profile's document could not be read, without an active profile
    /// and for a name that gives no scene file.
    void CanSaveLocationScene(const Name& location, bool& allowed) override;
    /// The pending file the scene is written to before the profile's document commits it; none when no generation is
    /// left for it (the next save fails for it). A scene whose place holds something other than a file is kept in
    /// memory when saved, and the next save fails for it.
    void GetLocationSaveFile(LocationPersistenceContext& context) override;
    /// The location's newest scene: one kept in memory that could not be written, a pending file, or its file; as
    /// read before the entry when it was (CanEnterLocation).
    void GetLocationLoadFile(LocationPersistenceContext& context) override;
    void OnLocationSceneSaved(const LocationPersistenceContext& context, const TiXmlDocument& document,
                              bool written) override;
    /// A saved scene of the profile could not be read: it is held (no save commits past it) and the player told.
    void OnLocationSceneUnread(const LocationPersistenceContext& context, const std::string& file,
                               const std::string& cause) override;

    /// The hidden-object events 22:2 and 22:5: nothing is done and they stay unhandled.
    bool OnHiddenObjectEvent(SystemEvent* event);

  private:
    friend class Singleton<Profile, SingletonBehavior::SelfDestroy>;
    Profile();

    bool IsSavingAllowed() const
    {
        return m_persistenceEnabled && !m_persistenceSuspended;
    }
    // The location side (the location manager and controller).
    void AttachToLocationManager();
    void DetachFromLocationManager();
    static void SetStartLocation(Name location);
    /// The stem of the location's scene files (warned about when there is none).
    static bool GetLocationStem(Name location, std::string& stem);
    /// The saved scenes of the active profile, taken up for its folder when they were not yet; null without an
    /// active profile or with persistence off.
    ProfileScenes* GetScenes();
    /// Whether the active profile's document could not be read: nothing of the profile is saved or loaded then.
    static bool IsActiveDocumentUnread();

    bool m_persistenceEnabled = true;
    bool m_persistenceSuspended = false;
    bool m_leavingGame = false;
    bool m_savedGameFoundAtReset = false;
    bool m_gameLocationLeft = false; // a game location was left and the state has not been saved since
    int m_difficulty = kUndefined;
    Name m_location;
    bool m_continue = false;
    ProfileScenes m_scenes;
};

} // namespace Game
