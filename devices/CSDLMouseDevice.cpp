#include "devices/CSDLMouseDevice.h"

#include <SDL.h>

CSDLMouseDevice::CSDLMouseDevice()
{
    CSDLEventSource::Instance()->AddListener(this);
}

CSDLMouseDevice::~CSDLMouseDevice()
{
    if (CSDLEventSource* source = CSDLEventSource::InstancePointer())
        source->RemoveListener(this);
}

void CSDLMouseDevice::SetCapture(int32_t mode)
{
    // The event source drops them, not SDL_EventState: that empties SDL's queue, and a focus change SDL reads on the
    // way would be lost with the rest.
    const uint32_t kinds =
        SDL_EVENTMASK(SDL_MOUSEMOTION) | SDL_EVENTMASK(SDL_MOUSEBUTTONDOWN) | SDL_EVENTMASK(SDL_MOUSEBUTTONUP);
    CSDLEventSource::Instance()->SetKindsIgnored(kinds, mode == 0);
    SDL_WM_GrabInput(mode == 0 || mode == 1 ? SDL_GRAB_OFF : SDL_GRAB_ON);
}

void CSDLMouseDevice::ButtonsFromMask(uint32_t mask, MouseState& state)
{
    state.buttons[1] = (mask >> 0) & 1u; // left
    state.buttons[3] = (mask >> 1) & 1u; // middle
    state.buttons[2] = (mask >> 2) & 1u; // right
    state.buttons[4] = (mask >> 5) & 1u; // extra 1
    state.buttons[5] = (mask >> 6) & 1u; // extra 2
}

void CSDLMouseDevice::Poll()
{
    int x = 0;
    int y = 0;
    const Uint8 mask = SDL_GetMouseState(&x, &y);
    current.x = x;
    current.y = y;
    ButtonsFromMask(mask, current);
    current.focus = (SDL_GetAppState() & SDL_APPMOUSEFOCUS) != 0;
}

void CSDLMouseDevice::WarpMouse(int32_t x, int32_t y)
{
    SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
}

void CSDLMouseDevice::ShowCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void CSDLMouseDevice::OnSDLEvent(const SDL_Event* event)
{
    if (!event)
        return;
    switch (event->type)
    {
    case SDL_MOUSEMOTION:
        // The poll runs at the input tick only: between two polls the pointer is where the last event put it.
        current.x = event->motion.x;
        current.y = event->motion.y;
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        current.x = event->button.x;
        current.y = event->button.y;
        if (event->type != SDL_MOUSEBUTTONDOWN)
            return;
        if (event->button.button == SDL_BUTTON_WHEELUP)
            --current.wheel;
        else if (event->button.button == SDL_BUTTON_WHEELDOWN)
            ++current.wheel;
        return;
    default:
        return;
    }
}
