// The table "Game" (difficulty, current location, completing the game) with the class "Difficulty", the game's
// functions of the table "Hint" (the hint bar's charge and the skip counter), and the table "MainMenu" with its
// settings dialog's table "Settings".
#include "app/DeviceSettings.h"
#include "core/DataPath.h"
#include "core/Log.h"
#include "devices/CGraphicsDevice.h"
#include "devices/CSoundDevice.h"
#include "game/flow/CGameApplication.h"
#include "game/flow/GameFlowHooks.h"
#include "game/flow/GamePhasesManager.h"
#include "game/locations/CLocationController.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/GameStateHooks.h"
#include "game/profiles/SaveOutcomeRecorder.h"
#include "game/scriptapi/GameScriptModules.h"
#include "gui/xguiCursorController.h"
#include "resources/ApplicationInstance.h"
#include "script/LuaBindingSupport.h"

#include <cstdint>

namespace LuaGame
{
/// Holder of the constant class "Difficulty"; never made.
struct DummyDifficulty
{
};
} // namespace LuaGame

/// The settings dialog's values between "Begin" and "Accept" or "Cancel", one record for the process.
struct MenuSettingsState
{
    // Read and written only through Get(); every field is 0 or false until the first "Begin" fills
    // it from the devices.
    struct Values
    {
        float soundVolume = 0.0f;
        float musicVolume = 0.0f;
        bool useSystemCursor = false;
        bool fullScreen = false;
        bool mute = false;
    };

    // A function-local static, built on first call and shared by every settings function below, so
    // all of them see one record for the whole process.
    static MenuSettingsState& Get()
    {
        static MenuSettingsState state;
        return state;
    }

    // What the setters write and the getters read; ApplySettings pushes it to the devices.
    Values current;
    // CancelSettings copies this back over current, and ApplySettings compares fullScreen against
    // it to decide whether the display mode must change.
    Values saved; ///< taken at "Begin"
};

