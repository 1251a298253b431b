/*
 * Registration attaches to the render layer, unregistration detaches from it, and Render wraps
 * RenderContent in a profiler scope. A transform change runs RefreshBounds, which reaches
 * UpdateBounds here and places the dimension at the world transform.
 */
#include "scene/CRenderableSceneObject.h"

#include "core/Profiler.h"
#include "core/Transform.h"

CRenderableSceneObject::CRenderableSceneObject(Name type) : CSceneObject(type)
{
}

CRenderableSceneObject::~CRenderableSceneObject() = default;

void CRenderableSceneObject::OnRegistered()
{
    // A slave is left to the container holding it and is not attached on its own.
    if (!IsSlave())
        CRenderableSceneObjectBase::Attach();
}

void CRenderableSceneObject::OnUnregistered()
{
    CRenderableSceneObjectBase::Detach();
}

void CRenderableSceneObject::RenderContent()
{
}

void CRenderableSceneObject::Render()
{
    const Profiler::ProfileScope sample(GetType());
    RenderContent();
}

void CRenderableSceneObject::UpdateBounds()
{
    // The lazy check may run the transform hook, which lands here again; both runs compute the same box.
    SyncTransform();
    // Uses the dimension as it stands, so dimension changes must run before this, as Refresh does.
    m_bounds = PlaceDimension(m_dimension, GetWorldTransform());
}

const Box2<float>& CRenderableSceneObject::GetBounds()
{
    // Syncing first lets a pending transform change recompute the bounds before they are returned.
    SyncTransform();
    return m_bounds;
}

void CRenderableSceneObject::OnTransformChanged()
{
    RefreshBounds();
}
