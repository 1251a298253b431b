#pragma once

#include "core/CSystemEventHandler.h"
#include "scene/CDefaultSceneObjectHandler.h"
#include "scene/CSceneObject.h"

#include <memory>

// "sceneobject/game/events": the frame of a game events object. It listens to the system events while it is
// registered in a scene but handles none, and its documents carry no properties of its own.
class CGameEventsSceneObject : public CSceneObject, public CGenericSystemEventListenerHandler<CGameEventsSceneObject>
{
  public:
    /// "sceneobject/game/events".
    static Name TypeKey();

    CGameEventsSceneObject();
    ~CGameEventsSceneObject() override;

    void OnRegistered() override;
    void OnUnregistered() override;
};

class CGameEventsSceneObjectHandler : public CDefaultSceneObjectHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
