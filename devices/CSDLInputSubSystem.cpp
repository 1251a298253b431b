/*
 * Creates the SDL keyboard, mouse and mapper devices and registers them with the input device
 * manager. It then tracks them through non-owning pointers so they can be torn down selectively.
 * Each kind is handled on its own, and All selects all three.
 */
#include "devices/CSDLInputSubSystem.h"

#include "core/Log.h"
#include "devices/CInputDeviceManager.h"
#include "devices/CSDLInputBrokerDevice.h"
#include "devices/CSDLKeyboardDevice.h"
#include "devices/CSDLMouseDevice.h"

#include <SDL.h>

#include <new>

namespace
{
const char* const kChannel = "engine.input.sdl";

template <class T> T* Create(const char* created, const char* failed)
{
    // A failed allocation is logged as fatal and leaves the pointer null, so a later CreateDevices
    // call tries again.
    T* device = new (std::nothrow) T();
    if (!device)
    {
        LogPrint(LOG_FATAL, kChannel, "%s", failed);
        return nullptr;
    }
    CInputDeviceManager::Instance()->RegisterDevice(device);
    LogPrint(LOG_TRACE, kChannel, "%s", created);
    return device;
}

// Unregistering deletes the device; with the manager already gone it went with the manager.
template <class T> void Destroy(CInputDeviceManager* manager, T*& device, const char* destroyed)
{
    if (!device)
        return;
    if (manager)
        manager->UnregisterDevice(device);
    // The pointer is cleared even when no manager remained to unregister from.
    device = nullptr;
    LogPrint(LOG_TRACE, kChannel, "%s", destroyed);
}
} // namespace

CSDLInputSubSystem::~CSDLInputSubSystem()
{
    DestroyDevices(All);
}

void CSDLInputSubSystem::Initialize()
{
    // Unicode translation fills the character the mapper records. Keys repeat after 500 ms, then
    // every 30 ms.
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(500, 30);
    CreateDevices(All);
}

void CSDLInputSubSystem::CreateDevices(int32_t which)
{
    if ((which == All || which == Keyboard) && !m_keyboard)
        m_keyboard =
            Create<CSDLKeyboardDevice>("Keyboard device created and registered", "Failed to create keyboard device");
    if ((which == All || which == Mouse) && !m_mouse)
        m_mouse = Create<CSDLMouseDevice>("Mouse device created and registered", "Failed to create mouse device");
    if ((which == All || which == Mapper) && !m_mapper)
        m_mapper =
            Create<CSDLInputBrokerDevice>("Mapper device created and registered", "Failed to create mapper device");
}

void CSDLInputSubSystem::DestroyDevices(int32_t which)
{
    // InstancePointer is used rather than Instance, so teardown never creates a manager.
    CInputDeviceManager* manager = CInputDeviceManager::InstancePointer();
    if (which == All || which == Keyboard)
        Destroy(manager, m_keyboard, "Keyboard device unregisterd");
    if (which == All || which == Mouse)
        Destroy(manager, m_mouse, "Mouse device unregistered");
    if (which == All || which == Mapper)
        Destroy(manager, m_mapper, "Mapper device unregistered");
}
