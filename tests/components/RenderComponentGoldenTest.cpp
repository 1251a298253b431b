// Sprite and animation components drawn through their managers' render layers, the render manager and the OpenGL
// driver (under Xvfb with Mesa's software rasterizer), compared with tests/components/golden/rendercomponents.png.
// Under one turned and scaled "object" parent: on the layer "scene" a sprite in its resource's state writing depth
// and a tinted sprite drawn after it but farther away, so that the first one hides part of it; on the layer
// "scene-overlay" the second frame of an animation with an additive blend mode over both.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 20 such pixels
// (rasterisation of turned edges) are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden anew from
// what is drawn; look at it before committing.

#include "RenderFixture.h"
#include "tests/render/GoldenPixelFixture.h"

#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/CObjectComponent.h"
#include "components/CRenderAnimationComponent.h"
#include "components/CRenderSpriteComponent.h"
#include "components/ComponentTypeTable.h"
#include "components/ObjectComponents.h"
#include "components/RenderComponents.h"
#include "core/CParamValue.h"
#include "tests/render/ParamValues.h"

#include <string>
#include <vector>

using namespace TestParams;

namespace
{

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 20;

/// 64 x 32: on the left a square of four coloured quadrants inside a transparent 3-pixel border, on the right
/// orange stripes four pixels high with transparent gaps.
std::vector<PixelFixture::Pixel> Tiles()
{
    std::vector<PixelFixture::Pixel> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
        {
            if (x >= 32)
            {
                const bool stripe = (y / 4) % 2 == 0;
                pixels.push_back({200, 120, 0, uint8_t(stripe ? 255 : 0)});
                continue;
            }
            const bool border = x < 3 || y < 3 || x > 28 || y > 28;
            const bool right = x >= 16, bottom = y >= 16;
            const PixelFixture::Pixel quadrant =
                !bottom ? (right ? PixelFixture::Pixel{40, 200, 60, 255} : PixelFixture::Pixel{220, 40, 40, 255})
                        : (right ? PixelFixture::Pixel{230, 230, 230, 255} : PixelFixture::Pixel{50, 80, 220, 255});
            pixels.push_back(border ? PixelFixture::Pixel{0, 0, 0, 0} : quadrant);
        }
    return pixels;
}

using InteractionTest::BoolValue;
using InteractionTest::StringValue;
using RenderTest::Params;

class RenderComponentGoldenTest : public GoldenPixelFixture
{
  protected:
    void SetUp() override
    {
        GoldenPixelFixture::SetUp();
        if (!window.IsOpen() || HasFatalFailure())
            return;
        ComponentTypeTable::ClearCreators();
        ASSERT_TRUE(RegisterRenderComponents() && RegisterObjectComponents());
    }

    void TearDown() override
    {
        root.reset();
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
        GoldenPixelFixture::TearDown();
    }

    /// A component of that type made by the factory with its parameters, attached under the root.
    CComponentPtr Part(const ComponentTypeId& type, const char* name, const ParamMap& params)
    {
        CComponentPtr part = CComponentFactory::Instance()->CreateNamedWithParams(type.GetFull(), Name(name), params);
        EXPECT_TRUE(part && part->Attach(root));
        return part;
    }

    CComponentPtr root;
};

} // namespace

TEST_F(RenderComponentGoldenTest, SpritesAndAnAnimationOnTwoLayersMatchGolden)
{
    const std::string square = Param("texture", "tiles") + Param("rect", "0 0 32 32") + Param("hotspot", "0.5 0.5");
    LoadPicture("tiles", 64, 32, Tiles(),
                Entry("sprite", "tile", square + Param("blendmode", "ZWRITE") + Param("zorder", "0.5")) +
                    Entry("animation", "stripes", square + Param("frames", "2") + Param("fps", "1")));

    EX::Transform placed(100, 75);
    placed.SetRotation(0.3f);
    placed.SetScale(1.5f);
    root = CComponentFactory::Instance()->CreateNamedWithParams(CObjectComponent::StaticType().GetFull(), Name("group"),
                                                                Params({{"transform", Place(placed)}}));
    ASSERT_TRUE(root);

    // In the resource's state: depth 0.5, written.
    Part(CRenderSpriteComponent::StaticType(), "front",
         Params({{"deftransform", BoolValue(false)},
                 {"transform", Place(EX::Transform(-22, -8))},
                 {"resource", Resource("tile")}}));
    // Drawn after the first, tinted, but farther away: the first hides where they overlap.
    Part(CRenderSpriteComponent::StaticType(), "behind",
         Params({{"defparams", BoolValue(false)},
                 {"deftransform", BoolValue(false)},
                 {"transform", Place(EX::Transform(-4, 6))},
                 {"color", Colour(Color(1, 0.6f, 0.2f, 1))},
                 {"z", Float(0.8f)},
                 {"resource", Resource("tile")}}));
    // On the layer above, near, additive: the stripes brighten what lies below.
    const CComponentPtr overlay = Part(CRenderAnimationComponent::StaticType(), "stripes",
                                       Params({{"render-layer", Word("scene-overlay")},
                                               {"autoplay", BoolValue(false)},
                                               {"defparams", BoolValue(false)},
                                               {"deftransform", BoolValue(false)},
                                               {"transform", Place(EX::Transform(14, 0))},
                                               {"z", Float(0.1f)},
                                               {"blendmode", StringValue("ALPHAADD")},
                                               {"resource", Resource("stripes")}}));
    auto* stripes = dynamic_cast<CRenderAnimationComponent*>(overlay.get());
    ASSERT_TRUE(stripes);
    ASSERT_EQ(stripes->GetFrameCount(), 2);
    stripes->SetFrame(1);

    CRenderManager::Instance()->Render();

    TestSupport::ExpectGolden(Capture(), "tests/components/golden/rendercomponents.png", kChannelTolerance,
                              kPixelsAllowed);
}
