/*
 * Registers the four entity and item component classes with the component type table.
 */
#include "components/EntityComponents.h"

#include "components/CEntityDebugViewComponent.h"
#include "components/CItemComponent.h"
#include "components/CItemEntityComponent.h"
#include "components/CZoneEntityComponent.h"
#include "components/ComponentRegistration.h"

bool RegisterEntityComponents()
{
    bool registered = RegisterComponentType<CZoneEntityComponent>();
    // Each new registration sits left of the &&, so it runs even after an earlier one failed; the
    // result is true only when all four succeed.
    registered = RegisterComponentType<CItemEntityComponent>() && registered;
    registered = RegisterComponentType<CItemComponent>() && registered;
    registered = RegisterComponentType<CEntityDebugViewComponent>() && registered;
    return registered;
}
