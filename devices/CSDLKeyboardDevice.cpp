/*
 * Reads the keyboard from SDL's polled key and modifier state. It also controls whether key events
 * reach the queue and whether input is grabbed. A process-wide flag records whether the window
 * system delivers held-key repeats as plain presses, and the missing-support case is logged only
 * once.
 */
#include "devices/CSDLKeyboardDevice.h"

#include "core/CSDLEventSource.h"
#include "core/Log.h"
#include "platform/x11/KeyRepeat.h"

#include <SDL.h>

namespace
{
const char* const kChannel = "engine.input.sdl";

// SDL's one display connection, as the last ask found it.
bool s_repeatsAsPressesAlone = false;
// Set after the first log, so later asks stay silent.
bool s_toldWithout = false;
} // namespace

bool CSDLKeyboardDevice::RepeatsAsPressesAlone() const
{
    return s_repeatsAsPressesAlone;
}

void CSDLKeyboardDevice::AskForRepeatsAsPressesAlone()
{
    const Platform::KeyRepeat repeat = Platform::AskForDetectableKeyRepeat();
    s_repeatsAsPressesAlone = repeat == Platform::KeyRepeat::PressesAlone;
    // Nothing is logged when repeats come as presses alone, or when the lack was already reported.
    if (s_repeatsAsPressesAlone || s_toldWithout)
        return;
    s_toldWithout = true;
    if (repeat == Platform::KeyRepeat::Pairs)
    {
        LogPrint(LOG_WARN, kChannel,
                 "The X server refused detectable auto-repeat: a key held into the window's focus, let go and "
                 "pressed again within a frame, may pass for its repeat");
        return;
    }
    char driver[32] = "none";
    SDL_VideoDriverName(driver, sizeof driver);
    LogPrint(LOG_INFO, kChannel, "Detectable auto-repeat not asked for: SDL's video driver is '%s', not X11", driver);
}

void CSDLKeyboardDevice::SetCapture(int32_t mode)
{
    // As the mouse's: the event source drops the key events, so that SDL's queue keeps the rest.
    CSDLEventSource::Instance()->SetKindsIgnored(SDL_EVENTMASK(SDL_KEYDOWN) | SDL_EVENTMASK(SDL_KEYUP), mode == 0);
    // Modes 0 and 1 release the input grab; any other mode grabs it.
    SDL_WM_GrabInput(mode == 0 || mode == 1 ? SDL_GRAB_OFF : SDL_GRAB_ON);
}

uint32_t CSDLKeyboardDevice::ModifiersFromSDL(uint32_t sdlModifiers)
{
    static const uint32_t kSDLBits[8] = {KMOD_LSHIFT, KMOD_RSHIFT, KMOD_LCTRL, KMOD_RCTRL,
                                         KMOD_LALT,   KMOD_RALT,   KMOD_LMETA, KMOD_RMETA};
    uint32_t bits = 0;
    // Bit i is set when SDL reports kSDLBits[i]. For example, left control with right alt gives
    // bits 2 and 5, which is 0x24.
    for (uint32_t i = 0; i < 8; ++i)
        if (sdlModifiers & kSDLBits[i])
            bits |= 1u << i;
    return bits;
}

void CSDLKeyboardDevice::Poll()
{
    int count = 0;
    const Uint8* keys = SDL_GetKeyState(&count);
    for (int symbol = 0; symbol < SDLKeyTable::kKeyCount; ++symbol)
    {
        // Unmapped symbols all land on entry 0, so it holds the last of them.
        const bool down = keys && symbol < count && keys[symbol] != 0;
        current.keys[SDLKeyTable::KeyCode(symbol)] = down ? 1 : 0;
    }
    // The bits are ORed into the existing mask, so this method never clears a modifier.
    current.modifiers |= ModifiersFromSDL(static_cast<uint32_t>(SDL_GetModState()));
}
