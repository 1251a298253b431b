/*
 * Starts SDL's timer and installs the program clock: the SDL timer when its subsystem runs,
 * otherwise the dummy timer, logging each fallback.
 */
#include "core/CSystemEnvironment.h"

#include "core/CSDLSystemTimer.h"
#include "core/Log.h"

#include <SDL.h>

#include <new>

bool InitTimerSubsystem()
{
    if (SDL_WasInit(SDL_INIT_TIMER))
        return true;
    // If any SDL subsystem is already running, only the timer is added; otherwise SDL is started
    // with the timer alone.
    if (SDL_WasInit(SDL_INIT_EVERYTHING))
        SDL_InitSubSystem(SDL_INIT_TIMER);
    else
        SDL_Init(SDL_INIT_TIMER);
    // Success is read back from SDL.
    return SDL_WasInit(SDL_INIT_TIMER) != 0;
}

void CSystemEnvironment::Init()
{
    CSystemTimerFactory::Instance();
    if (InitTimerSubsystem())
        m_timer.reset(new (std::nothrow) CSDLSystemTimer());
    else
        LogPrint(LOG_FATAL, "core.system.timer.sdl", "Failed to initialize timer sub-system");

    if (!m_timer)
    {
        LogPrint(LOG_ERROR, "core.system.env", "Unable to create system timer instance");
        // With nothrow allocation a failed new yields null, so the dummy fallback runs.
        m_timer.reset(new (std::nothrow) CDummySystemTimer());
        if (!m_timer)
            LogPrint(LOG_FATAL, "core.system.env", "Unable to create even dummy system timer instance");
    }
}
