// The debug view of two hit bodies drawn through the render manager and the OpenGL driver (under Xvfb with
// Mesa's software rasterizer), compared with tests/render/golden/debugview.png: the outlines of a turned
// composite (a circle, a rectangle, a triangle and a nested composite), and a rectangle outline over a tinted
// mask generated from a texture loaded by a resource library.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 20 such
// pixels (rasterisation of turned edges) are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden
// anew from what is drawn; look at it before committing.

#include "GoldenPixelFixture.h"

#include "ParamValues.h"

#include "core/CParamValue.h"
#include "render/CDisplayObject.h"
#include "render/CHitBody.h"
#include "render/CHitBodyMask.h"
#include "render/CPrimitiveRenderUnit.h"
#include "render/CRenderManager.h"
#include "render/DebugDisplayList.h"
#include "render/hgeSprite.h"
#include "render/hgexPrimitives.h"

#include <cmath>
#include <utility>
#include <vector>

using namespace TestParams;

namespace
{

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 20;

EX::Transform At(float x, float y, float angle = 0.0f)
{
    EX::Transform transform(x, y);
    transform.SetRotation(angle);
    return transform;
}

/// A 24 x 24 emblem: an opaque ring with a transparent hole and corners, and a cross bar of low alpha.
std::vector<PixelFixture::Pixel> Emblem()
{
    std::vector<PixelFixture::Pixel> pixels;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
        {
            const float dx = float(x) - 11.5f, dy = float(y) - 11.5f, r = std::sqrt(dx * dx + dy * dy);
            const bool ring = r >= 5.0f && r <= 11.0f;
            const bool bar = y >= 10 && y <= 13;
            pixels.push_back({200, 60, 40, uint8_t(ring ? 255 : bar ? 20 : 0)});
        }
    return pixels;
}

// Places and draws the debug lists of the scene, as the entity debug view does.
class DebugView : public CDisplayObject
{
  public:
    explicit DebugView(std::vector<DebugDisplayList*> lists) : m_lists(std::move(lists))
    {
    }
    void Render() override
    {
        for (DebugDisplayList* list : m_lists)
        {
            PlaceDebugPrimitives(*list);
            if (hgeSprite* sprite = list->GetMaskSprite())
            {
                sprite->SetColor(0xA040FF40u);
                DrawDebugMask(*list);
            }
        }
    }

  private:
    std::vector<DebugDisplayList*> m_lists; // not owned
};

class DebugViewGoldenTest : public GoldenPixelFixture
{
  protected:
    void TearDown() override
    {
        if (!window.IsOpen())
            return;
        DestroyDebugDisplayList(shapesList);
        DestroyDebugDisplayList(maskList);
        hgexPrimitives::CPrimitiveManager::DestroyInstance();
        CPrimitiveRenderUnit::DestroyInstance();
        CRenderManager::DestroyInstance();
        GoldenPixelFixture::TearDown();
    }

    DebugDisplayList shapesList, maskList;
};

} // namespace

TEST_F(DebugViewGoldenTest, CompositeOutlinesAndMaskSpriteMatchGolden)
{
    LoadPicture("emblem", 24, 24, Emblem());

    // A turned composite: a circle, an off-centre rectangle, a triangle and a nested composite of a small circle.
    auto shapeList = [](const std::vector<ParamMap>& shapes) { return Array(shapes, Map); };
    const std::vector<Vector2<float>> triangle{{0, -10}, {12, 8}, {-12, 8}};
    const ParamMap nested{{Name("shape"), Word("composite")},
                          {Name("transform"), Place(At(-22, -22))},
                          {Name("shapes"), shapeList({{{Name("shape"), Word("circle")},
                                                       {Name("radius"), Float(6)},
                                                       {Name("transform"), Place(At(4, 0))}}})}};
    const ParamMap composite{
        {Name("shape"), Word("composite")},
        {Name("operation"), Word("any")},
        {Name("shapes"),
         shapeList(
             {{{Name("shape"), Word("circle")}, {Name("radius"), Float(22)}},
              {{Name("shape"), Word("rect")}, {Name("size"), Float(16)}, {Name("transform"), Place(At(28, 10, 0.4f))}},
              {{Name("shape"), Word("convex")},
               {Name("contour"), Array(triangle, [](const Vector2<float>& p) { return Vec(p.x, p.y); })},
               {Name("transform"), Place(At(-10, 38))}},
              nested})}};
    CHitBody shapes;
    shapes.Read({{Name("transform"), Place(At(70, 60, 0.3f))}, {Name("proxy"), Map(composite)}});

    // The emblem's mask (alpha 32: the ring only) inside a rectangle outline, both turned.
    CHitBody masked;
    masked.Read({{Name("transform"), Place(At(155, 90, 0.5f))},
                 {Name("proxy"), Map({{Name("shape"), Word("rect")}, {Name("size"), Float(30)}})},
                 {Name("mask"), Map({{Name("texture"), Resource("emblem")}})}});
    ASSERT_NE(masked.GetMask(), nullptr);
    ASSERT_EQ(masked.GetMask()->GetWidth(), 24u);

    ResetDebugDisplayList(shapesList, &shapes);
    ResetDebugDisplayList(maskList, &masked);
    ASSERT_EQ(shapesList.GetPrimitives().size(), 4u);
    ASSERT_NE(maskList.GetMaskSprite(), nullptr);

    DebugView view({&shapesList, &maskList});
    ASSERT_TRUE(view.Attach());
    ASSERT_TRUE(CPrimitiveRenderUnit::Instance()->Attach());
    CRenderManager::Instance()->Render();
    view.Detach();
    CPrimitiveRenderUnit::Instance()->Detach();

    TestSupport::ExpectGolden(Capture(), "tests/render/golden/debugview.png", kChannelTolerance, kPixelsAllowed);
}
