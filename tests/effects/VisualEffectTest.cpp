// The visual effects and the grid mesh over real sprite and particle resources, drawing on the recording graphics
// device.
#include "EffectFixture.h"

#include "core/CTransformNode.h"
#include "core/Random.h"
#include "effects/CFlashLineParticlesEffect.h"
#include "effects/CFlashLineScaleEffect.h"
#include "effects/CFunnelEffect.h"
#include "effects/CShakeEffect.h"
#include "effects/GridMesh.h"
#include "particles/ParticleResource.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"
#include "tests/render/FakeDevice.h"
#include "tests/render/ResourceFixture.h"

#include <cmath>
#include <cstring>

using namespace EffectTest;

namespace
{

// One tick of a 30 frame per second loop; tick counts times kTick give the elapsed time, e.g. 15
// ticks make 0.5 s.
constexpr float kTick = 1.0f / 30.0f;

// The effects' resources with small pictures of known sizes: "ui-ho-flash-line" (32 x 4, hot spot in the middle),
// "funnel-dot" (8 x 8), "funnel-twirl" (16 x 16) and the particle "psHoLabelHide" (a 0.2 s burst of particles
// living 0.3 s), loaded only by the tests that want them.
class VisualEffectTest : public ResourceFixture
{
  protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterParticleResourceHandlers();
    }
    void TearDown() override
    {
        CEffectManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
        ResourceFixture::TearDown();
    }

    void LoadEffectLibrary()
    {
        // A 64 x 64 image holds every rect below; burst.xml emits 50 for 0.2 s, and each particle
        // lives exactly 0.3 s.
        WriteImage("fx.png", 64, 64);
        TestSupport::WriteFile(folder.Path() + "/burst.xml", R"(<particles>
  <param name="emission" value="50"/><param name="lifetime" value="0.2"/>
  <param name="p-lifetime-min" value="0.3"/><param name="p-lifetime-max" value="0.3"/>
  <param name="p-size-start" value="1"/><param name="p-size-end" value="1"/>
</particles>)");
        const std::string tex = Param("texture", "fx");
        LoadLibrary("fx.xml",
                    Entry("texture", "fx", Param("filename", "fx.png")) +
                        Entry("sprite", "ui-ho-flash-line",
                              tex + Param("rect", "0 0 32 4") + Param("hotspot", "16 2") + Param("color", "1 1 0 1")) +
                        Entry("sprite", "funnel-dot", tex + Param("rect", "0 0 8 8") + Param("hotspot", "4 4")) +
                        Entry("sprite", "funnel-twirl", tex + Param("rect", "0 0 16 16") + Param("hotspot", "8 8")) +
                        Entry("sprite", "spark", tex + Param("rect", "0 0 4 4")) +
                        Entry("particle", "psHoLabelHide", Param("filename", "burst.xml") + Param("sprite", "spark")));
        // The particle loads only if its file and its "spark" sprite both resolved.
        ASSERT_TRUE(Resources::GetParticle(ResourceName("psHoLabelHide")));
    }

    // The recorded quads are cleared first, so only what this one Render drew is returned.
    std::vector<Graphics::Quad> Drawn(CEffect& effect)
    {
        graphics.device->quads.clear();
        effect.Render();
        return graphics.device->quads;
    }

    Log events;
    EffectRecorder recorder{events};
};

TEST_F(VisualEffectTest, FlashParticlesWithoutTheirResourceEndAtTheFirstTick)
{
    // No library is loaded here, so LoadParticleSystem fails and Start leaves the system null.
    auto* effect = new CFlashLineParticlesEffect(Box2<float>(10, 20, 90, 40));
    EXPECT_FALSE(effect->LoadParticleSystem(ResourceName("psHoLabelHide")));
    effect->Start();
    EXPECT_EQ(effect->GetSystem(), nullptr);
    EXPECT_EQ(effect->GetRenderLayer(), Name("ui-overlay"));
    Manager().AddListener(&recorder);
    Manager().AddEffect(effect);
    Tick();
    // The manager adds, finishes and removes such an effect within the one tick.
    EXPECT_EQ(events, (Log{"added ", "finished ", "removed "}));
}

