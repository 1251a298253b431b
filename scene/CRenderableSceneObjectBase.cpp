/*
 * Holds the stored part shared by renderable objects. Refresh recomputes the dimension and then
 * the bounds through hooks that types override. PlaceDimension turns a local box into world
 * bounds.
 */
#include "scene/CRenderableSceneObjectBase.h"

#include "core/Rotation.h"
#include "core/Transform.h"

void CRenderableSceneObjectBase::Refresh()
{
    // The dimension comes first because bounds are placed from the current dimension.
    UpdateDimension();
    RefreshBounds();
}

void CRenderableSceneObjectBase::RefreshBounds()
{
    UpdateBounds();
}

void CRenderableSceneObjectBase::SetDefParams(bool on)
{
    // Setting a flag to its current value does nothing. Only switching it on reapplies the
    // defaults; switching it off keeps the current values.
    if (on == m_defParams)
        return;
    m_defParams = on;
    if (on)
        ApplyDefaultParams();
}

void CRenderableSceneObjectBase::SetDefTransform(bool on)
{
    if (on == m_defTransform)
        return;
    m_defTransform = on;
    if (on)
        ApplyDefaultTransform();
}

bool CRenderableSceneObjectBase::Attach()
{
    return CDisplayObject::Attach();
}

bool CRenderableSceneObjectBase::Detach()
{
    return CDisplayObject::Detach();
}

Box2<float> CRenderableSceneObjectBase::PlaceDimension(const Box2<float>& dimension, const EX::Transform& world)
{
    Box2<float> bounds = dimension;
    // Example at world angle 0 and position (100,50): the box (0,0)-(10,4) becomes
    // (100,50)-(110,54), whatever the world scale.
    RotateRectAboutPivot(bounds, bounds.GetCenter(), world.GetAngle());
    bounds.Offset(world.GetPosition());
    return bounds;
}
