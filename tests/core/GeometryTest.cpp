/*
 * Checks the 2D value types with worked numbers. It covers Vector2 and Box2 in float and in
 * int32_t, where halving and normalising truncate, and Transform's component-wise arithmetic. It
 * also covers Color packing and clamping, the bracketed text the stream printers write, random
 * GUIDs, and Spline measuring, sampling and simplifying. Each test builds values in place and
 * compares them with the types' own operator==, which for float vectors allows a small tolerance.
 * Every Spline test that reads lengths or distances calls Measure first.
 */
#include "core/Box2.h"
#include "core/Color.h"
#include "core/Guid.h"
#include "core/Spline.h"
#include "core/Transform.h"
#include "core/Vector2.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <set>
#include <sstream>

TEST(Vector2, NormalizeFloatAndInteger)
{
    // A length of 1e-8 is treated as zero, so the vector becomes (0, 0) instead of being divided
    // by a near-zero length.
    Vector2<float> tiny(1e-8f, 0.0f);
    tiny.Normalize();
    EXPECT_EQ(tiny.x, 0.0f);
    EXPECT_EQ(tiny.y, 0.0f);

    Vector2<float> v(3, 4);
    v.Normalize();
    EXPECT_TRUE(v.IsNormalized());
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    // Normalize with an argument rescales to that length: the unit vector (0.6, 0.8) becomes (6,
    // 8).
    v.Normalize(10.0f);
    EXPECT_FLOAT_EQ(v.Length(), 10.0f);

    // Integer normalisation divides 1 by the truncated length: anything longer than 1 collapses.
    Vector2<int32_t> longer(3, 4);
    longer.Normalize();
    EXPECT_EQ(longer, Vector2<int32_t>(0, 0));
    Vector2<int32_t> unit(0, 1);
    unit.Normalize();
    EXPECT_EQ(unit, Vector2<int32_t>(0, 1));
    Vector2<int32_t> scaled(3, 4);
    scaled.Normalize(10); // k = 10 / 5
    EXPECT_EQ(scaled, Vector2<int32_t>(6, 8));
    Vector2<int32_t> zero;
    zero.Normalize();
    EXPECT_EQ(zero, Vector2<int32_t>(0, 0));
    EXPECT_EQ(Vector2<int32_t>(3, 5).Length(), 5); // sqrt(34) truncated
}

TEST(Vector2, ComparesWithinTolerance)
{
    // The tolerance lies between 1e-7 and 1e-6, so the first pair compares equal and the second
    // does not.
    EXPECT_EQ(Vector2<float>(1, 2), Vector2<float>(1 + 1e-7f, 2));
    EXPECT_NE(Vector2<float>(1, 2), Vector2<float>(1 + 1e-6f, 2));
    Vector2<float> a(0, 0);
    Lerp(a, Vector2<float>(10, 20), 0.25f, a); // out aliases the start
    EXPECT_EQ(a, Vector2<float>(2.5f, 5));
    Vector2<int32_t> i;
    i.SetFromAngle(3); // cos 3 = -0.98..., sin 3 = 0.14...: both truncate to 0
    EXPECT_EQ(i, Vector2<int32_t>(0, 0));
}

TEST(Box2, IntegerHalvesTruncate)
{
    Box2<int32_t> box;
    // Set(5, 5) puts the box around the origin with half extents of 5 / 2 = 2, so the width is 4,
    // not 5.
    box.Set(5, 5);
    EXPECT_EQ(box, Box2<int32_t>(-2, -2, 2, 2));
    EXPECT_EQ(box.GetWidth(), 4);

    Box2<int32_t> moved(0, 0, 5, 5);
    // The half extents are 5 / 2 = 2 again, so the centre (10, 10) gives corners 8 and 12.
    moved.SetCenter(10, 10);
    EXPECT_EQ(moved, Box2<int32_t>(8, 8, 12, 12));

    Box2<int32_t> odd(0, 0, 5, 5);
    EXPECT_EQ(odd.GetCenter(), Vector2<int32_t>(2, 2));
}

