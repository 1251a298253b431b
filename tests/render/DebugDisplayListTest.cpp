/*
 * Checks that DebugDisplayList builds one wireframe outline per leaf shape of a hit body and
 * places it where the body's hit test lies, adding composite offsets and turning them with the
 * body. It also checks that a new target or a replaced shape swaps the outlines out at once, and
 * that a mask is drawn as a texture sprite of its set bits. Outlines are registered with the
 * CPrimitiveManager singleton, which the fixture tears down after the list in each test.
 */
#include "HitShapes.h"
#include "PixelFixture.h"

#include "render/CHitBody.h"
#include "render/CHitBodyCircleShape.h"
#include "render/CHitBodyCompositeShape.h"
#include "render/CHitBodyConvexShape.h"
#include "render/CHitBodyMask.h"
#include "render/CHitBodyRectShape.h"
#include "render/DebugDisplayList.h"
#include "render/RenderCore.h"
#include "render/hgeSprite.h"
#include "render/hgexPrimitives.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace hgexPrimitives;
using namespace HitShapes;

namespace
{

// Builds a mask of the given size with only the listed (column, row) bits set.
std::unique_ptr<CHitBodyMask> Mask(uint32_t width, uint32_t height, const std::vector<std::pair<int, int>>& set)
{
    auto mask = std::make_unique<CHitBodyMask>();
    mask->Resize(width, height);
    for (auto [column, row] : set)
        mask->SetBit(uint32_t(column), uint32_t(row), true);
    return mask;
}

bool Managed(const CGraphicsPrimitive* primitive)
{
    const auto& all = CPrimitiveManager::Instance()->GetPrimitives();
    return std::find(all.begin(), all.end(), primitive) != all.end();
}

} // namespace

class DebugDisplayListTest : public PixelFixture
{
  protected:
    // The list is destroyed first, while the primitive manager holding its outlines still exists,
    // then the manager, then the pixel fixture.
    void TearDown() override
    {
        DestroyDebugDisplayList(list);
        CPrimitiveManager::DestroyInstance();
        PixelFixture::TearDown();
    }

    /// The mask texture's pixels, row by row.
    std::vector<uint32_t> MaskPixels(uint32_t width, uint32_t height)
    {
        std::vector<uint32_t> pixels;
        const int32_t texture = list.GetMaskTexture();
        // An empty result when the lock fails makes the comparisons fail instead of reading
        // through a null pointer.
        const uint8_t* data = RenderCore::LockTexture(texture, true, 0, 0, 0, 0);
        if (!data)
            return pixels;
        const int32_t pitch = RenderCore::GetLockPitch(texture);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
            {
                uint32_t value = 0;
                // Rows are addressed by the locked pitch, which may exceed width * 4; each pixel
                // is 4 bytes.
                std::memcpy(&value, data + size_t(y) * size_t(pitch) + x * 4, 4);
                pixels.push_back(value);
            }
        RenderCore::UnlockTexture(texture, true);
        return pixels;
    }

    DebugDisplayList list;
};

