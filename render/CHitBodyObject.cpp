/*
 * Carries the placement and hollow flag shared by hit shapes and masks, and the placement maths
 * they use. TestPoint and GetBounds move the owner-frame question into the object's frame with
 * ToLocal, or back out of it with PlaceBox, and leave the local part to the subclass; Place chains
 * placements for nested owners.
 */
#include "render/CHitBodyObject.h"

#include "core/CParamValue.h"
#include "render/HitBodyKeys.h"

#include <cmath>

bool CHitBodyObject::TestPoint(const Vector2<float>& point) const
{
    // This is an exclusive-or: a hollow object hits every point its local test misses and misses
    // every point the test hits.
    return TestLocalPoint(ToLocal(point, m_transform)) != m_hollow;
}

void CHitBodyObject::GetBounds(Box2<float>& out) const
{
    Box2<float> local;
    GetLocalBounds(local);
    out = PlaceBox(local, m_transform);
}

void CHitBodyObject::Read(const ParamMap& params)
{
    // Absent or wrongly typed keys leave the current values, so Read only overrides what the map
    // holds.
    GetTypedParam(params, HitBodyKeys::Transform(), m_transform);
    GetTypedParam(params, HitBodyKeys::Hollow(), m_hollow);
}

void CHitBodyObject::Write(ParamMap& params) const
{
    params[HitBodyKeys::Transform()].SetTransform(m_transform);
    params[HitBodyKeys::Hollow()].SetBool(m_hollow);
}

Vector2<float> CHitBodyObject::Rotate(const Vector2<float>& v, const EX::Transform& placement)
{
    if (std::fabs(placement.GetAngle()) <= kFloatEpsilon)
        return v;
    const Vector2<float>& d = placement.GetDirection();
    return Vector2<float>(v.x * d.x - v.y * d.y, v.x * d.y + v.y * d.x);
}

Vector2<float> CHitBodyObject::ToLocal(const Vector2<float>& point, const EX::Transform& placement)
{
    const Vector2<float> v = point - placement.GetPosition();
    if (std::fabs(placement.GetAngle()) <= kFloatEpsilon)
        return v;
    // Turned by minus the angle: the sine changes sign.
    const Vector2<float>& d = placement.GetDirection();
    return Vector2<float>(v.x * d.x + v.y * d.y, v.y * d.x - v.x * d.y);
}

Box2<float> CHitBodyObject::PlaceBox(const Box2<float>& box, const EX::Transform& placement)
{
    // Every corner is turned, because after a rotation any corner can be the extreme in x or y;
    // the box starts as the first corner alone.
    Box2<float> placed(Rotate(box.min, placement), Rotate(box.min, placement));
    placed.Join(Rotate(Vector2<float>(box.max.x, box.min.y), placement));
    placed.Join(Rotate(box.max, placement));
    placed.Join(Rotate(Vector2<float>(box.min.x, box.max.y), placement));
    placed.Offset(placement.GetPosition());
    return placed;
}

EX::Transform CHitBodyObject::Place(const EX::Transform& inner, const EX::Transform& outer)
{
    EX::Transform placed(outer.GetPosition() + Rotate(inner.GetPosition(), outer));
    placed.SetScale(inner.GetScaleX() * outer.GetScaleX(), inner.GetScaleY() * outer.GetScaleY());
    placed.SetRotation(inner.GetAngle() + outer.GetAngle());
    return placed;
}
