// The timed transition effects, the black-out, the effect manager with its settings, and the teleport's
// parameters.
#include "TransitionFixture.h"

#include "game/locations/CGameLocationTransitionTeleportEffect.h"
#include "game/locations/CLocationTransitionBlackOutEffect.h"

#include <cmath>
#include <limits>
#include <string>

using namespace TransitionTest;

namespace
{

using Effect = CLocationTransitionEffect;

// graphics is declared before scope because the scope's constructor uses the active device.
// Members are destroyed in reverse, so the singletons go before the device.
class TransitionEffectTest : public ::testing::Test
{
  protected:
    // The effect is made through the manager, so the "effect/transition/blackout" section applies
    // and the same object comes back for the same name.
    CLocationTransitionBlackOutEffect* BlackOut()
    {
        return dynamic_cast<CLocationTransitionBlackOutEffect*>(
            CLocationTransitionEffectManager::Instance()->CreateEffect(Name("blackout")));
    }
    /// What a location phase does when it shows `effect` in `mode`.
    static void Show(Effect& effect, int mode, bool start)
    {
        effect.SetMode(mode);
        effect.OnModeChanged();
        if (start)
            effect.Start();
    }
    // All four corners are checked to share one colour before the common alpha is returned.
    static uint32_t QuadAlpha(const CLocationTransitionBlackOutEffect& effect)
    {
        const Graphics::Quad& quad = effect.GetQuad();
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(quad.v[i].color, quad.v[0].color);
        return AlphaOf(quad.v[0].color);
    }

    FakeGraphics graphics;
    TransitionScope scope;
};

} // namespace

TEST_F(TransitionEffectTest, BlackOutOfHalfASecondIsBlackAfterHalfASecondAndFinishedOneUpdateLater)
{
    // This sets a 0.5 s time in the section the manager reads for "blackout".
    SetSection("effect/transition/blackout", {{Name("time"), Float(0.5f)}});
    CLocationTransitionBlackOutEffect* effect = BlackOut();
    ASSERT_NE(effect, nullptr);
    ASSERT_FLOAT_EQ(effect->GetDuration(), 0.5f);

    Show(*effect, Effect::kModeLeave, true);
    EXPECT_NE(effect->GetContainer(), nullptr) << "attached to its layer";
    EXPECT_EQ(QuadAlpha(*effect), 0u);
    const Graphics::Quad& quad = effect->GetQuad();
    EXPECT_EQ(quad.texture, -1);
    EXPECT_EQ(quad.blend, 18);
    EXPECT_EQ(quad.v[0].color & 0xFFFFFFu, 0u) << "black";
    EXPECT_FLOAT_EQ(quad.v[0].x, 0.0f);
    EXPECT_FLOAT_EQ(quad.v[0].y, 0.0f);
    EXPECT_FLOAT_EQ(quad.v[2].x, kWidth);
    EXPECT_FLOAT_EQ(quad.v[2].y, kHeight);

    // Four updates of 0.125 s reach 0.5 s and full black, but the effect only finishes on the
    // update after that.
    for (int i = 0; i < 4; ++i)
        effect->Update(0.125f);
    EXPECT_EQ(QuadAlpha(*effect), 255u) << "black after 0.5 s";
    EXPECT_FALSE(effect->IsFinished());
    effect->Update(0.125f);
    EXPECT_TRUE(effect->IsFinished());

    // Only the black quad is drawn.
    const std::vector<Graphics::Quad> drawn = Draw(*graphics.device);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(AlphaOf(drawn[0].v[0].color), 255u);

    // Loading keeps the screen black and never finishes by itself.
    Show(*effect, Effect::kModeLoading, false);
    for (int i = 0; i < 100; ++i)
        effect->Update(0.125f);
    EXPECT_FALSE(effect->IsFinished());
    EXPECT_EQ(QuadAlpha(*effect), 255u);

    // Entering fades back in, again one update longer than the duration.
    Show(*effect, Effect::kModeEnter, false);
    // One update of 0.125 s over 0.5 s takes 0.25 off the value: 0.75 x 255 = 191.25, truncated to
    // 191.
    effect->Update(0.125f);
    EXPECT_EQ(QuadAlpha(*effect), 191u);
    for (int i = 0; i < 3; ++i)
        effect->Update(0.125f);
    EXPECT_EQ(QuadAlpha(*effect), 0u);
    EXPECT_FALSE(effect->IsFinished());
    effect->Update(0.125f);
    EXPECT_TRUE(effect->IsFinished());

    // After Stop the effect is detached and nothing is drawn.
    effect->Stop();
    EXPECT_EQ(effect->GetContainer(), nullptr);
    EXPECT_TRUE(Draw(*graphics.device).empty());
}

