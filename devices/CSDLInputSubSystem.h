#pragma once

#include "core/Singleton.h"

#include <cstdint>

class CSDLKeyboardDevice;
class CSDLMouseDevice;
class CSDLInputBrokerDevice;

// Creates the SDL keyboard, mouse and mapper devices and registers them with the input device
// registry, which owns them. Deleted by the application before the sound and graphics devices go.
class CSDLInputSubSystem : public Singleton<CSDLInputSubSystem, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    enum Which : int32_t
    {
        All = 0,
        Keyboard = 1,
        Mouse = 2,
        Mapper = 3
    };

    ~CSDLInputSubSystem() override;
    /// Turns on SDL's key translation and key repeat and creates all three devices.
    void Initialize() override;

    /// Creates the missing devices among `which`; an existing device is left alone.
    void CreateDevices(int32_t which);
    /// Unregisters (and so deletes) the existing devices among `which`.
    void DestroyDevices(int32_t which);

    CSDLKeyboardDevice* GetKeyboard() const
    {
        return m_keyboard;
    }
    CSDLMouseDevice* GetMouse() const
    {
        return m_mouse;
    }
    CSDLInputBrokerDevice* GetMapper() const
    {
        return m_mapper;
    }

  private:
    // Not owned: the registry owns the devices.
    CSDLKeyboardDevice* m_keyboard = nullptr;
    CSDLMouseDevice* m_mouse = nullptr;
    CSDLInputBrokerDevice* m_mapper = nullptr;
};
