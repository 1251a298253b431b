/*
 * Brings up and tears down the SDL application. Init starts SDL, then graphics and sound, then the
 * event source and pump, then the services core, input and engine services. A failure in graphics
 * or sound stops both devices and SDL again. Run enters the main loop only when both devices and
 * the core exist, and Frame advances the core. Shutdown stops sound, shuts down the services,
 * stores the sound settings, stops graphics and SDL, and finally calls the base shut-down.
 */
#include "app/CSDLApplication.h"

#include "app/CVideoService.h"
#include "app/DeviceSettings.h"
#include "app/ResourceTypes.h"
#include "core/CSDLEventSource.h"
#include "core/CSystemEventPump.h"
#include "core/Log.h"
#include "devices/CGraphicsDevice.h"
#include "devices/CInputDevice.h"
#include "devices/CInputDeviceManager.h"
#include "devices/CInputService.h"
#include "devices/CSDLInputSubSystem.h"
#include "devices/CSoundDevice.h"
#include "devices/CSoundService.h"
#include "devices/GraphicsDeviceFactory.h"
#include "devices/SoundDeviceFactory.h"
#include "platform/gl/GLDriver.h"
#include "resources/CResourceLoaderService.h"

#include <SDL.h>
#include <new>

namespace
{
const char* const kChannel = "engine.application.sdl";

// The service is allocated without throwing. A failed allocation is logged and skipped, so it
// never aborts Init.
template <class Service> void AddService(CServicesCore& core, const char* warning)
{
    CService* service = new (std::nothrow) Service();
    if (!service)
    {
        LogPrint(LOG_ERROR, kChannel, "%s", warning);
        return;
    }
    core.AddService(service);
}
} // namespace

bool CSDLApplication::StartSDL()
{
    const uint32_t required = SDL_INIT_TIMER | SDL_INIT_VIDEO;
    // If any SDL subsystem is already up, only timer and video are added to it; otherwise SDL is
    // initialized fresh.
    const int result = SDL_WasInit(SDL_INIT_EVERYTHING) ? SDL_InitSubSystem(required) : SDL_Init(required);
    if (result != 0)
    {
        LogPrint(LOG_FATAL, kChannel, "Failed to initialize SDL. Error: %s", SDL_GetError());
        return false;
    }
    // Without audio the program still runs: the sound device falls back to the silent one.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        LogPrint(LOG_ERROR, kChannel, "Failed to initialize SDL audio. Error: %s", SDL_GetError());
    return true;
}

bool CSDLApplication::StartGraphics()
{
    // Tries the SDL window device, falls back to the dummy device and logs each step; the device takes its
    // values from the settings and its caption from the application definition.
    return StartGraphicsDevice();
}

bool CSDLApplication::StartSound()
{
    // Tries SDL_mixer, falls back to the silent device and logs each step ("Sound subsystem initialized").
    DeviceSettings::Fill(m_soundSettings);
    return StartSoundDevice(&m_soundSettings);
}

void CSDLApplication::AddEngineServices()
{
    CServicesCore& core = *m_servicesCore;
    AddService<CSoundService>(core, "Failed to create sound service");
    AddService<CInputService>(core, "Failed to create input service");
    AddService<CVideoService>(core, "Failed to create video service");
    AddService<CResourceLoaderService>(core, "Failed to create resource loader service");
    for (const char* name :
         {"EngineSoundService", "EngineInputService", CVideoService::kName, CResourceLoaderService::kName})
        core.AddEngineServiceName(Name(name));
}

bool CSDLApplication::Init()
{
    // The base Init always returns true, so its result is not checked.
    CEngineApplication::Init();
    if (!StartSDL())
        return false;
    if (!StartGraphics() || !StartSound())
    {
        // The devices refer to this application's settings records: they go before it does.
        StopSoundDevice();
        StopGraphicsDevice();
        SDL_Quit();
        return false;
    }

    // The source is a singleton and is only referenced here; the pump is owned by this
    // application.
    m_eventSource = CSDLEventSource::Instance();
    m_eventPump = std::make_unique<CSystemEventPump>();

    CServicesCoreFactory::Instance();
    m_servicesCore.reset(new (std::nothrow) CSTServicesCore());
    if (!m_servicesCore)
    {
        LogPrint(LOG_FATAL, kChannel, "Failed to create services core");
        return false;
    }
    m_servicesCore->Init();

    CSDLInputSubSystem::Instance();
    // Each input device is reset once the SDL input subsystem exists.
    for (CInputDevice* device : CInputDeviceManager::Instance()->Devices())
        device->Reset();

    AddEngineServices();
    ResourceTypes::Register();
    return true;
}

bool CSDLApplication::Run()
{
    CEngineApplication::Run();
    // Without either device or the core the main loop is not entered, and Run reports false.
    if (!CGraphicsDevice::GetActiveDevice() || !CSoundDevice::GetActiveDevice() || !m_servicesCore)
        return false;
    MainLoop();
    return true;
}

void CSDLApplication::Frame()
{
    m_servicesCore->Frame();
}

void CSDLApplication::Shutdown()
{
    if (CSoundDevice* sound = CSoundDevice::GetActiveDevice())
        sound->StopAll();
    if (m_servicesCore)
    {
        // The resource loader service is removed by name before the core shuts down the remaining
        // services.
        m_servicesCore->RemoveServiceByName(Name(CResourceLoaderService::kName));
        m_servicesCore->Shutdown();
    }
    ResourceTypes::Unregister();
    CSDLInputSubSystem::DestroyInstance();

    StopSoundDevice();
    // The settings are stored after the sound device has stopped, so they hold the values it left
    // in the record.
    DeviceSettings::Store(m_soundSettings);
    StopGraphicsDevice();
    SDL_Quit();
    // With the pointer cleared, the base shut-down does not call RemoveSource for it; that
    // shut-down destroys the manager itself.
    m_eventSource = nullptr;
    CEngineApplication::Shutdown();
}
