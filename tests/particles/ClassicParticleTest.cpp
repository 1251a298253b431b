/*
 * Tests the classic hgeParticleSystem and the hgeParticleManager that owns running systems. The
 * tests cover how emission is spread over updates, the order of random draws, unclamped colours,
 * the particle cap, moving and restarting, copying, rendering and the manager's lifetime rules.
 * Each test builds a description from the fixture's Still or Lively helpers and calls Fire before
 * Update, since a system emits only after Fire. Random::Seed is set before any result that depends
 * on random draws, so the test can replay the same draws or compare two runs.
 */
#include "ParticleFixture.h"
#include "devices/ColorPacking.h"
#include "particles/hgeParticleManager.h"
#include "particles/hgeParticleSystem.h"
#include "particles/hgexParticleSystem.h"
#include "render/hgeSprite.h"
#include "tests/render/FakeDevice.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ParticleTest;

namespace
{

TEST(ClassicParticleTest, EmitsOnePerSecondUpdateAtTenPerSecondAndFiftyMilliseconds)
{
    // At 10 a second and 0.05 s per update, half a particle is due each update. So a particle
    // appears on every second update, which gives the counts 0, 1, 1, 2, 2, 3.
    Random::Seed(5);
    hgeParticleSystem system(Still(10));
    system.Fire();
    const uint32_t counts[] = {0, 1, 1, 2, 2, 3};
    for (int update = 0; update < 6; ++update)
    {
        SCOPED_TRACE(update);
        system.Update(0.05f);
        EXPECT_EQ(system.GetParticlesAlive(), counts[update]);
    }
    // New particles are not moved in the update that births them; older ones are.
    ParticleDescription falling = Still(10);
    // With gravity 100 and a 0.1 s step, a particle already alive gains 100 * 0.1 = 10 in y
    // velocity per update. A newborn stays at zero velocity and zero age.
    falling.gravityMin = falling.gravityMax = 100.0f;
    hgeParticleSystem drop(falling);
    drop.Fire();
    drop.Update(0.1f);
    ASSERT_EQ(drop.GetParticlesAlive(), 1u);
    EXPECT_EQ(drop.GetParticles().front().velocity.y, 0.0f);
    EXPECT_EQ(drop.GetParticles().front().age, 0.0f);
    // The second update moves and ages the first particle and births a second one. The second
    // particle, at the back of the list, is untouched.
    drop.Update(0.1f);
    EXPECT_FLOAT_EQ(drop.GetParticles().front().velocity.y, 10.0f);
    EXPECT_FLOAT_EQ(drop.GetParticles().front().age, 0.1f);
    EXPECT_EQ(drop.GetParticles().back().age, 0.0f);
}

// The expected particle is rebuilt from the same seed by drawing the life span first, then the
// place, then the launch values. If the system drew in another order, the same seed would give
// different values and the comparison would fail.
TEST(ClassicParticleTest, DrawsTheLifeSpanBeforeThePlace)
{
    // The classic system draws the life span before the place; the extended one after it.
    ParticleDescription lively = Lively();
    Random::Seed(21);
    hgeParticleSystem classic(lively);
    classic.Fire();
    classic.Update(0.1f);
    ASSERT_EQ(classic.GetParticlesAlive(), 4u);

    Random::Seed(21);
    hgeParticle expected;
    const float lifeSpan = ParticleMotion::DrawLifeSpan(lively);
    // The system is at the origin and has not moved, so the path runs from zero to zero.
    ParticleMotion::PlaceOnPath(expected, {}, {});
    ParticleMotion::Launch(expected, lively, lifeSpan, {}, {});
    ExpectSameParticle(classic.GetParticles().front(), expected);
}

// Life 1 s, so after 0.5 s of ageing red is 0.5 + (3 - 0.5) * 0.5 = 1.75. The classic system keeps
// that value, while the extended system with the standard behaviour clamps it to 1.
TEST(ClassicParticleTest, ColoursAreNotClamped)
{
    ParticleDescription bright = Still(10);
    bright.particleLifeMin = bright.particleLifeMax = 1.0f;
    bright.colorStart = Color(0.5f, 0.5f, 0.5f, 1.0f);
    bright.colorEnd = Color(3.0f, 0.5f, 0.5f, 1.0f);
    hgeParticleSystem classic(bright);
    classic.Fire();
    classic.Update(0.1f);
    // Stop ends emission but lets the existing particle live on. That keeps the count at exactly
    // one for the colour check.
    classic.Stop();
    classic.Update(0.5f);
    ASSERT_EQ(classic.GetParticlesAlive(), 1u);
    EXPECT_FLOAT_EQ(classic.GetParticles().front().color.r, 1.75f);

    hgexParticleSystem extended(bright);
    extended.SetEmitter(Name("standard"));
    extended.SetBehavior(Name("standard"));
    extended.Fire();
    extended.Update(0.1f);
    extended.Stop();
    extended.Update(0.5f);
    ASSERT_EQ(extended.GetParticlesAlive(), 1u);
    EXPECT_EQ(extended.GetState().particles[0].color.r, 1.0f);
}

TEST(ClassicParticleTest, ADescriptionCannotAskForParticlesWithoutEnd)
{
    // Emission comes from a file: three million a second would make as many list nodes in one update, and the
    // largest emission two thousand million.
    hgeParticleSystem system(Still(3000000));
    // One second at three million a second would ask for far more particles than allowed, and the
    // count is held at kMaxParticles. A further update adds nothing past the cap either.
    system.Fire();
    system.Update(1.0f);
    EXPECT_EQ(system.GetParticlesAlive(), hgeParticleSystem::kMaxParticles);
    system.Update(0.5f);
    EXPECT_EQ(system.GetParticlesAlive(), hgeParticleSystem::kMaxParticles);
}

TEST(ClassicParticleTest, MoveToWhileStoppedJumpsAndFireAtRestarts)
{
    hgeParticleSystem system(Still(1000));
    // MoveTo before Fire moves without a path, so all 100 particles land within 2 units of (500,
    // 500).
    system.MoveTo(500.0f, 500.0f);
    system.Fire();
    system.Update(0.1f);
    ASSERT_EQ(system.GetParticlesAlive(), 100u);
    for (const hgeParticle& p : system.GetParticles())
    {
        EXPECT_NEAR(p.location.x, 500.0f, 2.0f) << "nothing along the path from (0, 0)";
        EXPECT_NEAR(p.location.y, 500.0f, 2.0f);
    }

    // Running: the particles spread along the path; they do not move with the system.
    system.MoveTo(600.0f, 500.0f);
    const float before = system.GetParticles().front().location.x;
    system.Update(0.1f);
    // Existing particles keep their location when the system moves. New particles are spread from
    // 500 to 600, so some land past 580.
    EXPECT_EQ(system.GetParticles().front().location.x, before);
    float farthest = 0.0f;
    for (const hgeParticle& p : system.GetParticles())
        farthest = std::max(farthest, p.location.x);
    EXPECT_GT(farthest, 580.0f);

    // FireAt restarts from its point, running or not, and keeps the particles.
    system.FireAt(0.0f, 0.0f);
    // FireAt resets the age. With this description the age reads -1.
    EXPECT_EQ(system.GetAge(), -1.0f);
    system.Update(0.1f);
    // The count is 100 from each of three updates, so FireAt kept the 200 earlier particles. The
    // newest particle, at the back, starts near the new point (0, 0) with no path from (600, 500).
    EXPECT_EQ(system.GetParticlesAlive(), 300u);
    EXPECT_NEAR(system.GetParticles().back().location.x, 0.0f, 2.0f);
    // Stop(true) removes every particle at once rather than letting them die out.
    system.Stop(true);
    EXPECT_EQ(system.GetParticlesAlive(), 0u);
}

TEST(ClassicParticleTest, CopiesTakeTheStateAndTheParticles)
{
    Random::Seed(3);
    hgeParticleSystem original(Lively());
    original.TrackBoundingBox(true);
    original.FireAt(10.0f, 20.0f);
    original.Transpose(5.0f, 6.0f);
    original.Update(0.2f);
    // The copy takes the age, location, transposition, particles and the tracked bounding box. Its
    // reference count starts at zero, unlike the original's.
    hgeParticleSystem copy(original);
    EXPECT_EQ(copy.GetAge(), original.GetAge());
    EXPECT_EQ(copy.GetLocation().y, 20.0f);
    EXPECT_EQ(copy.GetTransposition().x, 5.0f);
    ASSERT_EQ(copy.GetParticlesAlive(), original.GetParticlesAlive());
    ExpectSameParticle(copy.GetParticles().back(), original.GetParticles().back());
    Box2<float> a, b;
    ASSERT_TRUE(original.GetBoundingBox(a));
    ASSERT_TRUE(copy.GetBoundingBox(b));
    EXPECT_EQ(a.min.x, b.min.x);
    EXPECT_EQ(copy.RefCount(), 0) << "a copy is a new object";
}

TEST(ClassicParticleTest, RendersInListOrderAndKeepsTheSpriteColour)
{
    FakeGraphics graphics;
    graphics.AddTexture(1, 16, 16);
    hgeSprite sprite(1, 0, 0, 8, 8);
    sprite.SetColor(0xFF00FF00u);
    ParticleDescription described = Lively();
    described.sprite = &sprite;
    hgeParticleSystem system(described);
    system.Fire();
    system.Update(0.1f);
    system.Render();
    // There is one quad per living particle, and quad i carries particle i's packed colour, so
    // drawing follows list order. Drawing sets the sprite's colour per particle, and the last
    // check shows the sprite's own colour is back at 0xFF00FF00 afterwards.
    ASSERT_EQ(graphics.device->quads.size(), system.GetParticlesAlive());
    size_t i = 0;
    for (const hgeParticle& p : system.GetParticles())
        EXPECT_EQ(graphics.device->quads[i++].v[2].color, PackColor(p.color));
    EXPECT_EQ(sprite.GetColor(3), 0xFF00FF00u);
}

TEST(ClassicParticleTest, ManagerDropsEndedSystemsWhileTheSpawnersReferenceStaysValid)
{
    ParticleDescription brief = Still(10);
    brief.lifetime = 1.0f;
    brief.particleLifeMin = brief.particleLifeMax = 0.6f;
    hgeParticleManager manager;
    // MoveAll before any spawn is still applied to systems spawned later: the spawned system's
    // transposition y reads 8.
    manager.MoveAll(7.0f, 8.0f);
    hgeParticleManager::SystemPtr kept = manager.Spawn(brief, 100.0f, 50.0f);
    hgeParticleManager::SystemPtr other = manager.Spawn(Still(10), 0.0f, 0.0f);
    // The manager holds one reference and the returned pointer holds the other. Resetting `other`
    // drops only the local pointer, and the manager still counts that system.
    EXPECT_EQ(kept->RefCount(), 2);
    other.reset();
    EXPECT_EQ(kept->GetLocation().x, 100.0f);
    EXPECT_EQ(kept->GetTransposition().y, 8.0f);
    // Spawn has already fired the system, so with lifetime 1 its age starts at 0.
    EXPECT_EQ(kept->GetAge(), 0.0f);

    // Lifetime 1 at 0.25 s steps: stopped at the fourth update; the particles live on, then it is dropped.
    for (int update = 1; update <= 3; ++update)
        manager.UpdateAll(0.25f);
    EXPECT_FALSE(kept->IsStopped());
    // After four steps of 0.25 s the age reaches 1, so the system stops. It stays in the manager
    // while it still has particles.
    manager.UpdateAll(0.25f);
    EXPECT_TRUE(kept->IsStopped());
    EXPECT_GT(kept->GetParticlesAlive(), 0u);
    EXPECT_TRUE(manager.IsAlive(kept.get()));
    EXPECT_EQ(manager.GetCount(), 2u);
    manager.UpdateAll(0.25f);
    EXPECT_GT(kept->GetParticlesAlive(), 0u) << "the last particles were born at 0.75 s and live 0.6 s";
    // Particles born up to 0.75 s with a 0.6 s life die by 1.35 s. The update ending at 1.5 s
    // leaves none, and the manager then drops the system.
    manager.UpdateAll(0.25f);
    EXPECT_EQ(kept->GetParticlesAlive(), 0u);
    EXPECT_FALSE(manager.IsAlive(kept.get()));
    EXPECT_EQ(manager.GetCount(), 1u);
    EXPECT_EQ(kept->RefCount(), 1) << "only the spawner's reference is left";
    // Dropping released only the manager's reference. The system can still be fired, and its age
    // restarts at 0.
    kept->FireAt(1.0f, 1.0f); // still a usable system
    EXPECT_EQ(kept->GetAge(), 0.0f);

    // MoveAll moves every system's drawing; KillAll lets go of the rest.
    manager.MoveAll(-1.0f, -2.0f);
    EXPECT_EQ(manager.GetSystems().front()->GetTransposition().x, -1.0f);
    hgeParticleManager::SystemPtr last = manager.GetSystems().front();
    // `kept` is no longer in the manager, so Kill leaves the count at 1.
    manager.Kill(kept.get());
    EXPECT_EQ(manager.GetCount(), 1u);
    manager.KillAll();
    EXPECT_EQ(manager.GetCount(), 0u);
    // After KillAll only the local `last` pointer holds the system.
    EXPECT_EQ(last->RefCount(), 1);
}

} // namespace
