/*
 * Forwards the probe's two calls to the list's instance pointer and to the game supervisor's
 * destruction, so tests never include the list's header.
 */
#include "HiddenObjectListProbe.h"

#include "game/play/CHiddenObjectSupervisor.h"
#include "game/play/uiHiddenObjectSupervisor.h"

namespace HiddenObjectListProbe
{
CLocationManagerListener* Existing()
{
    return uiHiddenObjectSupervisor::InstancePointer();
}

void DestroyGameSupervisor()
{
    CHiddenObjectSupervisor::DestroyInstance();
}
} // namespace HiddenObjectListProbe
