#pragma once

#include "interactive/CTriggerSceneObjectHandler.h"

// "sceneobject/active/sprite": the common active keys without "hitbody" (the hit area always comes from the
// sprite), the renderable keys, "sprite" (a resource name) and the trigger's five function names.
class CSpriteTriggerSceneObjectHandler : public CTriggerSceneObjectHandler
{
  public:
    CSpriteTriggerSceneObjectHandler() : CTriggerSceneObjectHandler(true)
    {
    }
    std::unique_ptr<CSceneObject> Create(Name type) override;

  protected:
    bool LoadActiveObjectProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveActiveObjectProperties(TiXmlElement* element, CSceneObject* object) override;
};
