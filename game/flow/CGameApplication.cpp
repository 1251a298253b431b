#include "game/flow/CGameApplication.h"

#include "app/CEngineApplication.h"
#include "components/CComponent.h"
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentTypeId.h"
#include "core/CParamValue.h"
#include "core/CRenderService.h"
#include "core/CServicesCore.h"
#include "core/CUpdateService.h"
#include "core/Log.h"
#include "devices/CInputDevice.h"
#include "devices/CInputDeviceManager.h"
#include "effects/CEffectManager.h"
#include "game/flow/BrandingManager.h"
#include "game/flow/CApplicationRenderObject.h"
#include "game/flow/CGameBootstrapper.h"
#include "game/flow/GameFlowHooks.h"
#include "game/flow/GamePhasesController.h"
#include "game/flow/GamePhasesManager.h"
#include "game/flow/GameScriptCalls.h"
#include "game/locations/CGameLocationTransitionTeleportEffect.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationManager.h"
#include "game/locations/CLocationSwitchController.h"
#include "game/locations/CLocationTransitionEffectFactory.h"
#include "game/locations/CLocationTransitionEffectManager.h"
#include "game/locations/CLocationTransitionEffectProvider.h"
#include "game/locations/CPauseController.h"
#include "game/locations/GameManagerListenerHost.h"
#include "game/locations/LocationParams.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/GameStateHooks.h"
#include "game/profiles/UserProfilesProfileManager.h"
#include "gui/xguiManager.h"
#include "gui/xguiWindowManager.h"
#include "gui/xguiWindowWidget.h"
#include "media/CMusicPlayer.h"
#include "render/CPrimitiveRenderUnit.h"
#include "render/CRenderManager.h"
#include "resources/ApplicationDefinition.h"
#include "resources/DataSource.h"
#include "resources/ResourceManager.h"
#include "scene/CSceneEventDispatcher.h"
#include "scene/CSceneManager.h"
#include "script/CFrameworkScriptSystem.h"
#include "script/CLuaScriptSystem.h"
#include "script/ScriptHooks.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr const char* kChannel = "game";

// Engine key codes.
constexpr int kKeyA = 46;
constexpr int Letter(char letter)
{
    return kKeyA + (letter - 'a');
}
constexpr int kKeyF4 = 101;
constexpr int kKeyF5 = 102;

constexpr uint32_t kAlt = KeyModifier::LeftAlt | KeyModifier::RightAlt;
constexpr uint32_t kCtrlOrMeta =
    KeyModifier::LeftCtrl | KeyModifier::RightCtrl | KeyModifier::LeftMeta | KeyModifier::RightMeta;

CKeyboardDevice* Keyboard()
{
    CInputDeviceManager* devices = CInputDeviceManager::InstancePointer();
    return devices ? dynamic_cast<CKeyboardDevice*>(devices->GetDevice(CInputDevice::Keyboard)) : nullptr;
}

Game::Profile* Profile()
{
    return Game::Profile::InstancePointer();
}

// Hands every key event to the game application before any other listener can mark it handled: a modal window's
// GUI takes the keys it is shown over, and a tap of Alt+F4 shorter than a frame shows only in the events.
class KeyWatch : public CSystemEventListener
{
  public:
    static constexpr int32_t kOrder = -20000000;
    KeyWatch() : CSystemEventListener(kOrder)
    {
    }
    void OnSystemEvent(SystemEvent& event) override
    {
        CGameApplication* application = CGameApplication::InstancePointer();
        if (!application)
            return;
        if (event.type == SystemEventType::Key)
        {
            const KeyInputEvent key = KeyInputEvent::From(event);
            application->NoteKeyEvent(key.key, key.pressed != 0, key.modifiers);
        }
        else if (event.type == SystemEventType::InputFocusLost || event.type == SystemEventType::InputFocusGained)
        {
            application->NoteFocusChange(event.type == SystemEventType::InputFocusGained);
        }
    }
};