TEST(Box2, FloatOperations)
{
    Box2<float> a(0, 0, 1, 1);
    a.MakeIntersection(Box2<float>(2, 2, 3, 3));
    EXPECT_EQ(a, Box2<float>(2, 2, 1, 1)); // inverted, left so

    const Box2<float> b(0, 0, 10, 10);
    // Contains includes the edges, so the far corner (10, 10) is inside.
    EXPECT_TRUE(b.Contains(10, 10));
    EXPECT_FALSE(b.Contains(10.001f, 5));
    EXPECT_TRUE(b.Intersect(Box2<float>(10, 10, 20, 20))); // touching counts
    EXPECT_FALSE(b.Intersect(Box2<float>(10.5f, 0, 20, 10)));

    Box2<float> c(0, 0, 10, 4);
    c.SetExtents(6, 8); // around the centre (5, 2)
    EXPECT_EQ(c, Box2<float>(2, -2, 8, 6));
    // Scale keeps the centre (5, 2) and halves the 6 by 8 extents to 3 by 4.
    c.Scale(0.5f);
    EXPECT_EQ(c, Box2<float>(3.5f, 0, 6.5f, 4));
    c.Expand(1);
    EXPECT_EQ(c, Box2<float>(2.5f, -1, 7.5f, 5));

    Box2<float> d(0, 0, 10, 10);
    // Only the width exceeds its limit, so it shrinks from the left edge to 4; the height of 10 is
    // under 20 and stays.
    d.ClipExtents(4, 20);
    EXPECT_EQ(d, Box2<float>(0, 0, 4, 10));
    // Join grows the box just enough to hold the point, moving the left edge to -1 and the bottom
    // edge to 12.
    d.Join(Vector2<float>(-1, 12));
    EXPECT_EQ(d, Box2<float>(-1, 0, 4, 12));
    d.MakeUnion(Box2<float>(5, 5, 6, 6));
    EXPECT_EQ(d, Box2<float>(-1, 0, 6, 12));
    // The union spans 7 by 12, which gives 84.
    EXPECT_FLOAT_EQ(d.GetArea(), 84);

    // A width of 1e-8 is under the tolerance, so the box counts as empty; a zero width with a
    // height of 1 does not.
    EXPECT_TRUE(Box2<float>(1, 1, 1 + 1e-8f, 1).IsEmpty());
    EXPECT_FALSE(Box2<float>(1, 1, 1, 2).IsEmpty());
}

TEST(Transform, RotationAndComparison)
{
    EX::Transform t;
    // Degrees are stored as radians, so 90 becomes pi / 2.
    t.RotateDegrees(90);
    EXPECT_FLOAT_EQ(t.GetAngle(), 1.5707964f);
    EXPECT_NEAR(t.GetDirection().x, 0.0f, 1e-6f);

    EX::Transform turned = t;
    // Adding a full turn of 2 pi leaves the direction the same but the stored angle differs, so
    // the two compare unequal.
    turned.Rotate(6.2831855f);
    EXPECT_NE(turned, t); // angles are never wrapped

    EX::Transform fromVector;
    // The vector (0, 2) gives the unit direction (0, 1) and the angle pi / 2. The zero vector
    // below gives a zero direction and the angle 0.
    fromVector.SetRotation(0, 2);
    EXPECT_EQ(fromVector.GetDirection(), Vector2<float>(0, 1));
    EXPECT_FLOAT_EQ(fromVector.GetAngle(), 1.5707964f);
    fromVector.SetRotation(0, 0);
    EXPECT_EQ(fromVector.GetDirection(), Vector2<float>(0, 0));
    EXPECT_EQ(fromVector.GetAngle(), 0.0f);
}

