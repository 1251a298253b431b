#pragma once

#include "scene/CDefaultSceneObjectHandler.h"

// The base of the handlers of drawn types. By default a type's properties are the common renderable ones; types
// with keys of their own override LoadProperties / SaveProperties and call the helpers in their own order.
class CRenderableHandler : public CDefaultSceneObjectHandler
{
  public:
    /// The common renderable keys; false for an object that is not renderable.
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;

  protected:
    static bool LoadRenderable(const TiXmlElement* element, CSceneObject* object);
    static bool SaveRenderable(TiXmlElement* element, CSceneObject* object);
};
