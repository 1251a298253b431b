/*
 * Registers this library's scene-object handlers by walking a fixed table of type keys and factory
 * functions, then installs the layer's aggregate hook; unregistering takes that hook out only if
 * it is still the one installed here, and the handlers stay registered.
 */
#include "interactive/ExtendedSceneObjects.h"

#include "interactive/CAggregateSceneObjectHandler.h"
#include "interactive/CHintingTriggerSceneObjectHandler.h"
#include "interactive/CInventoryEventsSceneObjectHandler.h"
#include "interactive/CLayerAggregateHook.h"
#include "interactive/CMouseShakeSceneObjectHandler.h"
#include "interactive/CParticleEmitterSceneObjectHandler.h"
#include "interactive/CParticleXEmitterSceneObjectHandler.h"
#include "interactive/CSceneEventsSceneObjectHandler.h"
#include "interactive/CSpriteTriggerSceneObjectHandler.h"
#include "interactive/CTriggerSceneObjectHandler.h"
#include "scene/CGenericObjectHandlerManager.h"

namespace
{

// Each instantiation is a plain function, so the table can hold one factory per handler type and
// make each handler only when it is registered.
template <class H> CSceneObjectHandlerPtr MakeHandler()
{
    return CSceneObjectHandlerPtr(new H());
}

struct HandlerRow
{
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
    // Every row is tried even after a failure: the &= folds each result into the answer, so one
    // refused key does not stop the rest.
    for (const HandlerRow& row : kHandlerRows)
        registered &= handlers->RegisterHandler(Name(row.key), row.make());
    // The hook is installed whatever the handlers answered.
    CLayerSceneObject::SetAggregateHook(&CLayerAggregateHook::Instance());
    return registered;
}

void UnregisterExtendedSceneObjects()
{
    // Comparing first leaves in place a hook that other code installed.
    if (CLayerSceneObject::GetAggregateHook() == &CLayerAggregateHook::Instance())
        CLayerSceneObject::SetAggregateHook(nullptr);
}