TEST_F(VisualEffectTest, FlashParticlesBurstAtTheBoxCentreFollowTheNodeAndEndWithTheirParticles)
{
    LoadEffectLibrary();
    // A fixed seed makes the particle emission repeat from run to run.
    Random::Seed(7);
    CFlashLineParticlesEffect effect(Box2<float>(10, 20, 90, 40));
    ASSERT_TRUE(effect.LoadParticleSystem(ResourceName("psHoLabelHide")));
    effect.Start();
    ASSERT_NE(effect.GetSystem(), nullptr);
    // The burst starts at the box centre: ((10 + 90) / 2, (20 + 40) / 2) = (50, 30).
    EXPECT_EQ(effect.GetSystem()->GetLocation(), Vector2<float>(50, 30));
    // The effect's transform reaches the particle system as its transposition at the next Update.
    effect.SetTransform(EX::Transform(5, -3));
    effect.Update(kTick);
    EXPECT_EQ(effect.GetSystem()->GetTransposition(), Vector2<float>(5, -3));
    EXPECT_GT(effect.GetSystem()->GetParticlesAlive(), 0u);
    EXPECT_FALSE(Drawn(effect).empty());

    effect.Stop();
    EXPECT_GT(effect.GetSystem()->GetParticlesAlive(), 0u) << "stopping keeps the particles";
    // The count starts at 1 for the update before Stop; the effect ends when the last particle
    // dies, about 0.3 s or 9 ticks, allowing 2 ticks either way.
    int ticks = 1;
    while (!effect.IsFinished() && ticks < 100)
        effect.Update(kTick), ++ticks;
    EXPECT_TRUE(effect.IsFinished());
    EXPECT_NEAR(ticks * kTick, 0.3f, 2 * kTick) << "over once the last particle has lived its 0.3 s";
}

TEST_F(VisualEffectTest, FlashLineGrowsAndShrinksUnderTheLabel)
{
    LoadEffectLibrary();
    CFlashLineScaleEffect zero(Box2<float>(10, 20, 90, 40), 6, 0);
    EXPECT_TRUE(zero.IsFinished()) << "a duration of 0 is over at once";
    EXPECT_TRUE(Drawn(zero).empty());

    CFlashLineScaleEffect line(Box2<float>(10, 20, 90, 40), 6, 0.5f);
    EXPECT_EQ(line.GetRenderLayer(), Name("ui-overlay"));
    ASSERT_NE(line.GetSprite(), nullptr);
    int ticks = 0;
    // With a 0.5 s duration, 15 ticks make the full rise; after 7 ticks the quintic ease gives (7
    // / 15)^5, about 0.022.
    for (; ticks < 7; ++ticks)
        line.Update(kTick);
    EXPECT_LT(line.GetProgress(), 0.05f) << "a quintic ease-in is slow at first: (7 / 15)^5";
    float peak = line.GetProgress();
    // Ticking stops at the first drop in progress, so ticks counts the moment of the turn and peak
    // holds the highest value before it.
    while (line.GetProgress() >= peak && ticks < 100)
    {
        peak = line.GetProgress();
        line.Update(kTick), ++ticks;
    }
    EXPECT_GT(peak, 0.9f);
    EXPECT_NEAR(ticks * kTick, 0.5f, 2 * kTick) << "the turn comes after the duration";
    EXPECT_FALSE(line.IsFinished());

    // Half way back down: half the width, under the box, the sprite's colour at half alpha.
    while (line.GetProgress() > 0.5f)
        line.Update(kTick), ++ticks;
    const float p = line.GetProgress();
    const std::vector<Graphics::Quad> quads = Drawn(line);
    ASSERT_EQ(quads.size(), 1u);
    // The line is 32 wide, so it spans 50 ± 16p about the box centre, e.g. p = 0.5 gives 42 to 58;
    // vertically it is centred at 36 with the sprite's half height of 2.
    EXPECT_NEAR(quads[0].v[0].x, 50 - 16 * p, 1e-3);
    EXPECT_NEAR(quads[0].v[1].x, 50 + 16 * p, 1e-3);
    EXPECT_NEAR(quads[0].v[0].y, 40 - 4 - 2, 1e-3);
    EXPECT_NEAR(quads[0].v[2].y, 40 - 4 + 2, 1e-3);
    // The alpha byte is round(p x 255), and the low 24 bits keep the sprite's colour.
    EXPECT_EQ(quads[0].v[0].color >> 24, uint32_t(std::lround(p * 255)));
    EXPECT_EQ(quads[0].v[0].color & 0xFFFFFFu, line.GetSprite()->GetColor(0) & 0xFFFFFFu);

    while (!line.IsFinished() && ticks < 100)
        line.Update(kTick), ++ticks;
    EXPECT_TRUE(line.IsFinished());
    EXPECT_FLOAT_EQ(line.GetProgress(), 0.0f);
    // The rise and the fall each take the 0.5 s duration, about 1.0 s in all, within 3 ticks.
    EXPECT_NEAR(ticks * kTick, 1.0f, 3 * kTick) << "up and down, each over the duration";
}

