#pragma once

#include "scene/CDefaultSceneObjectHandler.h"

// "sceneobject/music": "volume", "resource", "autoplay", "autoplay-immediate", in that order.
class CMusicSceneObjectHandler : public CDefaultSceneObjectHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    /// A missing or unreadable key leaves its field alone; true for every music object.
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
