/*
 * Returns the mouse device's current position, or (0, 0) when there is no device manager or its
 * mouse entry is not a CMouseDevice.
 */
#include "components/MousePointer.h"

#include "devices/CInputDevice.h"
#include "devices/CInputDeviceManager.h"

Vector2<int32_t> ReadMousePointer()
{
    const CInputDeviceManager* devices = CInputDeviceManager::InstancePointer();
    const auto* mouse = devices ? dynamic_cast<const CMouseDevice*>(devices->GetDevice(CInputDevice::Mouse)) : nullptr;
    return mouse ? Vector2<int32_t>(mouse->current.x, mouse->current.y) : Vector2<int32_t>(0, 0);
}