TEST_F(VisualEffectTest, FlashLineWithoutItsSpriteStillRunsItsTweensAndFinishes)
{
    // No library is loaded, so there is no sprite; the 0.8 s duration gives about 1.6 s up and
    // down, with nothing drawn at any tick.
    CFlashLineScaleEffect line(Box2<float>(0, 0, 40, 10), 4, 0.8f);
    EXPECT_EQ(line.GetSprite(), nullptr);
    int ticks = 0;
    float peak = 0.0f;
    while (!line.IsFinished() && ticks < 200)
    {
        line.Update(kTick), ++ticks;
        peak = std::max(peak, line.GetProgress());
        EXPECT_TRUE(Drawn(line).empty());
    }
    EXPECT_TRUE(line.IsFinished());
    EXPECT_GT(peak, 0.9f);
    EXPECT_NEAR(ticks * kTick, 1.6f, 3 * kTick);
}

TEST_F(VisualEffectTest, ShakeSwingsAboutTheSpriteCentreAndSettlesAtTheBaseAngle)
{
    // A 20 x 10 sprite centred at (10, 5); SetSprite stores a copy, whose hot spot and the
    // effect's position both take that centre.
    hgeSprite sprite(-1, 0, 0, 20, 10);
    sprite.SetCenter(10, 5);
    CShakeEffect shake;
    shake.SetBaseAngle(0.25f);
    shake.SetSprite(&sprite);
    ASSERT_NE(shake.GetSprite(), nullptr);
    EXPECT_NE(shake.GetSprite(), &sprite) << "an own copy";
    float hotX = 0, hotY = 0;
    shake.GetSprite()->GetHotSpot(hotX, hotY);
    EXPECT_EQ(Vector2<float>(hotX, hotY), Vector2<float>(10, 5));
    EXPECT_EQ(shake.GetTransform().GetPosition(), Vector2<float>(10, 5));
    const hgeSprite* copy = shake.GetSprite();
    shake.SetSprite(copy);
    EXPECT_EQ(shake.GetSprite(), copy) << "its own copy again changes nothing";

    // The first Update reports elapsed 0, which gives exactly the base angle.
    shake.Update(kTick);
    EXPECT_FLOAT_EQ(shake.GetAngle(), 0.25f) << "the base angle at elapsed 0";
    float widest = 0.0f;
    int ticks = 1;
    while (!shake.IsFinished() && ticks < 100)
    {
        shake.Update(kTick), ++ticks;
        const float swing = std::fabs(shake.GetAngle() - 0.25f);
        // The swing stays within kAmplitude scaled down linearly to 0 at 0.5 s; the elapsed time
        // is taken back one tick to match the first update reporting 0, and 1e-5 absorbs rounding.
        EXPECT_LE(swing, CShakeEffect::kAmplitude * (1 - std::min(shake.GetElapsed() - kTick, 0.5f) / 0.5f) + 1e-5f);
        widest = std::max(widest, swing);
    }
    EXPECT_TRUE(shake.IsFinished());
    EXPECT_NEAR(ticks * kTick, 0.5f, 2 * kTick);
    EXPECT_FLOAT_EQ(shake.GetAngle(), 0.25f) << "back at the base angle after 0.5 s";
    // A widest swing above 0.1 shows the shake did move.
    EXPECT_GT(widest, 0.1f);

    // Drawn at the world position, turned by the angle.
    CTransformNodePtr parent(new CTransformNode());
    parent->SetLocalTransform(EX::Transform(100, 50));
    shake.SetTransformParent(parent);
    const std::vector<Graphics::Quad> quads = Drawn(shake);
    ASSERT_EQ(quads.size(), 1u);
    // The midpoint of the quad's diagonal ignores the turn: parent (100, 50) plus the own position
    // (10, 5) gives (110, 55).
    EXPECT_NEAR((quads[0].v[0].x + quads[0].v[2].x) / 2, 110, 1e-3);
    EXPECT_NEAR((quads[0].v[0].y + quads[0].v[2].y) / 2, 55, 1e-3);
    shake.SetTransformParent(nullptr);

    shake.SetSprite(nullptr);
    EXPECT_EQ(shake.GetSprite(), nullptr);
    EXPECT_TRUE(Drawn(shake).empty());
}

