#pragma once

#include "render/CHitBodyShape.h"

// An axis-aligned rectangle in the shape's frame, centred on its origin; its edges hit.
class CHitBodyRectShape : public CHitBodyShape
{
  public:
    CHitBodyRectShape() : CHitBodyShape(HitShapeKind::Rect)
    {
    }

    /// The shape keys, then the first of "extents" (two floats), "size" (a square) and "width"/"height" (each
    /// alone or both) present with its kind.
    void Read(const ParamMap& params) override;
    /// "extents" as width and height: the rectangle is written centred.
    void Write(ParamMap& params) const override;
    bool TestLocalPoint(const Vector2<float>& point) const override;
    void GetLocalBounds(Box2<float>& out) const override;

    /// Width and height around the current centre (the origin unless built otherwise).
    void SetSize(float width, float height)
    {
        m_extents.SetExtents(width, height);
    }
    const Box2<float>& GetExtents() const
    {
        return m_extents;
    }

  private:
    Box2<float> m_extents;
};
