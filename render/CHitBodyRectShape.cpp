/*
 * Reads, writes and tests an axis-aligned rectangle kept as a Box2 centred on the shape's origin;
 * the test and the bounds both use that box directly.
 */
#include "render/CHitBodyRectShape.h"

#include "core/CParamValue.h"
#include "render/HitBodyKeys.h"

void CHitBodyRectShape::Read(const ParamMap& params)
{
    CHitBodyShape::Read(params);
    Vector2<float> extents;
    float size = 0.0f, width = 0.0f, height = 0.0f;
    // The first form present wins, so a map with both "extents" and "size" uses only "extents".
    if (GetTypedParam(params, HitBodyKeys::Extents(), extents))
        m_extents.SetExtents(extents.x, extents.y);
    else if (GetTypedParam(params, HitBodyKeys::Size(), size))
        m_extents.Set(size, size);
    else
    {
        // Width and height apply independently: "width" 10 alone on a box 4 high gives 10 x 4.
        if (GetTypedParam(params, HitBodyKeys::Width(), width))
            m_extents.SetExtents(width, m_extents.GetHeight());
        if (GetTypedParam(params, HitBodyKeys::Height(), height))
            m_extents.SetExtents(m_extents.GetWidth(), height);
    }
}

void CHitBodyRectShape::Write(ParamMap& params) const
{
    CHitBodyShape::Write(params);
    params[HitBodyKeys::Shape()].SetName(HitBodyKeys::Rect());
    params[HitBodyKeys::Extents()].SetVector2f(m_extents.GetExtents());
}

bool CHitBodyRectShape::TestLocalPoint(const Vector2<float>& point) const
{
    return m_extents.Contains(point);
}

void CHitBodyRectShape::GetLocalBounds(Box2<float>& out) const
{
    out = m_extents;
}
