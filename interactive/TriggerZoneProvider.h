#pragma once

#include "core/StringEdict.h"
#include "interactive/SceneObjectZoneProviderProxy.h"

#include <set>

/// The types whose objects can lend their hit body as a zone: "sceneobject/active/trigger" and
/// "sceneobject/active/sprite". Built once.
const std::set<Name>& InitZoneTriggerTypes();
/// The registered object of that name and of one of those types in the current scene; null when there is none.
CSceneObject* FindZoneTrigger(Name name);

// The zone of a trigger or sprite trigger found by name: the trigger's hit body. A trigger registered after the
// provider was made (listed after its emitter, say) is taken up when it registers; once found, it is followed as
// any watched object.
class TriggerZoneProvider : public SceneObjectZoneProviderProxy
{
  public:
    explicit TriggerZoneProvider(Name trigger);

    void OnObjectRegistered(CSceneObject* object) override;

  protected:
    CHitBody* ResolveZone() override;

  private:
    Name m_trigger;
};
