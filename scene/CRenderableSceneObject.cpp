#include "scene/CRenderableSceneObject.h"

#include "core/Profiler.h"
#include "core/Rotation.h"
#include "core/Transform.h"

CRenderableSceneObject::CRenderableSceneObject(Name type) : CSceneObject(type)
{
}

CRenderableSceneObject::~CRenderableSceneObject() = default;

void CRenderableSceneObject::OnRegistered()
{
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
    const EX::Transform& world = GetWorldTransform();
    Box2<float> bounds = m_dimension;
    RotateRectAboutPivot(bounds, bounds.GetCenter(), world.GetAngle());
    bounds.Offset(world.GetPosition());
    m_bounds = bounds;
}

const Box2<float>& CRenderableSceneObject::GetBounds()
{
    SyncTransform();
    return m_bounds;
}

void CRenderableSceneObject::OnTransformChanged()
{
    RefreshBounds();
}
