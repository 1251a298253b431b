/*
 * A convex polygon hit shape: it reads a contour of at least three float or integer points, caches
 * the contour's bounding box when it is set, and hits a point that lies on the inner side of every
 * edge.
 */
#include "render/CHitBodyConvexShape.h"

#include "core/CParamValue.h"
#include "render/HitBodyKeys.h"

namespace
{
constexpr size_t kMinimumPoints = 3;
}

void CHitBodyConvexShape::Read(const ParamMap& params)
{
    CHitBodyShape::Read(params);
    const CParamValue* value = nullptr;
    if (!FindParamValue(params, HitBodyKeys::Contour(), &value))
        return;
    const ParamValueArray* items = value->TryGet<ParamValueArray>();
    // With fewer than three elements, the shape keeps its current contour.
    if (!items || items->size() < kMinimumPoints)
        return;
    std::vector<Vector2<float>> contour;
    contour.reserve(items->size());
    for (const CParamValue& item : *items)
    {
        // Elements that are neither float nor integer vectors are dropped, and if fewer than three
        // points remain, the contour is kept as before.
        if (const auto* point = item.TryGet<Vector2<float>>())
            contour.push_back(*point);
        else if (const auto* whole = item.TryGet<Vector2<int32_t>>())
            contour.emplace_back(float(whole->x), float(whole->y));
    }
    if (contour.size() >= kMinimumPoints)
        SetContour(contour);
}

void CHitBodyConvexShape::Write(ParamMap& params) const
{
    CHitBodyShape::Write(params);
    params[HitBodyKeys::Shape()].SetName(HitBodyKeys::Convex());
    ParamValueArray contour(m_contour.size());
    for (size_t i = 0; i < m_contour.size(); ++i)
        contour[i].SetVector2f(m_contour[i]);
    params[HitBodyKeys::Contour()].SetArray(contour);
}

bool CHitBodyConvexShape::TestLocalPoint(const Vector2<float>& point) const
{
    const size_t count = m_contour.size();
    // A contour that was never set, or was rejected by SetContour, hits nothing.
    if (count == 0)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        const Vector2<float>& from = m_contour[i];
        const Vector2<float> edge = m_contour[(i + 1) % count] - from;
        const Vector2<float> offset = point - from;
        // A positive value puts the point to the right of the edge, so hits need a
        // counter-clockwise contour with x right and y up. For (0,0),(1,0),(0,1), the first edge
        // gives -0.2 for (0.2,0.2), which passes, and 0.5 for (0.5,-0.5), which misses. Points on
        // an edge give 0 and hit.
        if (edge.y * offset.x - edge.x * offset.y > 0.0f)
            return false;
    }
    return true;
}

void CHitBodyConvexShape::GetLocalBounds(Box2<float>& out) const
{
    out = m_bounds;
}

void CHitBodyConvexShape::SetContour(const std::vector<Vector2<float>>& contour)
{
    // The bounds are reset before the size check, so a rejected contour leaves no points and zero
    // bounds.
    m_bounds.Set();
    if (contour.size() < kMinimumPoints)
    {
        m_contour.clear();
        return;
    }
    m_contour = contour;
    // The box is seeded with the first point because joining into a zero box would also take in
    // the origin.
    m_bounds.Set(m_contour.front(), m_contour.front());
    for (const Vector2<float>& point : m_contour)
        m_bounds.Join(point);
}
