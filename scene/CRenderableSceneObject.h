#pragma once

#include "scene/CRenderableSceneObjectBase.h"
#include "scene/CSceneObject.h"

// The base of every drawn scene type. Registration attaches it to the render layer its stage and layer names give
// ("scene" of "screen" unless the document says otherwise), except a slave, which only the container holding it
// draws; unregistration detaches it. Each render runs RenderContent inside a profiler sample named after the type
// key. The bounds are the dimension turned about its centre by the world angle and moved to the world position;
// the world scale plays no part.
class CRenderableSceneObject : public CSceneObject, public CRenderableSceneObjectBase
{
  public:
    explicit CRenderableSceneObject(Name type);
    ~CRenderableSceneObject() override;

    void OnRegistered() override;
    void OnUnregistered() override;
    /// The type's drawing; empty here.
    virtual void RenderContent();

    void Render() final;
    void UpdateBounds() override;
    const Box2<float>& GetBounds() override;

  protected:
    void OnTransformChanged() override;
};
