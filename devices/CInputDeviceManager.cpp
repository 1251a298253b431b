/*
 * Keeps owned input devices in a vector in registration order, with maps by name and by id that
 * point into it; registering, unregistering and clearing keep the three in step, and a device is
 * never listed twice. The controller manager holds a list of controllers it does not own and, on
 * each dispatch, hands every registered device in turn to every enabled controller.
 */
#include "devices/CInputDeviceManager.h"

#include "devices/CInputDevice.h"

#include <algorithm>

CInputDeviceManager::~CInputDeviceManager()
{
    // Clear deletes every device still registered.
    Clear();
}

void CInputDeviceManager::RegisterDevice(CInputDevice* device)
{
    // A device listed twice would be deleted twice.
    if (!device || std::find(m_devices.begin(), m_devices.end(), device) != m_devices.end())
        return;
    m_devices.push_back(device);
    const Name name = device->GetName();
    // emplace leaves an existing entry alone, so the first device registered under a name keeps
    // it; the id map below is overwritten, so the newest device answers for its id.
    if (!name.Empty())
        m_byName.emplace(name, device);
    m_byId[device->GetId()] = device;
}

void CInputDeviceManager::UnregisterDevice(CInputDevice* device)
{
    if (!device)
        return;
    auto it = std::find(m_devices.begin(), m_devices.end(), device);
    if (it == m_devices.end())
        return;
    const int32_t id = device->GetId();
    auto byId = m_byId.find(id);
    // An entry is erased only when it points at this device; a second device registered under the
    // same id or name may own it.
    if (byId != m_byId.end() && byId->second == device)
        m_byId.erase(byId);
    auto byName = m_byName.find(device->GetName());
    if (byName != m_byName.end() && byName->second == device)
        m_byName.erase(byName);
    // All lookups on the device are done above, before it is deleted at the end.
    m_devices.erase(it);
    // The id falls back to the earliest remaining device with that id: register A and then B, both
    // with id 1, and byId[1] is B; unregistering B makes it A again. The name map gets no such
    // fallback.
    if (m_byId.find(id) == m_byId.end())
        for (CInputDevice* other : m_devices)
            if (other->GetId() == id)
            {
                m_byId[id] = other;
                break;
            }
    delete device;
}

CInputDevice* CInputDeviceManager::GetDevice(int32_t id) const
{
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

CInputDevice* CInputDeviceManager::GetDevice(Name name) const
{
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

void CInputDeviceManager::Clear()
{
    std::vector<CInputDevice*> devices;
    // The registry is emptied before anything is deleted, so lookups made while devices are
    // destroyed find nothing stale.
    devices.swap(m_devices);
    m_byName.clear();
    m_byId.clear();
    for (CInputDevice* device : devices)
        delete device;
}

void CInputDeviceManager::UpdateAll()
{
    for (CInputDevice* device : m_devices)
        device->Update();
}

void CInputControllerManager::AddController(CInputController* controller)
{
    // Null and an already listed controller are ignored.
    if (controller && std::find(m_controllers.begin(), m_controllers.end(), controller) == m_controllers.end())
        m_controllers.push_back(controller);
}

void CInputControllerManager::RemoveController(CInputController* controller)
{
    auto it = std::find(m_controllers.begin(), m_controllers.end(), controller);
    if (it != m_controllers.end())
        m_controllers.erase(it);
}

void CInputControllerManager::Dispatch(const CInputDeviceManager& devices)
{
    // Devices form the outer loop, so each device reaches every enabled controller before the next
    // device is handed out.
    for (CInputDevice* device : devices.Devices())
        for (CInputController* controller : m_controllers)
            if (controller->IsEnabled())
                controller->OnInput(device);
}
