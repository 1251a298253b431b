/*
 * Supplies a two-component value type for float and int32_t coordinates, together with the shared
 * float tolerances and angle factors. Float instances compare and normalise against those
 * tolerances. Integer instances compare exactly and compute squared lengths in 64 bits, narrowing
 * the result back to int32_t. GeometryDetail holds the per-type overloads that let one template
 * serve both element types, and Lerp blends float vectors.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <type_traits>

// Tolerances shared by the geometry values: components compare within 2^-23, squared lengths within 2^-46.
constexpr float kFloatEpsilon = 1.1920929e-7f;
constexpr float kLengthEpsilon = 1.4210855e-14f;
// This is 180/π and the next line is π/180; the angle setters and getters convert degrees with
// these factors.
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kDegreesToRadians = 0.017453292f;

namespace GeometryDetail
{
inline bool NearlyEqual(float a, float b)
{
    return std::fabs(a - b) <= kFloatEpsilon;
}
inline bool NearlyEqual(int32_t a, int32_t b)
{
    return a == b;
}
/// Halves a component: floats multiply by 0.5, integers divide by 2 truncating toward zero.
inline float Half(float v)
{
    return v * 0.5f;
}
// Examples: Half(3) is 1 and Half(-3) is -1.
inline int32_t Half(int32_t v)
{
    return v / 2;
}
} // namespace GeometryDetail

// A two-component value; instantiated for float and int32_t.
template <class T> struct Vector2
{
    // Any other element type fails to compile, and only these two have overloads in
    // GeometryDetail.
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int32_t>, "Vector2 is float or int");

    T x = 0;
    T y = 0;

    constexpr Vector2() = default;
    // explicit, so a bare scalar never turns into a vector through an implicit conversion in a
    // call or assignment.
    constexpr explicit Vector2(T v) : x(v), y(v)
    {
    }
    constexpr Vector2(T vx, T vy) : x(vx), y(vy)
    {
    }

    void Set(T v)
    {
        x = y = v;
    }
    void Set(T vx, T vy)
    {
        x = vx;
        y = vy;
    }
    void Set(const Vector2& other)
    {
        *this = other;
    }

    /// (cos a, sin a) for an angle in radians; the integer form truncates each component toward zero.
    void SetFromAngle(T radians)
    {
        // For integers the angle is read as whole radians and each result is truncated. An angle
        // of 0 gives (1, 0), and 3 gives (0, 0) because cos 3 ≈ -0.99 and sin 3 ≈ 0.14.
        const float a = static_cast<float>(radians);
        x = static_cast<T>(std::cos(a));
        y = static_cast<T>(std::sin(a));
    }
    void SetAngle(T radians)
    {
        SetFromAngle(radians);
    }

    T LengthSquared() const
    {
        // For (3, 4) this gives 25. The integer form squares in 64 bits and then narrows the
        // result to T.
        if constexpr (std::is_same_v<T, float>)
            return x * x + y * y;
        else
            return static_cast<T>(WideLengthSquared());
    }
    /// Integer vectors answer the float square root truncated toward zero.
    T Length() const
    {
        // For integers, (3, 4) gives 5 and (1, 1) gives 1 because √2 is truncated.
        if constexpr (std::is_same_v<T, float>)
            return std::sqrt(x * x + y * y);
        else
            return static_cast<T>(std::sqrt(static_cast<double>(WideLengthSquared())));
    }
    T DistanceSquared(const Vector2& other) const
    {
        // The difference is squared, so a.DistanceSquared(b) equals b.DistanceSquared(a).
        return (other - *this).LengthSquared();
    }
    T Distance(const Vector2& other) const
    {
        return (other - *this).Length();
    }
    T DotProduct(const Vector2& other) const
    {
        return x * other.x + y * other.y;
    }
    T Dot(const Vector2& other) const
    {
        return DotProduct(other);
    }

    /// Unit length; a (near) zero vector becomes (0, 0). An integer vector longer than 1 becomes (0, 0).
    void Normalize()
    {
        Normalize(static_cast<T>(1));
    }
    void Normalize(T length)
    {
        if constexpr (std::is_same_v<T, float>)
        {
            const float sq = x * x + y * y;
            // Guards the division below. (1e-8, 0) has a squared length of 1e-16, which is at most
            // kLengthEpsilon, so it becomes (0, 0).
            if (std::fabs(sq) <= kLengthEpsilon)
            {
                x = y = 0.0f;
                return;
            }
            // Scales to the requested length: (3, 4) with length 10 gives k = 2 and (6, 8).
            const float k = length / std::sqrt(sq);
            x *= k;
            y *= k;
        }
        else
        {
            const int64_t sq = WideLengthSquared();
            if (sq <= 0)
            {
                x = y = 0;
                return;
            }
            // The length is truncated and k uses integer division. (3, 4) with length 10 gives len
            // 5 and k 2, so (6, 8). With length 1 it gives k 0 and (0, 0). (0, 1) with length 1
            // stays unchanged.
            const int64_t len = static_cast<int64_t>(std::sqrt(static_cast<double>(sq)));
            const int64_t k = len > 0 ? static_cast<int64_t>(length) / len : 0;
            x = static_cast<T>(x * k);
            y = static_cast<T>(y * k);
        }
    }
    void SetLength(T length)
    {
        Normalize(length);
    }

    bool IsNormalized() const
    {
        // The tolerance applies to the squared length, so (0.6, 0.8) passes. Integer vectors pass
        // only as (±1, 0) or (0, ±1).
        if constexpr (std::is_same_v<T, float>)
            return std::fabs(x * x + y * y - 1.0f) <= kLengthEpsilon;
        else
            return WideLengthSquared() == 1;
    }

    bool Equals(const Vector2& other) const
    {
        // The float tolerance is absolute, not relative, so large components must be almost
        // bit-identical to compare equal. The == and != operators use this test.
        return GeometryDetail::NearlyEqual(x, other.x) && GeometryDetail::NearlyEqual(y, other.y);
    }

    void Scale(T k)
    {
        x *= k;
        y *= k;
    }

    Vector2 operator-() const
    {
        return Vector2(-x, -y);
    }
    Vector2 operator+(const Vector2& o) const
    {
        return Vector2(x + o.x, y + o.y);
    }
    Vector2 operator-(const Vector2& o) const
    {
        return Vector2(x - o.x, y - o.y);
    }
    Vector2 operator*(const Vector2& o) const
    {
        return Vector2(x * o.x, y * o.y);
    }
    Vector2 operator/(const Vector2& o) const
    {
        return Vector2(x / o.x, y / o.y);
    }
    Vector2 operator+(T s) const
    {
        return Vector2(x + s, y + s);
    }
    Vector2 operator-(T s) const
    {
        return Vector2(x - s, y - s);
    }
    Vector2 operator*(T s) const
    {
        return Vector2(x * s, y * s);
    }
    Vector2 operator/(T s) const
    {
        return Vector2(x / s, y / s);
    }
    Vector2& operator+=(const Vector2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(T s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(T s)
    {
        x /= s;
        y /= s;
        return *this;
    }

    friend bool operator==(const Vector2& a, const Vector2& b)
    {
        return a.Equals(b);
    }
    friend bool operator!=(const Vector2& a, const Vector2& b)
    {
        return !a.Equals(b);
    }

  private:
    int64_t WideLengthSquared() const
    {
        // Each factor is widened before multiplying, so 46341², which exceeds the int32_t maximum,
        // is computed correctly.
        return static_cast<int64_t>(x) * x + static_cast<int64_t>(y) * y;
    }
};

using Vector2f = Vector2<float>;
using Vector2i = Vector2<int32_t>;

/// out = a + t·(b − a); `out` may be `a` or `b`.
inline void Lerp(const Vector2<float>& a, const Vector2<float>& b, float t, Vector2<float>& out)
{
    // t outside 0..1 extrapolates: a = (0, 0), b = (1, 0) and t = 2 give (2, 0).
    const Vector2<float> result(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    out = result;
}

inline Vector2<float> Lerp(const Vector2<float>& a, const Vector2<float>& b, float t)
{
    Vector2<float> out;
    Lerp(a, b, t, out);
    return out;
}

/// The scripts' text form "[vec2:x,y]", floats in fixed notation with six decimals.
std::ostream& operator<<(std::ostream& stream, const Vector2<float>& v);
std::ostream& operator<<(std::ostream& stream, const Vector2<int32_t>& v);
