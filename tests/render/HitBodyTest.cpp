/*
 * Unit tests of hit bodies and their shapes. They cover point tests on rectangles, circles, convex
 * contours and composites, and the factory reading shape descriptions from parameter maps. They
 * also cover CHitBody, which joins a node transform, an optional shape and an optional mask. Local
 * helpers build convex shapes and turned, scaled transforms, while Rect and Circle come from
 * HitShapes. Each test builds its objects fresh, so no state passes between tests apart from the
 * factory's shared instance.
 */
#include "HitShapes.h"
#include "ParamValues.h"
#include "core/CParamValue.h"
#include "core/CTransformNode.h"
#include "render/CHitBody.h"
#include "render/CHitBodyCircleShape.h"
#include "render/CHitBodyCompositeShape.h"
#include "render/CHitBodyConvexShape.h"
#include "render/CHitBodyMask.h"
#include "render/CHitBodyRectShape.h"
#include "render/CHitBodyShapeFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace TestParams;
using namespace HitShapes;

namespace
{

// Builds through SetContour, so a contour of fewer than three points leaves the shape empty, as
// ContourRules checks.
std::unique_ptr<CHitBodyConvexShape> Convex(const std::vector<Vector2<float>>& contour)
{
    auto convex = std::make_unique<CHitBodyConvexShape>();
    convex->SetContour(contour);
    return convex;
}

// The corners run in the order the convex test accepts; HollowShapesAndReversedContours shows the
// same corners listed the other way round hit nothing.
const std::vector<Vector2<float>> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

EX::Transform Turned(float x, float y, float angle, float scale = 1.0f)
{
    EX::Transform transform(x, y);
    transform.SetRotation(angle);
    transform.SetScale(scale);
    return transform;
}

// Each corner may differ by 1e-4, enough for the sin and cos of turned transforms.
void ExpectBox(const Box2<float>& box, float x0, float y0, float x1, float y1)
{
    EXPECT_NEAR(box.min.x, x0, 1e-4);
    EXPECT_NEAR(box.min.y, y0, 1e-4);
    EXPECT_NEAR(box.max.x, x1, 1e-4);
    EXPECT_NEAR(box.max.y, y1, 1e-4);
}

} // namespace

TEST(HitBodyTest, EdgesRimsAndConvexEdgesHit)
{
    // Rect(10, 6) spans -5..5 by -3..3, so (5, 3) is a corner and the edges count as inside, while
    // 5.001 is out. On the circle of radius 10, (6, 8) lies at exactly 10 and hits, and (7.1, 7.1)
    // lies at about 10.04 and misses.
    auto rect = Rect(10, 6);
    auto circle = Circle(10);
    auto convex = Convex(kSquare);
    struct Case
    {
        const CHitBodyShape* shape;
        float x, y;
        bool hits;
    } cases[] = {
        {rect.get(), 5, 3, true},         {rect.get(), -5, 0, true},        {rect.get(), 0, -3, true},
        {rect.get(), 5.001f, 0, false},   {rect.get(), 0, 3.001f, false},   {circle.get(), 10, 0, true},
        {circle.get(), 0, -10, true},     {circle.get(), 6, 8, true},       {circle.get(), 7.1f, 7.1f, false},
        {convex.get(), 10, 5, true},      {convex.get(), 0, 0, true},       {convex.get(), 5, 10, true},
        {convex.get(), 10.01f, 5, false}, {convex.get(), 5, -0.01f, false}, {convex.get(), 5, 5, true},
    };
    for (const Case& c : cases)
    {
        // The shape's kind is printed as a number so that a failing row shows which shape it was.
        SCOPED_TRACE(testing::Message() << int(c.shape->GetKind()) << " at " << c.x << ", " << c.y);
        EXPECT_EQ(c.shape->TestPoint({c.x, c.y}), c.hits);
    }
    // NaN hits nothing.
    EXPECT_FALSE(rect->TestPoint({NAN, 0}));
    EXPECT_FALSE(circle->TestPoint({0, NAN}));
}

