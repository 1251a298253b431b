#pragma once

#include "components/Fwd.h"
#include "core/CSystemEventListener.h"
#include "core/CUpdateManager.h"
#include "core/Singleton.h"

#include <array>
#include <cstdint>

class CUpdateService;
class CRenderService;
class CKeyboardDevice;

// The game layer's root. The program entry creates it once the engine core is up (Instance, which initialises it),
// starts it before the main loop and shuts it down after. Initialising registers the game's types with the engine's
// factories, mounts the definition's lookup folders, starts loading the game library and creates the game's
// singletons; starting creates the profile, the locations, the script systems and the two game services. Each game
// tick it updates the components, the scene and the widgets and reads a few global keys (F5 the version line, Alt+F4
// and Alt+X quit, and the developer keys with Ctrl or Meta). It also offers the game commands the menus and scripts
// call. A system-event listener at order 0. Main thread only.
class CGameApplication : public Singleton<CGameApplication, SingletonBehavior::DoNotSelfDestroy>,
                         public CUpdateUnit,
                         public CSystemEventListener
{
  public:
    static constexpr int32_t kListenerOrder = 0;

    /// Deletes the game's singletons in order and leaves the event listeners.
    ~CGameApplication() override;
    void Initialize() override;

    /// Before the main loop.
    void Start();
    /// After the main loop, before the object is deleted.
    void Shutdown();

    /// The game update service's tick: components, scene, widgets, then the keys.
    void Update(float dt) override;
    /// The quit event lets the profile leave the game (saving only for the game's own quit); a display change
    /// restarts the render timing. A quit query under modal windows answers each "no" and is marked handled: it is
    /// asked again at the next tick, once the answers have reached whoever waits for them. No other event is marked
    /// handled.
    void OnSystemEvent(SystemEvent& event) override;
    /// A key event, seen before any other listener can mark it handled: a press is kept for the next tick (see
    /// ProcessKeys), so that a tap shorter than a frame counts.
    void NoteKeyEvent(int32_t key, bool down, uint32_t modifiers);
    /// The window's input focus was lost or gained: a key let go elsewhere sends no release, so what the key events
    /// said is held is forgotten, and until a key's next press event (or its release with the focus here) only that
    /// event counts it: a key found held at focus-in was pressed elsewhere. Seen, like the key events, before any
    /// other listener.
    void NoteFocusChange(bool gained);

    // Game commands.
    /// A new game from the start location.
    void StartGame();
    /// The active profile's game, from the location it was left in, as the disk holds it. False, with the current
    /// location kept (the main menu), when the saved game cannot be read now (the player is told) or names no location
    /// to go on in.
    bool ContinueGame();
    /// Quits the program with the game saved; while a location switch runs, once it has ended (the location being
    /// left cannot be saved before).
    void QuitGame();
    /// Leaves the running game for the main menu, saving it first.
    void EndGame();
    /// Runs the script resource "script-init", then joins the profile to the user profiles; the prologue's work.
    static void RunScriptInit();
    /// Restarts the render service's timing, so that time spent loading is not taken for render lag.
    void ResetRenderTiming();

    /// The active-object controller that hands the pointer to the scene's active objects; null before
    /// CreateGameServices, after DestroyGameServices, or when it could not be made.
    CComponent* GetActiveObjectController() const;

    /// Not owned (the services core owns them); null before CreateGameServices and after DestroyGameServices.
    CUpdateService* GetUpdateService() const
    {
        return m_updateService;
    }
    CRenderService* GetRenderService() const
    {
        return m_renderService;
    }

  private:
    friend class Singleton<CGameApplication, SingletonBehavior::DoNotSelfDestroy>;
    CGameApplication();

    // Initialisation steps.
    static void RegisterGameSceneObjectHandlers();
    static void RegisterGameComponents();
    static void RegisterCursorTypes();
    static void RegisterDialogTypes();
    static void RegisterTransitionEffectTypes();
    static void AddDataSources();
    static void LoadGameLibrary();

    void CreateGameServices();
    void DestroyGameServices();

    void ProcessKeys();
    void HandleDebugKeys(const CKeyboardDevice& keyboard);
    /// Pressed since the keys were last looked at: down now and not then, or pressed and let go in between.
    bool WentDown(const CKeyboardDevice& keyboard, int key) const;
    /// The modifiers held now, and those held when the key was pressed since the last look.
    uint32_t ModifiersFor(const CKeyboardDevice& keyboard, int key) const;

    void CreateActiveObjectController();
    void DestroyActiveObjectController();
    /// Ends every modal window as Escape does (cancelled), which changes nothing of the player's; false (nothing done)
    /// without one or when the quit asked again after answering them still finds one (a window that will not close must
    /// not hold the quit up for ever).
    bool AnswerModalWindows();

    CUpdateService* m_updateService = nullptr; // owned by the services core
    CRenderService* m_renderService = nullptr; // owned by the services core
    // The keys as the application last saw them held, by the poll or by a press event not yet released: a key held
    // across two ticks (after a long frame, or polled only after its press event) is one press.
    std::array<int32_t, 110> m_keysSeen{};
    // Presses since the last tick, from the key events, with the modifiers of each: a tap shorter than a frame
    // never shows in a poll (the device reads the state after the whole frame's events). A key the events say is
    // down already (the auto-repeat) is no new press.
    std::array<bool, 110> m_keysDownByEvent{};
    // Presses a tick's poll counted before their press event came (SDL sets the polled state when it reads the
    // window system's events, which may be before that event is taken): that event is the same press. Forgotten
    // when it or a release comes, once a poll sees the key up, and on a change of focus.
    std::array<bool, 110> m_keysPolledBeforeEvent{};
    // Keys that may be held from elsewhere: all of them since the last change of focus, each until its press event,
    // or its release event while the window has the focus (below). SDL reads the keyboard into the polled state at
    // focus-in (possibly a frame after the focus event) and as the pointer enters the window, without events, so
    // the poll alone cannot tell a key pressed in another window from a press of the game's.
    std::array<bool, 110> m_keysHeldElsewhere{};
    // Keys held from elsewhere whose release came with the focus here since the last tick, where the window system
    // may repeat a held key as a release and a press (the X server refused detectable auto-repeat): on a busy machine
    // such a pair comes through in one pass of events (SDL drops it only when their times are within a millisecond),
    // so a press that follows such a release before the tick is taken for that repeat. A release no press follows is
    // the key let go; the tick takes its word.
    std::array<bool, 110> m_keysLetGoHere{};
    bool m_hasFocus = true;
    std::array<bool, 110> m_keysPressed{};
    std::array<uint32_t, 110> m_pressModifiers{};
    // One for the game's whole run: the program keeps one component context, and the controller serves whatever
    // active objects the current scenes register in it.
    CComponentPtr m_activeObjectController;
    // The game's quit asked for while a location switch ran: asked at the first tick after the switch.
    bool m_quitAfterSwitch = false;
    // A quit query that answered the modal windows: its flag, asked again at the next tick.
    bool m_quitAfterAnswers = false;
    bool m_modalsAnswered = false;
    uint8_t m_quitAfterAnswersFlag = 0;
};
