#pragma once

#include "components/IRenderAspect.h"

// "graphics.sprite": draws a sprite resource at the component's transform (see IRenderAspect). Main thread only.
class CRenderSpriteComponent : public IRenderAspect<CRenderSpriteComponent>
{
  public:
    static const ComponentTypeId& StaticType();

    CRenderSpriteComponent() = default;

  protected:
    /// For classes whose "deftransform" starts otherwise (the item sprite).
    explicit CRenderSpriteComponent(bool defTransform) : IRenderAspect(defTransform)
    {
    }
};