TEST(Transform, CombinesComponentWise)
{
    EX::Transform a(1, 2);
    a.SetScale(2, 4);
    a.SetRotation(0.5f);
    EX::Transform b(10, 20);
    b.SetScale(0.5f);
    b.SetRotation(0.25f);

    // No rotation or scale reaches the other's position, so the order does not matter.
    EXPECT_EQ(a + b, b + a);
    // Positions add (1 + 10, 2 + 20), scales multiply (2 * 0.5, 4 * 0.5) and angles add (0.5 +
    // 0.25).
    const EX::Transform sum = a + b;
    EXPECT_EQ(sum.GetPosition(), Vector2<float>(11, 22));
    EXPECT_EQ(sum.GetScale(), Vector2<float>(1, 2));
    EXPECT_FLOAT_EQ(sum.GetAngle(), 0.75f);
    EXPECT_FLOAT_EQ(sum.GetDirection().x, std::cos(0.75f));
    EXPECT_EQ(sum - b, a);

    // Invert negates the position and the angle and takes the reciprocal of each scale component.
    EX::Transform inverse = a;
    inverse.Invert();
    EXPECT_EQ(inverse.GetPosition(), Vector2<float>(-1, -2));
    EXPECT_EQ(inverse.GetScale(), Vector2<float>(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(inverse.GetAngle(), -0.5f);

    // Multiplying by 2 doubles the position and the angle; dividing by 2 gives back the original
    // transform.
    const EX::Transform doubled = a * 2.0f;
    EXPECT_EQ(doubled.GetPosition(), Vector2<float>(2, 4));
    EXPECT_FLOAT_EQ(doubled.GetAngle(), 1.0f);
    EXPECT_EQ(doubled / 2.0f, a);
}

TEST(Color, PackingAndNormalising)
{
    // The highest byte is alpha, then blue, green and red, so 0x80 in the green byte gives 128 /
    // 255, about 0.50196.
    const Color unpacked = Color::FromPacked(0x00FF8000u);
    EXPECT_EQ(unpacked.r, 0.0f);
    EXPECT_NEAR(unpacked.g, 0.50196f, 1e-5f);
    EXPECT_EQ(unpacked.b, 1.0f);
    EXPECT_EQ(unpacked.a, 0.0f);

    // ToARGB truncates: 0.5 * 255 = 127.5 becomes 0x7F.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToARGB(), 0xFFFF7F00u);
    // Out-of-range channels clamp rather than wrap: 1.01 stays full, not nearly black.
    EXPECT_EQ(Color(1.01f, -0.5f, 2, 1).ToARGB(), 0xFFFF00FFu);
    // A NaN channel packs as 0.
    EXPECT_EQ(Color(NAN, 0, 0, 0).ToARGB(), 0u);
    EXPECT_EQ(Color::FromARGB(0x80FF0000u), Color(1, 0, 0, 128 / 255.0f));

    // ClampNormalize divides each channel by 255 and then clamps it to 0..1, so 100 becomes 100 /
    // 255 and 300 becomes 1.
    Color c(-3, 100, 255, 300);
    c.ClampNormalize();
    EXPECT_EQ(c, Color(0, 100 / 255.0f, 1, 1));
    Color d(-1, 0.5f, 2, 1);
    d.Clamp();
    EXPECT_EQ(d, Color(0, 0.5f, 1, 1));
    // MakeInverse takes 1 minus every channel, alpha included.
    d.MakeInverse();
    EXPECT_EQ(d, Color(1, 0.5f, 0, 0));
}

TEST(Geometry, ScriptTextForms)
{
    std::ostringstream out;
    out.precision(2); // the printers bring their own format
    out << Box2<float>(0, 0, 800, 600) << Box2<int32_t>(0, 0, 800, 600) << Vector2<float>(1.5f, -2)
        << Color(1, 0.5f, 0, 1);
    EXPECT_EQ(out.str(), "[box2:0.000000,0.000000,800.000000,600.000000][box2:0,0,800,600][vec2:1.500000,-2.000000]"
                         "[color:1.000000,0.500000,0.000000,1.000000]");
    out.str("");
    // The stream's own precision of 2 still applies after the printers, so they restore the format
    // they change.
    out << 0.125;
    EXPECT_EQ(out.str(), "0.12");

    std::ostringstream transformText;
    EX::Transform t(1, 2);
    t.SetScale(3, 4);
    // The fields are written in the order position, angle, then scale.
    transformText << t;
    EXPECT_EQ(transformText.str(), "[transform:1.000000,2.000000,0.000000,3.000000,4.000000]");
}

TEST(Guid, NewGuidsAreRandomVersion4)
{
    std::set<Guid> seen;
    // All 100 GUIDs must be version 4 and distinct.
    for (int i = 0; i < 100; ++i)
    {
        const Guid guid = NewGuid();
        EXPECT_EQ(guid.version(), boost::uuids::uuid::version_random_number_based);
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
    // The text form is 36 characters: 32 hex digits and four hyphens.
    EXPECT_EQ(FormatGuid(NewGuid()).size(), 36u);
}

namespace
{
// Sets the closed flag before any point is added, then appends the points in order.
boost::intrusive_ptr<Spline> MakeSpline(std::initializer_list<Vector2<float>> points, bool closed)
{
    boost::intrusive_ptr<Spline> spline(new Spline());
    spline->SetClosed(closed);
    for (const Vector2<float>& p : points)
        spline->AddPoint(p);
    return spline;
}
} // namespace

TEST(Spline, ClosedSplineMeasuresBackToStart)
{
    // Measure on a closed spline appends the start point again, giving four points. The length is
    // 10 + 10 + sqrt(200), about 34.142.
    auto spline = MakeSpline({{0, 0}, {10, 0}, {10, 10}}, true);
    spline->Measure();
    ASSERT_EQ(spline->Points().size(), 4u);
    EXPECT_EQ(spline->Points().back().x, 0.0f);
    EXPECT_NEAR(spline->GetLength(), 34.142136f, 1e-4f);

    EXPECT_EQ(spline->GetPointAtDistance(5), Vector2<float>(5, 0));
    // A distance of 15 runs the whole first side (10) and 5 along the second, which gives (10, 5).
    EXPECT_EQ(spline->GetPointAtDistance(15), Vector2<float>(10, 5));
    // A closed spline wraps distances and parameters.
    EXPECT_EQ(spline->GetPointAtDistance(spline->GetLength() + 5), Vector2<float>(5, 0));
    // The parameter wraps as well, so 1.25 lands where 0.25 does.
    const Vector2<float> p = spline->GetPoint(1.25f);
    const Vector2<float> q = spline->GetPoint(0.25f);
    EXPECT_EQ(p, q);
    EXPECT_EQ(spline->GetDirection(0.1f), Vector2<float>(1, 0));
    EXPECT_EQ(spline->GetDirection(0.4f), Vector2<float>(0, 1));
}

TEST(Spline, OpenSplineClampsAndAnswersOutside)
{
    auto spline = MakeSpline({{0, 0}, {10, 0}, {10, 10}}, false);
    spline->Measure();
    EXPECT_FLOAT_EQ(spline->GetLength(), 20);
    // An open spline clamps its parameter to the start and end points.
    EXPECT_EQ(spline->GetPoint(-1), Vector2<float>(0, 0));
    EXPECT_EQ(spline->GetPoint(2), Vector2<float>(10, 10));
    EXPECT_EQ(spline->GetPoint(0.75f), Vector2<float>(10, 5));
    // A distance beyond the length of 20 gives (0, 0) rather than the end point, and a negative
    // distance finds no segment (-1).
    EXPECT_EQ(spline->GetPointAtDistance(25), Vector2<float>(0, 0));
    EXPECT_EQ(spline->FindSegmentAtDistance(-1), -1);
    // At the end of the parameter range, the direction is that of the last segment.
    EXPECT_EQ(spline->GetDirection(1.0f), Vector2<float>(0, 1));
    EXPECT_EQ(spline->GetDirection(0.0f), Vector2<float>(1, 0));
}

TEST(Spline, SimplifyDropsCloseAndCollinearPoints)
{
    // (0.05, 0) is too close to the start, and (5, 0) lies almost on the line to (10, 0.01), so
    // only the ends stay.
    auto spline = MakeSpline({{0, 0}, {0.05f, 0}, {5, 0}, {10, 0.01f}}, false);
    spline->Simplify();
    ASSERT_EQ(spline->Points().size(), 2u);
    EXPECT_EQ(spline->Points()[1].x, 10.0f);

    // A right-angle corner is not collinear, so all three points stay.
    auto corner = MakeSpline({{0, 0}, {5, 0}, {5, 5}}, false);
    corner->Simplify();
    EXPECT_EQ(corner->Points().size(), 3u);
}

TEST(Spline, DegenerateSplinesAnswerWithoutFaults)
{
    struct Case
    {
        const char* label;
        std::initializer_list<Vector2<float>> points;
        Vector2<float> point;
    };
    // Each case names the point that GetPoint must give for every parameter, with open and closed
    // alike; the empty spline gives the origin.
    const Case cases[] = {
        {"empty", {}, Vector2<float>(0, 0)},
        {"one point", {{3, 4}}, Vector2<float>(3, 4)},
        {"coincident points", {{3, 4}, {3, 4}, {3, 4}}, Vector2<float>(3, 4)},
    };
    for (const Case& c : cases)
    {
        for (bool closed : {false, true})
        {
            SCOPED_TRACE(std::string(c.label) + (closed ? " closed" : " open"));
            auto spline = MakeSpline(c.points, closed);
            spline->Measure();
            EXPECT_EQ(spline->GetLength(), 0.0f);
            for (float t : {-0.5f, 0.0f, 0.5f, 1.0f, 1.5f})
            {
                const Vector2<float> p = spline->GetPoint(t);
                EXPECT_EQ(p, c.point);
                const Vector2<float> d = spline->GetDirection(t);
                // A zero-length spline must still give a direction with no NaN.
                EXPECT_FALSE(std::isnan(d.x) || std::isnan(d.y));
            }
            const Vector2<float> atZero = spline->GetPointAtDistance(0);
            EXPECT_FALSE(std::isnan(atZero.x));
        }
    }
}