TEST_F(VisualEffectTest, FunnelOverATinySpriteWaitsForTheDotAndTheTwirl)
{
    LoadEffectLibrary();
    // A 4 x 4 target drawn at (100, 80) with centre (2, 2) puts the vortex at (102, 82); the 12 x
    // 12 vertices make 11 x 11 cells.
    hgeSprite target(-1, 0, 0, 4, 4);
    target.SetCenter(2, 2);
    target.DrawTransformed(100, 80, 0.0f);
    CFunnelEffect funnel;
    funnel.SetSprite(&target);
    EXPECT_EQ(funnel.GetVortex().centre, Vector2<float>(102, 82));
    EXPECT_EQ(funnel.GetMesh().GetVertices().size(), 12u * 12u);
    // The dot is scaled by the square root of the area ratio: sqrt(16 / 64) x 0.25 = 0.125, for
    // the 8 x 8 dot against the 16 pixel target.
    EXPECT_FLOAT_EQ(funnel.GetDot().sizeFactor, std::sqrt(16.0f / 64.0f) * 0.25f);
    EXPECT_FLOAT_EQ(funnel.GetTwirl().sizeFactor, 1.0f * 0.375f) << "sqrt(16 / 256) x 1.5";

    int ticks = 0;
    while (!funnel.GetVortex().IsOver() && ticks < 10)
        funnel.Update(kTick), ++ticks;
    ASSERT_TRUE(funnel.GetVortex().IsOver());
    // A tiny target ends the vortex within three ticks, and every mesh vertex must stay finite.
    EXPECT_LE(ticks, 3) << "a tiny sprite is swallowed within a few ticks";
    for (const Graphics::Vertex& vertex : funnel.GetMesh().GetVertices())
        EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y));

    // From here the dot vanishes over 0.8 s and the twirl over 0.5 s.
    using State = CFunnelEffect::PartState;
    EXPECT_EQ(funnel.GetDot().state, State::Vanishing);
    EXPECT_EQ(funnel.GetTwirl().state, State::Vanishing);
    auto run = [&](int count) {
        for (int i = 0; i < count; ++i)
            funnel.Update(kTick);
    };
    // Counted from the vortex's end, 14 ticks are 0.47 s and 17 are 0.57 s, so the twirl's 0.5 s
    // ends between them; 22 and 26 ticks put the dot's 0.8 s between 0.73 s and 0.87 s, and the
    // effect ends only when both parts are idle.
    run(14); // 0.47 s
    EXPECT_EQ(funnel.GetTwirl().state, State::Vanishing);
    run(3); // 0.57 s
    EXPECT_EQ(funnel.GetTwirl().state, State::Idle);
    EXPECT_EQ(funnel.GetDot().state, State::Vanishing);
    EXPECT_FALSE(funnel.IsFinished());
    run(5); // 0.73 s
    EXPECT_FALSE(funnel.IsFinished());
    run(4); // 0.87 s
    EXPECT_EQ(funnel.GetDot().state, State::Idle);
    EXPECT_TRUE(funnel.IsFinished());
}

