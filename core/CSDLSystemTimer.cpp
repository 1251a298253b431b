/*
 * Ticks and sleeps both go straight to SDL's timer functions.
 */
#include "core/CSDLSystemTimer.h"

#include <SDL.h>

uint32_t CSDLSystemTimer::GetTicks() const
{
    return SDL_GetTicks();
}

void CSDLSystemTimer::Sleep(uint32_t milliseconds)
{
    SDL_Delay(milliseconds);
}
