#pragma once

#include "scene/CDefaultSceneObjectHandler.h"

// "sceneobject/sound": "resource", "autoPlay", "looped", "volume", "fadein", "fadeout", in that order.
class CSoundSceneObjectHandler : public CDefaultSceneObjectHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    /// A missing or unreadable key leaves its field alone; true for every sound object.
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
