#pragma once

#include "core/StringEdict.h"
#include "interactive/SceneObjectZoneProviderProxy.h"

#include <set>

/// The types whose objects can lend their hit body as a zone: "sceneobject/active/trigger" and
/// "sceneobject/active/sprite". Built once.
const std::set<Name>& InitZoneTriggerTypes();
/// The registered object of that name and of one of those types in the current scene; null when there is none.
CSceneObject* FindZoneTrigger(Name name);

// The zone of a trigger or sprite trigger found by name when the provider is made: the trigger's hit body.
class TriggerZoneProvider : public SceneObjectZoneProviderProxy
{
  public:
    explicit TriggerZoneProvider(Name trigger);

  protected:
    CHitBody* ResolveZone() override;
};
