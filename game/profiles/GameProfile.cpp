#include "game/profiles/GameProfile.h"

#include "core/CSettingsManager.h"
#include "game/profiles/GameProfilePersistenceController.h"
#include "game/profiles/GameProfileSettings.h"
#include "game/profiles/GameStateHooks.h"
#include "game/profiles/UserProfilesProfile.h"
#include "game/profiles/UserProfilesProfileManager.h"

namespace Game
{

namespace
{
// The hidden-object events the profile takes from the pump and leaves to the others.
constexpr uint32_t kHiddenObjectEvent2 = 22u | 2u << 16;
constexpr uint32_t kHiddenObjectEvent5 = 22u | 5u << 16;
SystemEventHandlerEntry<Profile> s_onHiddenObject2(kHiddenObjectEvent2, &Profile::OnHiddenObjectEvent);
SystemEventHandlerEntry<Profile> s_onHiddenObject5(kHiddenObjectEvent5, &Profile::OnHiddenObjectEvent);

constexpr unsigned kDefaultHelperSkipClicks = 2;
} // namespace

Profile::Profile() : CGenericSystemEventListenerHandler<Profile>(0), m_difficulty(GetStoredDifficulty())
{
}

Profile::~Profile()
{
    const StateHooks& hooks = AccessStateHooks();
    if (hooks.hiddenObjects.detachGameProfile)
        hooks.hiddenObjects.detachGameProfile();
    DetachFromLocationManager();
    if (UserProfiles::ProfileManager* manager = UserProfiles::ProfileManager::InstancePointer())
        manager->RemoveListener(this);
}

void Profile::Initialize()
{
    AttachToLocationManager();
    const StateHooks& hooks = AccessStateHooks();
    if (hooks.hiddenObjects.attachGameProfile)
        hooks.hiddenObjects.attachGameProfile();
}

void Profile::AttachToProfileManager()
{
    UserProfiles::ProfileManager* manager = UserProfiles::ProfileManager::Instance();
    manager->AddListener(this);
    manager->SelectStoredActiveProfile();
}

bool Profile::OnHiddenObjectEvent(SystemEvent*)
{
    return false;
}

// Switches ------------------------------------------------------------------------------------------------------

void Profile::SetPersistenceEnabled(bool enabled)
{
    m_persistenceEnabled = enabled;
    ProfilePersistenceController* controller = ProfilePersistenceController::Instance();
    controller->SetSaveAllowed(enabled && !m_persistenceSuspended);
    controller->SetLoadAllowed(enabled);
}

void Profile::SetPersistenceSuspended(bool suspended)
{
    m_persistenceSuspended = suspended;
    ProfilePersistenceController::Instance()->SetSaveAllowed(m_persistenceEnabled && !suspended);
}

// The game state ------------------------------------------------------------------------------------------------

void Profile::StoreGameState()
{
    const StateHooks& hooks = AccessStateHooks();
    if (hooks.inventory.save)
        hooks.inventory.save();
    if (hooks.smartphone.save)
        hooks.smartphone.save();
    StoreDifficulty(m_difficulty);
    StoreLocation(m_location);
    StoreContinue(m_continue);
    SetStartLocation(m_location);
    if (hooks.hintBar.getCharge)
        StoreHintBarState(hooks.hintBar.getCharge());
    if (hooks.hintBar.getChargeTime)
        StoreHintBarChargeTime(hooks.hintBar.getChargeTime());
}

void Profile::RestoreGameState()
{
    const StateHooks& hooks = AccessStateHooks();
    if (hooks.inventory.load)
        hooks.inventory.load();
    if (hooks.smartphone.load)
        hooks.smartphone.load();
    m_difficulty = GetStoredDifficulty();
    m_location = GetStoredLocation();
    m_continue = GetStoredContinue();
    StoreDifficulty(m_difficulty);
    SetStartLocation(m_location);
    if (hooks.hintBar.setChargeTime)
        hooks.hintBar.setChargeTime(GetStoredHintBarChargeTime(0.0f));
    if (hooks.hintBar.setCharge)
        hooks.hintBar.setCharge(GetStoredHintBarState(1.0f));
}

void Profile::ResetGameState()
{
    // What was carried, noted and hinted belongs to the game that ends here: a new or completed game starts with
    // nothing.
    const StateHooks& hooks = AccessStateHooks();
    if (hooks.inventory.clear)
        hooks.inventory.clear();
    if (hooks.smartphone.clear)
        hooks.smartphone.clear();
    if (hooks.hintSystem.reset)
        hooks.hintSystem.reset();
    m_difficulty = GetStoredDifficulty();
    m_location = Name();
    m_continue = false;
    StoreDifficulty(m_difficulty);
    SetStartLocation(Name());
}

bool Profile::LoadActiveProfile()
{
    CSettingsManager::Instance()->RestoreDefaults();
    if (!m_persistenceEnabled)
        return true;
    return UserProfiles::ProfileManager::Instance()->LoadActiveProfile();
}

bool Profile::LoadGameState()
{
    UserProfiles::ProfileManager* manager = UserProfiles::ProfileManager::Instance();
    const UserProfiles::ProfilePtr profile = manager->GetActiveProfile();
    if (!profile)
        return false;
    if (!m_persistenceEnabled)
        CSettingsManager::Instance()->RestoreDefaults();
    else if (!manager->ReloadActiveProfile() && IsActiveDocumentUnread())
        return false; // nothing changed: the game goes on from memory once the disk can be read again
    // The game continues as the disk holds it: scenes newer than the profile's document (a save that failed) go with
    // the moment the document does not hold. A folder that cannot be listed is not known whole: nothing of the game
    // would be kept, so it is not taken up (the player is told).
    if (m_persistenceEnabled)
    {
        m_scenes.Recover(*profile);
        if (!m_scenes.IsListed())
            return false;
    }
    RestoreGameState();
    return true;
}

void Profile::ReadSavedGameAgain()
{
    UserProfiles::ProfileManager* manager = UserProfiles::ProfileManager::Instance();
    if (const UserProfiles::ProfilePtr profile = manager->GetActiveProfile())
        manager->SelectProfile(profile); // taken up anew when its saved game was not read
}

// Commands ------------------------------------------------------------------------------------------------------

bool Profile::ResetGame()
{
    UserProfiles::ProfileManager* manager = UserProfiles::ProfileManager::Instance();
    const UserProfiles::ProfilePtr profile = manager->GetActiveProfile();
    m_savedGameFoundAtReset = false;
    if (!profile)
        return true;
    manager->DeselectProfile();
    const bool known = profile->GetDocumentAsRead().WasRead();
    // Without persistence the saved game is left alone: the new game is played from memory.
    const bool reset = !m_persistenceEnabled || manager->ResetProfileStorage(profile);
    m_savedGameFoundAtReset = !reset && !known && profile->GetDocumentAsRead().WasRead();
    // Taken up as the reset found it: what it read, or a new game's empty folder; a second look could see otherwise.
    manager->SelectProfileAsKnown(profile);
    // Not reset, the profile holds its saved game again; one that could not be read is not played over unkept either:
    // the player stays in the main menu, told.
    return reset;
}

void Profile::CompleteGame()
{
    ResetGameState();
    StoreGameState();
    if (IsSavingAllowed())
        SaveProfile();
}

void Profile::SetDifficulty(int difficulty)
{
    if (difficulty == m_difficulty)
        return;
    m_difficulty = difficulty;
    StoreDifficulty(difficulty);
}

bool Profile::SkipGame() const
{
    const StateHooks& hooks = AccessStateHooks();
    if (!hooks.hintBar.isCharged || !hooks.hintSystem.getSkipCounter || !hooks.hintBar.isCharged())
        return false;
    const int counter = hooks.hintSystem.getSkipCounter();
    const unsigned needed =
        hooks.hintSystem.getHelperSkipClicks ? hooks.hintSystem.getHelperSkipClicks() : kDefaultHelperSkipClicks;
    return counter >= 0 && static_cast<unsigned>(counter) >= needed;
}

void Profile::DeselectActiveProfile()
{
    UserProfiles::ProfileManager::Instance()->DeselectProfile();
}

// Profile manager -------------------------------------------------------------------------------------------------

void Profile::OnProfileSelectedFirst(UserProfiles::Profile& profile)
{
    LoadActiveProfile();
    // A save broken off by a kill is finished or undone before anything of the profile loads.
    if (m_persistenceEnabled)
        m_scenes.Recover(profile);
    else
        m_scenes.Clear();
    RestoreGameState();
}

void Profile::OnProfileDeselectingFirst(UserProfiles::Profile&)
{
    // A game location left on the way out is saved with the state it leaves, so that its scene is committed.
    DeactivateGameLocation();
    SaveLeftGame();
}

void Profile::OnProfileDeselectingLast(UserProfiles::Profile&)
{
    // A location left on the way out belongs to the profile going: nothing of it is saved into the next one.
    m_gameLocationLeft = false;
    m_scenes.Clear();
    ResetGameState();
}

} // namespace Game