TEST_F(VisualEffectTest, FunnelPartsWithoutSpritesStayIdleAndAMissingTargetEndsTheVortexAtOnce)
{
    // No library is loaded, so the dot and the twirl stay idle, and a 30 x 30 target renders the
    // mesh's 11 x 11 cells alone.
    CFunnelEffect bare;
    using State = CFunnelEffect::PartState;
    EXPECT_EQ(bare.GetDot().state, State::Idle);
    EXPECT_EQ(bare.GetTwirl().state, State::Idle);
    hgeSprite target(-1, 0, 0, 30, 30);
    target.DrawTransformed(0, 0, 0.0f);
    bare.SetSprite(&target);
    bare.Update(kTick);
    const std::vector<Graphics::Quad> quads = Drawn(bare);
    EXPECT_EQ(quads.size(), 11u * 11u) << "the mesh only: no dot, no twirl";

    LoadEffectLibrary();
    CFunnelEffect empty;
    // With the sprites loaded, the dot starts appearing; a null target ends the vortex at once and
    // leaves the mesh empty.
    EXPECT_EQ(empty.GetDot().state, State::Appearing);
    empty.SetSprite(nullptr);
    EXPECT_TRUE(empty.GetVortex().IsOver());
    EXPECT_TRUE(empty.GetMesh().GetVertices().empty());
    int ticks = 0;
    while (!empty.IsFinished() && ticks < 100)
        empty.Update(kTick), ++ticks;
    EXPECT_TRUE(empty.IsFinished()) << "the dot and the twirl still vanish and the effect ends";
}

// The grid mesh over a sprite of a 64 x 64 texture, drawing on the recording device.
class GridMeshTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Texture 7 is 64 x 64, so texture coordinates are pixel positions divided by 64.
        graphics.AddTexture(7, 64, 64);
    }
    FakeGraphics graphics;
};

TEST_F(GridMeshTest, RowsAndColumnsAreAtLeastOne)
{
    const struct
    {
        int rows, columns, expectRows, expectColumns;
    } cases[] = {{0, 0, 1, 1}, {0, 3, 1, 3}, {-2, 4, 1, 4}, {5, -1, 5, 1}, {2, 3, 2, 3}};
    hgeSprite sprite(7, 0, 0, 8, 8);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        GridMesh mesh(c.rows, c.columns);
        EXPECT_EQ(mesh.GetRows(), c.expectRows);
        EXPECT_EQ(mesh.GetColumns(), c.expectColumns);
        mesh.SetSprite(&sprite);
        EXPECT_EQ(mesh.GetVertices().size(), size_t(c.expectRows + 1) * size_t(c.expectColumns + 1));
        graphics.device->quads.clear();
        mesh.Render();
        EXPECT_EQ(graphics.device->quads.size(), size_t(c.expectRows) * size_t(c.expectColumns));
    }
}