// Leave jumps to 1 and finishes, and enter jumps to 0 and finishes. Loading holds 1, and none
// stays at 0, neither of them finishing.
TEST_F(TransitionEffectTest, NoDurationFinishesLeaveAndEnterAtTheFirstUpdateAtTheirEndValues)
{
    struct Case
    {
        int mode;
        bool finished;
        float value;
    };
    const Case cases[] = {
        {Effect::kModeLeave, true, 1.0f},
        {Effect::kModeEnter, true, 0.0f},
        {Effect::kModeLoading, false, 1.0f},
        {Effect::kModeNone, false, 0.0f},
    };
    // A time of 1e-8 is treated like 0: the rate is 0 for both.
    for (float time : {0.0f, 1e-8f})
        for (const Case& c : cases)
        {
            SCOPED_TRACE("time " + std::to_string(time) + ", mode " + std::to_string(c.mode));
            CLocationTransitionBlackOutEffect effect;
            effect.SetParams({{Name("time"), Float(time)}});
            Show(effect, c.mode, true);
            EXPECT_FLOAT_EQ(effect.GetRate(), 0.0f);
            effect.Update(1.0f / 30);
            EXPECT_EQ(effect.IsFinished(), c.finished);
            EXPECT_FLOAT_EQ(effect.GetValue(), c.value);
            // The alpha is the value times 255, truncated: 255 or 0.
            EXPECT_EQ(QuadAlpha(effect), uint32_t(c.value * 255));
            effect.Stop();
        }
}

// A float time is clamped to between 0 and 60. An integer kind or a NaN is ignored, and the
// default of 1 s is kept.
TEST_F(TransitionEffectTest, TimeIsAFloatClampedToAMinute)
{
    CParamValue whole;
    whole.SetInt(3);
    const std::pair<CParamValue, float> cases[] = {
        {Float(0.25f), 0.25f},
        {Float(90.0f), 60.0f},
        {Float(-2.0f), 0.0f},
        {whole, 1.0f},
        {Float(std::numeric_limits<float>::quiet_NaN()), 1.0f},
    };
    for (const auto& [value, duration] : cases)
    {
        CLocationTransitionBlackOutEffect effect;
        effect.SetParams({{Name("time"), value}});
        EXPECT_FLOAT_EQ(effect.GetDuration(), duration) << "kind " << value.GetType();
    }
}

