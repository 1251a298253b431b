#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <cstdint>
#include <map>
#include <vector>

class CInputDevice;

// The registry of input devices: owns them, in registration order, and finds them by id or name.
// Main thread only.
class CInputDeviceManager : public Singleton<CInputDeviceManager, SingletonBehavior::SelfDestroy>
{
  public:
    ~CInputDeviceManager() override;

    /// Takes ownership; null is ignored. A later device with the same id becomes the one GetDevice answers.
    void RegisterDevice(CInputDevice* device);
    /// Removes and deletes the device; the first other device of the same id takes its id back.
    void UnregisterDevice(CInputDevice* device);
    CInputDevice* GetDevice(int32_t id) const;
    CInputDevice* GetDevice(Name name) const;
    /// Deletes every device.
    void Clear();

    const std::vector<CInputDevice*>& Devices() const
    {
        return m_devices;
    }
    /// Updates every device in registration order (the input service's tick).
    void UpdateAll();

  private:
    std::vector<CInputDevice*> m_devices;
    std::map<Name, CInputDevice*> m_byName;
    std::map<int32_t, CInputDevice*> m_byId;
};

/// A receiver of polled input devices; the input service hands it every device each tick while enabled.
class CInputController
{
  public:
    virtual ~CInputController() = default;
    virtual void OnInput(CInputDevice* device) = 0;

    bool IsEnabled() const
    {
        return m_enabled;
    }
    void SetEnabled(bool enabled)
    {
        m_enabled = enabled;
    }

  private:
    bool m_enabled = true;
};

// The input controllers (not owned). The engine registers none; the list is there for the game.
class CInputControllerManager : public Singleton<CInputControllerManager, SingletonBehavior::SelfDestroy>
{
  public:
    void AddController(CInputController* controller);
    void RemoveController(CInputController* controller);
    const std::vector<CInputController*>& Controllers() const
    {
        return m_controllers;
    }
    /// Hands every device of the registry, in order, to every enabled controller.
    void Dispatch(const CInputDeviceManager& devices);

  private:
    std::vector<CInputController*> m_controllers;
};