std::unique_ptr<KeyWatch>& KeyWatchSlot()
{
    static std::unique_ptr<KeyWatch> watch;
    return watch;
}

/// Leaving the game (its quit, or the end of a game) from a game location: the location is deactivated, which
/// saves its scene, and then the game state is stored and the profile saved, so that what was taken there is in
/// both files. A deactivation refused (a location switch runs) saves neither.
void SaveAndLeaveGameLocation()
{
    Game::Profile* profile = Profile();
    if (!profile)
        return;
    profile->DeactivateGameLocation();
    profile->SaveLeftGame();
}
} // namespace

CGameApplication::CGameApplication() : CSystemEventListener(kListenerOrder)
{
    KeyWatchSlot() = std::make_unique<KeyWatch>();
}

CGameApplication::~CGameApplication()
{
    KeyWatchSlot().reset();
    const Game::FlowHooks& hooks = Game::AccessFlowHooks();
    Game::Call(hooks.interfaceManager.destroy);
    xguiManager::DestroyInstance();
    CEffectManager::DestroyInstance();
    CPrimitiveRenderUnit::DestroyInstance();
    CUpdateManager::DestroyInstance();
    CRenderManager::DestroyInstance();
    Game::Call(hooks.itemProtoStorage.destroy);
    Game::Call(hooks.hiddenObjectSupervisor.destroy);
    CPauseController::DestroyInstance();
    DestroyActiveObjectController();
    Unregister();
}

// Initialisation ------------------------------------------------------------------------------------------------

void CGameApplication::Initialize()
{
    RegisterGameSceneObjectHandlers();
    RegisterGameComponents();
    RegisterCursorTypes();
    RegisterDialogTypes();
    RegisterTransitionEffectTypes();
    AddDataSources();
    LoadGameLibrary();

    const Game::FlowHooks& hooks = Game::AccessFlowHooks();
    CPauseController::Instance();
    CUpdateManager::Instance();
    CRenderManager::Instance();
    CPrimitiveRenderUnit::Instance();
    CEffectManager::Instance();
    Game::Call(hooks.itemProtoStorage.create);
    Game::Call(hooks.hiddenObjectSupervisor.create);
    xguiManager::Instance();
    Game::Call(hooks.inventory.create);
}

void CGameApplication::RegisterGameSceneObjectHandlers()
{
    Game::Call(Game::AccessFlowHooks().registrations.sceneObjectHandlers);
}

void CGameApplication::RegisterGameComponents()
{
    Game::Call(Game::AccessFlowHooks().registrations.components);
}

void CGameApplication::RegisterCursorTypes()
{
    Game::Call(Game::AccessFlowHooks().registrations.cursorTypes);
}

void CGameApplication::RegisterDialogTypes()
{
    Game::Call(Game::AccessFlowHooks().registrations.dialogTypes);
}

void CGameApplication::RegisterTransitionEffectTypes()
{
    // "blackout" is the effect manager's own; the game adds its teleport.
    CLocationTransitionEffectFactory::Instance()->RegisterCreator(CGameLocationTransitionTeleportEffect::TypeName(),
                                                                  &CGameLocationTransitionTeleportEffect::Create);
}

void CGameApplication::AddDataSources()
{
    // A folder that cannot be mounted is passed over: the game may still find what it needs elsewhere.
    for (const std::string& folder : LowLevel::ApplicationDefinition::Instance()->Lookup)
        DataSource::Instance()->Mount(folder);
}

void CGameApplication::LoadGameLibrary()
{
    const ParamMap& params = LowLevel::ApplicationDefinition::Instance()->Params.ToMap();
    std::string library;
    if (!GetTypedParam(params, Name("library"), library))
    {
        LogPrint(LOG_FATAL, kChannel, "Library is not specified");
        return;
    }
    if (!CGameBootstrapper::Instance()->LoadGameLibrary(library))
        LogPrint(LOG_FATAL, kChannel, "Failed to load library");
}

