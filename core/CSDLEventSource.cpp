#include "core/CSDLEventSource.h"

#include "core/CSystemEventManager.h"
#include "core/SDLKeyTable.h"

#include <SDL.h>

namespace
{
// The one SDL event record that receives every poll.
SDL_Event s_sdlEvent;

// User-event code of our wake-up event.
constexpr int kWakeCode = 0x42524D57;

uint32_t ModifierBits(SDLMod mod)
{
    uint32_t bits = 0;
    if (mod & KMOD_LSHIFT)
        bits |= 1u << 0;
    if (mod & KMOD_RSHIFT)
        bits |= 1u << 1;
    if (mod & KMOD_LCTRL)
        bits |= 1u << 2;
    if (mod & KMOD_RCTRL)
        bits |= 1u << 3;
    if (mod & KMOD_LALT)
        bits |= 1u << 4;
    if (mod & KMOD_RALT)
        bits |= 1u << 5;
    if (mod & KMOD_LMETA)
        bits |= 1u << 6;
    if (mod & KMOD_RMETA)
        bits |= 1u << 7;
    return bits;
}

uint32_t (*s_appStateReader)() = nullptr;

uint32_t ReadAppState()
{
    return s_appStateReader ? s_appStateReader() : SDL_GetAppState();
}

bool IsWakeEvent(const SDL_Event& event)
{
    return event.type == SDL_USEREVENT && event.user.code == kWakeCode;
}
} // namespace

CSDLEventSource::CSDLEventSource() : m_appState(ReadAppState())
{
}

CSDLEventSource::~CSDLEventSource()
{
    // Destroyed at process exit; a manager still alive then must not keep polling a dead source.
    if (CSystemEventManager* manager = CSystemEventManager::InstancePointer())
        manager->RemoveSource(this);
}

