#pragma once

#include "core/Vector2.h"

#include <iosfwd>

namespace EX
{

// A component-wise 2D placement: position, scale and rotation. Combining never rotates or scales the other's
// position. The direction (cosine, sine) is recomputed whenever the angle changes.
class Transform
{
  public:
    Transform() = default;
    Transform(float x, float y) : m_position(x, y)
    {
    }
    explicit Transform(const Vector2<float>& position) : m_position(position)
    {
    }

    void SetIdentity()
    {
        *this = Transform();
    }
    Transform& Reset()
    {
        SetIdentity();
        return *this;
    }
    Transform& Reset(const Transform& other)
    {
        *this = other;
        return *this;
    }

    void SetPosition(float x, float y)
    {
        m_position.Set(x, y);
    }
    void SetPosition(const Vector2<float>& p)
    {
        m_position = p;
    }
    void SetScale(float x, float y)
    {
        m_scale.Set(x, y);
    }
    void SetScale(float s)
    {
        m_scale.Set(s, s);
    }
    void SetScale(const Vector2<float>& s)
    {
        m_scale = s;
    }
    /// Angle in radians.
    void SetRotation(float radians);
    /// Direction = the vector normalised ((0, 0) for a near-zero vector), angle = its atan2.
    void SetRotation(float x, float y);
    void SetRotation(const Vector2<float>& direction)
    {
        SetRotation(direction.x, direction.y);
    }
    void SetRotationDegrees(float degrees)
    {
        SetRotation(degrees * kDegreesToRadians);
    }

    const Vector2<float>& GetPosition() const
    {
        return m_position;
    }
    const Vector2<float>& GetScale() const
    {
        return m_scale;
    }
    /// (cosine, sine) of the angle.
    const Vector2<float>& GetDirection() const
    {
        return m_direction;
    }
    float GetX() const
    {
        return m_position.x;
    }
    float GetY() const
    {
        return m_position.y;
    }
    float GetScaleX() const
    {
        return m_scale.x;
    }
    float GetScaleY() const
    {
        return m_scale.y;
    }
    float GetAngle() const
    {
        return m_angle;
    }
    float GetAngleDegrees() const
    {
        return m_angle * kRadiansToDegrees;
    }

    Transform& Invert();
    Transform& Adjust(float k);
    Transform& Apply(const Transform& other);
    Transform& ApplyInverse(const Transform& other);

    Transform& Offset(float a, float b);
    Transform& Offset(float s)
    {
        return Offset(s, s);
    }
    Transform& Offset(const Vector2<float>& v)
    {
        return Offset(v.x, v.y);
    }
    Transform& OffsetInverse(float a, float b)
    {
        return Offset(-a, -b);
    }
    Transform& OffsetInverse(float s)
    {
        return Offset(-s, -s);
    }
    Transform& OffsetInverse(const Vector2<float>& v)
    {
        return Offset(-v.x, -v.y);
    }

    Transform& Scale(float a, float b);
    Transform& Scale(float s)
    {
        return Scale(s, s);
    }
    Transform& Scale(const Vector2<float>& v)
    {
        return Scale(v.x, v.y);
    }
    Transform& ScaleInverse(float a, float b);
    Transform& ScaleInverse(float s)
    {
        return ScaleInverse(s, s);
    }
    Transform& ScaleInverse(const Vector2<float>& v)
    {
        return ScaleInverse(v.x, v.y);
    }

    Transform& Rotate(float radians);
    Transform& RotateInverse(float radians)
    {
        return Rotate(-radians);
    }
    Transform& RotateDegrees(float degrees);
    Transform& RotateDegreesInverse(float degrees)
    {
        return RotateDegrees(-degrees);
    }

    Transform operator+(const Transform& other) const
    {
        return Transform(*this).Apply(other);
    }
    Transform operator-(const Transform& other) const
    {
        return Transform(*this).ApplyInverse(other);
    }
    Transform operator*(float k) const
    {
        return Transform(*this).Adjust(k);
    }
    Transform operator/(float k) const
    {
        return Transform(*this).Adjust(1.0f / k);
    }

    /// Positions, scales and angles within 2^-23; the direction is not compared.
    bool Equals(const Transform& other) const;
    friend bool operator==(const Transform& a, const Transform& b)
    {
        return a.Equals(b);
    }
    friend bool operator!=(const Transform& a, const Transform& b)
    {
        return !a.Equals(b);
    }

  private:
    Vector2<float> m_position{0.0f, 0.0f};
    Vector2<float> m_scale{1.0f, 1.0f};
    Vector2<float> m_direction{1.0f, 0.0f};
    float m_angle = 0.0f;
};

/// `out` between `a` (t = 0) and `b` (t = 1): positions, scales and the stored angles blended linearly, the angle
/// never wrapped to the shorter way round (350 to 10 degrees turns through 180).
void LerpTransform(const Transform& a, const Transform& b, float t, Transform& out);

/// The scripts' text form "[transform:x,y,degrees,scalex,scaley]", fixed notation with six decimals.
std::ostream& operator<<(std::ostream& stream, const Transform& transform);

} // namespace EX