// Start and shut-down -------------------------------------------------------------------------------------------

void CGameApplication::Start()
{
    const Game::FlowHooks& hooks = Game::AccessFlowHooks();
    Game::Profile::Instance();
    CLocationManager::Instance();
    // Listeners of the locations and the effects join their managers from here on.
    GameManagerListenerHost::Install();
    CScriptSystem::Instance();
    Game::Call(hooks.luaGameScriptSystem.create);
    CFrameworkScriptSystem::Instance();
    Game::Call(hooks.gameScriptSystem.create);
    CSceneEventDispatcher::Instance();
    CreateGameServices();
    // Every library has filled its rows by now: a row that none filled is named in the log, and stops a debug build
    // so that it is seen at once.
    const size_t unfilled = Game::ReportUnfilledFlowHooks() + Game::ReportUnfilledStateHooks();
    assert(unfilled == 0 && "a row of the game's hook tables is not filled: see the log");
    static_cast<void>(unfilled);
}

void CGameApplication::Shutdown()
{
    const Game::FlowHooks& hooks = Game::AccessFlowHooks();
    DestroyGameServices();
    CSceneEventDispatcher::DestroyInstance();
    Game::Call(hooks.gameScriptSystem.destroy);
    CFrameworkScriptSystem::DestroyInstance();
    Game::Call(hooks.luaGameScriptSystem.destroy);
    CLuaScriptSystem::DestroyInstance();
    if (Branding::Manager* branding = Branding::Manager::InstancePointer())
        branding->ReleaseSplash();
    Branding::Manager::DestroyInstance();
    // The phases that showed the effects are gone with the game services.
    CLocationTransitionEffectManager::DestroyInstance();
    CLocationTransitionEffectProvider::DestroyInstance();
    Game::Profile::DestroyInstance();
    // The locations go last: the profile above still leaves its location through them.
    CGameBootstrapper::DestroyInstance();
    CLocationManager::DestroyInstance();
    GameManagerListenerHost::Uninstall();
}

void CGameApplication::CreateGameServices()
{
    const Game::FlowHooks& hooks = Game::AccessFlowHooks();
    auto update = std::make_unique<CUpdateService>(Game::Phases::MakePhaseStep());
    auto render = std::make_unique<CRenderService>([] { CRenderManager::Instance()->Render(); });
    if (CServicesCore* core = GetServicesCore())
    {
        if (core->AddService(update.get()))
            m_updateService = update.release();
        if (core->AddService(render.get()))
            m_renderService = render.release();
    }
    if (!m_updateService || !m_renderService)
        LogPrint(LOG_ERROR, kChannel, "The game services could not be added to the services core");
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
    CApplicationRenderObject::Instance();
    Game::Call(hooks.hintSystem.create);
    Game::Phases::Manager::Instance();
    CGameTaskManager::Instance();
    CMusicPlayer::Instance();
    Game::Call(hooks.rushBlockerView.create);
    CreateActiveObjectController();
}

void CGameApplication::CreateActiveObjectController()
{
    // Made after the game's component types are registered, so that the one component context has their managers
    // too. The factory hands it to its type's manager, which updates it with the other components each game tick;
    // the reference kept here keeps that manager from dropping it.
    if (m_activeObjectController)
        return;
    m_activeObjectController =
        CComponentFactory::Instance()->Create(ComponentTypes::ActiveObjectController().GetFull());
    if (!m_activeObjectController)
        LogPrint(LOG_ERROR, kChannel,
                 "The active-object controller could not be created: scene objects will not "
                 "take the pointer");
}

void CGameApplication::DestroyActiveObjectController()
{
    if (!m_activeObjectController)
        return;
    CComponentPtr controller = std::move(m_activeObjectController);
    m_activeObjectController = nullptr;
    // Out of its manager while it still has its type, then out of the event chain.
    if (CGlobalComponentManager* components = CGlobalComponentManager::InstancePointer())
        components->UnregisterComponentTree(controller.get());
    controller->Reset();
}

