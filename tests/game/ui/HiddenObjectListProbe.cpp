#include "HiddenObjectListProbe.h"

#include "game/play/uiHiddenObjectSupervisor.h"

namespace HiddenObjectListProbe
{
CLocationManagerListener* Existing()
{
    return uiHiddenObjectSupervisor::InstancePointer();
}

void Destroy()
{
    uiHiddenObjectSupervisor::DestroyInstance();
}
} // namespace HiddenObjectListProbe
