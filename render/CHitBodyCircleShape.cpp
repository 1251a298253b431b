/*
 * A circle hit shape: it reads and writes its radius next to the common shape keys, tests points
 * against the cached squared radius, and bounds itself with a square.
 */
#include "render/CHitBodyCircleShape.h"

#include "core/CParamValue.h"
#include "render/HitBodyKeys.h"

void CHitBodyCircleShape::Read(const ParamMap& params)
{
    CHitBodyShape::Read(params);
    float radius = 0.0f;
    // A missing or non-float radius keeps the current one, 1 by default.
    if (GetTypedParam(params, HitBodyKeys::Radius(), radius))
        SetRadius(radius);
}

void CHitBodyCircleShape::Write(ParamMap& params) const
{
    CHitBodyShape::Write(params);
    params[HitBodyKeys::Shape()].SetName(HitBodyKeys::Circle());
    params[HitBodyKeys::Radius()].SetFloat(m_radius);
}

bool CHitBodyCircleShape::TestLocalPoint(const Vector2<float>& point) const
{
    // The test uses <=, so the rim hits. With radius 2 the squared radius is 4: (0, 2) gives 4 and
    // hits, while (1.5, 1.5) gives 4.5 and misses.
    return point.x * point.x + point.y * point.y <= m_radiusSquared;
}

void CHitBodyCircleShape::GetLocalBounds(Box2<float>& out) const
{
    out.Set(-m_radius, -m_radius, m_radius, m_radius);
}
