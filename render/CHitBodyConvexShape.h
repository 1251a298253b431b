#pragma once

#include "render/CHitBodyShape.h"

#include <vector>

// A convex polygon. With x to the right and y down the screen its vertices are listed clockwise as seen on
// the screen; a point hits when it lies on the inner side of (or on) every edge. Neither convexity nor the
// winding is checked: a contour listed the other way round hits nowhere inside.
class CHitBodyConvexShape : public CHitBodyShape
{
  public:
    CHitBodyConvexShape() : CHitBodyShape(HitShapeKind::Convex)
    {
    }

    /// The shape keys, then "contour": an array whose two-float and two-int vectors (other elements skipped)
    /// replace the contour when there are at least 3 of them.
    void Read(const ParamMap& params) override;
    void Write(ParamMap& params) const override;
    bool TestLocalPoint(const Vector2<float>& point) const override;
    void GetLocalBounds(Box2<float>& out) const override;

    /// Fewer than 3 points empty the contour. The bounds follow the contour (all zero when empty).
    void SetContour(const std::vector<Vector2<float>>& contour);
    const std::vector<Vector2<float>>& GetContour() const
    {
        return m_contour;
    }

  private:
    Box2<float> m_bounds;
    std::vector<Vector2<float>> m_contour;
};
