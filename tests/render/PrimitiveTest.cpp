/*
 * Tests the rectangle, circle, convex and arrow primitives by building and rendering each one on
 * FakeGraphics and checking the vertex batches the fake device receives. A fill batch comes first
 * and a line outline second, and wireframe drops the fill. The tests also cover dirty tracking,
 * transforms, batch capacity, and the primitive manager drawn through its render unit. A last test
 * runs on the Direct3D 9 device over the recording driver, where outlines share a line draw with
 * lines around them.
 */
#include "FakeDevice.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsDeviceFactory.h"
#include "platform/gl/GLRecordingDriver.h"
#include "render/CPrimitiveRenderUnit.h"
#include "render/CRenderManager.h"
#include "render/hgexPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace hgexPrimitives;

namespace
{

struct Point
{
    float x, y;
};

void ExpectVertices(const std::vector<Graphics::Vertex>& vertices, const std::vector<Point>& expected)
{
    ASSERT_EQ(vertices.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(vertices[i].x, expected[i].x, 1e-4);
        EXPECT_NEAR(vertices[i].y, expected[i].y, 1e-4);
    }
}

/// Builds and draws a primitive once, answering the batches the device took.
std::vector<FakeDevice::Batch> Draw(FakeGraphics& graphics, CGraphicsPrimitive& primitive)
{
    // Clearing first leaves only this draw's batches. Update runs only when the primitive is
    // dirty, as it would in a frame.
    graphics.device->batches.clear();
    if (primitive.IsDirty())
        primitive.Update();
    primitive.Render();
    return graphics.device->batches;
}

class PrimitiveTest : public ::testing::Test
{
  protected:
    FakeGraphics graphics;
};

TEST_F(PrimitiveTest, RectangleOutlineAndFillFollowTheWireframeFlag)
{
    CRectPrimitive rect;
    rect.SetBox(Box2<float>(0, 0, 10, 20));
    rect.SetColor(0xFF00FF00u);
    rect.SetDepth(0.25f);
    auto batches = Draw(graphics, rect);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].type, Graphics::PrimitiveQuads);
    ExpectVertices(batches[0].vertices, {{0, 0}, {10, 0}, {10, 20}, {0, 20}});
    EXPECT_EQ(batches[1].type, Graphics::PrimitiveLines);
    // The outline is four separate lines, each given by its two endpoints, so corners appear
    // twice.
    ExpectVertices(batches[1].vertices, {{0, 0}, {10, 0}, {10, 0}, {10, 20}, {10, 20}, {0, 20}, {0, 20}, {0, 0}});
    EXPECT_EQ(batches[1].vertices[0].color, 0xFF00FF00u);
    EXPECT_EQ(batches[1].vertices[0].z, 0.25f);
    EXPECT_EQ(batches[1].blend, 18);

    rect.SetWireframe(true);
    batches = Draw(graphics, rect);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].vertices.size(), 8u);

    rect.SetWireframe(false);
    batches = Draw(graphics, rect);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].vertices.size(), 4u);
}

TEST_F(PrimitiveTest, RectangleResizesAboutItsCentre)
{
    CRectPrimitive rect;
    rect.SetBox(Box2<float>(0, 0, 10, 20));
    rect.Update();
    // Adding 1e-8f to 10.0f leaves the float unchanged, so the width is not altered and nothing
    // goes dirty.
    rect.SetWidth(10.0f + 1e-8f);
    EXPECT_FALSE(rect.IsDirty());
    rect.SetWidth(4);
    EXPECT_TRUE(rect.IsDirty());
    // The width shrinks to 4 about the centre x of 5, so the box runs from 3 to 7.
    EXPECT_EQ(rect.GetBox().min.x, 3);
    EXPECT_EQ(rect.GetBox().max.x, 7);
    // Only the size 2 x 10 is taken from this box. It is re-centred on the current centre (5, 10),
    // giving x 4 to 6 and y 5 to 15.
    rect.SetSize(Box2<float>(100, 100, 102, 110));
    EXPECT_EQ(rect.GetBox().min.x, 4);
    EXPECT_EQ(rect.GetBox().min.y, 5);
    EXPECT_EQ(rect.GetBox().max.y, 15);
}

