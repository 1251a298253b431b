#pragma once

#include "scene/CActiveSceneObjectHandler.h"

// "sceneobject/active/hintingtrigger": the common active keys with "hitbody", then "mask-threshold" (its low 8
// bits), "spritemask" (a sprite whose mask replaces the hit body; the threshold is read first whatever the
// document order) and "hintlist" (an array of hint names, appended to the list; the element is kept as read and
// written back as it was).
class CHintingTriggerSceneObjectHandler : public CActiveSceneObjectHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;

  protected:
    bool LoadActiveObjectProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveActiveObjectProperties(TiXmlElement* element, CSceneObject* object) override;
};
