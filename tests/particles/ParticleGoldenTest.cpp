// Two seeded particle bursts built from "particlex" resources and drawn through the render manager and the
// OpenGL driver (under Xvfb with Mesa's software rasterizer), compared with tests/particles/golden/particles.png:
// on the left the standard parts firing up the screen with spread, gravity and a colour fade; on the right a
// zone emitter filling a circle about its emitter. Every random fraction comes from the engine's generator, so
// the picture repeats exactly.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 20 such
// pixels are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden anew from what is drawn; look at
// it before committing.

#include "tests/render/GoldenPixelFixture.h"

#include "core/Random.h"
#include "core/Transform.h"
#include "particles/ParticleResource.h"
#include "particles/hgexParticleZoneEmitter.h"
#include "particles/hgexParticleZoneProvider.h"
#include "render/CDisplayObject.h"
#include "render/CHitBody.h"
#include "render/CHitBodyCircleShape.h"
#include "render/CRenderManager.h"

#include <memory>
#include <utility>
#include <vector>

namespace
{

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 20;

const char* const kFountain = R"(<particles>
  <param name="emission" value="60"/>
  <param name="lifetime" value="-1"/>
  <param name="p-lifetime-min" value="0.8"/>
  <param name="p-lifetime-max" value="1.4"/>
  <param name="direction" value="0"/>
  <param name="spread" value="50"/>
  <param name="p-speed-min" value="60"/>
  <param name="p-speed-max" value="90"/>
  <param name="p-gravity-min" value="60"/>
  <param name="p-gravity-max" value="80"/>
  <param name="p-size-start" value="0.9"/>
  <param name="p-size-end" value="0.3"/>
  <param name="p-spin-end" value="90"/>
  <param name="p-color-start" value="1 0.85 0.3 1"/>
  <param name="p-color-end" value="1 0.2 0.1 0.2"/>
  <param name="p-color-var" value="0.3"/>
</particles>)";

const char* const kDust = R"(<particles>
  <param name="emission" value="150"/>
  <param name="lifetime" value="-1"/>
  <param name="p-lifetime-min" value="2"/>
  <param name="p-lifetime-max" value="3"/>
  <param name="p-size-start" value="0.4"/>
  <param name="p-size-end" value="0.4"/>
  <param name="p-color-start" value="0.4 0.7 1 0.9"/>
  <param name="p-color-end" value="0.4 0.7 1 0.9"/>
</particles>)";

// A zone the test holds.
class CircleZone : public hgexParticleZoneProvider
{
  public:
    CircleZone()
    {
        auto circle = std::make_unique<CHitBodyCircleShape>();
        circle->SetRadius(35.0f);
        m_zone.SetShape(std::move(circle));
        m_zone.SetTransform(EX::Transform(400.0f, 400.0f)); // only the zone's shape counts, not its place
    }
    CHitBody* GetZone() override
    {
        return &m_zone;
    }

  private:
    CHitBody m_zone;
};

class ParticleView : public CDisplayObject
{
  public:
    explicit ParticleView(std::vector<hgexParticles::System*> systems) : m_systems(std::move(systems))
    {
    }
    void Render() override
    {
        for (hgexParticles::System* system : m_systems)
            system->Render();
    }

  private:
    std::vector<hgexParticles::System*> m_systems; // not owned
};

class ParticleGoldenTest : public GoldenPixelFixture
{
  protected:
    void SetUp() override
    {
        GoldenPixelFixture::SetUp();
        RegisterParticleResourceHandlers();
    }

    void TearDown() override
    {
        if (!window.IsOpen())
            return;
        CRenderManager::DestroyInstance();
        GoldenPixelFixture::TearDown();
    }
};

} // namespace

TEST_F(ParticleGoldenTest, SeededFountainAndZoneBurstMatchGolden)
{
    TestSupport::WriteFile(folder.Path() + "/fx/fountain.xml", kFountain);
    TestSupport::WriteFile(folder.Path() + "/fx/dust.xml", kDust);
    LoadPicture(
        "disc", 16, 16, SoftDisc(),
        Entry("sprite", "spark", Param("texture", "disc") + Param("rect", "0 0 16 16") + Param("hotspot", "8 8")) +
            Entry("particlex", "fountain", Param("filename", "fx/fountain.xml") + Param("sprite", "spark")) +
            Entry("particlex", "dust",
                  Param("filename", "fx/dust.xml") + Param("sprite", "spark") + Param("emitter", "zone")));
    hgexParticleSystem* fountainTemplate = Resources::GetParticleX(ResourceName("fountain"));
    hgexParticleSystem* dustTemplate = Resources::GetParticleX(ResourceName("dust"));
    ASSERT_TRUE(fountainTemplate && dustTemplate);

    Random::Seed(2024);
    hgexParticleSystem fountain(*fountainTemplate);
    fountain.MoveTo(55.0f, 120.0f);
    fountain.Fire();
    CircleZone zone;
    hgexParticleSystem dust(*dustTemplate);
    auto* emitter = dynamic_cast<hgexParticleZoneEmitter*>(dust.GetEmitter());
    ASSERT_TRUE(emitter);
    emitter->SetZoneProvider(&zone);
    dust.MoveTo(150.0f, 70.0f);
    dust.Fire();
    for (int step = 0; step < 30; ++step)
    {
        fountain.Update(1.0f / 30.0f);
        dust.Update(1.0f / 30.0f);
    }
    ASSERT_GT(fountain.GetParticlesAlive(), 30u);
    ASSERT_EQ(dust.GetParticlesAlive(), 150u);

    ParticleView view({&fountain, &dust});
    ASSERT_TRUE(view.Attach());
    CRenderManager::Instance()->Render();
    view.Detach();

    TestSupport::ExpectGolden(Capture(), "tests/particles/golden/particles.png", kChannelTolerance, kPixelsAllowed);
}