TEST_F(PrimitiveTest, CircleSegments)
{
    CCirclePrimitive circle;
    auto batches = Draw(graphics, circle);
    ASSERT_EQ(batches.size(), 2u);
    // By default the circle has 8 segments and radius 1, drawn as 8 triangles of 3 vertices and 8
    // lines of 2.
    EXPECT_EQ(batches[0].vertices.size(), 8u * 3u);
    EXPECT_EQ(batches[1].vertices.size(), 8u * 2u);
    // Each fill triangle fans from the centre; the outline's first point lies on the radius.
    EXPECT_EQ(batches[0].vertices[0].x, 0);
    EXPECT_NEAR(batches[1].vertices[0].x, 1.0f, 1e-6);
    // Vertex 15 is the end of the last line and closes the circle back at (1, 0).
    EXPECT_NEAR(batches[1].vertices[15].x, 1.0f, 1e-5);
    EXPECT_NEAR(batches[1].vertices[15].y, 0.0f, 1e-5);

    circle.SetRadius(5);
    circle.SetSegments(24);
    batches = Draw(graphics, circle);
    EXPECT_EQ(batches[1].vertices.size(), 48u);
    // Vertex 12 starts segment 6 of 24, a quarter turn round, where y equals the radius of 5.
    EXPECT_NEAR(batches[1].vertices[12].y, 5.0f, 1e-4); // a quarter of the way round

    circle.SetSegments(0);
    EXPECT_TRUE(Draw(graphics, circle).empty());
}

TEST_F(PrimitiveTest, TransformRotatesAboutItsPositionAndIgnoresScale)
{
    CRectPrimitive rect;
    rect.SetBox(Box2<float>(0, 0, 10, 2));
    rect.SetWireframe(true);
    EX::Transform transform(100, 50);
    transform.SetRotation(float(M_PI / 2));
    transform.SetScale(3.0f);
    rect.SetTransform(transform);
    auto batches = Draw(graphics, rect);
    ASSERT_EQ(batches.size(), 1u);
    // After a quarter turn about (100, 50), corner (10, 0) lands at (100, 60) and corner (10, 2)
    // at (98, 60). The scale of 3 is not applied.
    ExpectVertices(batches[0].vertices,
                   {{100, 50}, {100, 60}, {100, 60}, {98, 60}, {98, 60}, {98, 50}, {98, 50}, {100, 50}});

    // The same transform again changes nothing.
    rect.SetTransform(transform);
    EXPECT_FALSE(rect.IsDirty());
}

TEST_F(PrimitiveTest, ConvexPolygonFansFromItsCentroid)
{
    CConvexPrimitive convex;
    EXPECT_TRUE(Draw(graphics, convex).empty());

    convex.SetPoints({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    auto batches = Draw(graphics, convex);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].vertices.size(), 12u);
    // The centroid of the square is (2, 2). Each of the 4 triangles fans from it, giving 12
    // vertices, and the 4 outline lines give 8.
    ExpectVertices({batches[0].vertices.begin(), batches[0].vertices.begin() + 3}, {{2, 2}, {0, 0}, {4, 0}});
    EXPECT_EQ(batches[1].vertices.size(), 8u);
    ExpectVertices({batches[1].vertices.end() - 2, batches[1].vertices.end()}, {{0, 4}, {0, 0}});

    // One point: a zero-length line and a degenerate triangle.
    convex.SetPoints({{3, 7}});
    batches = Draw(graphics, convex);
    ASSERT_EQ(batches.size(), 2u);
    ExpectVertices(batches[0].vertices, {{3, 7}, {3, 7}, {3, 7}});
    ExpectVertices(batches[1].vertices, {{3, 7}, {3, 7}});
}

TEST_F(PrimitiveTest, ArrowShaftAndHead)
{
    CArrowPrimitive arrow;
    arrow.SetStart({0, 0});
    arrow.SetEnd({100, 0});
    arrow.SetHeadLength(20);
    // With a head length of 20, the head's base sits at x 80 and spreads 20 to each side.
    arrow.SetHeadAngle(float(M_PI / 4)); // head half-width = head length
    auto batches = Draw(graphics, arrow);
    ASSERT_EQ(batches.size(), 1u); // never filled
    // Closed, the shaft stops at the head's base, and a line across the base joins the two side
    // points.
    ExpectVertices(batches[0].vertices,
                   {{0, 0}, {80, 0}, {100, 0}, {80, -20}, {100, 0}, {80, 20}, {80, -20}, {80, 20}});

    arrow.SetClosed(false);
    batches = Draw(graphics, arrow);
    // Open, the shaft runs to the tip and no base line is drawn.
    ExpectVertices(batches[0].vertices, {{0, 0}, {100, 0}, {100, 0}, {80, -20}, {100, 0}, {80, 20}});

    // Start equal to end: everything collapses onto the start, with no NaN.
    arrow.SetEnd({0, 0});
    batches = Draw(graphics, arrow);
    for (const Graphics::Vertex& v : batches[0].vertices)
    {
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
    }
}

