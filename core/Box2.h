#pragma once

#include "core/Vector2.h"

#include <algorithm>
#include <iosfwd>

// An axis-aligned box of two corners, min then max. Nothing keeps min below max: a box is stored as set.
template <class T> struct Box2
{
    using Vec = Vector2<T>;

    Vec min;
    Vec max;

    constexpr Box2() = default;
    /// A box of side s centred on the origin.
    explicit Box2(T s)
    {
        Set(s);
    }
    /// A box of width w and height h centred on the origin.
    Box2(T w, T h)
    {
        Set(w, h);
    }
    /// A box of the size (w, h) centred on the origin.
    explicit Box2(const Vec& size)
    {
        Set(size);
    }
    Box2(T x0, T y0, T x1, T y1) : min(x0, y0), max(x1, y1)
    {
    }
    Box2(const Vec& minCorner, const Vec& maxCorner) : min(minCorner), max(maxCorner)
    {
    }

    void Set()
    {
        min.Set(0, 0);
        max.Set(0, 0);
    }
    void Reset()
    {
        Set();
    }
    void Set(T s)
    {
        Set(s, s);
    }
    void Set(T w, T h)
    {
        min.Set(-GeometryDetail::Half(w), -GeometryDetail::Half(h));
        max.Set(GeometryDetail::Half(w), GeometryDetail::Half(h));
    }
    void Set(const Vec& size)
    {
        Set(size.x, size.y);
    }
    void Set(T x0, T y0, T x1, T y1)
    {
        min.Set(x0, y0);
        max.Set(x1, y1);
    }
    void Set(const Vec& minCorner, const Vec& maxCorner)
    {
        min = minCorner;
        max = maxCorner;
    }
    void Set(const Box2& other)
    {
        *this = other;
    }

    T GetWidth() const
    {
        return max.x - min.x;
    }
    T GetHeight() const
    {
        return max.y - min.y;
    }
    Vec GetExtents() const
    {
        return max - min;
    }
    Vec GetSize() const
    {
        return GetExtents();
    }
    Vec GetCenter() const
    {
        return Vec(GeometryDetail::Half(min.x + max.x), GeometryDetail::Half(min.y + max.y));
    }
    T GetArea() const
    {
        return GetWidth() * GetHeight();
    }

    /// Moves the box so that its centre is (x, y), keeping the halved extents (odd integer sizes lose one).
    void SetCenter(T x, T y)
    {
        const Vec half(GeometryDetail::Half(GetWidth()), GeometryDetail::Half(GetHeight()));
        const Vec c(x, y);
        min = c - half;
        max = c + half;
    }
    void SetCenter(const Vec& c)
    {
        SetCenter(c.x, c.y);
    }

    /// Changes width and height around the unchanged centre.
    void SetExtents(T w, T h)
    {
        const Vec d(GeometryDetail::Half(GetWidth() - w), GeometryDetail::Half(GetHeight() - h));
        min += d;
        max -= d;
    }
    void SetExtents(T s)
    {
        SetExtents(s, s);
    }
    void SetExtents(const Vec& size)
    {
        SetExtents(size.x, size.y);
    }
    void SetSize(T w, T h)
    {
        SetExtents(w, h);
    }
    void SetSize(const Vec& size)
    {
        SetExtents(size.x, size.y);
    }

    void Offset(T a, T b)
    {
        const Vec d(a, b);
        min += d;
        max += d;
    }
    void Offset(T s)
    {
        Offset(s, s);
    }
    void Offset(const Vec& v)
    {
        Offset(v.x, v.y);
    }
    void OffsetInverse(T a, T b)
    {
        const Vec d(a, b);
        min -= d;
        max -= d;
    }
    void OffsetInverse(T s)
    {
        OffsetInverse(s, s);
    }
    void OffsetInverse(const Vec& v)
    {
        OffsetInverse(v.x, v.y);
    }

    void Expand(T a, T b)
    {
        const Vec d(a, b);
        min -= d;
        max += d;
    }
    void Expand(T s)
    {
        Expand(s, s);
    }
    void Expand(const Vec& v)
    {
        Expand(v.x, v.y);
    }

    /// Multiplies width and height around the centre.
    void Scale(T a, T b)
    {
        SetExtents(GetWidth() * a, GetHeight() * b);
    }
    void Scale(T s)
    {
        Scale(s, s);
    }
    void Scale(const Vec& v)
    {
        Scale(v.x, v.y);
    }

    /// Grows the box to contain the point.
    void Join(T x, T y)
    {
        min.Set(std::min(min.x, x), std::min(min.y, y));
        max.Set(std::max(max.x, x), std::max(max.y, y));
    }
    void Join(const Vec& p)
    {
        Join(p.x, p.y);
    }
    void Join(const Box2& other)
    {
        Join(other.min);
        Join(other.max);
    }
    void Include(const Vec& p)
    {
        Join(p);
    }

    /// Inclusive on every side.
    bool Contains(T x, T y) const
    {
        return min.x <= x && x <= max.x && min.y <= y && y <= max.y;
    }
    bool Contains(const Vec& p) const
    {
        return Contains(p.x, p.y);
    }

    bool IsEmpty() const
    {
        return min.Equals(max);
    }

    /// True when the boxes overlap or touch.
    bool Intersect(const Box2& other) const
    {
        return other.max.x >= min.x && other.max.y >= min.y && other.min.x <= max.x && other.min.y <= max.y;
    }

    /// Disjoint boxes give an inverted box, which is left so.
    void MakeIntersection(const Box2& other)
    {
        min.Set(std::max(min.x, other.min.x), std::max(min.y, other.min.y));
        max.Set(std::min(max.x, other.max.x), std::min(max.y, other.max.y));
    }
    void Clip(const Box2& other)
    {
        MakeIntersection(other);
    }
    void MakeUnion(const Box2& other)
    {
        min.Set(std::min(min.x, other.min.x), std::min(min.y, other.min.y));
        max.Set(std::max(max.x, other.max.x), std::max(max.y, other.max.y));
    }

    void ClipWidth(T w)
    {
        if (w < GetWidth())
            max.x = min.x + w;
    }
    void ClipHeight(T h)
    {
        if (h < GetHeight())
            max.y = min.y + h;
    }
    void ClipExtents(T w, T h)
    {
        ClipWidth(w);
        ClipHeight(h);
    }

    bool Equals(const Box2& other) const
    {
        return min.Equals(other.min) && max.Equals(other.max);
    }
    friend bool operator==(const Box2& a, const Box2& b)
    {
        return a.Equals(b);
    }
    friend bool operator!=(const Box2& a, const Box2& b)
    {
        return !a.Equals(b);
    }
};

using Box2f = Box2<float>;
using Box2i = Box2<int32_t>;

/// The scripts' text form "[box2:x0,y0,x1,y1]", floats in fixed notation with six decimals.
std::ostream& operator<<(std::ostream& stream, const Box2<float>& box);
std::ostream& operator<<(std::ostream& stream, const Box2<int32_t>& box);
