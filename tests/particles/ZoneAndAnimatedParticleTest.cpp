/*
 * Tests the zone emitter and the animated user behaviour of extended particle systems. The zone
 * tests build a system from Still, switch its emitter to "zone", and give it a test provider whose
 * zone each case swaps. They check the emission rate against the zone's area, clamping of the
 * proportion unit, when the rate factor is fixed, and where particles are born. The animated tests
 * read "animated-tracks" maps of (time, value) pairs. They check interpolation and holding at the
 * ends, which tracks are read, sorting of a million keys, and the behaviour acting alone or behind
 * the standard behaviour.
 */
#include "ParticleFixture.h"
#include "core/CParamValue.h"
#include "core/Transform.h"
#include "particles/hgexParticleAnimatedBehavior.h"
#include "particles/hgexParticleSystem.h"
#include "particles/hgexParticleZoneEmitter.h"
#include "particles/hgexParticleZoneProvider.h"
#include "render/CHitBody.h"
#include "render/CHitBodyCircleShape.h"
#include "render/CHitBodyRectShape.h"
#include "tests/render/ParamValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace ParticleTest;
using Keys = hgexParticleAnimatedBehavior::Keys;

namespace
{

// A provider that hands out whatever zone the test gives it.
class TestZone : public hgexParticleZoneProvider
{
  public:
    // Counts each request and returns the zone as set by the test, which may be null.
    CHitBody* GetZone() override
    {
        ++asked;
        return zone;
    }

    CHitBody* zone = nullptr;
    int asked = 0;
};

// Returns ownership so that the test controls the body's lifetime, while the provider holds only a
// raw pointer to it.
std::unique_ptr<CHitBody> RectZone(float width, float height, float x = 0.0f, float y = 0.0f)
{
    auto body = std::make_unique<CHitBody>();
    auto rect = std::make_unique<CHitBodyRectShape>();
    rect->SetSize(width, height);
    body->SetShape(std::move(rect));
    body->SetTransform(EX::Transform(x, y));
    return body;
}

CParamValue Flag(bool on)
{
    CParamValue value;
    value.SetBool(on);
    return value;
}

/// Parameters with the "emission" map of the zone emitter.
ParamMap EmissionParams(const ParamMap& emission)
{
    // Nests the given map under "emission", where the zone emitter looks for "proportional" and
    // "proportion-unit".
    return {{Name("emission"), TestParams::Map(emission)}};
}

class ZoneEmitterTest : public ::testing::Test
{
  protected:
    /// A zone system fired at (10, 20), emitting `emission` per second from `provider`'s zone.
    std::unique_ptr<hgexParticleSystem> Make(int32_t emission, const ParamMap& params = {})
    {
        // Reseeding on each call gives every system built here the same sequence of random draws.
        Random::Seed(77);
        auto system = std::make_unique<hgexParticleSystem>(Still(emission));
        system->SetParams(params);
        system->SetEmitter(Name("zone"));
        emitter = dynamic_cast<hgexParticleZoneEmitter*>(system->GetEmitter());
        EXPECT_TRUE(emitter);
        if (emitter)
            emitter->SetZoneProvider(&provider);
        system->MoveTo(10.0f, 20.0f);
        system->Fire();
        return system;
    }

    TestZone provider;
    // Overwritten by each Make, so it always refers to the emitter of the system built last.
    hgexParticleZoneEmitter* emitter = nullptr; // owned by the system
};

TEST_F(ZoneEmitterTest, ProportionalRateFollowsTheZoneArea)
{
    struct Case
    {
        float width, height;
        bool proportional;
        // The expected counts fit a rate factor of sqrt(area / 16384). For example, 256 x 64 gives
        // 1, so 10 are born; 512 x 512 gives 4, so 40; 64 x 64 gives 0.5, so 5. Without
        // "proportional", the plain 10 holds.
        uint32_t born; // in 0.1 s at 100 per second
    } cases[] = {
        {256, 64, true, 10}, {512, 512, true, 40}, {128, 128, true, 10}, {512, 512, false, 10}, {64, 64, true, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.proportional ? " proportional" : ""));
        std::unique_ptr<CHitBody> zone = RectZone(c.width, c.height, 300.0f, 400.0f);
        provider.zone = zone.get();
        auto system = Make(100, EmissionParams({{Name("proportional"), Flag(c.proportional)}}));
        system->Update(0.1f);
        EXPECT_EQ(system->GetParticlesAlive(), c.born);
        // A non-proportional emitter never computes its factor, so it stays stale.
        EXPECT_EQ(emitter->IsRateFactorStale(), !c.proportional);
    }
}