TEST_F(PrimitiveTest, BatchCapacityDropsTheExcess)
{
    // The outline has 16 vertices, but only 10 of them, five whole lines, fit within this capacity
    // of 5.
    graphics.device->capacity = 5;
    CCirclePrimitive circle;
    circle.SetWireframe(true);
    auto batches = Draw(graphics, circle);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].vertices.size(), 10u);
}

TEST_F(PrimitiveTest, RenderUnitDrawsTheManagersPrimitivesInScreenOverlay)
{
    CPrimitiveManager* manager = CPrimitiveManager::Instance();
    auto* rect = new CRectPrimitive();
    rect->SetBox(Box2<float>(0, 0, 1, 1));
    manager->Add(rect);
    // The same pointer added twice is kept once, so the manager holds two primitives.
    manager->Add(rect);
    auto* circle = new CCirclePrimitive();
    manager->Add(circle);
    EXPECT_EQ(manager->GetPrimitives().size(), 2u);

    CPrimitiveRenderUnit* unit = CPrimitiveRenderUnit::Instance();
    EXPECT_EQ(unit->GetRenderLayer().str(), "screen-overlay");
    ASSERT_TRUE(unit->Attach());
    CRenderManager::Instance()->Render();
    // The four batches are the rectangle's quads and lines followed by the circle's triangles and
    // lines, in the order the primitives were added.
    ASSERT_EQ(graphics.device->batches.size(), 4u);
    EXPECT_EQ(graphics.device->batches[0].type, Graphics::PrimitiveQuads);
    EXPECT_EQ(graphics.device->batches[2].type, Graphics::PrimitiveTriples);
    // The render pass updated the dirty rectangle before drawing it.
    EXPECT_FALSE(rect->IsDirty());

    EXPECT_TRUE(manager->Remove(circle));
    // Remove reports whether the primitive was present, so a second removal fails.
    EXPECT_FALSE(manager->Remove(circle));
    EXPECT_EQ(manager->GetPrimitives().size(), 1u);
    unit->Detach();
    // Destroying the render manager singleton keeps this attachment out of later tests.
    CRenderManager::DestroyInstance();
}

TEST(PrimitiveDrawing, LinesAndShapesShareTheUntexturedBatch)
{
    // On the Direct3D device over the recording driver: a line, a rectangle (quad fill, line outline) and a
    // line make three draws, the outline and the second line in one.
    ASSERT_TRUE(StartGraphicsDevice(std::make_unique<GL::GLRecordingDriver>()));
    auto* device = dynamic_cast<CSDLDirect3D9Device*>(CGraphicsDevice::GetActiveDevice());
    ASSERT_NE(device, nullptr);
    auto& recorder = static_cast<GL::GLRecordingDriver&>(device->Driver());
    CRectPrimitive rect;
    rect.SetBox(Box2<float>(0, 0, 10, 20));
    rect.Update();
    ASSERT_TRUE(device->BeginScene(-1));
    recorder.ClearLog();
    device->DrawLine(0, 0, 5, 5, 0xFFFFFFFF, 0.5f);
    rect.Render();
    device->DrawLine(5, 5, 9, 9, 0xFFFFFFFF, 0.5f);
    device->EndScene();
    const auto& draws = recorder.Draws();
    // The first line is drawn on its own because the quad fill comes between it and the rest.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].type, GL::PrimitiveType::LineList);
    EXPECT_TRUE(draws[1].indexed) << "the quad fill";
    EXPECT_EQ(draws[2].type, GL::PrimitiveType::LineList);
    // Four outline lines and the line after them give 5 primitives in this one draw.
    EXPECT_EQ(draws[2].primitives, 5u) << "four outline lines and the line after them";
    EXPECT_EQ(recorder.Count("SetTexture"), 0u) << "no texture is bound between them";
    StopGraphicsDevice();
}

} // namespace
