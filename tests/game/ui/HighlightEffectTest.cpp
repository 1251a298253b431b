// The highlight's particle effect: a copy of its resource emitting within the target's hit body.
#include "game/screens/CNewHighlightObjectHintEffect.h"
#include "particles/hgexParticleSystem.h"
#include "particles/hgexParticleZoneEmitter.h"
#include "tests/game/ui/HighlightFixture.h"

namespace
{

using HighlightTest::HighlightFixture;

// All setup, including the body used as the zone, comes from the highlight fixture.
class HighlightEffectTest : public HighlightFixture
{
};

TEST_F(HighlightEffectTest, AStartedEffectEmitsFromTheCentreOfItsZoneUntilItsParticlesAreGone)
{
    LoadParticles({"stars"});
    auto* effect = new CNewHighlightObjectHintEffect();
    effect->SetResource(ResourceName("stars"));
    effect->SetZone(&body);
    // IsFinished reads true while there is no particle system, which is so until Start.
    EXPECT_TRUE(effect->IsFinished()) << "no system before the start";
    ASSERT_TRUE(CEffectManager::Instance()->AddEffect(effect));
    effect->Start();
    hgexParticles::System* system = effect->GetSystem();
    ASSERT_NE(system, nullptr);
    auto* emitter = dynamic_cast<hgexParticleZoneEmitter*>(system->GetEmitter());
    ASSERT_NE(emitter, nullptr);
    // The effect itself provides the emitter's zone, so emission follows the body it was given.
    EXPECT_EQ(emitter->GetZoneProvider(), effect);
    EXPECT_FLOAT_EQ(system->GetLocation().x, 100.0f);
    EXPECT_FLOAT_EQ(system->GetLocation().y, 60.0f);

    Tick();
    EXPECT_GT(system->GetParticlesAlive(), 0u);
    EXPECT_TRUE(CEffectManager::Instance()->IsManaged(effect));
    int ticks = 0;
    // The 100-tick cap keeps the loop finite if the effect is never removed; the manager drops it
    // once no particles are left.
    while (CEffectManager::Instance()->IsManaged(effect) && ticks < 100)
    {
        Tick();
        ++ticks;
    }
    EXPECT_LT(ticks, 100) << "removed once its particles are gone";
}

TEST_F(HighlightEffectTest, AMissingResourceGivesAnEffectThatGoesAtItsFirstTick)
{
    auto* effect = new CNewHighlightObjectHintEffect();
    effect->SetResource(ResourceName("missing"));
    effect->SetZone(&body);
    ASSERT_TRUE(CEffectManager::Instance()->AddEffect(effect));
    effect->Start();
    effect->Stop();
    // A resource that cannot be found gives no system, and the manager drops the effect at its
    // first tick.
    EXPECT_EQ(effect->GetSystem(), nullptr);
    Tick();
    EXPECT_TRUE(CEffectManager::Instance()->GetEffects().empty());
}

TEST_F(HighlightEffectTest, AZoneDestroyedWhileTheEffectRunsIsNoLongerGiven)
{
    CNewHighlightObjectHintEffect effect;
    auto zone = std::make_unique<CHitBody>();
    // The effect is on the stack here, never handed to the manager, so only the zone's lifetime is
    // tested.
    effect.SetZone(zone.get());
    EXPECT_EQ(effect.GetZone(), zone.get());
    zone.reset();
    // Once the hit body is destroyed the effect gives null for its zone instead of the old
    // pointer.
    EXPECT_EQ(effect.GetZone(), nullptr);
}

} // namespace
