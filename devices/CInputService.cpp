/*
 * Each tick updates every registered device, then, when the controller manager exists, hands the
 * devices to its enabled controllers.
 */
#include "devices/CInputService.h"

#include "devices/CInputDeviceManager.h"

CInputService::CInputService(CSystemTimer* timer) : CTickService(Name("EngineInputService"), timer)
{
}

void CInputService::OnTick()
{
    CInputDeviceManager* devices = CInputDeviceManager::Instance();
    devices->UpdateAll();
    if (CInputControllerManager* controllers = CInputControllerManager::InstancePointer())
        controllers->Dispatch(*devices);
}
