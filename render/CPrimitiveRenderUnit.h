#pragma once

#include "core/Singleton.h"
#include "render/CDisplayObject.h"

// The display object in "screen-overlay" that draws every registered primitive each frame.
class CPrimitiveRenderUnit : public Singleton<CPrimitiveRenderUnit, SingletonBehavior::SelfDestroy>,
                             public CDisplayObject
{
  public:
    void Render() override;

  private:
    friend class Singleton<CPrimitiveRenderUnit, SingletonBehavior::SelfDestroy>;
    CPrimitiveRenderUnit() : CDisplayObject(RenderSystem::kScreenOverlayLayerIndex)
    {
    }
};