TEST(HitBodyTest, HollowShapesAndReversedContours)
{
    auto circle = Circle(10);
    circle->SetHollow(true);
    // Hollow inverts the answer: (20, 0), outside the radius of 10, hits, and (5, 0), inside,
    // misses.
    EXPECT_TRUE(circle->TestPoint({20, 0}));
    EXPECT_FALSE(circle->TestPoint({5, 0}));

    // Listed the other way round, the square hits nowhere inside (and a lone point outside does not hit either).
    auto reversed = Convex({{0, 10}, {10, 10}, {10, 0}, {0, 0}});
    // Samples the hundred cell centres 0.5 to 9.5 of the square, all well inside the corners.
    for (float y = 0.5f; y < 10.0f; y += 1.0f)
        for (float x = 0.5f; x < 10.0f; x += 1.0f)
            EXPECT_FALSE(reversed->TestPoint({x, y})) << x << ", " << y;
    EXPECT_FALSE(Convex({})->TestPoint({0, 0}));
}

TEST(HitBodyTest, EmptyCompositesAndTheirHollowFlag)
{
    // A default-constructed composite acts as "all". With no parts, "all" hits every point and
    // "any" hits none, even far from the origin.
    CHitBodyCompositeShape all, any;
    any.SetOperation(CHitBodyCompositeShape::Operation::Any);
    for (Vector2<float> p : {Vector2<float>(0, 0), Vector2<float>(-1e6f, 3), Vector2<float>(42, 42)})
    {
        EXPECT_TRUE(all.TestPoint(p));
        EXPECT_FALSE(any.TestPoint(p));
    }
    Box2<float> bounds(1, 2, 3, 4);
    // An empty composite overwrites the bounds passed in, here (1, 2, 3, 4), with a zero box.
    all.GetBounds(bounds);
    ExpectBox(bounds, 0, 0, 0, 0);

    // "all" of two overlapping circles is their overlap; the hollow flag inverts the combined answer.
    all.AddShape(Circle(5, -3, 0));
    all.AddShape(Circle(5, 3, 0));
    EXPECT_TRUE(all.TestPoint({0, 0}));
    EXPECT_FALSE(all.TestPoint({-6, 0}));
    all.SetHollow(true);
    EXPECT_FALSE(all.TestPoint({0, 0}));
    EXPECT_TRUE(all.TestPoint({-6, 0}));
    any.AddShape(Circle(5, -3, 0));
    any.AddShape(Circle(5, 3, 0));
    EXPECT_TRUE(any.TestPoint({-6, 0}));
    // (0, 6) lies about 6.7 from both centres, so even "any" misses it.
    EXPECT_FALSE(any.TestPoint({0, 6}));
}

TEST(HitBodyTest, CompositeKeepsHollowShapesFirstThenPriorities)
{
    CHitBodyCompositeShape composite;
    struct Entry
    {
        int32_t priority;
        bool hollow;
    } entries[] = {{5, false}, {1, true}, {-2, false}, {3, true}, {5, false}, {0, false}};
    std::vector<const CHitBodyShape*> added;
    for (const Entry& e : entries)
    {
        auto circle = Circle(1);
        circle->SetPriority(e.priority);
        circle->SetHollow(e.hollow);
        added.push_back(circle.get());
        composite.AddShape(std::move(circle));
    }
    // A shape already held and null change nothing (and nothing is deleted twice).
    composite.AddShape(std::unique_ptr<CHitBodyShape>(const_cast<CHitBodyShape*>(added[0])));
    composite.AddShape(nullptr);
    const auto& shapes = composite.GetShapes();
    // Six, not eight: the re-added pointer and the null were both dropped.
    ASSERT_EQ(shapes.size(), 6u);
    const std::vector<const CHitBodyShape*> expected{added[1], added[3], added[2], added[5], added[0], added[4]};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shapes[i].get(), expected[i]) << i;
}

