/*
 * Holds a polyline's control points and answers queries by normalised parameter t or by distance
 * s. After points change, Measure must run: it closes a closed spline and stores each point's
 * cumulative s and its share t of the length. Queries binary-search those fields through
 * FindSegment and FindSegmentAtDistance, then interpolate linearly within the segment found.
 */
#include "core/Spline.h"

#include "core/CParamValue.h"

#include <cmath>

namespace
{
// Brings v into [0, period) for negative values too: Wrap(-1, 10) is -1 - (-1)*10 = 9, and
// Wrap(25, 10) is 5.
float Wrap(float v, float period)
{
    return v - std::floor(v / period) * period;
}
} // namespace

Spline::Spline(const ParamValueArray& points, bool closed) : m_closed(closed)
{
    // Elements that are not float2 are skipped, so the spline may hold fewer points than the
    // array.
    for (const CParamValue& point : points)
        if (const Vector2<float>* p = point.TryGet<Vector2<float>>())
            AddPoint(*p);
}

void Spline::Measure()
{
    m_length = 0.0f;
    if (m_points.empty())
        return;
    // The closing point is appended only when the ends differ, so measuring twice adds it once.
    if (m_closed && m_points.size() >= 2)
    {
        const ControlPoint& first = m_points.front();
        const ControlPoint& last = m_points.back();
        if (!GeometryDetail::NearlyEqual(first.x, last.x) || !GeometryDetail::NearlyEqual(first.y, last.y))
            m_points.push_back(ControlPoint{first.x, first.y, 0.0f, 0.0f});
    }
    m_points[0].t = 0.0f;
    m_points[0].s = 0.0f;
    // Cumulative distances: points (0,0), (3,4), (3,10) get s = 0, 5, 11, and the pass below turns
    // these into t = 0, 5/11, 1.
    for (size_t i = 1; i < m_points.size(); ++i)
    {
        m_length += Position(static_cast<int>(i - 1)).Distance(Position(static_cast<int>(i)));
        m_points[i].s = m_points[i].t = m_length;
    }
    // A spline whose points all coincide keeps every parameter at 0 rather than dividing by zero.
    for (size_t i = 1; i < m_points.size(); ++i)
        m_points[i].t = m_length > 0.0f ? m_points[i].t / m_length : 0.0f;
}

// Each pass may erase the middle one of three points. The index stays put after an erase, so the
// next point is tested against the same a. t, s and the length are left stale, so Measure must
// follow.
void Spline::Simplify()
{
    size_t i = 0;
    while (m_points.size() >= 3 && i < m_points.size() - 2)
    {
        const Vector2<float> a = Position(static_cast<int>(i));
        const Vector2<float> b = Position(static_cast<int>(i + 1));
        const Vector2<float> c = Position(static_cast<int>(i + 2));
        const float d = a.Distance(b);
        bool drop = d < 0.1f;
        if (!drop && d < 10.0f)
        {
            Vector2<float> ab = b - a;
            Vector2<float> bc = c - b;
            ab.Normalize();
            bc.Normalize();
            // A dot product above 0.995 means both unit vectors point nearly the same way, so b
            // adds little bend.
            drop = ab.DotProduct(bc) > 0.995f;
        }
        if (drop)
            m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(i + 1));
        else
            ++i;
    }
}

int Spline::FindSegment(float t) const
{
    const int count = static_cast<int>(m_points.size());
    if (count < 2)
        return 0;
    if (t < 0.0f || t > 1.0f)
    {
        if (!m_closed)
            return 0;
        t -= std::floor(t);
    }
    // Finds the last point whose t is at most the query. With t values 0, 0.45, 1, a query of 0.5
    // gives 1, and 1.0 gives 2, the end, which callers handle.
    int lo = 0;
    int hi = count;
    int mid = hi / 2;
    while (lo < mid)
    {
        if (t >= m_points[mid].t)
            lo = mid;
        else
            hi = mid;
        mid = (lo + hi) / 2;
    }
    return mid;
}

int Spline::FindSegmentAtDistance(float s) const
{
    const int count = static_cast<int>(m_points.size());
    if (count < 2)
        return -1;
    if (s < 0.0f || s > m_length)
    {
        if (!m_closed || !(m_length > 0.0f))
            return -1;
        s = Wrap(s, m_length);
    }
    int lo = 0;
    int hi = count;
    int mid = hi / 2;
    while (lo < mid)
    {
        if (s >= m_points[mid].s)
            lo = mid;
        else
            hi = mid;
        mid = (lo + hi) / 2;
    }
    return mid;
}

Vector2<float> Spline::Interpolate(int i, float fraction) const
{
    return Lerp(Position(i), Position(i + 1), fraction);
}

Vector2<float> Spline::Direction(int from, int to) const
{
    Vector2<float> direction = Position(to) - Position(from);
    direction.Normalize();
    return direction;
}

Vector2<float> Spline::GetPoint(float t) const
{
    const int count = static_cast<int>(m_points.size());
    if (count == 0)
        return Vector2<float>();
    // An open spline clamps to its ends; a closed one keeps only the fractional part, so 1.25
    // reads as 0.25.
    if (t < 0.0f || t > 1.0f)
        t = m_closed ? t - std::floor(t) : (t < 0.0f ? 0.0f : 1.0f);
    const int i = FindSegment(t);
    if (i >= count - 1)
        return Position(count - 1);
    // Coincident neighbours share one parameter: take the first rather than divide by zero.
    const float span = m_points[i + 1].t - m_points[i].t;
    return Interpolate(i, span > 0.0f ? (t - m_points[i].t) / span : 0.0f);
}

Vector2<float> Spline::GetPointAtDistance(float s) const
{
    const int count = static_cast<int>(m_points.size());
    if (count == 0)
        return Vector2<float>();
    // Unlike GetPoint, a distance outside an open spline answers (0, 0), not an end point.
    if (s < 0.0f || s > m_length)
    {
        if (!m_closed || !(m_length > 0.0f))
            return Vector2<float>();
        s = Wrap(s, m_length);
    }
    if (count == 1)
        return Position(0);
    const int i = FindSegmentAtDistance(s);
    if (i < 0)
        return Vector2<float>();
    if (i >= count - 1)
        return Position(count - 1);
    const float span = m_points[i + 1].s - m_points[i].s;
    return Interpolate(i, span > 0.0f ? (s - m_points[i].s) / span : 0.0f);
}

Vector2<float> Spline::GetDirection(float t) const
{
    const int count = static_cast<int>(m_points.size());
    if (count < 2)
        return Vector2<float>();
    if (m_closed && (t < 0.0f || t > 1.0f))
        t -= std::floor(t);
    const int i = FindSegment(t);
    // At t = 1, FindSegment returns the last point, which has no outgoing segment, so the incoming
    // one gives the direction.
    if (t >= m_points[i].t)
    {
        if (i > 0 && std::fabs(t - 1.0f) <= kFloatEpsilon)
            return Direction(i - 1, i);
        if (i + 1 < count)
            return Direction(i, i + 1);
        return Direction(i - 1, i);
    }
    // Reached when t lies below the found point's parameter, as for a negative t on an open
    // spline.
    return i == 0 ? Direction(0, 1) : Direction(i - 1, i);
}