namespace
{

// Game -----------------------------------------------------------------------------------------------------------

void SetDifficulty(int32_t difficulty)
{
    // With no profile the value is dropped without an error.
    if (Game::Profile* profile = Game::Profile::InstancePointer())
        profile->SetDifficulty(difficulty);
}

int32_t GetDifficulty()
{
    const Game::Profile* profile = Game::Profile::InstancePointer();
    // With no profile this reads as kUndefined, the value the class "Difficulty" shows as
    // UNDEFINED.
    return profile ? profile->GetDifficulty() : Game::Profile::kUndefined;
}

luabind::object GetCurrentLocation(lua_State* state)
{
    const CLocationController* controller = CLocationController::InstancePointer();
    const Name name = controller ? controller->GetCurrentLocationName() : Name();
    // Scripts get nil, not an empty string, both when there is no controller and when the current
    // location has no name.
    return name.Empty() ? luabind::object() : luabind::object(state, name.str());
}

// Marks the profile complete before entering the main menu; each step is skipped on its own when
// its singleton is missing.
void Complete()
{
    if (Game::Profile* profile = Game::Profile::InstancePointer())
        profile->CompleteGame();
    if (Game::Phases::Manager* phases = Game::Phases::Manager::InstancePointer())
        phases->EnterMainMenu();
}

// Hint -----------------------------------------------------------------------------------------------------------

void SetHintBarState(float charge)
{
    Game::Call(Game::AccessFlowHooks().resetHintBarDispatcher);
    // The charge is set only when the hook is installed; without it the call does nothing but the
    // reset above.
    if (void (*setCharge)(float) = Game::AccessStateHooks().hintBar.setCharge)
        setCharge(charge);
}

bool SkipGame()
{
    const Game::Profile* profile = Game::Profile::InstancePointer();
    return profile && profile->SkipGame();
}

void ResetSkipCounter()
{
    Game::Call(Game::AccessFlowHooks().resetSkipCounter);
}

uint32_t QuerySkipCounter()
{
    // An unset hook reads as 0.
    int (*getSkipCounter)() = Game::AccessStateHooks().hintSystem.getSkipCounter;
    const int counter = getSkipCounter ? getSkipCounter() : 0;
    // Negative counts become 0 so the unsigned result cannot wrap: -3 gives 0, 5 gives 5.
    return counter > 0 ? static_cast<uint32_t>(counter) : 0u;
}

// MainMenu -------------------------------------------------------------------------------------------------------

void QuitGame()
{
    if (CGameApplication* game = CGameApplication::InstancePointer())
        game->QuitGame();
}

bool ContinueGame()
{
    CGameApplication* game = CGameApplication::InstancePointer();
    // No application answers false.
    return game && game->ContinueGame();
}

void StartGame()
{
    if (CGameApplication* game = CGameApplication::InstancePointer())
        game->StartGame();
}

bool ResetGame()
{
    Game::Profile* profile = Game::Profile::InstancePointer();
    // Unlike the other profile queries here, a missing profile counts as success (true).
    return !profile || profile->ResetGame();
}

bool SavedGameFoundAtReset()
{
    const Game::Profile* profile = Game::Profile::InstancePointer();
    return profile && profile->WasSavedGameFoundAtReset();
}

void ReadSavedGame()
{
    if (Game::Profile* profile = Game::Profile::InstancePointer())
        profile->ReadSavedGameAgain();
}

bool CanContinue()
{
    const Game::Profile* profile = Game::Profile::InstancePointer();
    return profile && profile->CanContinue();
}

bool HasContinueLocation()
{
    CLocationController* locations = CLocationController::InstancePointer();
    if (!locations)
        return false;
    // True as soon as the start location resolves; the profile is consulted only to explain a
    // failure.
    if (locations->ResolveStartLocation()) // as "Continue" resolves it
        return true;
    const Game::Profile* profile = Game::Profile::InstancePointer();
    // The warning is logged only when the profile says it can continue, that is, when a saved game
    // names a location that does not resolve.
    if (profile && profile->CanContinue())
        LogPrint(LOG_WARN, "game",
                 "\"Continue\" is not offered: the saved game names the location \"%s\", which this game does not have",
                 profile->GetLocation().c_str());
    return false;
}

// MainMenu.Settings ----------------------------------------------------------------------------------------------

Graphics::Presentation* ActivePresentation()
{
    // Null when no graphics device is active; the settings functions then leave the display mode
    // alone.
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    return device ? &device->GetPresentation() : nullptr;
}

void BeginSettings()
{
    // A missing sound device, cursor controller or presentation leaves its fields at their
    // previous values, which may come from an earlier Begin.
    MenuSettingsState::Values& values = MenuSettingsState::Get().current;
    if (const CSoundDevice* sound = CSoundDevice::GetActiveDevice())
    {
        values.soundVolume = sound->GetSoundVolume();
        values.musicVolume = sound->GetMusicVolume();
        values.mute = sound->GetMute();
    }
    if (const xguiCursorController* cursors = xguiCursorController::InstancePointer())
        values.useSystemCursor = !cursors->IsEnabled();
    // The mode set last, also one not applied yet.
    if (const Graphics::Presentation* presentation = ActivePresentation())
        values.fullScreen = !presentation->GetDisplayMode().windowed;
    // The snapshot is taken after reading, so saved equals current until a setter changes current.
    MenuSettingsState::Get().saved = values;
}

void ApplySettings()
{
    const MenuSettingsState& state = MenuSettingsState::Get();
    const MenuSettingsState::Values& values = state.current;
    Graphics::Presentation* presentation = ActivePresentation();
    // The mode is touched only when the choice changed since Begin: for example, full screen at
    // Begin and false now sets windowed to true; an unchanged choice sets no mode.
    if (presentation && values.fullScreen != state.saved.fullScreen)
    {
        Graphics::DisplayMode mode = presentation->GetDisplayMode();
        mode.windowed = !values.fullScreen;
        presentation->SetDisplayMode(mode);
    }
    // Volumes are written again even though the setters already applied them, so Cancel's restored
    // values reach the device.
    if (CSoundDevice* sound = CSoundDevice::GetActiveDevice())
    {
        sound->SetSoundVolume(values.soundVolume);
        sound->SetMusicVolume(values.musicVolume);
    }
    if (xguiCursorController* cursors = xguiCursorController::InstancePointer())
        cursors->SetEnabled(!values.useSystemCursor);
    // Settings has no mute setter, so mute is written back exactly as Begin read it.
    if (CSoundDevice* sound = CSoundDevice::GetActiveDevice())
    {
        sound->SetMute(values.mute);
        // The device hands its volumes to the settings only when it stops: what the player accepted is kept
        // now, so that a run that does not end cleanly keeps it too.
        DeviceSettings::StoreVolumes(*sound);
    }
    if (LowLevel::ApplicationInstance* application = LowLevel::ApplicationInstance::InstancePointer())
    {
        // Options that cannot be kept are told as progress is: the same folder keeps the profile list.
        Game::SaveOutcomeRecorder* outcome = Game::SaveOutcomeRecorder::Instance();
        const std::string& folder = LowLevel::DataPath::Instance()->UserFolder;
        const std::string file = LowLevel::ApplicationInstance::UserSettingsPath();
        std::string reason;
        // Three outcomes: false is a failure (with its reason, or "not written" when none is
        // given); true with a reason means not on disk; true with no reason is success.
        if (!application->SaveSettings(&reason))
            outcome->Failed(folder, file, reason.empty() ? "not written" : reason);
        else if (!reason.empty())
            outcome->NotOnDisk(folder, file, reason); // in place, its folder not on disk
        else
            outcome->Succeeded(folder, file);
    }
}

void AcceptSettings()
{
    // Applies current as it is; saved keeps the Begin snapshot.
    ApplySettings();
}

void CancelSettings()
{
    MenuSettingsState& state = MenuSettingsState::Get();
    // Restoring the snapshot before applying undoes volumes the setters already changed live;
    // fullScreen then matches saved, so no display mode is set.
    state.current = state.saved;
    ApplySettings();
}

void SetSoundVolume(float volume)
{
    // Volumes reach the device at once so the player hears them; full screen and cursor wait for
    // Accept.
    MenuSettingsState::Get().current.soundVolume = volume;
    if (CSoundDevice* sound = CSoundDevice::GetActiveDevice())
        sound->SetSoundVolume(volume);
}

void SetMusicVolume(float volume)
{
    MenuSettingsState::Get().current.musicVolume = volume;
    if (CSoundDevice* sound = CSoundDevice::GetActiveDevice())
        sound->SetMusicVolume(volume);
}

void SetFullScreen(bool fullScreen)
{
    // Stored only; ApplySettings compares it with saved and changes the mode then.
    MenuSettingsState::Get().current.fullScreen = fullScreen;
}

void SetUseSystemCursor(bool useSystemCursor)
{
    MenuSettingsState::Get().current.useSystemCursor = useSystemCursor;
}

float GetSoundVolume()
{
    // Getters read the record, not the devices, so before any Begin they return 0 or false.
    return MenuSettingsState::Get().current.soundVolume;
}

float GetMusicVolume()
{
    return MenuSettingsState::Get().current.musicVolume;
}

bool IsFullScreen()
{
    return MenuSettingsState::Get().current.fullScreen;
}

bool IsUseSystemCursor()
{
    return MenuSettingsState::Get().current.useSystemCursor;
}

} // namespace

