#pragma once

#include "scene/CActiveSceneObjectHandler.h"

class CTriggerSceneObject;

// "sceneobject/active/trigger": the common active keys with "hitbody", then the script function names
// "onactivate", "onpressed", "onreleased", "onenter", "onleave" (each the text of its param's "value"; a missing
// one leaves the name as it was; all five are written, empty ones too).
class CTriggerSceneObjectHandler : public CActiveSceneObjectHandler
{
  public:
    CTriggerSceneObjectHandler() = default;
    std::unique_ptr<CSceneObject> Create(Name type) override;

    /// The five function names, as described above.
    static void LoadCallbacks(const TiXmlElement* element, CTriggerSceneObject& trigger);
    static bool SaveCallbacks(TiXmlElement* element, const CTriggerSceneObject& trigger);

  protected:
    explicit CTriggerSceneObjectHandler(bool skipHitBody) : CActiveSceneObjectHandler(skipHitBody)
    {
    }
    bool LoadActiveObjectProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveActiveObjectProperties(TiXmlElement* element, CSceneObject* object) override;
};
