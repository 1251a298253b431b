#include "devices/CSDLKeyboardDevice.h"

#include <SDL.h>

void CSDLKeyboardDevice::SetCapture(int32_t mode)
{
    const int state = mode == 0 ? SDL_IGNORE : SDL_ENABLE;
    SDL_EventState(SDL_KEYDOWN, state);
    SDL_EventState(SDL_KEYUP, state);
    SDL_WM_GrabInput(mode == 0 || mode == 1 ? SDL_GRAB_OFF : SDL_GRAB_ON);
}

uint32_t CSDLKeyboardDevice::ModifiersFromSDL(uint32_t sdlModifiers)
{
    static const uint32_t kSDLBits[8] = {KMOD_LSHIFT, KMOD_RSHIFT, KMOD_LCTRL, KMOD_RCTRL,
                                         KMOD_LALT,   KMOD_RALT,   KMOD_LMETA, KMOD_RMETA};
    uint32_t bits = 0;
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
    current.modifiers |= ModifiersFromSDL(static_cast<uint32_t>(SDL_GetModState()));
}
