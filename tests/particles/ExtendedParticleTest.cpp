/*
 * Tests hgexParticleSystem, whose emitter, behaviour, user behaviour and renderer are separate
 * parts made by hgexParticles::Factory from type names. The system keeps its particles in a State,
 * which holds the particle array, a count capped at 512, the fractional emission carried between
 * updates, and the previous location that the emitter spreads along. Parts read the system's
 * parameters only when they are created. Copies get new parts of the same type names. The Make
 * helper seeds the generator and fills the part slots, so tests can replay or compare runs
 * exactly.
 */
#include "ParticleFixture.h"
#include "core/CParams.h"
#include "devices/ColorPacking.h"
#include "particles/hgexParticleAnimatedBehavior.h"
#include "particles/hgexParticleFactory.h"
#include "particles/hgexParticleStandardBehavior.h"
#include "particles/hgexParticleStandardEmitter.h"
#include "particles/hgexParticleSystem.h"
#include "particles/hgexParticleZoneEmitter.h"
#include "render/hgeSprite.h"
#include "tests/render/FakeDevice.h"
#include "tests/render/ParamValues.h"

#include <gtest/gtest.h>

#include <cmath>

using hgexParticles::State;
using namespace ParticleTest;

namespace
{

/// A system with the named parts (empty for none), seeded so that every run draws the same.
std::unique_ptr<hgexParticleSystem> Make(const ParticleDescription& description, const char* emitter = "standard",
                                         const char* behavior = "", const char* renderer = "")
{
    // Seeding before construction makes any draws during setup repeat as well as those in later
    // updates.
    Random::Seed(1234);
    auto system = std::make_unique<hgexParticleSystem>(description);
    system->SetEmitter(Name(emitter));
    // An empty name leaves that slot empty. A later test shows that with no behaviour set,
    // particles never age.
    system->SetBehavior(Name(behavior));
    system->SetRenderer(Name(renderer));
    return system;
}

TEST(ExtendedParticleTest, EmissionCarriesItsFractionBetweenUpdates)
{
    // 30 a second for 0.1 s is exactly 3 particles per update, with nothing carried.
    auto system = Make(Still(30));
    system->Fire();
    for (int update = 1; update <= 3; ++update)
    {
        system->Update(0.1f);
        EXPECT_EQ(system->GetParticlesAlive(), uint32_t(3 * update));
    }

    // At 0.01 s the first particle is born at the fourth update, 0.2 carried over.
    auto slow = Make(Still(30));
    slow->Fire();
    // At 0.01 s, 0.3 is due per update and the total runs 0.3, 0.6, 0.9, 1.2. The first particle
    // is born at the fourth update and 0.2 is carried. The total then runs 1.5, 1.8, 2.1, so the
    // second particle comes at the seventh update.
    const uint32_t counts[] = {0, 0, 0, 1, 1, 1, 2};
    for (int update = 0; update < 7; ++update)
    {
        SCOPED_TRACE(update);
        slow->Update(0.01f);
        EXPECT_EQ(slow->GetParticlesAlive(), counts[update]);
        if (update == 3)
        {
            EXPECT_NEAR(slow->GetState().emissionResidue, 0.2f, 1e-5);
        }
    }
}

TEST(ExtendedParticleTest, EmissionStopsAtFiveHundredAndTwelve)
{
    auto system = Make(Still(50));
    // Writing the count directly puts the system two short of the 512 cap.
    system->AccessState().count = 510;
    system->Fire();
    system->Update(0.1f); // five due, room for two
    EXPECT_EQ(system->GetParticlesAlive(), 512u);
    // The three particles that found no room are dropped, not carried as residue.
    EXPECT_NEAR(system->GetState().emissionResidue, 0.0f, 1e-6);
    system->Update(0.1f); // full: the emitter may not emit, and nothing is carried
    EXPECT_EQ(system->GetParticlesAlive(), 512u);
    EXPECT_NEAR(system->GetState().emissionResidue, 0.0f, 1e-6);
}

TEST(ExtendedParticleTest, LifetimeForeverOrUntilReached)
{
    ParticleDescription forever = Still(10);
    auto endless = Make(forever);
    endless->Fire();
    // With the default lifetime the age reads -1 after Fire and stays there: the system never
    // stops. 100 updates of 5 particles give 500, and with no behaviour nothing dies.
    EXPECT_EQ(endless->GetAge(), -1.0f);
    for (int i = 0; i < 100; ++i)
        endless->Update(0.5f);
    EXPECT_EQ(endless->GetAge(), -1.0f);
    EXPECT_EQ(endless->GetParticlesAlive(), 500u);

    // Lifetime 2: the age reaches 2 at the fourth update of 0.5 s, which then emits nothing.
    ParticleDescription timed = Still(10);
    timed.lifetime = 2.0f;
    auto system = Make(timed);
    // A system is stopped until Fire is called, even with a lifetime set.
    EXPECT_TRUE(system->IsStopped());
    system->Fire();
    EXPECT_EQ(system->GetAge(), 0.0f);
    // The fourth update brings the age to 2. From then on the age reads -2, and that update and
    // later ones emit nothing, so the count stays at 15.
    const float ages[] = {0.5f, 1.0f, 1.5f, -2.0f, -2.0f};
    const uint32_t counts[] = {5, 10, 15, 15, 15};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        system->Update(0.5f);
        EXPECT_EQ(system->GetAge(), ages[i]);
        EXPECT_EQ(system->GetParticlesAlive(), counts[i]);
    }
}

