// The effects drawn from the sample resources (read from the built pack) through the effect manager, the render
// manager and the OpenGL driver (under Xvfb with Mesa's software rasterizer), compared with
// tests/effects/golden/effects.png: on the left a vase shaken part-way, on the right the same vase part-way into
// the funnel with its dot and twirl, below them the flash line at half its progress on the way back and the
// seeded particle burst of "psHoLabelHide" over it.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 40 such pixels
// (the mesh's and the turned sprite's edges) are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden
// anew from what is drawn; look at it before committing.
#include "EffectFixture.h"
#include "SamplePack.h"

#include "core/CTransformNode.h"
#include "core/Random.h"
#include "effects/CFlashLineParticlesEffect.h"
#include "effects/CFlashLineScaleEffect.h"
#include "effects/CFunnelEffect.h"
#include "effects/CShakeEffect.h"
#include "particles/ParticleResource.h"
#include "render/CRenderManager.h"
#include "render/SpriteResource.h"
#include "tests/render/GoldenPixelFixture.h"
#include "tests/support/LibraryLoading.h"

#include <cmath>

using namespace EffectTest;

namespace
{

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 40;
constexpr float kTick = 1.0f / 30.0f;

// A sprite whose quad stands where it was last drawn, without drawing it.
class PlacedSprite : public hgeSprite
{
  public:
    PlacedSprite(const hgeSprite& sprite, float x, float y) : hgeSprite(sprite)
    {
        QuadSetVertexPosition(m_quad, x, y, 0);
        QuadSetVertexPosition(m_quad, x + GetWidth(), y, 1);
        QuadSetVertexPosition(m_quad, x + GetWidth(), y + GetHeight(), 2);
        QuadSetVertexPosition(m_quad, x, y + GetHeight(), 3);
    }
};

/// A 48 x 48 vase: a round terracotta body with a dark band, a neck and a rim, on transparency.
std::vector<PixelFixture::Pixel> Vase()
{
    std::vector<PixelFixture::Pixel> pixels;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
        {
            const float dx = float(x) - 23.5f, dy = float(y) - 30.0f;
            const bool body = dx * dx + dy * dy <= 17.0f * 17.0f;
            const bool neck = std::fabs(dx) <= 7.0f && y >= 6 && y < 16;
            const bool rim = std::fabs(dx) <= 10.0f && y >= 3 && y < 7;
            const bool band = body && y >= 28 && y < 33;
            if (band)
                pixels.push_back({70, 40, 30, 255});
            else if (body || neck || rim)
                pixels.push_back({uint8_t(190 + (x % 8 < 4 ? 20 : 0)), 100, 50, 255});
            else
                pixels.push_back({0, 0, 0, 0});
        }
    return pixels;
}

class EffectGoldenTest : public GoldenPixelFixture
{
  protected:
    EffectGoldenTest() : GoldenPixelFixture(256, 160)
    {
    }
    void SetUp() override
    {
        GoldenPixelFixture::SetUp();
        if (!window.IsOpen())
            return;
        RegisterParticleResourceHandlers();
    }
    void TearDown() override
    {
        if (!window.IsOpen())
            return;
        CEffectManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
        CRenderManager::DestroyInstance();
        GoldenPixelFixture::TearDown();
    }
};

} // namespace

TEST_F(EffectGoldenTest, ShakeFunnelFlashLineAndBurstMatchGolden)
{
    MountSampleContent();
    TestSupport::LoadAndPublishLibrary("libraries/lib-graphics.xml");
    LoadPicture(
        "vase", 48, 48, Vase(),
        Entry("sprite", "vase", Param("texture", "vase") + Param("rect", "0 0 48 48") + Param("center", "24 24")));
    const hgeSprite* vase = Resources::GetSprite(ResourceName("vase"));
    ASSERT_NE(vase, nullptr);
    CRenderManager::Instance();

    // The tick at which the flash line is back at half its progress.
    const Box2<float> label(66, 112, 194, 134);
    int ticks = 0;
    {
        CFlashLineScaleEffect probe(label, 6, 0.4f);
        bool peaked = false;
        while (ticks < 100 && !(peaked && probe.GetProgress() <= 0.5f))
        {
            const float before = probe.GetProgress();
            probe.Update(kTick), ++ticks;
            peaked = peaked || probe.GetProgress() < before;
        }
        ASSERT_LT(ticks, 100);
    }

    Random::Seed(39);
    auto* line = new CFlashLineScaleEffect(label, 6, 0.4f);
    auto* burst = new CFlashLineParticlesEffect(label);
    ASSERT_TRUE(burst->LoadParticleSystem(ResourceName("psHoLabelHide")));
    burst->Start();
    ASSERT_TRUE(Manager().AddEffect(line));
    ASSERT_TRUE(Manager().AddEffect(burst));

    CTransformNodePtr shelf(new CTransformNode());
    shelf->SetLocalTransform(EX::Transform(40, 36));
    const PlacedSprite target(*vase, 150, 36);
    for (int tick = 1; tick <= ticks; ++tick)
    {
        if (tick == ticks - 4)
        {
            auto* shake = new CShakeEffect();
            shake->SetSprite(vase);
            shake->SetTransformParent(shelf);
            ASSERT_TRUE(Manager().AddEffect(shake));
        }
        if (tick == ticks - 3)
        {
            auto* funnel = new CFunnelEffect();
            funnel->SetSprite(&target);
            ASSERT_TRUE(Manager().AddEffect(funnel));
        }
        Tick();
    }
    ASSERT_EQ(Manager().GetEffects().size(), 4u);
    EXPECT_NEAR(line->GetProgress(), 0.5f, 0.1f);

    CRenderManager::Instance()->Render();
    TestSupport::ExpectGolden(Capture(), "tests/effects/golden/effects.png", kChannelTolerance, kPixelsAllowed);
}