TEST(HitBodyTest, ACompositeOfManyShapesIsReadInOneSort)
{
    // A description may hold as many sub-shapes as an array holds; sorted again after each one they were
    // quadratic in number. Read in reverse priority, with every tenth of equal key to keep its place.
    constexpr int32_t kCount = 200000;
    // For i a multiple of ten the priority is 0 (20000 shapes, radius i); every other shape has
    // kCount - i, running from 199999 at i = 1 down to 1 at i = 199999.
    ParamValueArray shapes(kCount);
    for (int32_t i = 0; i < kCount; ++i)
        shapes[size_t(i)].SetParams({{Name("shape"), Word("circle")},
                                     {Name("radius"), Float(float(i))},
                                     {Name("priority"), Int(i % 10 == 0 ? 0 : kCount - i)}});
    ParamMap description{{Name("shape"), Word("composite")}};
    description[Name("shapes")].GetVariant() = std::move(shapes);
    std::unique_ptr<CHitBodyShape> shape = CHitBodyShapeFactory::Instance()->CreateShape(description);
    const auto* composite = dynamic_cast<const CHitBodyCompositeShape*>(shape.get());
    ASSERT_NE(composite, nullptr);
    const auto& read = composite->GetShapes();
    ASSERT_EQ(read.size(), size_t(kCount));
    // The priority-0 group comes first in reading order, so index i holds radius 10 * i. The shape
    // at index 20000 has priority 1, and the last has 199999.
    for (size_t i = 0; i < size_t(kCount) / 10; ++i)
        ASSERT_EQ(static_cast<const CHitBodyCircleShape&>(*read[i]).GetRadius(), float(i * 10)) << i;
    EXPECT_EQ(read[size_t(kCount) / 10]->GetPriority(), 1);
    EXPECT_EQ(read.back()->GetPriority(), kCount - 1);
}

