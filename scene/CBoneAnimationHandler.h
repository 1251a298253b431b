#pragma once

#include "scene/CRenderableHandler.h"

// "sceneobject/animation/bones": the common renderable keys, then "sequence", "framerate", "scale", "sprite" and
// "animation" (the bone document). Saving writes the same keys back, the last two only when set.
class CBoneAnimationHandler : public CRenderableHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