TEST_F(ZoneEmitterTest, ProportionUnitIsClampedAndReadOnlyFromAMap)
{
    struct Case
    {
        CParamValue unit;
        float expected;
    } cases[] = {{TestParams::Float(10.0f), 100.0f},
                 {TestParams::Float(1e12f), 268435456.0f},
                 {TestParams::Float(400.0f), 400.0f},
                 {TestParams::Float(std::nanf("")), 16384.0f},
                 {TestParams::Int(400), 16384.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        auto system = Make(10, EmissionParams({{Name("proportion-unit"), c.unit}}));
        EXPECT_EQ(emitter->GetProportionUnit(), c.expected);
        EXPECT_FALSE(emitter->IsProportional());
    }
    // "emission" that is no map is not read.
    auto plain = Make(10, {{Name("emission"), TestParams::Float(5.0f)}});
    EXPECT_EQ(emitter->GetProportionUnit(), 16384.0f);

    // A unit of 100 with a 10 x 10 zone emits the description's emission.
    std::unique_ptr<CHitBody> zone = RectZone(10.0f, 10.0f);
    provider.zone = zone.get();
    auto system = Make(
        50, EmissionParams({{Name("proportional"), Flag(true)}, {Name("proportion-unit"), TestParams::Float(10.0f)}}));
    // The unit of 10 is raised to 100, and a 10 x 10 zone has area 100, so the factor is 1 and the
    // rate stays at 50.
    EXPECT_FLOAT_EQ(emitter->GetEmissionRate(system->GetState()), 50.0f);
}

TEST_F(ZoneEmitterTest, RateFactorWaitsForAZoneOfSomeExtentAndThenStays)
{
    auto system = Make(100, EmissionParams({{Name("proportional"), Flag(true)}}));
    // No zone: no emission at all, and the factor stays to be computed.
    EXPECT_FALSE(emitter->CanEmit(system->GetState()));
    system->Update(0.1f);
    EXPECT_EQ(system->GetParticlesAlive(), 0u);
    // The rate reads back unscaled while there is no zone to measure.
    EXPECT_EQ(emitter->GetEmissionRate(system->GetState()), 100.0f);
    EXPECT_TRUE(emitter->IsRateFactorStale());

    // A zone without shape is a point: factor 1, still stale.
    CHitBody point;
    provider.zone = &point;
    EXPECT_EQ(emitter->GetEmissionRate(system->GetState()), 100.0f);
    EXPECT_TRUE(emitter->IsRateFactorStale());

    // The first zone of some extent fixes the factor, kept when the zone changes afterwards.
    std::unique_ptr<CHitBody> zone = RectZone(256.0f, 256.0f);
    provider.zone = zone.get();
    // 256 x 256 is 65536, four times 16384; the square root, 2, doubles the rate to 200, and the
    // factor is now fixed.
    EXPECT_FLOAT_EQ(emitter->GetEmissionRate(system->GetState()), 200.0f);
    EXPECT_FALSE(emitter->IsRateFactorStale());
    std::unique_ptr<CHitBody> larger = RectZone(1024.0f, 1024.0f);
    provider.zone = larger.get();
    EXPECT_FLOAT_EQ(emitter->GetEmissionRate(system->GetState()), 200.0f);
    // Reading parameters again drops the fixed factor. The next rate uses the 1024 x 1024 zone:
    // sqrt(1048576 / 16384) = 8, giving 800.
    emitter->ReadParams(EmissionParams({}));
    EXPECT_FLOAT_EQ(emitter->GetEmissionRate(system->GetState()), 800.0f);

    // Stopped or full systems do not emit either.
    system->Stop();
    EXPECT_FALSE(emitter->CanEmit(system->GetState()));
    system->Fire();
    // The state's count is set directly to 512 so that CanEmit sees a system with no room.
    system->AccessState().count = 512;
    EXPECT_FALSE(emitter->CanEmit(system->GetState()));
    // Without a provider, even an empty, fired system cannot emit.
    emitter->SetZoneProvider(nullptr);
    system->AccessState().count = 0;
    EXPECT_FALSE(emitter->CanEmit(system->GetState()));
}

TEST_F(ZoneEmitterTest, ParticlesAreBornInsideTheZoneAboutTheEmitter)
{
    // A circle of radius 50 whose body stands at (300, 200): particles lie within 50 of the emitter.
    CHitBody zone;
    auto circle = std::make_unique<CHitBodyCircleShape>();
    circle->SetRadius(50.0f);
    zone.SetShape(std::move(circle));
    // The body's own position is not used: births are centred on the emitter at (10, 20), not on
    // (300, 200).
    zone.SetTransform(EX::Transform(300.0f, 200.0f));
    provider.zone = &zone;
    // 2000 per second for 0.1 s gives 200 particles.
    auto system = Make(2000);
    system->Update(0.1f);
    ASSERT_EQ(system->GetParticlesAlive(), 200u);
    float farthest = 0.0f;
    int outsideSquare = 0;
    for (uint32_t i = 0; i < 200; ++i)
    {
        const Vector2<float> d = system->GetState().particles[i].location - Vector2<float>(10.0f, 20.0f);
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        farthest = std::max(farthest, distance);
        // The small margin over 50 allows for float rounding in the distance.
        EXPECT_LE(distance, 50.001f);
        // Counts particles with both offsets above 35. These are the corners of the bounding
        // square, and within radius 50 only a thin sliver of them remains.
        outsideSquare += std::fabs(d.x) > 35.0f && std::fabs(d.y) > 35.0f;
    }
    // A farthest distance above 40 shows that particles spread across the circle rather than
    // gathering near its centre.
    EXPECT_GT(farthest, 40.0f);
    EXPECT_EQ(outsideSquare, 0) << "the corners of the bounds are outside the circle";
}

TEST_F(ZoneEmitterTest, AZoneWithoutShapeOrMaskPlacesEveryParticleAtTheEmitter)
{
    CHitBody empty;
    empty.SetTransform(EX::Transform(300.0f, 200.0f));
    provider.zone = &empty;
    auto system = Make(100);
    system->Update(0.1f);
    // 100 per second for 0.1 s gives 10 particles; each must sit exactly on the emitter.
    ASSERT_EQ(system->GetParticlesAlive(), 10u);
    for (uint32_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(system->GetState().particles[i].location.x, 10.0f);
        EXPECT_EQ(system->GetState().particles[i].location.y, 20.0f);
    }
}

TEST(AnimatedBehaviorTest, TracksInterpolateAndHoldAtTheirEnds)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<float, float>> pairs; // as written, before reading
        float t, expected;
    } cases[] = {
        {"half life", {{0, 0}, {10, 100}}, 0.5f, 50.0f},
        {"one pair, start", {{5, 7}}, 0.0f, 7.0f},
        {"one pair, middle", {{5, 7}}, 0.5f, 7.0f},
        {"one pair, past the end", {{5, 7}}, 3.0f, 7.0f},
        {"unsorted, negative times", {{10, 100}, {-30, 300}, {0, 0}}, 0.5f, 150.0f},
        {"continued past the end", {{0, 0}, {1, 10}}, 2.0f, 20.0f},
        {"three keys", {{0, 0}, {1, 10}, {3, 0}}, 0.5f, 7.5f},
        {"pairs of one time: the last holds", {{3, 1}, {3, 2}}, 0.0f, 1.0f},
        {"pairs of one time, later", {{3, 1}, {3, 2}}, 5.0f, 1.0f},
        {"shared end time: the later pair holds", {{0, 0}, {1, 10}, {1, 20}}, 1.0f, 10.0f},
        {"shared end time, beyond", {{0, 0}, {1, 10}, {1, 20}}, 4.0f, 10.0f},
        {"shared end time, before it", {{0, 0}, {1, 10}, {1, 20}}, 0.5f, 10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        hgexParticleAnimatedBehavior behavior;
        ParamMap tracks{{Name("size"), TestParams::Array(c.pairs, [](const std::pair<float, float>& p) {
                             return TestParams::Vec(p.first, p.second);
                         })}};
        behavior.ReadParams({{Name("animated-tracks"), TestParams::Map(tracks)}});
        const float value =
            hgexParticleAnimatedBehavior::Evaluate(behavior.GetKeys(hgexParticleAnimatedBehavior::kSize), c.t);
        // Checked separately so that a NaN or an infinity is reported as such, not only as a
        // distance from the expected value.
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_NEAR(value, c.expected, 1e-4);
    }
    // A track with no keys evaluates to 0 at any time.
    EXPECT_EQ(hgexParticleAnimatedBehavior::Evaluate({}, 0.5f), 0.0f);
}