TEST(HitBodyTest, ContourRules)
{
    // Wraps the given entries as the array under "contour".
    auto points = [](std::initializer_list<CParamValue> items) {
        ParamMap map;
        map[Name("contour")].SetArray(ParamValueArray(items));
        return map;
    };
    CParamValue whole;
    whole.SetVector2i({4, 6}); // two ints
    struct Case
    {
        const char* what;
        ParamMap description;
        size_t points;
    } cases[] = {
        {"two points", points({Vec(0, 0), Vec(1, 0)}), 4},
        {"three entries, two points", points({Vec(0, 0), Float(3), Vec(1, 0)}), 4},
        {"not an array", ParamMap{{Name("contour"), Vec(1, 1)}}, 4},
        {"int points taken as floats", points({Vec(0, 0), whole, Vec(0, 9)}), 3},
        {"other entries skipped", points({Vec(0, 0), Word("x"), Vec(5, 0), Vec(5, 5)}), 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CHitBodyConvexShape shape;
        // Each case starts from the four-point square, so an expected count of 4 means Read left
        // the contour as it was when fewer than three usable points were found.
        shape.SetContour(kSquare);
        shape.Read(c.description);
        EXPECT_EQ(shape.GetContour().size(), c.points);
    }
    CHitBodyConvexShape shape;
    // The int vector is read as (4, 6), so the points (-2, 1), (4, 6) and (1, 9) give bounds x
    // -2..4, y 1..9.
    shape.Read(points({Vec(-2, 1), whole, Vec(1, 9)}));
    Box2<float> bounds;
    shape.GetLocalBounds(bounds);
    ExpectBox(bounds, -2, 1, 4, 9);
    EXPECT_EQ(shape.GetContour()[1], Vector2<float>(4, 6));
    // Fewer than three points set in code empty the contour and the bounds.
    shape.SetContour({{1, 1}, {2, 2}});
    EXPECT_TRUE(shape.GetContour().empty());
    shape.GetLocalBounds(bounds);
    ExpectBox(bounds, 0, 0, 0, 0);
}

TEST(HitBodyTest, RectangleKeysInOrderOfPrecedence)
{
    struct Case
    {
        const char* what;
        ParamMap description;
        float width, height;
    } cases[] = {
        {"extents first", {{Name("extents"), Vec(8, 4)}, {Name("size"), Float(30)}, {Name("width"), Float(50)}}, 8, 4},
        {"then size", {{Name("size"), Float(30)}, {Name("width"), Float(50)}, {Name("height"), Float(50)}}, 30, 30},
        {"extents of another kind skipped", {{Name("extents"), Float(8)}, {Name("size"), Float(30)}}, 30, 30},
        {"width alone keeps the height", {{Name("width"), Float(50)}}, 50, 6},
        {"height alone keeps the width", {{Name("height"), Float(50)}}, 10, 50},
        {"width and height", {{Name("width"), Float(1)}, {Name("height"), Float(2)}}, 1, 2},
        {"nothing", {}, 10, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto rect = Rect(10, 6);
        rect->Read(c.description);
        EXPECT_FLOAT_EQ(rect->GetExtents().GetWidth(), c.width);
        EXPECT_FLOAT_EQ(rect->GetExtents().GetHeight(), c.height);
        // Always centred on the shape's origin.
        EXPECT_EQ(rect->GetExtents().GetCenter(), Vector2<float>(0, 0));
    }
}

TEST(HitBodyTest, ProxyReplacesOrRemovesTheShape)
{
    CHitBody body;
    // A proxy map builds the shape through the factory; (0, 4) on the rim of radius 4 hits.
    body.Read({{Name("proxy"), Map({{Name("shape"), Word("circle")}, {Name("radius"), Float(4)}})}});
    ASSERT_NE(body.GetShape(), nullptr);
    EXPECT_EQ(body.GetShape()->GetKind(), HitShapeKind::Circle);
    EXPECT_TRUE(body.TestPoint(0, 4));

    // A proxy that is no map, and a mask that is no map, change nothing.
    const CHitBodyShape* kept = body.GetShape();
    body.Read({{Name("proxy"), Word("rect")}, {Name("mask"), Float(1)}});
    EXPECT_EQ(body.GetShape(), kept);
    EXPECT_EQ(body.GetMask(), nullptr);

    // An unknown shape name removes the shape.
    body.Read({{Name("proxy"), Map({{Name("shape"), Word("triangle")}})}});
    EXPECT_EQ(body.GetShape(), nullptr);
    EXPECT_FALSE(body.TestPoint(0, 0));

    // The same object handed back is kept, not deleted.
    auto circle = Circle(2);
    CHitBodyShape* raw = circle.get();
    body.SetShape(std::move(circle));
    body.SetShape(std::unique_ptr<CHitBodyShape>(raw));
    EXPECT_EQ(body.GetShape(), raw);
}

TEST(HitBodyTest, ScaleChangesNeitherHitsNorBounds)
{
    // Samples 51 x 41 points around the body at one scale. The body's scale is 1 or 3 and the
    // part's is twice that, so equal hits and bounds show that scale in these transforms changes
    // neither.
    auto measure = [](float scale) {
        CHitBody body;
        body.SetTransform(Turned(5, 5, 0.3f, scale));
        auto rect = Rect(10, 4, 3, 0);
        rect->SetTransform(Turned(3, 0, 0.2f, scale * 2));
        body.SetShape(std::move(rect));
        std::vector<bool> hits;
        for (float y = -5; y <= 15; y += 0.5f)
            for (float x = -5; x <= 20; x += 0.5f)
                hits.push_back(body.TestPoint(x, y));
        return std::make_pair(hits, body.GetBounds());
    };
    auto plain = measure(1.0f), scaled = measure(3.0f);
    EXPECT_EQ(plain.first, scaled.first);
    EXPECT_EQ(plain.second, scaled.second);
}

TEST(HitBodyTest, RotatedBodyTurnsItsShape)
{
    CHitBody body;
    // The quarter turn stands the 20 x 10 rectangle upright, 10 wide and 20 tall about (100, 50).
    // So (100, 58) is within 10 vertically and hits, while (108, 50) lies beyond 5 horizontally
    // and misses, whichever way it turns.
    body.SetTransform(Turned(100, 50, kQuarterTurn));
    body.SetShape(Rect(20, 10));
    EXPECT_TRUE(body.TestPoint(100, 58));
    EXPECT_FALSE(body.TestPoint(108, 50));

    // Under a turned parent the body follows its node's world transform.
    CHitBody child;
    child.SetShape(Rect(20, 10));
    child.SetTransform(EX::Transform(0, 0));
    child.SetTransformParent(body.GetTransformNode());
    EXPECT_TRUE(child.TestPoint(100, 58));
    EXPECT_FALSE(child.TestPoint(108, 50));
    // The child's world bounds are the upright rectangle: x 95..105, y 40..60.
    ExpectBox(child.GetBounds(), 95, 40, 105, 60);
}

TEST(HitBodyTest, ShapeAndMaskMustBothHit)
{
    CHitBody body;
    body.SetTransform(EX::Transform(10, 20));
    // With neither shape nor mask the body hits nothing, and its bounds shrink to its position.
    EXPECT_FALSE(body.TestPoint(10, 20));
    ExpectBox(body.GetBounds(), 10, 20, 10, 20);

    // A 4 x 2 mask whose left half is set, under a rectangle covering only the mask's top row and beyond.
    auto mask = std::make_unique<CHitBodyMask>();
    mask->Resize(4, 2);
    for (uint32_t row = 0; row < 2; ++row)
        for (uint32_t column = 0; column < 2; ++column)
            mask->SetBit(column, row, true);
    body.SetMask(std::move(mask));
    // The expected hits fit a mask centred on the body, x 8..12 and y 19..21. (9.5, 20.5) falls in
    // column 1 of row 1, which is set, and (10.5, 20.5) in column 2, which is not.
    EXPECT_TRUE(body.TestPoint(9.5f, 20.5f));
    EXPECT_FALSE(body.TestPoint(10.5f, 20.5f));
    // Rect(12, 1, 0, -0.5f) spans x 4..16 and y 19..20 in world terms, covering row 0 of the mask
    // only.
    body.SetShape(Rect(12, 1, 0, -0.5f));
    EXPECT_TRUE(body.TestPoint(9.5f, 19.5f));   // both
    EXPECT_FALSE(body.TestPoint(9.5f, 20.5f));  // mask only
    EXPECT_FALSE(body.TestPoint(10.5f, 19.5f)); // shape only
    // The bounds hold both parts.
    ExpectBox(body.GetBounds(), 4, 19, 16, 21);
}

TEST(HitBodyTest, CompositesSurviveWriteAndRead)
{
    auto inner = std::make_unique<CHitBodyCompositeShape>();
    inner->SetOperation(CHitBodyCompositeShape::Operation::Any);
    inner->SetTransform(Turned(4, 5, 0.5f, 2.0f));
    inner->AddShape(Convex(kSquare));
    inner->AddShape(Rect(3, 7, 1, 1));
    auto outer = std::make_unique<CHitBodyCompositeShape>();
    auto hollow = Circle(2, 1, 1);
    hollow->SetHollow(true);
    hollow->SetPriority(7);
    outer->AddShape(std::move(hollow));
    outer->AddShape(std::move(inner));
    outer->AddShape(Circle(30));

    CHitBody body;
    body.SetTransform(Turned(1, 2, 0.25f));
    body.SetShape(std::move(outer));
    ParamMap written;
    body.Write(written);

    CHitBody copy;
    // Reading back then writing again must give an identical map, so any key lost or reordered on
    // reading would show here.
    copy.Read(written);
    ParamMap rewritten;
    copy.Write(rewritten);
    EXPECT_TRUE(CParamValue(Map(written)) == CParamValue(Map(rewritten)));
    auto* composite = dynamic_cast<CHitBodyCompositeShape*>(copy.GetShape());
    ASSERT_NE(composite, nullptr);
    ASSERT_EQ(composite->GetShapes().size(), 3u);
    // After reading, the hollow circle still sorts first, and the inner composite stays ahead of
    // the big circle because equal priorities keep their order.
    EXPECT_TRUE(composite->GetShapes()[0]->IsHollow());
    EXPECT_EQ(composite->GetShapes()[0]->GetPriority(), 7);
    EXPECT_EQ(composite->GetShapes()[1]->GetKind(), HitShapeKind::Composite);
    for (float y = -40; y <= 40; y += 1.5f)
        for (float x = -40; x <= 40; x += 1.5f)
            ASSERT_EQ(copy.TestPoint(x, y), body.TestPoint(x, y)) << x << ", " << y;

    // The factory makes nothing without a known shape name.
    EXPECT_EQ(CHitBodyShapeFactory::Instance()->CreateShape({}), nullptr);
    // A "shape" entry that is not a name also yields nothing.
    EXPECT_EQ(CHitBodyShapeFactory::Instance()->CreateShape({{Name("shape"), Float(1)}}), nullptr);
}

TEST(HitBodyTest, BoundsOfTurnedOffCentrePartsHoldEveryHit)
{
    // An off-centre contour and offset composite parts, each turned, under a turned body.
    auto composite = std::make_unique<CHitBodyCompositeShape>();
    composite->SetOperation(CHitBodyCompositeShape::Operation::Any);
    composite->SetTransform(Turned(6, -4, 0.6f));
    auto contour = Convex({{20, 10}, {40, 10}, {40, 30}, {20, 30}});
    contour->SetTransform(Turned(15, 5, 0.4f));
    composite->AddShape(std::move(contour));
    auto rect = Rect(8, 3);
    rect->SetTransform(Turned(-12, 9, -0.9f));
    composite->AddShape(std::move(rect));
    CHitBody body;
    body.SetTransform(Turned(30, -20, 0.7f));
    body.SetShape(std::move(composite));

    // Every sampled hit must lie inside the bounds, within 1e-3, with offsets and turns at all
    // three levels.
    const Box2<float> bounds = body.GetBounds();
    int hits = 0;
    for (float y = -120; y <= 120; y += 0.75f)
        for (float x = -120; x <= 150; x += 0.75f)
            if (body.TestPoint(x, y))
            {
                ++hits;
                ASSERT_TRUE(bounds.min.x - 1e-3f <= x && x <= bounds.max.x + 1e-3f && bounds.min.y - 1e-3f <= y &&
                            y <= bounds.max.y + 1e-3f)
                    << x << ", " << y << " hits outside the bounds";
            }
    // At least 100 hits make sure the grid really crossed the shape, so the check above cannot
    // pass on an empty sample.
    EXPECT_GT(hits, 100);
}

TEST(HitBodyTest, TransformKeyPlacesTheNode)
{
    CHitBody body;
    const CParamValue transform = Place(Turned(7, 8, 0.5f));
    // The "transform" key sets the node directly, and a rect proxy with no size keys still builds
    // a rectangle.
    body.Read({{Name("transform"), transform}, {Name("proxy"), Map({{Name("shape"), Word("rect")}})}});
    EXPECT_EQ(body.GetTransform(), Turned(7, 8, 0.5f));
    ParamMap written;
    body.Write(written);
    EXPECT_TRUE(written[Name("transform")] == transform);
    // No mask was read, so Write emits no "mask" key.
    EXPECT_EQ(written.count(Name("mask")), 0u);
    EXPECT_EQ(written[Name("proxy")].GetParams().at(Name("shape")).GetName(), Name("rect"));
}