TEST_F(GridMeshTest, VerticesSpanTheSpriteWithInterpolatedTextureCoordinates)
{
    // A 32 x 16 rect at (16, 8): u runs from 16 / 64 = 0.25 to 48 / 64 = 0.75, v from 0.125 to
    // 0.375, and positions run from (-16, -8) to (16, 8) about the origin.
    hgeSprite sprite(7, 16, 8, 32, 16);
    sprite.SetColor(0x80FF0000u);
    sprite.SetZ(0.3f);
    sprite.SetBlendMode(19);
    GridMesh mesh(2, 4);
    mesh.SetSprite(&sprite);
    EXPECT_EQ(mesh.GetTexture(), 7);
    EXPECT_EQ(mesh.GetBlendMode(), 19);
    const Graphics::Vertex& corner = mesh.At(0, 0);
    EXPECT_EQ(Vector2<float>(corner.x, corner.y), Vector2<float>(-16, -8));
    EXPECT_FLOAT_EQ(corner.u, 0.25f);
    EXPECT_FLOAT_EQ(corner.v, 0.125f);
    const Graphics::Vertex& middle = mesh.At(1, 2);
    EXPECT_EQ(Vector2<float>(middle.x, middle.y), Vector2<float>(0, 0));
    EXPECT_FLOAT_EQ(middle.u, 0.5f);
    EXPECT_FLOAT_EQ(middle.v, 0.25f);
    const Graphics::Vertex& far = mesh.At(2, 4);
    EXPECT_EQ(Vector2<float>(far.x, far.y), Vector2<float>(16, 8));
    EXPECT_FLOAT_EQ(far.u, 0.75f);
    EXPECT_FLOAT_EQ(far.v, 0.375f);
    EXPECT_EQ(middle.color, 0x80FF0000u);
    EXPECT_FLOAT_EQ(middle.z, 0.3f);

    // One quad per cell, corners (i, j), (i, j + 1), (i + 1, j + 1), (i + 1, j).
    mesh.Render();
    ASSERT_EQ(graphics.device->quads.size(), 8u);
    // Quads come row by row, 4 per row, so index 4 + 2 is row 1, column 2; each cell is 32 / 4 = 8
    // wide and 16 / 2 = 8 high.
    const Graphics::Quad& cell = graphics.device->quads[4 + 2]; // row 1, column 2
    EXPECT_EQ(cell.texture, 7);
    EXPECT_EQ(cell.blend, 19);
    EXPECT_EQ(Vector2<float>(cell.v[0].x, cell.v[0].y), Vector2<float>(0, 0));
    EXPECT_EQ(Vector2<float>(cell.v[1].x, cell.v[1].y), Vector2<float>(8, 0));
    EXPECT_EQ(Vector2<float>(cell.v[2].x, cell.v[2].y), Vector2<float>(8, 8));
    EXPECT_EQ(Vector2<float>(cell.v[3].x, cell.v[3].y), Vector2<float>(0, 8));

    // Without a sprite the vertices are emptied, and Render draws nothing.
    mesh.SetSprite(nullptr);
    EXPECT_TRUE(mesh.GetVertices().empty());
    graphics.device->quads.clear();
    mesh.Render();
    EXPECT_TRUE(graphics.device->quads.empty());
}

TEST_F(GridMeshTest, TransformsTurnAndMoveButNeverScale)
{
    hgeSprite sprite(7, 0, 0, 8, 4);
    GridMesh mesh(1, 1);
    mesh.SetSprite(&sprite);
    EX::Transform turned(10, 20);
    // The scale of 3 is ignored; corner (-4, -2) turns to (2, -4) and, moved by (10, 20), becomes
    // (12, 16).
    turned.SetRotation(1.5707964f);
    turned.SetScale(3.0f);
    mesh.SetTransform(turned);
    // (4, 2) turned a quarter about the origin is (-2, 4), then moved.
    EXPECT_NEAR(mesh.At(1, 1).x, 8, 1e-4);
    EXPECT_NEAR(mesh.At(1, 1).y, 24, 1e-4);
    EXPECT_NEAR(mesh.At(0, 0).x, 12, 1e-4);
    EXPECT_NEAR(mesh.At(0, 0).y, 16, 1e-4);

    const std::vector<Graphics::Vertex> before = mesh.GetVertices();
    EX::Transform same = turned;
    // At 10 a float cannot hold an extra 1e-8, so this transform equals the previous one, and
    // memcmp confirms the bytes are unchanged.
    same.SetPosition(10 + 1e-8f, 20);
    mesh.SetTransform(same);
    EXPECT_EQ(std::memcmp(before.data(), mesh.GetVertices().data(), before.size() * sizeof(Graphics::Vertex)), 0)
        << "an equal transform changes nothing";

    // The identity transform brings the far corner back to (4, 2).
    mesh.SetTransform(EX::Transform());
    EXPECT_NEAR(mesh.At(1, 1).x, 4, 1e-4);
    EXPECT_NEAR(mesh.At(1, 1).y, 2, 1e-4);
    // A new sprite is placed by the current transform.
    mesh.SetTransform(EX::Transform(5, 5));
    mesh.SetSprite(&sprite);
    // Corner (-4, -2) moved by (5, 5) gives (1, 3).
    EXPECT_EQ(Vector2<float>(mesh.At(0, 0).x, mesh.At(0, 0).y), Vector2<float>(1, 3));
}

} // namespace
