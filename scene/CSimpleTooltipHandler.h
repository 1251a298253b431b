#pragma once

#include "scene/CRenderableHandler.h"

// "sceneobject/simpletooltip": the common renderable keys, then "animation", "position", "text" (a key of the
// string table "simple-tooltip-strings") and "textPos", with the font "SimpleTooltipFont" (the load fails without
// it). The element is kept as it was read and written back as it is, keys this handler ignores included.
class CSimpleTooltipHandler : public CRenderableHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