CComponent* CGameApplication::GetActiveObjectController() const
{
    return m_activeObjectController.get();
}

void CGameApplication::DestroyGameServices()
{
    const Game::FlowHooks& hooks = Game::AccessFlowHooks();
    DestroyActiveObjectController();
    Game::Call(hooks.rushBlockerView.destroy);
    CMusicPlayer::DestroyInstance();
    CGameTaskManager::DestroyInstance();
    Game::Phases::Manager::DestroyInstance();
    Game::Call(hooks.hintSystem.destroy);
    CApplicationRenderObject::DestroyInstance();
    if (CUpdateManager* units = CUpdateManager::InstancePointer())
        units->UnregisterUpdateUnit(this);
    CServicesCore* core = GetServicesCore();
    if (core && m_updateService)
        core->RemoveService(m_updateService);
    if (core && m_renderService)
        core->RemoveService(m_renderService);
    m_updateService = nullptr;
    m_renderService = nullptr;
}

// The game tick --------------------------------------------------------------------------------------------------

void CGameApplication::Update(float dt)
{
    CGlobalComponentManager::Instance()->Update(dt, 0);
    CSceneManager::Instance()->Update(dt);
    xguiManager::Instance()->Update(dt);
    ProcessKeys();
    if (m_quitAfterSwitch)
        QuitGame();
    if (m_quitAfterAnswers)
    {
        m_quitAfterAnswers = false;
        RequestQuit(m_quitAfterAnswersFlag);
    }
}

bool CGameApplication::WentDown(const CKeyboardDevice& keyboard, int key) const
{
    const auto index = static_cast<size_t>(key);
    return m_keysPressed[index] ||
           (keyboard.current.keys[key] != 0 && m_keysSeen[index] == 0 && !m_keysHeldElsewhere[index]);
}

uint32_t CGameApplication::ModifiersFor(const CKeyboardDevice& keyboard, int key) const
{
    const auto index = static_cast<size_t>(key);
    return keyboard.current.modifiers | (m_keysPressed[index] ? m_pressModifiers[index] : 0u);
}

void CGameApplication::NoteKeyEvent(int32_t key, bool down, uint32_t modifiers)
{
    if (key < 0 || static_cast<size_t>(key) >= m_keysPressed.size())
        return;
    const auto index = static_cast<size_t>(key);
    if (m_keysHeldElsewhere[index])
    {
        // A key held from elsewhere is in step again by its press, or by a release the game's window was told of:
        // at once where the window system repeats a held key by presses alone (which SDL drops), else at the tick,
        // unless a press first makes the two the server's repeat. SDL repeats only a press it posted.
        const CKeyboardDevice* keyboard = Keyboard();
        const bool releasesAreReal = keyboard && keyboard->RepeatsAsPressesAlone();
        if (!down)
        {
            if (releasesAreReal)
                m_keysHeldElsewhere[index] = !m_hasFocus;
            else
                m_keysLetGoHere[index] = m_hasFocus;
        }
        else if (!releasesAreReal && (m_keysLetGoHere[index] || m_keysDownByEvent[index]))
        {
            m_keysLetGoHere[index] = false;
            m_keysDownByEvent[index] = true;
            return;
        }
        else
        {
            m_keysHeldElsewhere[index] = false;
        }
    }
    if (!down)
    {
        m_keysDownByEvent[index] = false;
        m_keysPolledBeforeEvent[index] = false;
        return;
    }
    if (m_keysDownByEvent[index])
        return;
    m_keysDownByEvent[index] = true;
    if (m_keysPolledBeforeEvent[index])
    {
        m_keysPolledBeforeEvent[index] = false;
        return;
    }
    m_keysPressed[index] = true;
    m_pressModifiers[index] |= modifiers;
}

