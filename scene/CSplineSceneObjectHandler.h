#pragma once

#include "scene/CRenderableHandler.h"

// "sceneobject/spline": the common renderable keys, "visualize" (bool) and "spline" (a "points" array of float2
// values and a "looped" flag). The load fails without a readable spline. All of it is written back, so that a
// saved scene keeps its splines.
class CSplineSceneObjectHandler : public CRenderableHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