TEST_F(DebugDisplayListTest, CompositeOfCircleAndRectangleGivesTwoOutlines)
{
    auto composite = std::make_unique<CHitBodyCompositeShape>();
    composite->AddShape(Circle(7, 3, 0));
    composite->AddShape(Rect(10, 4, -5, 2));
    const CHitBodyShape* top = composite.get();
    CHitBody body;
    body.SetTransform(EX::Transform(100, 50));
    body.SetShape(std::move(composite));

    ResetDebugDisplayList(list, &body);
    ASSERT_EQ(list.GetPrimitives().size(), 2u);
    EXPECT_EQ(list.GetEntries().size(), 3u);
    // The composite has its own entry, one of the three, but no outline of its own.
    EXPECT_EQ(list.GetEntries().at(top).primitive, nullptr);
    EXPECT_EQ(list.GetEntries().at(top).enclosing, nullptr);
    EXPECT_EQ(list.GetMaskSprite(), nullptr);

    auto* circle = dynamic_cast<CCirclePrimitive*>(list.GetPrimitives()[0]);
    auto* rect = dynamic_cast<CRectPrimitive*>(list.GetPrimitives()[1]);
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(circle->GetRadius(), 7.0f);
    EXPECT_EQ(circle->GetSegments(), 24);
    EXPECT_EQ(rect->GetBox(), Box2<float>(-5, -2, 5, 2));
    for (CPrimitive* primitive : list.GetPrimitives())
    {
        EXPECT_TRUE(primitive->IsWireframe());
        EXPECT_FALSE(primitive->IsFillVisible());
        EXPECT_EQ(primitive->GetColor(), 0xFFFFFFFFu);
        EXPECT_TRUE(Managed(primitive));
    }

    PlaceDebugPrimitives(list);
    // Circle(7, 3, 0) lies 3 to the right of the body at (100, 50), giving (103, 50). The 10 by 4
    // rectangle at (-5, 2) has the centred box (-5, -2, 5, 2) and is placed at (95, 52).
    EXPECT_EQ(circle->GetTransform().GetPosition(), Vector2<float>(103, 50));
    EXPECT_EQ(rect->GetTransform().GetPosition(), Vector2<float>(95, 52));
}

TEST_F(DebugDisplayListTest, OutlinesLieWhereTheBodyHits)
{
    // Offsets of nested composites add up, each once.
    auto inner = std::make_unique<CHitBodyCompositeShape>();
    inner->SetTransform(EX::Transform(0, 5));
    inner->AddShape(Circle(2, 1, 1));
    auto outer = std::make_unique<CHitBodyCompositeShape>();
    outer->SetTransform(EX::Transform(10, 0));
    outer->AddShape(std::move(inner));
    CHitBody body;
    body.SetTransform(EX::Transform(100, 100));
    body.SetShape(std::move(outer));
    ResetDebugDisplayList(list, &body);
    PlaceDebugPrimitives(list);
    ASSERT_EQ(list.GetPrimitives().size(), 1u);
    // The offsets add once each: 100 + 10 + 0 + 1 = 111 and 100 + 0 + 5 + 1 = 106.
    EXPECT_EQ(list.GetPrimitives()[0]->GetTransform().GetPosition(), Vector2<float>(111, 106));

    // Under a turned body the offsets turn with it, as in the hit test.
    EX::Transform turned(100, 100);
    turned.SetRotation(kQuarterTurn);
    body.SetTransform(turned);
    PlaceDebugPrimitives(list);
    const EX::Transform& placed = list.GetPrimitives()[0]->GetTransform();
    // The summed offset (11, 6), turned a quarter, becomes (-6, 11); added to (100, 100), it gives
    // (94, 111).
    EXPECT_NEAR(placed.GetX(), 94.0f, 1e-4);
    EXPECT_NEAR(placed.GetY(), 111.0f, 1e-4);
    EXPECT_NEAR(placed.GetAngle(), kQuarterTurn, 1e-6);
    EXPECT_TRUE(body.TestPoint(placed.GetPosition()));
    // With a radius of 2, a point 1.9 from the placed centre hits and one 2.1 away does not, so
    // the outline matches the hit test.
    EXPECT_TRUE(body.TestPoint(placed.GetPosition() + Vector2<float>(0, 1.9f)));
    EXPECT_FALSE(body.TestPoint(placed.GetPosition() + Vector2<float>(0, 2.1f)));
}

