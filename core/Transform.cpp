/*
 * Keeps a 2D position, scale and rotation, storing the angle with its unit direction. Every angle
 * change goes through SetRotation, so the two stay in step. Combining works component by
 * component: positions add, scales multiply or divide, angles add, and the position is never
 * rotated or scaled.
 */
#include "core/Transform.h"

#include <cmath>
#include <locale>
#include <ostream>

namespace EX
{

void Transform::SetRotation(float radians)
{
    m_angle = radians;
    m_direction.Set(std::cos(radians), std::sin(radians));
}

// The vector is normalised first, so (0, 2) gives direction (0, 1) and angle π/2.
void Transform::SetRotation(float x, float y)
{
    Vector2<float> direction(x, y);
    direction.Normalize();
    m_direction = direction;
    m_angle = std::atan2(direction.y, direction.x);
}

void LerpTransform(const Transform& a, const Transform& b, float t, Transform& out)
{
    out.SetPosition(Lerp(a.GetPosition(), b.GetPosition(), t));
    out.SetScale(Lerp(a.GetScale(), b.GetScale(), t));
    // Angles blend as plain numbers without wrapping: 0 and 3π/2 at t = 0.5 give 3π/4.
    out.SetRotation(a.GetAngle() + t * (b.GetAngle() - a.GetAngle()));
}

Transform& Transform::Invert()
{
    m_position = -m_position;
    // Each scale component becomes its reciprocal, so 2 becomes 0.5.
    m_scale.Set(1.0f / m_scale.x, 1.0f / m_scale.y);
    SetRotation(-m_angle);
    return *this;
}

Transform& Transform::Adjust(float k)
{
    m_position *= k;
    m_scale *= k;
    SetRotation(m_angle * k);
    return *this;
}

Transform& Transform::Apply(const Transform& other)
{
    m_position += other.m_position;
    m_scale.Set(m_scale.x * other.m_scale.x, m_scale.y * other.m_scale.y);
    SetRotation(m_angle + other.m_angle);
    return *this;
}

Transform& Transform::ApplyInverse(const Transform& other)
{
    m_position -= other.m_position;
    m_scale.Set(m_scale.x / other.m_scale.x, m_scale.y / other.m_scale.y);
    SetRotation(m_angle - other.m_angle);
    return *this;
}

Transform& Transform::Offset(float a, float b)
{
    m_position += Vector2<float>(a, b);
    return *this;
}

Transform& Transform::Scale(float a, float b)
{
    m_scale.Set(m_scale.x * a, m_scale.y * b);
    return *this;
}

Transform& Transform::ScaleInverse(float a, float b)
{
    m_scale.Set(m_scale.x / a, m_scale.y / b);
    return *this;
}

Transform& Transform::Rotate(float radians)
{
    SetRotation(m_angle + radians);
    return *this;
}

Transform& Transform::RotateDegrees(float degrees)
{
    SetRotation((m_angle * kRadiansToDegrees + degrees) * kDegreesToRadians);
    return *this;
}

bool Transform::Equals(const Transform& other) const
{
    return m_position.Equals(other.m_position) && m_scale.Equals(other.m_scale) &&
           GeometryDetail::NearlyEqual(m_angle, other.m_angle);
}

std::ostream& operator<<(std::ostream& stream, const Transform& transform)
{
    // A second stream on the same buffer takes the classic locale and fixed six-digit format. So
    // 1.5 prints as 1.500000 with a '.' whatever the global locale, and the caller's stream keeps
    // its own settings.
    std::ostream out(stream.rdbuf());
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(6);
    out << "[transform:" << transform.GetX() << ',' << transform.GetY() << ',' << transform.GetAngleDegrees() << ','
        << transform.GetScaleX() << ',' << transform.GetScaleY() << ']';
    return stream;
}

} // namespace EX
