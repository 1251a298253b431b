#pragma once

#include "core/ParamFwd.h"
#include "core/SmartBase.h"
#include "core/Vector2.h"

#include <vector>

// A polyline through control points, measured by distance. Queries wrap on a closed spline and clamp on an
// open one. An empty spline answers (0, 0) for every point and direction.
class Spline : public SmartBase::Simple
{
  public:
    struct ControlPoint
    {
        float x = 0.0f;
        float y = 0.0f;
        /// Normalised parameter 0..1.
        float t = 0.0f;
        /// Distance from the first point.
        float s = 0.0f;
    };

    Spline() = default;
    /// Control points from the float2 elements of an array (other kinds skipped), not yet measured.
    explicit Spline(const ParamValueArray& points, bool closed = false);
    ~Spline() override = default;

    bool IsClosed() const
    {
        return m_closed;
    }
    void SetClosed(bool closed)
    {
        m_closed = closed;
    }
    void AddPoint(float x, float y)
    {
        m_points.push_back(ControlPoint{x, y, 0.0f, 0.0f});
    }
    void AddPoint(const Vector2<float>& p)
    {
        AddPoint(p.x, p.y);
    }
    const std::vector<ControlPoint>& Points() const
    {
        return m_points;
    }
    /// Total length after Measure().
    float GetLength() const
    {
        return m_length;
    }

    /// Closes a closed spline (appends the first point when the last differs) and computes t, s and the length.
    void Measure();
    /// Drops control points closer than 0.1 to their predecessor, or nearly collinear within 10 of it;
    /// never the first or the last.
    void Simplify();

    /// Index of the segment that holds parameter t; 0 with fewer than two points.
    int FindSegment(float t) const;
    /// Index of the segment that holds distance s; -1 outside an open spline or with fewer than two points.
    int FindSegmentAtDistance(float s) const;

    Vector2<float> GetPoint(float t) const;
    Vector2<float> GetPointAtDistance(float s) const;
    /// Unit direction of the segment at parameter t; (0, 0) where the spline has no extent.
    Vector2<float> GetDirection(float t) const;

  private:
    Vector2<float> Position(int i) const
    {
        return Vector2<float>(m_points[i].x, m_points[i].y);
    }
    Vector2<float> Interpolate(int i, float fraction) const;
    Vector2<float> Direction(int from, int to) const;

    bool m_closed = false;
    float m_length = 0.0f;
    std::vector<ControlPoint> m_points;
};