namespace GameScriptModules
{

// Fills the tables "Game" and "Hint"; the class "Difficulty" is registered inside "Game".
void RegisterGameScriptApi(lua_State* state)
{
    using luabind::def;
    using luabind::value;
    luabind::module(
        state,
        "Game")[def("SetDifficulty", &SetDifficulty), def("GetDifficulty", &GetDifficulty),
                def("GetCurrentLocation", &GetCurrentLocation), def("Complete", &Complete),
                luabind::class_<LuaGame::DummyDifficulty>("Difficulty")
                    .enum_(
                        "constants")[value("UNDEFINED", Game::Profile::kUndefined),
                                     value("CASUAL", Game::Profile::kCasual), value("EXPERT", Game::Profile::kExpert)]];
    // Removing the constructors after registration keeps the constants readable while scripts
    // cannot make the holder.
    LuaBinding::RemoveConstructors(state, typeid(LuaGame::DummyDifficulty));
    luabind::module(state,
                    "Hint")[def("SetHintBarState", &SetHintBarState), def("SkipGame", &SkipGame),
                            def("ResetSkipCounter", &ResetSkipCounter), def("QuerySkipCounter", &QuerySkipCounter)];
}

void RegisterMainMenuScriptApi(lua_State* state)
{
    using luabind::def;
    // "Settings" is a table nested in "MainMenu"; its functions all share the one
    // MenuSettingsState record.
    luabind::module(state, "MainMenu")
        [def("QuitGame", &QuitGame), def("ContinueGame", &ContinueGame), def("StartGame", &StartGame),
         def("ResetGame", &ResetGame), def("SavedGameFoundAtReset", &SavedGameFoundAtReset),
         def("CanContinue", &CanContinue), def("ReadSavedGame", &ReadSavedGame),
         def("HasContinueLocation", &HasContinueLocation),
         luabind::namespace_(
             "Settings")[def("Begin", &BeginSettings), def("Accept", &AcceptSettings), def("Cancel", &CancelSettings),
                         def("SetSoundVolume", &SetSoundVolume), def("SetMusicVolume", &SetMusicVolume),
                         def("SetFullScreen", &SetFullScreen), def("SetUseSystemCursor", &SetUseSystemCursor),
                         def("GetSoundVolume", &GetSoundVolume), def("GetMusicVolume", &GetMusicVolume),
                         def("IsFullScreen", &IsFullScreen), def("IsUseSystemCursor", &IsUseSystemCursor)]];
}

} // namespace GameScriptModules
