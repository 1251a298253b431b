// The sample game's teleport (its settings section, its rune and its dust, read from the built pack) part-way
// through leaving a location, drawn through the render manager and the OpenGL driver (under Xvfb with Mesa's
// software rasterizer) and compared with tests/game/flow/golden/teleport.png: a colour backdrop standing for the
// location, half darkened by the overlay, the rune rippling at the centre and the seeded dust rising from below
// the bottom edge.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 60 such pixels
// (the rippling mesh's and the motes' edges) are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden
// anew from what is drawn; look at it before committing.
#include "core/CSettingsManager.h"
#include "core/Random.h"
#include "effects/CEffectManager.h"
#include "game/locations/CGameLocationTransitionTeleportEffect.h"
#include "game/locations/CLocationTransitionEffectFactory.h"
#include "game/locations/CLocationTransitionEffectManager.h"
#include "game/locations/DisplayOverlay.h"
#include "particles/ParticleResource.h"
#include "particles/hgexParticleSystem.h"
#include "render/CDisplayObject.h"
#include "render/CRenderManager.h"
#include "render/RenderCore.h"
#include "resources/SettingsDocument.h"
#include "tests/effects/SamplePack.h"
#include "tests/render/GoldenPixelFixture.h"
#include "tests/support/LibraryLoading.h"

#include <tinyxml.h>

#include <string>

namespace
{

constexpr uint32_t kWidth = 512;
constexpr uint32_t kHeight = 384;
constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 60;
constexpr float kTick = 1.0f / 30.0f;

// The location being left: a full-screen quad, warm at the top and green at the bottom, on the bottom layer.
class Backdrop : public CDisplayObject
{
  public:
    Backdrop() : CDisplayObject(0)
    {
        DisplayOverlay::SetUpOverlay(m_quad, 1.0f, GetZ());
        const uint32_t colors[4] = {0xFFE0A060u, 0xFFC07050u, 0xFF3C8C50u, 0xFF5AA070u};
        for (int i = 0; i < 4; ++i)
            m_quad.v[i].color = colors[i];
    }
    ~Backdrop() override
    {
        Detach();
    }
    void Render() override
    {
        RenderCore::DrawQuad(m_quad);
    }

  private:
    Graphics::Quad m_quad;
};

class TeleportGoldenTest : public GoldenPixelFixture
{
  protected:
    TeleportGoldenTest() : GoldenPixelFixture(kWidth, kHeight)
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
        CLocationTransitionEffectManager::DestroyInstance();
        CLocationTransitionEffectFactory::DestroyInstance();
        CEffectManager::DestroyInstance();
        CRenderManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
        GoldenPixelFixture::TearDown();
    }

    /// The sample's own settings file, as the game reads it at start-up.
    static void ReadSampleSettings()
    {
        TiXmlDocument document;
        const std::string path = std::string(BRINDLEMOOR_DATA_DIR) + "/system/settings.xml";
        ASSERT_TRUE(document.LoadFile(path.c_str())) << path;
        ASSERT_TRUE(Settings::ReadSettingsUnchecked(*CSettingsManager::Instance(), document.RootElement()));
    }
};

} // namespace

TEST_F(TeleportGoldenTest, SampleTeleportPartWayThroughLeavingMatchesGolden)
{
    EffectTest::MountSampleContent();
    TestSupport::LoadAndPublishLibrary("libraries/lib-graphics.xml");
    ReadSampleSettings();
    CRenderManager::Instance();
    const Graphics::DisplayMode& mode = device->GetPresentation().GetDisplayMode();
    ASSERT_EQ(mode.width, kWidth);
    ASSERT_EQ(mode.height, kHeight);

    CLocationTransitionEffectFactory::Instance()->RegisterCreator(CGameLocationTransitionTeleportEffect::TypeName(),
                                                                  &CGameLocationTransitionTeleportEffect::Create);
    auto* teleport = dynamic_cast<CGameLocationTransitionTeleportEffect*>(
        CLocationTransitionEffectManager::Instance()->CreateEffect(Name("teleport")));
    ASSERT_NE(teleport, nullptr);
    ASSERT_FLOAT_EQ(teleport->GetDuration(), 1.2f);

    Backdrop backdrop;
    backdrop.Attach();
    Random::Seed(8109);
    teleport->SetMode(CLocationTransitionEffect::kModeLeave);
    teleport->OnModeChanged();
    teleport->Start();
    ASSERT_NE(teleport->GetMesh(), nullptr);
    ASSERT_NE(teleport->GetDust(), nullptr);
    for (int tick = 0; tick < 18; ++tick)
        teleport->Update(kTick);
    EXPECT_NEAR(teleport->GetValue(), 0.5f, 1e-3f);

    CRenderManager::Instance()->Render();
    TestSupport::ExpectGolden(Capture(), "tests/game/flow/golden/teleport.png", kChannelTolerance, kPixelsAllowed);
    teleport->Stop();
}