TEST(ExtendedParticleTest, DirectionZeroPointsUpTheScreenAndRelativeFollowsTheMovement)
{
    ParticleDescription up = Still(10);
    up.speedMin = up.speedMax = 10.0f;
    auto system = Make(up, "point");
    system->Fire();
    system->Update(0.1f);
    ASSERT_EQ(system->GetParticlesAlive(), 1u);
    EXPECT_NEAR(system->GetState().particles[0].velocity.x, 0.0f, 1e-5);
    // Direction zero gives a velocity of (0, -10), so y grows down the screen and zero points up.
    EXPECT_NEAR(system->GetState().particles[0].velocity.y, -10.0f, 1e-5);

    // Relative: the angle of previous - current location is added (the emitter moved to the right).
    up.relative = true;
    auto relative = Make(up, "point");
    relative->Fire();
    // MoveTo after Fire keeps the previous location at (0, 0). Previous minus current is then
    // (-10, 0), and adding its angle turns the upward launch to point left.
    relative->MoveTo(10.0f, 0.0f);
    relative->Update(0.1f);
    ASSERT_EQ(relative->GetParticlesAlive(), 1u);
    EXPECT_NEAR(relative->GetState().particles[0].velocity.x, -10.0f, 1e-5);
    EXPECT_NEAR(relative->GetState().particles[0].velocity.y, 0.0f, 1e-5);
}