TEST(AnimatedBehaviorTest, ReadsEachTrackIntoItsBit)
{
    CParamValue ints;
    ints.SetVector2i({4, 8});
    CParamValue text;
    text.SetString("1 2");
    ParamValueArray mixed{TestParams::Vec(0, 1), ints, text, TestParams::Float(3.0f),
                          TestParams::Vec(std::nanf(""), 1.0f)};
    CParamValue mixedValue;
    mixedValue.SetArray(mixed);
    ParamMap tracks{
        {Name("velocity-y"), mixedValue},
        {Name("color-alpha"), TestParams::Array(std::vector<float>{1}, [](float) { return TestParams::Vec(0, 0.5f); })},
        {Name("spin"), TestParams::Float(1.0f)},
        {Name("velocity-x"), TestParams::Array(std::vector<float>{}, [](float) { return CParamValue(); })}};
    hgexParticleAnimatedBehavior behavior;
    // An "animated-tracks" value that is not a map reads no tracks, so no bit is set.
    behavior.ReadParams({{Name("animated-tracks"), TestParams::Float(0.0f)}});
    EXPECT_EQ(behavior.GetTrackBits(), 0);
    behavior.ReadParams({{Name("animated-tracks"), TestParams::Map(tracks)}});
    // Two bits are set: spin is a float, not an array, and velocity-x has no pairs, so neither
    // yields keys.
    EXPECT_EQ(behavior.GetTrackBits(), 2 | 128);
    // The text, the lone float and the NaN pair are dropped, and the integer pair (4, 8) is
    // converted. Times come out scaled so that the last is 1: time 4 becomes 1.
    const Keys expected{{0.0f, 1.0f}, {1.0f, 8.0f}};
    EXPECT_EQ(behavior.GetKeys(hgexParticleAnimatedBehavior::kVelocityY), expected) << "ints converted, others skipped";
    EXPECT_TRUE(behavior.GetKeys(hgexParticleAnimatedBehavior::kSpin).empty());
}

