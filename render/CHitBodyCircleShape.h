#pragma once

#include "render/CHitBodyShape.h"

// A disc centred on the shape's origin; its rim hits.
class CHitBodyCircleShape : public CHitBodyShape
{
  public:
    CHitBodyCircleShape() : CHitBodyShape(HitShapeKind::Circle)
    {
    }

    /// The shape keys, then "radius" when present as a float.
    void Read(const ParamMap& params) override;
    void Write(ParamMap& params) const override;
    bool TestLocalPoint(const Vector2<float>& point) const override;
    /// The square of side 2 x radius centred on the origin.
    void GetLocalBounds(Box2<float>& out) const override;

    float GetRadius() const
    {
        return m_radius;
    }
    void SetRadius(float radius)
    {
        m_radius = radius;
        m_radiusSquared = radius * radius;
    }

  private:
    float m_radius = 1.0f;
    float m_radiusSquared = 1.0f; // kept so that the test needs no square root
};
