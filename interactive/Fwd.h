/*
 * Forward declarations for the library's scene-object types, their handlers, inventory listening,
 * mouse-shake detection, particle emitters and zone providers, so that headers can name them by
 * pointer or reference without their definitions; it also declares the counted pointer alias for
 * inventory entries, the same alias IInventoryEntry.h declares.
 */
#pragma once

#include <boost/intrusive_ptr.hpp>

// Forward declarations of the library of scene-object types built on components and scripts.
class CActiveSceneObject;
class CAggregateSceneObjectBase;
class CAggregateSceneObject;
class CAggregateSceneObjectHandler;
class CTriggerSceneObjectBase;
class CTriggerSceneObject;
class CTriggerSceneObjectHandler;
class CSpriteTriggerSceneObject;
class CSpriteTriggerSceneObjectHandler;
class CHintingTriggerSceneObject;
class CHintingTriggerSceneObjectHandler;
class CSceneEventsSceneObject;
class CSceneEventsSceneObjectHandler;
class CInventoryEventsSceneObject;
class CInventoryEventsSceneObjectHandler;
class CInventoryListener;
class CInventoryListenerList;
class IInventoryEntry;
class IHiddenObjectGlobalCallbacks;
class CMouseShakeDetector;
class CMouseShakeSceneObject;
class CMouseShakeSceneObjectHandler;
class CLayerAggregateHook;
class CParticleEmitterSceneObject;
class CParticleEmitterSceneObjectHandler;
class CParticleXEmitterSceneObject;
class CParticleXEmitterSceneObjectHandler;
class SceneObjectZoneProviderProxy;
class OwnZoneProvider;
class TriggerZoneProvider;
class ComponentZoneProviderProxy;
class ComponentZoneProvider;

namespace HintEvents
{
// Declared inside its namespace so that it names the same struct that HintEvents.h defines.
struct HintEvent;
}

using IInventoryEntryPtr = boost::intrusive_ptr<IInventoryEntry>;