void CGameApplication::NoteFocusChange(bool gained)
{
    // At focus-in SDL sets the polled state from the keyboard as it is, without events: whatever is held then was
    // pressed elsewhere, or before the focus went (its press counted then). That reading may come a frame after the
    // focus event, so a poll that sees a key up in between proves nothing. While the focus is away, nothing the poll
    // shows is the game's either (the pointer entering the window reads the keyboard too).
    m_hasFocus = gained;
    m_keysHeldElsewhere.fill(true);
    m_keysLetGoHere.fill(false);
    m_keysDownByEvent.fill(false);
    m_keysPolledBeforeEvent.fill(false);
}

void CGameApplication::ProcessKeys()
{
    const CKeyboardDevice* keyboard = Keyboard();
    if (!keyboard)
        return;
    if (GetDeveloperLevel() != 0)
        HandleDebugKeys(*keyboard);
    if (WentDown(*keyboard, kKeyF5))
        if (CApplicationRenderObject* displays = CApplicationRenderObject::InstancePointer())
            displays->ToggleVersion();
    const auto quitKey = [&](int key) {
        return WentDown(*keyboard, key) && (ModifiersFor(*keyboard, key) & kAlt) != 0;
    };
    if (quitKey(kKeyF4) || quitKey(Letter('x')))
        RequestQuit(0);
    // A press event counts as held until its release: a poll that sees the key only a tick later is the same press.
    // A press the poll saw first waits for its event; a poll that sees the key up has had it (each pass drains SDL's
    // queue before the devices poll again), or it never comes.
    for (size_t key = 0; key < m_keysSeen.size(); ++key)
    {
        const bool polled = keyboard->current.keys[key] != 0;
        if (!polled)
            m_keysPolledBeforeEvent[key] = false;
        else if (m_keysSeen[key] == 0 && !m_keysPressed[key] && !m_keysHeldElsewhere[key])
            m_keysPolledBeforeEvent[key] = true;
        m_keysSeen[key] = polled || m_keysDownByEvent[key] ? 1 : 0;
        // A key held from elsewhere, let go here and not pressed again in the same pass, is in step again.
        if (m_keysLetGoHere[key])
            m_keysHeldElsewhere[key] = m_keysLetGoHere[key] = false;
    }
    m_keysPressed.fill(false);
    m_pressModifiers.fill(0);
}

void CGameApplication::HandleDebugKeys(const CKeyboardDevice& keyboard)
{
    const auto debugKey = [&](char letter) {
        return WentDown(keyboard, Letter(letter)) && (ModifiersFor(keyboard, Letter(letter)) & kCtrlOrMeta) != 0;
    };
    if (debugKey('r'))
        ReloadCurrentLocation();
    if (debugKey('z'))
        CLocationController::Instance()->ActivateStartLocation();
    if (debugKey('h'))
        CallGameScriptFunction("HiddenObjectCollectAll");
    if (debugKey('i'))
        CallGameScriptFunction("SceneEnableDebugVis");
    if (debugKey('u'))
        CallGameScriptFunction("SceneDisableDebugVis");
    if (debugKey('f'))
        CallGameScriptFunction("ReplenishHintBar");
}

bool CGameApplication::AnswerModalWindows()
{
    xguiWindowManager* windows = xguiWindowManager::Current();
    if (!windows || windows->GetModalStack().empty())
    {
        m_modalsAnswered = false;
        return false;
    }
    if (m_modalsAnswered)
        return false;
    m_modalsAnswered = true;
    const std::vector<xguiWindowWidget*> modal = windows->GetModalStack();
    for (auto it = modal.rbegin(); it != modal.rend(); ++it)
    {
        const auto& stack = windows->GetModalStack();
        if (std::find(stack.begin(), stack.end(), *it) != stack.end())
            (*it)->EndModal(xguiWindowWidget::ResultCancel);
    }
    return true;
}