bool CSDLEventSource::Poll(SystemEvent** event)
{
    if (m_reread)
    {
        m_reread = false;
        UpdateAppState();
    }
    if (TakePending(event))
        return true;

    for (;;)
    {
        if (!SDL_PollEvent(&s_sdlEvent))
        {
            // SDL's queue is read to its end, so no notice still to come will tell a change its state holds: such a
            // change lost its notice (another call emptied SDL's queue, or it had no room left) and is told now.
            UpdateAppState();
            if (TakePending(event))
                return true;
            *event = nullptr;
            return false;
        }
        // Our own wake-up only had to end a wait; look at what follows it.
        if (IsWakeEvent(s_sdlEvent))
            continue;
        // A kind a device does not capture now is dropped as if SDL had not queued it.
        if (s_sdlEvent.type < 32 && ((1u << s_sdlEvent.type) & m_ignoredKinds))
            continue;
        for (size_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->OnSDLEvent(&s_sdlEvent);
        if (Translate(s_sdlEvent))
        {
            *event = &m_current;
            return true;
        }
        // An untranslated kind (an expose notice, a joystick) is passed over, not the end of the drain: SDL has set
        // the key and button state of the events behind it already, and the devices poll that state before the
        // next pass would hand those events out.
    }
}

bool CSDLEventSource::TakePending(SystemEvent** event)
{
    if (m_pending.empty())
        return false;
    m_current = m_pending.front();
    m_pending.pop_front();
    *event = &m_current;
    return true;
}

bool CSDLEventSource::Translate(const SDL_Event& sdl)
{
    SystemEvent& e = m_current;
    e.flags = 0;
    switch (sdl.type)
    {
    case SDL_ACTIVEEVENT: {
        // Payload words stay as they were. The change the notice names is told in its place among the events: SDL
        // reads the window system's events in one go, so by the time they are taken its state may be that of a later
        // notice. A focus lost and regained within a frame leaves the state as it was, and the releases SDL queues
        // behind a loss (its keyboard reset) would pass for releases made with the focus here. The state settles
        // only what the queue, read to its end, did not tell; a notice that names nothing is settled by it at once.
        e.type = SystemEventType::Empty;
        const uint32_t named = sdl.active.state & (SDL_APPMOUSEFOCUS | SDL_APPINPUTFOCUS | SDL_APPACTIVE);
        if (named)
            QueueAppStateChanges(sdl.active.gain ? m_appState | named : m_appState & ~named);
        else
            m_reread = true;
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = sdl.type == SDL_KEYDOWN;
        const int32_t key = SDLKeyTable::KeyCode(static_cast<int32_t>(sdl.key.keysym.sym));
        const uint32_t modifiers = ModifierBits(sdl.key.keysym.mod);
        e = SystemEvent();
        e.type = SystemEventType::Key;
        e.w0 = key;
        e.w1 = down ? 1 : 0;
        e.w2 = modifiers;
        if (down && sdl.key.keysym.unicode != 0)
        {
            SystemEvent character;
            character.type = SystemEventType::Character;
            character.w0 = key;
            character.w1 = 1;
            character.w2 = modifiers;
            character.w3 = sdl.key.keysym.unicode;
            m_pending.push_back(character);
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        e = SystemEvent();
        e.type = SystemEventType::MouseMove;
        e.w0 = sdl.motion.x;
        e.w1 = sdl.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = sdl.type == SDL_MOUSEBUTTONDOWN;
        e = SystemEvent();
        e.w0 = sdl.button.x;
        e.w1 = sdl.button.y;
        if (down && (sdl.button.button == SDL_BUTTON_WHEELUP || sdl.button.button == SDL_BUTTON_WHEELDOWN))
        {
            e.type = SystemEventType::MouseWheel;
            e.w2 = sdl.button.button == SDL_BUTTON_WHEELUP ? -1 : 1;
            return true;
        }
        e.type = SystemEventType::MouseButton;
        e.w2 = SDLKeyTable::ButtonCode(sdl.button.button);
        e.w3 = down ? 1 : 0;
        return true;
    }
    case SDL_QUIT:
        e = MakeQuitEvent(SystemEventType::QuitQuery, 0, 0);
        return true;
    case SDL_VIDEORESIZE:
        e = SystemEvent();
        e.type = SystemEventType::DisplayChange;
        e.w0 = 0;
        e.w1 = sdl.resize.w;
        e.w2 = sdl.resize.h;
        return true;
    default:
        return false;
    }
}

void CSDLEventSource::UpdateAppState()
{
    QueueAppStateChanges(ReadAppState());
}

void CSDLEventSource::QueueAppStateChanges(uint32_t state)
{
    if (state == m_appState)
        return;
    const uint32_t changed = state ^ m_appState;
    m_appState = state;
    auto queue = [this](int32_t type) {
        SystemEvent event;
        event.type = type;
        m_pending.push_back(event);
    };
    if (changed & SDL_APPMOUSEFOCUS)
        queue(state & SDL_APPMOUSEFOCUS ? SystemEventType::MouseFocusGained : SystemEventType::MouseFocusLost);
    if (changed & SDL_APPINPUTFOCUS)
        queue(state & SDL_APPINPUTFOCUS ? SystemEventType::InputFocusGained : SystemEventType::InputFocusLost);
    if (changed & SDL_APPACTIVE)
        queue(state & SDL_APPACTIVE ? SystemEventType::AppActivated : SystemEventType::AppDeactivated);
}

void CSDLEventSource::WakeWaiter()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    // Any user event already queued ends the wait: keep SDL's small queue free for real input.
    SDL_Event queued;
    if (SDL_PeepEvents(&queued, 1, SDL_PEEKEVENT, SDL_EVENTMASK(SDL_USEREVENT)) > 0)
        return;
    SDL_Event wake;
    wake.type = SDL_USEREVENT;
    wake.user.code = kWakeCode;
    wake.user.data1 = nullptr;
    wake.user.data2 = nullptr;
    SDL_PushEvent(&wake);
}

bool CSDLEventSource::WaitForEvent()
{
    // A change whose notice was lost would never end the wait: the game would stay paused with the focus back.
    if (const CSDLEventSource* source = InstancePointer(); source && ReadAppState() != source->m_appState)
        return true;
    return SDL_WaitEvent(nullptr) == 1;
}

void CSDLEventSource::SetKindsIgnored(uint32_t mask, bool ignored)
{
    m_ignoredKinds = ignored ? m_ignoredKinds | mask : m_ignoredKinds & ~mask;
}

void CSDLEventSource::SetAppStateReader(uint32_t (*reader)())
{
    s_appStateReader = reader;
}
