/*
 * Registers the extended scene-object types with the handler manager and installs the layer
 * aggregate hook. Unregistering only takes the hook back; the handlers stay registered.
 */
#include "scene/extended/ExtendedSceneObjects.h"

#include "scene/CGenericObjectHandlerManager.h"
#include "scene/extended/CAggregateSceneObjectHandler.h"
#include "scene/extended/CHintingTriggerSceneObjectHandler.h"
#include "scene/extended/CInventoryEventsSceneObjectHandler.h"
#include "scene/extended/CLayerAggregateHook.h"
#include "scene/extended/CMouseShakeSceneObjectHandler.h"
#include "scene/extended/CParticleEmitterSceneObjectHandler.h"
#include "scene/extended/CParticleXEmitterSceneObjectHandler.h"
#include "scene/extended/CSceneEventsSceneObjectHandler.h"
#include "scene/extended/CSpriteTriggerSceneObjectHandler.h"
#include "scene/extended/CTriggerSceneObjectHandler.h"

namespace
{

// Each call makes a fresh handler.
template <class H> CSceneObjectHandlerPtr MakeHandler()
{
    return CSceneObjectHandlerPtr(new H());
}

struct HandlerRow
{
    // The type key the handler is registered under.
    const char* key;
    CSceneObjectHandlerPtr (*make)();
};

// In the place of these types in the engine's table of scene-object types (see scene/CSceneManager.cpp).
const HandlerRow kHandlerRows[] = {
    {"sceneobject/active/trigger", &MakeHandler<CTriggerSceneObjectHandler>},
    {"sceneobject/active/sprite", &MakeHandler<CSpriteTriggerSceneObjectHandler>},
    {"sceneobject/active/hintingtrigger", &MakeHandler<CHintingTriggerSceneObjectHandler>},
    {"sceneobject/mouseshake", &MakeHandler<CMouseShakeSceneObjectHandler>},
    {"sceneobject/events", &MakeHandler<CSceneEventsSceneObjectHandler>},
    {"sceneobject/inventory/events", &MakeHandler<CInventoryEventsSceneObjectHandler>},
    {"sceneobject/aggregate", &MakeHandler<CAggregateSceneObjectHandler>},
    {"sceneobject/particlesystem/emitter", &MakeHandler<CParticleEmitterSceneObjectHandler>},
    {"sceneobject/particlesystemx/emitter", &MakeHandler<CParticleXEmitterSceneObjectHandler>},
};

} // namespace

bool RegisterExtendedSceneObjects()
{
    CSceneObjectHandlerManager* handlers = CSceneObjectHandlerManager::Instance();
    bool registered = true;
    // Bitwise and on a bool does not short-circuit, so a failed registration still lets the later
    // rows register; the result is false if any failed.
    for (const HandlerRow& row : kHandlerRows)
        registered &= handlers->RegisterHandler(Name(row.key), row.make());
    // The hook is installed whatever the registrations returned.
    CLayerSceneObject::SetAggregateHook(&CLayerAggregateHook::Instance());
    return registered;
}

void UnregisterExtendedSceneObjects()
{
    // Cleared only while this hook is the one installed, so a hook set by other code since then
    // stays.
    if (CLayerSceneObject::GetAggregateHook() == &CLayerAggregateHook::Instance())
        CLayerSceneObject::SetAggregateHook(nullptr);
}