void CGameApplication::OnSystemEvent(SystemEvent& event)
{
    if (event.type == SystemEventType::QuitQuery)
    {
        // Closing the window (Alt+F4, a SIGTERM) while a question is open closes it as Escape does, answering
        // nothing for the player (a new game's "no" would still begin one), and goes on closing: the asker hears that
        // it was closed (a dialog handing something over still hands it) before the quit.
        if (AnswerModalWindows())
        {
            m_quitAfterAnswers = true;
            m_quitAfterAnswersFlag = static_cast<uint8_t>(event.w1 & 0xFF);
            event.SetHandled();
        }
    }
    else if (event.type == SystemEventType::Quit)
    {
        // Only the game's own quit (flag 1) saves: a closed window or Alt+F4 leaves the saved game as it was. The
        // game's quit saves the location's scene and then the profile, so that both hold what was taken there.
        Game::Profile* profile = Profile();
        if ((event.w1 & 0xFF) == 0)
        {
            if (profile)
                profile->SetPersistenceSuspended(true);
        }
        else
        {
            SaveAndLeaveGameLocation();
        }
        if (profile)
            profile->DeselectActiveProfile();
    }
    else if (event.type == SystemEventType::DisplayChange)
    {
        ResetRenderTiming();
    }
}

// Game commands ---------------------------------------------------------------------------------------------------

void CGameApplication::StartGame()
{
    Game::Call(Game::AccessFlowHooks().resetHintSystem);
    // A new game carries nothing over from one played before in this run.
    Game::Call(Game::AccessStateHooks().inventory.clear);
    Game::Call(Game::AccessStateHooks().smartphone.clear);
    CLocationController::Instance()->ActivateStartLocation();
}

bool CGameApplication::ContinueGame()
{
    // Nothing is left before the saved game is read: one that cannot be read now keeps the player where they can go
    // on, and a switch to no location would leave them before a black screen.
    Game::Profile* profile = Profile();
    if (profile && !profile->LoadGameState())
    {
        LogPrint(LOG_WARN, kChannel, "Continue: the saved game cannot be read now; the main menu stays");
        return false;
    }
    CLocationController* locations = CLocationController::Instance();
    if (!locations->ResolveStartLocation())
    {
        LogPrint(LOG_WARN, kChannel, "Continue: the saved game names no location to go on in; the main menu stays");
        return false;
    }
    // A location whose saved scene cannot be read just now is not entered (the player is told): the menu stays.
    if (!locations->ActivateStartLocation())
    {
        LogPrint(LOG_WARN, kChannel, "Continue: the saved game's location cannot be entered now; the main menu stays");
        return false;
    }
    Game::Call(Game::AccessFlowHooks().resetHintSystem);
    return true;
}

void CGameApplication::QuitGame()
{
    const CLocationSwitchController* switches = CLocationSwitchController::InstancePointer();
    if (switches && switches->IsSwitching())
    {
        if (!m_quitAfterSwitch)
            LogPrint(LOG_INFO, kChannel, "Quit asked for during a location switch: it follows the switch");
        m_quitAfterSwitch = true;
        return;
    }
    m_quitAfterSwitch = false;
    RequestQuit(1);
}

void CGameApplication::EndGame()
{
    SaveAndLeaveGameLocation();
    ResetLocationSwitching();
    if (Game::Phases::Manager* phases = Game::Phases::Manager::InstancePointer())
        phases->EnterMainMenu();
}

void CGameApplication::RunScriptInit()
{
    if (CScriptSystem* scripts = CScriptSystem::InstancePointer())
    {
        ResourceName name;
        Resources::MakeName("script-init", name);
        scripts->ExecuteScript(name);
    }
    if (Game::Profile* profile = Profile())
        profile->AttachToProfileManager();
}

void CGameApplication::ResetRenderTiming()
{
    if (m_renderService)
        m_renderService->RestartTiming();
}