TEST_F(DebugDisplayListTest, NewTargetsReplaceTheOutlinesAtOnce)
{
    auto convex = std::make_unique<CHitBodyConvexShape>();
    convex->SetContour({{0, 0}, {4, 0}, {0, 4}});
    CHitBody first, second;
    first.SetShape(std::move(convex));
    second.SetShape(Rect(3, 3, 0, 0));

    ResetDebugDisplayList(list, &first);
    ASSERT_EQ(list.GetPrimitives().size(), 1u);
    EXPECT_EQ(dynamic_cast<CConvexPrimitive*>(list.GetPrimitives()[0])->GetPoints().size(), 3u);
    ResetDebugDisplayList(list, &second);
    // After the second reset the manager holds only the new rectangle, so the triangle's outline
    // was released.
    ASSERT_EQ(CPrimitiveManager::Instance()->GetPrimitives().size(), 1u);
    EXPECT_TRUE(Managed(list.GetPrimitives()[0]));
    EXPECT_NE(dynamic_cast<CRectPrimitive*>(list.GetPrimitives()[0]), nullptr);

    // A body whose shape was replaced gets new outlines before any is placed.
    second.SetShape(Circle(5, 0, 0));
    // No reset comes between the shape change and the placement; PlaceDebugPrimitives itself
    // notices the replaced shape and rebuilds.
    PlaceDebugPrimitives(list);
    ASSERT_EQ(list.GetPrimitives().size(), 1u);
    EXPECT_NE(dynamic_cast<CCirclePrimitive*>(list.GetPrimitives()[0]), nullptr);
    EXPECT_EQ(CPrimitiveManager::Instance()->GetPrimitives().size(), 1u);

    ResetDebugDisplayList(list, nullptr);
    EXPECT_EQ(list.GetBody(), nullptr);
    EXPECT_TRUE(CPrimitiveManager::Instance()->GetPrimitives().empty());
    EXPECT_TRUE(list.GetEntries().empty());
}

TEST_F(DebugDisplayListTest, MaskSpriteShowsTheSetBits)
{
    CHitBody body;
    body.SetMask(Mask(3, 2, {{0, 0}, {2, 1}}));
    ResetDebugDisplayList(list, &body);
    ASSERT_NE(list.GetMaskSprite(), nullptr);
    // Pixels run row by row, so bit (0, 0) is index 0 and bit (2, 1) is index 1 * 3 + 2 = 5.
    EXPECT_EQ(MaskPixels(3, 2), (std::vector<uint32_t>{0xFFFFFFFFu, 0, 0, 0, 0, 0xFFFFFFFFu}));
    float hotX = 0, hotY = 0;
    list.GetMaskSprite()->GetHotSpot(hotX, hotY);
    // The hot spot is the mask's centre: half of 3 wide and half of 2 high.
    EXPECT_FLOAT_EQ(hotX, 1.5f);
    EXPECT_FLOAT_EQ(hotY, 1.0f);
    EXPECT_FLOAT_EQ(list.GetMaskSprite()->GetZ(), 0.0f);

    // Drawn centred on the mask's place, turned with the body.
    EX::Transform turned(40, 30);
    turned.SetRotation(kQuarterTurn);
    body.SetTransform(turned);
    body.GetMask()->SetTransform(EX::Transform(2, 0));
    DrawDebugMask(list);
    const Graphics::Quad& quad = list.GetMaskSprite()->GetQuad();
    EXPECT_NEAR((quad.v[0].x + quad.v[2].x) / 2, 40.0f, 1e-4);
    // The mask offset (2, 0), turned a quarter, becomes (0, 2), so the sprite centres at (40, 32).
    EXPECT_NEAR((quad.v[0].y + quad.v[2].y) / 2, 32.0f, 1e-4);
    EXPECT_NEAR(quad.v[1].y - quad.v[0].y, 3.0f, 1e-4); // the sprite's width runs down the screen

    // A mask without set bits gives a wholly transparent sprite; one of no size gives none.
    const int32_t texture = list.GetMaskTexture();
    ResetDebugDisplayList(list, nullptr);
    EXPECT_FALSE(Resources::Find(Resources::ResourceId(texture))) << "the old mask texture was not freed";
    body.SetMask(Mask(3, 2, {}));
    ResetDebugDisplayList(list, &body);
    ASSERT_NE(list.GetMaskSprite(), nullptr);
    EXPECT_EQ(MaskPixels(3, 2), std::vector<uint32_t>(6, 0u));
    body.SetMask(Mask(0, 0, {}));
    ResetDebugDisplayList(list, &body);
    EXPECT_EQ(list.GetMaskSprite(), nullptr);
    EXPECT_EQ(list.GetMaskTexture(), -1);
}
