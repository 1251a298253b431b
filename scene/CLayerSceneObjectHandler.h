#pragma once

#include "scene/CDefaultSceneObjectHandler.h"

// "sceneobject/layer": the display keys of its container ("render-stage", "render-layer", "visible", "color",
// "zorder", "blendmode"), "enabled" (else "active"), nested "sceneObject" elements loaded and adopted as children,
// and the "references" param of "reference" elements naming further children by GUID. Children are saved as
// objects of their own, before the layer, which writes only their GUIDs.
class CLayerSceneObjectHandler : public CDefaultSceneObjectHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