TEST(AnimatedBehaviorTest, AMillionKeysInReverseOrderAreSortedAtOnce)
{
    // As many keys as a parameter array may hold, each earlier than the one before: put in place one by one,
    // every key would move all the others.
    constexpr int kCount = 1000000;
    // Key i has time 999999 - i and value i, so the array runs from the latest time to the
    // earliest.
    ParamValueArray keys(kCount);
    for (int i = 0; i < kCount; ++i)
        keys[size_t(i)].SetVector2f({float(kCount - 1 - i), float(i)});
    ParamMap params{{Name("animated-tracks"), TestParams::Map({{Name("size"), CParamValue()}})}};
    // A placeholder entry is made first and the array is moved into its variant, so the million
    // values are not copied.
    params[Name("animated-tracks")].TryGet<ParamMap>()->at(Name("size")).GetVariant() = std::move(keys);
    hgexParticleAnimatedBehavior behavior;
    behavior.ReadParams(params);
    const Keys& read = behavior.GetKeys(hgexParticleAnimatedBehavior::kSize);
    ASSERT_EQ(read.size(), size_t(kCount));
    // After reading, the earliest key, time 0 with value 999999, comes first, and the latest,
    // scaled to time 1 with value 0, comes last.
    EXPECT_EQ(read.front(), std::make_pair(0.0f, float(kCount - 1)));
    EXPECT_EQ(read.back(), std::make_pair(1.0f, 0.0f));
}

TEST(AnimatedBehaviorTest, OverridesTheTrackedFieldsOverEachLife)
{
    ParticleDescription description = Still(10);
    description.particleLifeMin = description.particleLifeMax = 2.0f;
    // The size track rises from 0 to 100 over the life. The red track is a constant 2, above the
    // colour range.
    ParamMap tracks{{Name("size"),
                     TestParams::Array(std::vector<float>{0, 10}, [](float t) { return TestParams::Vec(t, t * 10); })},
                    {Name("color-red"),
                     TestParams::Array(std::vector<float>{0, 1}, [](float t) { return TestParams::Vec(t, 2.0f); })}};
    const ParamMap params{{Name("animated-tracks"), TestParams::Map(tracks)}};

    // Behind the standard behaviour: at half of a two-second life the size is 50 and red is clamped to 1.
    hgexParticleSystem system(description);
    system.SetParams(params);
    system.SetEmitter(Name("point"));
    system.SetBehavior(Name("standard"));
    system.SetUserBehavior(Name("animated"));
    system.Fire();
    system.Update(0.1f); // born and aged 0.1 s in the same update
    system.Stop();
    // Stopping after the first update leaves the single particle born at 10 per second in 0.1 s.
    // Nine more updates age it to 1.0 s, half of its 2 s life.
    for (int i = 0; i < 9; ++i)
        system.Update(0.1f);
    ASSERT_EQ(system.GetParticlesAlive(), 1u);
    const hgeParticle& p = system.GetState().particles[0];
    EXPECT_NEAR(p.age, 1.0f, 1e-5);
    EXPECT_NEAR(p.size, 50.0f, 1e-3);
    EXPECT_EQ(p.color.r, 1.0f);

    // Alone, it neither ages nor removes particles.
    hgexParticleSystem alone(description);
    alone.SetParams(params);
    alone.SetEmitter(Name("point"));
    alone.SetBehavior(Name("animated"));
    alone.Fire();
    for (int i = 0; i < 50; ++i)
        alone.Update(0.1f);
    // As the only behaviour, it removes nothing: 10 per second over 5 s leaves all 50 particles.
    // Their age stays 0, so size holds the track's value at time 0, which is 0.
    EXPECT_EQ(alone.GetParticlesAlive(), 50u);
    EXPECT_EQ(alone.GetState().particles[0].age, 0.0f);
    EXPECT_EQ(alone.GetState().particles[0].size, 0.0f);
}

} // namespace