TEST_F(TransitionEffectTest, ManagerMakesEachNamedEffectOnceWithItsSettings)
{
    CLocationTransitionEffectManager* manager = CLocationTransitionEffectManager::Instance();
    // An empty name, "none" and an unregistered type each make nothing and leave nothing kept
    // under the name.
    for (const char* name : {"", "none", "swirl"})
    {
        EXPECT_EQ(manager->CreateEffect(Name(name)), nullptr) << name;
        EXPECT_EQ(manager->FindEffect(Name(name)), nullptr) << name;
    }

    ParamMap read;
    // With no section for "blackout" the read fails and the map stays empty.
    EXPECT_FALSE(ReadTransitionSettings(Name("blackout"), read));
    EXPECT_TRUE(read.empty());
    SetSection("effect/transition/blackout", {{Name("time"), Float(2.5f)}});
    ASSERT_TRUE(ReadTransitionSettings(Name("blackout"), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_FLOAT_EQ(read.at(Name("time")).GetFloat(), 2.5f);

    CLocationTransitionBlackOutEffect* effect = BlackOut();
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->GetDuration(), 2.5f);
    // The second request returns the object made by the first.
    EXPECT_EQ(BlackOut(), effect) << "kept under its name";

    // A type the game enters itself, configured from its own section; one without a section keeps its defaults.
    CLocationTransitionEffectFactory::Instance()->RegisterCreator(CGameLocationTransitionTeleportEffect::TypeName(),
                                                                  &CGameLocationTransitionTeleportEffect::Create);
    auto* teleport = dynamic_cast<CGameLocationTransitionTeleportEffect*>(manager->CreateEffect(Name("teleport")));
    ASSERT_NE(teleport, nullptr);
    // The teleport has no section here, so its time stays at the default of 1 s.
    EXPECT_FLOAT_EQ(teleport->GetDuration(), 1.0f);
    EXPECT_NE(static_cast<Effect*>(teleport), static_cast<Effect*>(effect));
}

TEST_F(TransitionEffectTest, TeleportTakesEachParameterOfItsKindClampedToItsRange)
{
    using Teleport = CGameLocationTransitionTeleportEffect;
    using Getter = std::function<float(const Teleport&)>;
    // These values are of different kinds, to show which kind each key accepts: an unsigned count
    // against a float for the mesh, and a resource against a plain name for the sprite.
    CParamValue rowsAsFloat = Float(8.0f), rows, manyColumns, pictureName, spriteAsName;
    rows.SetUnsigned(4);
    manyColumns.SetUnsigned(100000);
    pictureName.SetResource(ResourceName("rune"));
    spriteAsName.SetName(Name("rune"));
    struct Case
    {
        const char* key;
        CParamValue value;
        Getter get;
        float expected;
    };
    const Getter period = [](const Teleport& t) { return t.GetPeriodFactor(); };
    const Getter speed = [](const Teleport& t) { return t.GetSpeedMax(); };
    const Getter strength = [](const Teleport& t) { return t.GetStrength(); };
    const Getter threshold = [](const Teleport& t) { return t.GetAlphaThreshold(); };
    const Getter zone = [](const Teleport& t) { return t.GetDustZoneHeight(); };
    const Getter meshRows = [](const Teleport& t) { return float(t.GetMeshRows()); };
    const Getter meshColumns = [](const Teleport& t) { return float(t.GetMeshColumns()); };
    const Getter hasSprite = [](const Teleport& t) { return t.GetSpriteName().Empty() ? 0.0f : 1.0f; };
    // A period is clamped to 360 before it is multiplied by pi, so 400 gives 360 pi. Speed is
    // clamped to 0 to 512, strength to at most 16, threshold and zone height to at most 1, and
    // columns to at most 512. A float row count and a sprite given as a plain name are ignored,
    // leaving the default 16 rows and no sprite.
    const Case cases[] = {
        {"period", Float(360.0f), period, 360.0f * kPi},
        {"period", Float(400.0f), period, 360.0f * kPi},
        {"period", Float(1.5f), period, 1.5f * kPi},
        {"speed-max", Float(600.0f), speed, 512.0f},
        {"speed-max", Float(-5.0f), speed, 0.0f},
        {"strength", Float(20.0f), strength, 16.0f},
        {"alpha-threshold", Float(0.5f), threshold, 0.5f},
        {"alpha-threshold", Float(2.0f), threshold, 1.0f},
        {"dust-zone-height", Float(1.5f), zone, 1.0f},
        {"mesh-rows", rowsAsFloat, meshRows, 16.0f},
        {"mesh-rows", rows, meshRows, 4.0f},
        {"mesh-columns", manyColumns, meshColumns, 512.0f},
        {"sprite", pictureName, hasSprite, 1.0f},
        {"sprite", spriteAsName, hasSprite, 0.0f},
    };
    {
        const Teleport defaults;
        EXPECT_FLOAT_EQ(defaults.GetPeriodFactor(), 2.0f * kPi);
        EXPECT_FLOAT_EQ(defaults.GetSpeedMax(), 32.0f);
        EXPECT_FLOAT_EQ(defaults.GetStrength(), 1.0f);
        EXPECT_FLOAT_EQ(defaults.GetAlphaThreshold(), 0.25f);
        EXPECT_FLOAT_EQ(defaults.GetDustZoneHeight(), 0.25f);
        EXPECT_EQ(defaults.GetMeshRows(), 16u);
        EXPECT_EQ(defaults.GetMeshColumns(), 16u);
        EXPECT_FLOAT_EQ(defaults.GetDuration(), 1.0f);
    }
    for (const Case& c : cases)
    {
        Teleport teleport;
        // The time of 75 is given alongside each key and is clamped to 60 every time.
        teleport.SetParams({{Name(c.key), c.value}, {Name("time"), Float(75.0f)}});
        EXPECT_FLOAT_EQ(c.get(teleport), c.expected) << c.key << " of kind " << c.value.GetType();
        EXPECT_FLOAT_EQ(teleport.GetDuration(), 60.0f);
    }
}