TEST(ExtendedParticleTest, ParticleAtTheEmitterGetsNoRadialOrTangentialPush)
{
    // The zero vector gives a zero direction rather than a division by zero. (3, -4) comes out
    // near (0.6, -0.8), within the approximation's error.
    EXPECT_EQ(ParticleMotion::ApproximateDirection({0.0f, 0.0f}).x, 0.0f);
    const Vector2<float> n = ParticleMotion::ApproximateDirection({3.0f, -4.0f});
    EXPECT_NEAR(n.x, 0.6f, 2e-3);
    EXPECT_NEAR(n.y, -0.8f, 2e-3);

    ParticleDescription pushy = Still(10);
    pushy.radialAccelMin = pushy.radialAccelMax = 100.0f;
    pushy.tangentialAccelMin = pushy.tangentialAccelMax = 100.0f;
    auto system = Make(pushy, "point", "standard");
    system->MoveTo(5.0f, 5.0f);
    // The point emitter places every particle at the emitter, so the vector from emitter to
    // particle is zero. Radial and tangential accelerations of 100 then add nothing, and velocity
    // and location stay finite and unchanged.
    system->Fire();
    for (int i = 0; i < 3; ++i)
        system->Update(0.1f);
    ASSERT_EQ(system->GetParticlesAlive(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        const hgeParticle& p = system->GetState().particles[i];
        EXPECT_TRUE(Finite(p));
        EXPECT_EQ(p.velocity.x, 0.0f);
        EXPECT_EQ(p.velocity.y, 0.0f);
        EXPECT_EQ(p.location.x, 5.0f);
    }
    // Away from the emitter the push is along the radius and across it.
    system->MoveTo(5.0f, 15.0f);
    system->Update(0.1f);
    const hgeParticle& p = system->GetState().particles[0];
    EXPECT_NEAR(p.velocity.x, 10.0f, 0.05f);  // tangential: (-n.y, n.x) with n = (0, -1)
    EXPECT_NEAR(p.velocity.y, -10.0f, 0.05f); // radial: away from the emitter, up
}

TEST(ExtendedParticleTest, StandardEmitterSpreadsAlongThePathAndPointEmitterDoesNot)
{
    for (const char* emitter : {"standard", "point"})
    {
        SCOPED_TRACE(emitter);
        auto system = Make(Still(1000), emitter);
        system->Fire();
        // Fire then MoveTo leaves the path from (0, 0) to (100, 0). The standard emitter places
        // particles along it within 2 units; the point emitter puts every one at 100.
        system->MoveTo(100.0f, 0.0f);
        system->Update(0.1f);
        ASSERT_EQ(system->GetParticlesAlive(), 100u);
        float minX = 1e9f, maxX = -1e9f;
        for (uint32_t i = 0; i < 100; ++i)
        {
            const Vector2<float>& at = system->GetState().particles[i].location;
            minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
            EXPECT_LE(std::fabs(at.y), 2.0f);
            if (std::string(emitter) == "point")
            {
                EXPECT_EQ(at.x, 100.0f);
            }
        }
        if (std::string(emitter) == "standard")
        {
            EXPECT_GE(minX, -2.0f);
            EXPECT_LE(maxX, 102.0f);
            EXPECT_LT(minX, 20.0f) << "spread along the path";
            EXPECT_GT(maxX, 80.0f);
        }
    }
}

TEST(ExtendedParticleTest, StandardBehaviourAgesMovesAndClampsColour)
{
    // Emission is 0, so the only particles are the three made by hand below.
    ParticleDescription bright = Still(0);
    bright.gravityMin = bright.gravityMax = 10.0f;
    bright.colorStart = Color(0.5f, 0.5f, 0.5f, 0.5f);
    bright.colorEnd = Color(3.0f, -2.0f, 0.5f, 1.0f);
    auto system = Make(bright, "point", "standard");
    State& state = system->AccessState();
    // Three particles by hand: the middle one dies first and the last takes its slot.
    for (uint32_t i = 0; i < 3; ++i)
    {
        hgeParticle& p = state.particles[i];
        // Particle 1 gets a 0.3 s life and the others 1 s, so only particle 1 dies in a 0.5 s
        // update.
        ParticleMotion::Launch(p, bright, i == 1 ? 0.3f : 1.0f, {}, {});
        p.location = Vector2<float>(float(i), 0.0f);
    }
    state.count = 3;
    system->Update(0.5f);
    ASSERT_EQ(system->GetParticlesAlive(), 2u);
    // The dead particle's slot is filled by the last particle, whose x was 2, so slots are not
    // shifted in order.
    EXPECT_EQ(state.particles[1].location.x, 2.0f);
    for (uint32_t i = 0; i < 2; ++i)
    {
        const hgeParticle& p = state.particles[i];
        EXPECT_EQ(p.age, 0.5f);
        // Gravity 10 for 0.5 s gives velocity 5, and the location moves by 5 * 0.5 = 2.5. So the
        // velocity is updated before it moves the particle.
        EXPECT_FLOAT_EQ(p.velocity.y, 5.0f);
        EXPECT_FLOAT_EQ(p.location.y, 2.5f);
        // Red is 0.5 + (3 - 0.5) * 0.5 = 1.75 and green is 0.5 + (-2 - 0.5) * 0.5 = -0.75, and
        // both are clamped into [0, 1]. Alpha is 0.5 + 0.5 * 0.5 = 0.75.
        EXPECT_EQ(p.color.r, 1.0f) << "1.75 clamped";
        EXPECT_EQ(p.color.g, 0.0f) << "-0.75 clamped";
        EXPECT_FLOAT_EQ(p.color.b, 0.5f);
        EXPECT_FLOAT_EQ(p.color.a, 0.75f);
    }

    // Stopped without kill: the particles live on and die; with kill they go at once.
    system->Stop();
    system->Update(0.25f);
    EXPECT_EQ(system->GetParticlesAlive(), 2u);
    // After two 0.25 s updates the remaining particles reach their 1 s life and die.
    system->Update(0.25f);
    EXPECT_EQ(system->GetParticlesAlive(), 0u);
    // Stop(true) empties the state whatever the count was, even a count set by hand.
    state.count = 5;
    system->Stop(true);
    EXPECT_EQ(system->GetParticlesAlive(), 0u);
}

TEST(ExtendedParticleTest, PartsComeFromTheFactoryByTypeName)
{
    hgexParticles::Factory* factory = hgexParticles::Factory::Instance();
    struct Case
    {
        const char* name;
        bool emitter, behavior, renderer;
    } cases[] = {{"standard", true, true, true},   {"point", true, false, false},  {"zone", true, false, false},
                 {"animated", false, true, false}, {"bogus", false, false, false}, {"", false, false, false},
                 {"STANDARD", true, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<hgexParticles::Emitter> emitter(factory->CreateEmitter(Name(c.name)));
        std::unique_ptr<hgexParticles::Behavior> behavior(factory->CreateBehavior(Name(c.name)));
        std::unique_ptr<hgexParticles::Renderer> renderer(factory->CreateRenderer(Name(c.name)));
        EXPECT_EQ(emitter != nullptr, c.emitter);
        EXPECT_EQ(behavior != nullptr, c.behavior);
        EXPECT_EQ(renderer != nullptr, c.renderer);
        if (emitter)
        {
            // A made part reports a type name equal to Name of the string it was asked for.
            EXPECT_EQ(emitter->GetTypeName(), Name(c.name));
        }
        if (behavior)
        {
            EXPECT_EQ(behavior->GetTypeName(), Name(c.name));
        }
    }
}

TEST(ExtendedParticleTest, SettingAPartOfTheSameTypeKeepsItAndANewOneReadsTheParameters)
{
    auto system = Make(Still(10), "zone", "", "");
    ParamMap emission{{Name("proportional"), CParamValue()}};
    emission[Name("proportional")].SetBool(true);
    // The parameters are set after the zone emitter already exists, so that emitter has not read
    // them.
    system->SetParams({{Name("emission"), TestParams::Map(emission)}});

    // The zone emitter was made before the parameters: it keeps its state when set again.
    auto* zone = dynamic_cast<hgexParticleZoneEmitter*>(system->GetEmitter());
    ASSERT_TRUE(zone);
    // Setting the same type name keeps the existing object, so it still does not see the
    // proportional flag.
    system->SetEmitter(Name("zone"));
    EXPECT_EQ(system->GetEmitter(), zone);
    EXPECT_FALSE(zone->IsProportional());

    // A new part reads them; an unknown name leaves none; no part counts as the empty name.
    system->SetEmitter(Name("point"));
    // Switching to another type and back makes a new zone emitter, which reads the current
    // parameters.
    system->SetEmitter(Name("zone"));
    zone = dynamic_cast<hgexParticleZoneEmitter*>(system->GetEmitter());
    ASSERT_TRUE(zone);
    EXPECT_TRUE(zone->IsProportional());
    // An unknown name and an empty Name both leave the emitter slot empty.
    system->SetEmitter(Name("bogus"));
    EXPECT_EQ(system->GetEmitter(), nullptr);
    system->SetEmitter(Name());
    EXPECT_EQ(system->GetEmitter(), nullptr);
    system->SetUserBehavior(Name("animated"));
    EXPECT_TRUE(dynamic_cast<hgexParticleAnimatedBehavior*>(system->GetUserBehavior()));
    system->SetUserBehavior(Name("standard"));
    EXPECT_TRUE(dynamic_cast<hgexParticleStandardBehavior*>(system->GetUserBehavior()));

    // No emitter never emits; no behaviour never ages.
    system->SetEmitter(Name());
    // With no emitter, a fired system emits nothing even after a full second.
    system->Fire();
    system->Update(1.0f);
    EXPECT_EQ(system->GetParticlesAlive(), 0u);
    system->SetEmitter(Name("point"));
    system->SetBehavior(Name());
    system->SetUserBehavior(Name());
    // Fire was already called, so the point emitter adds 10 at 10 a second. With no behaviour and
    // no user behaviour, nothing ages them.
    system->Update(1.0f);
    ASSERT_EQ(system->GetParticlesAlive(), 10u);
    EXPECT_EQ(system->GetState().particles[0].age, 0.0f);
}

TEST(ExtendedParticleTest, CopiesGetTheirOwnPartsOfTheSameNames)
{
    auto original = Make(Lively(), "point", "animated", "standard");
    ParamMap tracks{{Name("size"), TestParams::Array(std::vector<float>{0.0f, 1.0f},
                                                     [](float t) { return TestParams::Vec(t, t * 10.0f); })}};
    original->SetParams({{Name("animated-tracks"), TestParams::Map(tracks)}});
    original->SetBehavior(Name("standard"));
    // Setting "standard" first forces a new animated behaviour, and the new one reads the tracks.
    original->SetBehavior(Name("animated")); // made anew, so it reads the tracks
    original->Fire();
    original->MoveTo(3.0f, 4.0f);
    original->Update(0.1f);
    ASSERT_EQ(original->GetParticlesAlive(), 4u);

    hgexParticleSystem copy(*original);
    // Each part of the copy is a different object with the same type name. The copy's user slot is
    // empty, as in the original.
    EXPECT_NE(copy.GetEmitter(), original->GetEmitter());
    EXPECT_NE(copy.GetBehavior(), original->GetBehavior());
    EXPECT_NE(copy.GetRenderer(), original->GetRenderer());
    EXPECT_EQ(copy.GetEmitter()->GetTypeName(), Name("point"));
    EXPECT_EQ(copy.GetBehavior()->GetTypeName(), Name("animated"));
    EXPECT_EQ(copy.GetRenderer()->GetTypeName(), Name("standard"));
    EXPECT_EQ(copy.GetUserBehavior(), nullptr);
    // The copy's animated behaviour has read the same tracks, which shows that its parts are made
    // after the parameters are copied.
    EXPECT_EQ(static_cast<hgexParticleAnimatedBehavior*>(copy.GetBehavior())->GetTrackBits(), 4);
    // The copy's state points at its own description, not the original's. So later changes to the
    // original's description do not reach it, and its emission stays 40.
    EXPECT_EQ(copy.GetState().description, &copy.GetDescription());
    EXPECT_EQ(copy.GetAge(), -1.0f);
    EXPECT_EQ(copy.GetLocation().x, 3.0f);
    ASSERT_EQ(copy.GetParticlesAlive(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
        ExpectSameParticle(copy.GetState().particles[i], original->GetState().particles[i]);
    EXPECT_EQ(copy.GetParams().ToMap().size(), 1u);

    // Changing the template afterwards leaves the copy alone.
    original->AccessDescription().emission = 0;
    EXPECT_EQ(copy.GetDescription().emission, 40);
}

TEST(ExtendedParticleTest, MoveToWithAndWithoutTheParticles)
{
    auto system = Make(Still(100), "point");
    system->MoveTo(10.0f, 10.0f);
    // Moving while stopped also moves the previous location, so there is no path to spread along.
    EXPECT_EQ(system->GetState().previousLocation.x, 10.0f) << "stopped: jumps";
    system->Fire();
    system->Update(0.1f);
    ASSERT_EQ(system->GetParticlesAlive(), 10u);

    // The flag moves the particles by the same offset, from (10, 10) to (20, 30), and sets the
    // previous location too.
    system->MoveTo(20.0f, 30.0f, true);
    EXPECT_EQ(system->GetLocation().x, 20.0f);
    EXPECT_EQ(system->GetState().previousLocation.y, 30.0f);
    for (uint32_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(system->GetState().particles[i].location.x, 20.0f);
        EXPECT_EQ(system->GetState().particles[i].location.y, 30.0f);
    }

    system->MoveTo(50.0f, 30.0f);
    // Moving while running keeps the previous location until the next Update. The emitter can
    // spread over that path, and the Update then sets the previous location to the current one.
    EXPECT_EQ(system->GetState().previousLocation.x, 20.0f) << "running: the path is kept";
    EXPECT_EQ(system->GetLocation().x, 50.0f);
    EXPECT_EQ(system->GetState().particles[0].location.x, 20.0f);
    system->Update(0.1f);
    EXPECT_EQ(system->GetState().previousLocation.x, 50.0f);
}

TEST(ExtendedParticleTest, ASeededBurstRepeatsExactlyAndTheBoundsFollowIt)
{
    auto first = Make(Lively(), "standard", "standard");
    first->TrackBoundingBox(true);
    first->Fire();
    auto second = Make(Lively(), "standard", "standard");
    second->Fire();
    // Both systems were made with the same seed. Reseeding before each run makes their updates
    // draw the same values, so the particles match exactly.
    Random::Seed(99);
    for (int i = 0; i < 20; ++i)
        first->Update(0.05f);
    Random::Seed(99);
    for (int i = 0; i < 20; ++i)
        second->Update(0.05f);
    ASSERT_GT(first->GetParticlesAlive(), 10u);
    ASSERT_EQ(first->GetParticlesAlive(), second->GetParticlesAlive());
    for (uint32_t i = 0; i < first->GetParticlesAlive(); ++i)
        ExpectSameParticle(first->GetState().particles[i], second->GetState().particles[i]);

    Box2<float> box;
    // The tracked box holds every living particle. An untracked system reports no box, and once
    // every particle is killed the box is reported as empty.
    ASSERT_TRUE(first->GetBoundingBox(box));
    for (uint32_t i = 0; i < first->GetParticlesAlive(); ++i)
        EXPECT_TRUE(box.Contains(first->GetState().particles[i].location));
    EXPECT_FALSE(second->GetBoundingBox(box)) << "not tracked";
    first->Stop(true);
    EXPECT_FALSE(first->GetBoundingBox(box));
}

TEST(ExtendedParticleTest, RendererDrawsEveryParticleInItsColourAndPutsTheSpriteColourBack)
{
    FakeGraphics graphics;
    graphics.AddTexture(1, 16, 16);
    hgeSprite sprite(1, 0, 0, 8, 8);
    sprite.SetHotSpot(4, 4);
    sprite.SetColor(0x80112233u);
    sprite.SetColor(0xFF445566u, 2); // a gradient stays as it was
    ParticleDescription description = Lively();
    description.sprite = &sprite;
    auto system = Make(description, "standard", "standard", "standard");
    system->Fire();
    system->Update(0.1f);
    system->Transpose(100.0f, 50.0f);
    system->SetScale(2.0f);
    system->Render();

    const State& state = system->GetState();
    ASSERT_EQ(graphics.device->quads.size(), state.count);
    for (uint32_t i = 0; i < state.count; ++i)
    {
        SCOPED_TRACE(i);
        // The renderer walks the array from the last particle to the first. Quad i is therefore
        // particle count - 1 - i.
        const hgeParticle& p = state.particles[state.count - 1 - i]; // last to first
        const Graphics::Quad& quad = graphics.device->quads[i];
        EXPECT_EQ(quad.v[0].color, PackColor(p.color));
        const float cx = (quad.v[0].x + quad.v[1].x + quad.v[2].x + quad.v[3].x) / 4;
        const float cy = (quad.v[0].y + quad.v[1].y + quad.v[2].y + quad.v[3].y) / 4;
        // The quad centre is the location scaled by 2 and then shifted by the transposition (100,
        // 50).
        EXPECT_NEAR(cx, p.location.x * 2 + 100.0f, 1e-3);
        EXPECT_NEAR(cy, p.location.y * 2 + 50.0f, 1e-3);
        const float side = std::hypot(quad.v[1].x - quad.v[0].x, quad.v[1].y - quad.v[0].y);
        // The side length is the sprite's 8-unit width times the particle size times the scale.
        EXPECT_NEAR(side, 8.0f * p.size * 2.0f, 1e-3);
    }
    // Each vertex colour is put back after drawing, including the different colour on vertex 2.
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(sprite.GetColor(v), v == 2 ? 0xFF445566u : 0x80112233u);

    // Without a renderer or a sprite nothing is drawn.
    graphics.device->quads.clear();
    system->SetRenderer(Name());
    system->Render();
    system->SetRenderer(Name("standard"));
    // With the renderer back but no sprite in the description, Render still draws nothing.
    system->AccessDescription().sprite = nullptr;
    system->Render();
    EXPECT_TRUE(graphics.device->quads.empty());
}

} // namespace
