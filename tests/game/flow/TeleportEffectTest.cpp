// The teleport over real sprite and particle resources on a recording device at 1024 x 768: what Start makes, how
// the picture ripples and fades through a switch, the dust's zone and stop, and what is drawn without its
// resources.
#include "TransitionFixture.h"

#include "effects/GridMesh.h"
#include "game/locations/CGameLocationTransitionTeleportEffect.h"
#include "particles/ParticleResource.h"
#include "particles/hgexParticleSystem.h"
#include "particles/hgexParticleZoneEmitter.h"
#include "render/CHitBody.h"
#include "render/hgeSprite.h"
#include "tests/render/ResourceFixture.h"

#include <cmath>
#include <optional>

using namespace TransitionTest;

namespace
{

using Teleport = CGameLocationTransitionTeleportEffect;

// Each test gets a folder holding two images and a particle file, a library that names textures,
// sprites and a "dust" particlex entry over them, and a TransitionScope for the singletons the
// effect touches.
class TeleportEffectTest : public ResourceFixture
{
  protected:
    void SetUp() override
    {
        // The base runs first because the folder, WriteImage and LoadLibrary used below come from
        // it.
        ResourceFixture::SetUp();
        // The particle handlers are registered before the library with its particlex entry is
        // loaded.
        RegisterParticleResourceHandlers();
        // The scope is an optional so that it is made after the base SetUp has set up the device,
        // and released before the base TearDown.
        scope.emplace();
        WriteImage("rune.png", 64, 32);
        WriteImage("mote.png", 4, 4);
        // Each particle's minimum and maximum are equal, so lifetime, speed, size and colour do
        // not vary. The system's lifetime of 3 s over the 1 s time from Params gives the stop
        // ratio of 3 checked at the end of the first test.
        TestSupport::WriteFile(
            folder.Path() + "/dust.xml",
            "<particles><param name=\"emission\" value=\"100\"/>"
            "<param name=\"lifetime\" value=\"3\"/>"
            "<param name=\"p-lifetime-min\" value=\"1\"/><param name=\"p-lifetime-max\" value=\"1\"/>"
            "<param name=\"p-speed-min\" value=\"100\"/><param name=\"p-speed-max\" value=\"100\"/>"
            "<param name=\"p-size-start\" value=\"1\"/><param name=\"p-size-end\" value=\"1\"/>"
            "<param name=\"p-color-start\" value=\"1 1 1 1\"/>"
            "<param name=\"p-color-end\" value=\"1 1 1 1\"/></particles>");
        // Each sprite's rect covers its whole image, so the rune is 64 x 32 and the mesh spacing
        // in the first test follows from it.
        LoadLibrary("lib.xml", Entry("texture", "tex-rune", Param("filename", "rune.png")) +
                                   Entry("texture", "tex-mote", Param("filename", "mote.png")) +
                                   Entry("sprite", "rune", Param("texture", "tex-rune") + Param("rect", "0 0 64 32")) +
                                   Entry("sprite", "mote", Param("texture", "tex-mote") + Param("rect", "0 0 4 4")) +
                                   Entry("particlex", "dust", Param("filename", "dust.xml") + Param("sprite", "mote")));
    }
    void TearDown() override
    {
        // Releasing the scope first takes down the singletons while the base's resources and
        // device still exist, in the reverse order of SetUp.
        scope.reset();
        ResourceFixture::TearDown();
    }

    // The sprite and the dust are given as resource names exactly as passed, so the draw test can
    // hand in empty or unknown names. The time is 1 s, the strength 2 and the mesh 4 x 4.
    static ParamMap Params(const char* sprite, const char* dust)
    {
        CParamValue picture, motes, four;
        picture.SetResource(ResourceName(sprite));
        motes.SetResource(ResourceName(dust));
        four.SetUnsigned(4);
        return {{Name("sprite"), picture},       {Name("dust"), motes},     {Name("time"), Float(1.0f)},
                {Name("strength"), Float(2.0f)}, {Name("mesh-rows"), four}, {Name("mesh-columns"), four}};
    }
    // This mirrors how a phase shows an effect: set the mode, tell the effect, and call Start only
    // when the effect is first shown.
    static void Show(Teleport& effect, int mode, bool start)
    {
        effect.SetMode(mode);
        effect.OnModeChanged();
        if (start)
            effect.Start();
    }
    // The screen position of a mesh vertex. Rows and columns count vertices, so a 4 x 4 mesh has
    // indices 0 to 4.
    static Vector2<float> At(const Teleport& effect, int row, int column)
    {
        const Graphics::Vertex& v = effect.GetMesh()->At(row, column);
        return Vector2<float>(v.x, v.y);
    }
    // The interior vertex (2, 1) stands for the opacity of the whole picture.
    static uint32_t PictureAlpha(const Teleport& effect)
    {
        return AlphaOf(effect.GetMesh()->At(2, 1).color);
    }

    std::optional<TransitionScope> scope;
};

} // namespace

TEST_F(TeleportEffectTest, StartMakesThePictureItsWaveTheDustAndItsZoneBelowTheScreen)
{
    Teleport effect;
    effect.SetParams(Params("rune", "dust"));
    Show(effect, CLocationTransitionEffect::kModeLeave, true);
    EXPECT_NE(effect.GetContainer(), nullptr);
    EXPECT_EQ(AlphaOf(effect.GetOverlay().v[0].color), 0u);
    EXPECT_FLOAT_EQ(effect.GetOverlay().v[2].x, kWidth);

    // A 4 x 4 grid over the 64 x 32 picture, centred on the screen: vertices 16 apart across, 8 down.
    const GridMesh* mesh = effect.GetMesh();
    ASSERT_NE(mesh, nullptr);
    // 4 x 4 cells have 5 x 5 vertices, and there is one wave for each vertex.
    ASSERT_EQ(mesh->GetVertices().size(), 25u);
    ASSERT_EQ(effect.GetWaves().size(), 25u);
    // The screen centre (512, 384) less half the picture (32, 16) gives (480, 368). The far corner
    // adds (32, 16) instead, giving (544, 400).
    EXPECT_EQ(At(effect, 0, 0), Vector2<float>(480, 368));
    EXPECT_EQ(At(effect, 4, 4), Vector2<float>(544, 400));
    for (const Graphics::Vertex& vertex : mesh->GetVertices())
        EXPECT_EQ(vertex.color, 0x00FFFFFFu) << "white, as clear as the value";
    // Waves are stored row by row, 5 to a row, so (1, 1) is index 6, which the second test reads
    // directly.
    const auto wave = [&](int row, int column) { return effect.GetWaves()[size_t(row) * 5 + size_t(column)]; };
    // Each of these pairs lies on an outer row or column of the grid.
    for (const auto& [row, column] : {std::pair(0, 2), std::pair(4, 1), std::pair(3, 0), std::pair(2, 4)})
    {
        EXPECT_EQ(wave(row, column).direction, Vector2<float>()) << row << "," << column << " on the border";
        EXPECT_FLOAT_EQ(wave(row, column).phase, 0.0f);
    }
    // (1, 1) lies at (-16, -8) from the centre: |d|^2 x 2 x strength / (w^2 + h^2) = 320 x 4 / 5120.
    EXPECT_NEAR(wave(1, 1).direction.x, -16 / std::sqrt(320.0f), 1e-6f);
    EXPECT_NEAR(wave(1, 1).direction.y, -8 / std::sqrt(320.0f), 1e-6f);
    EXPECT_FLOAT_EQ(wave(1, 1).phase, 0.25f);
    EXPECT_EQ(wave(2, 2).direction, Vector2<float>()) << "the centre vertex has nowhere to go";

    // The dust zone: the screen's width, a quarter of its height, directly below its bottom edge.
    CHitBody* zone = effect.GetZone();
    ASSERT_NE(zone, nullptr);
    const Box2<float> bounds = zone->GetBounds();
    EXPECT_FLOAT_EQ(bounds.min.x, 0.0f);
    EXPECT_FLOAT_EQ(bounds.max.x, kWidth);
    EXPECT_FLOAT_EQ(bounds.min.y, kHeight);
    // 768 x 1.25 = 960, so the zone runs a quarter of the screen's height below the bottom edge.
    EXPECT_FLOAT_EQ(bounds.max.y, kHeight * 1.25f);

    const hgexParticleSystem* dust = effect.GetDust();
    ASSERT_NE(dust, nullptr);
    // The dust must use a zone emitter whose zone comes from the effect itself.
    const auto* emitter = dynamic_cast<const hgexParticleZoneEmitter*>(dust->GetEmitter());
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetZoneProvider(), static_cast<hgexParticleZoneProvider*>(&effect));
    // The dust sits at the zone's centre: x = 512, and y is midway between 768 and 960, which is
    // 864 = 768 x 1.125.
    EXPECT_EQ(dust->GetLocation(), Vector2<float>(kWidth / 2, kHeight * 1.125f));
    EXPECT_FALSE(dust->IsStopped());
    EXPECT_FLOAT_EQ(effect.GetDustStopRatio(), 3.0f) << "the dust's lifetime over the duration";
}

TEST_F(TeleportEffectTest, ThePictureRipplesLeavingHoldsWhileLoadingAndFadesEnteringAsTheDustStops)
{
    Teleport effect;
    effect.SetParams(Params("rune", "dust"));
    Show(effect, CLocationTransitionEffect::kModeLeave, true);
    const Vector2<float> interior = At(effect, 1, 1), border = At(effect, 0, 2);
    // Index 6 is vertex (1, 1).
    const Vector2<float> direction = effect.GetWaves()[6].direction;

    // At 0.125 s into a 1 s leave, the value is 0.125. The overlay's alpha is 0.125 x 255 =
    // 31.875, truncated to 31. The picture's alpha is 0.125 / 0.25 x 255 = 127.5, truncated to
    // 127.
    effect.Update(0.125f);
    EXPECT_EQ(AlphaOf(effect.GetOverlay().v[0].color), 31u) << "the overlay shows the value";
    EXPECT_EQ(PictureAlpha(effect), 127u) << "0.125 of a threshold of 0.25";
    effect.Update(0.125f);
    EXPECT_EQ(PictureAlpha(effect), 255u) << "above the threshold";
    // The displacement is checked to be parallel to the wave's direction by requiring a 2D cross
    // product of zero.
    const Vector2<float> moved = At(effect, 1, 1) - interior;
    EXPECT_GT(moved.Length(), 0.1f);
    EXPECT_NEAR(moved.x * direction.y - moved.y * direction.x, 0.0f, 1e-4f) << "along its direction";
    // Border vertices have a zero direction, so they do not move.
    EXPECT_EQ(At(effect, 0, 2), border);
    while (!effect.IsFinished())
        effect.Update(0.125f);
    EXPECT_EQ(AlphaOf(effect.GetOverlay().v[0].color), 255u);

    // Loading is shown on the same effect without Start. The mesh stays where leaving left it, and
    // loading never finishes by itself.
    Show(effect, CLocationTransitionEffect::kModeLoading, false);
    const Vector2<float> held = At(effect, 1, 1);
    for (int i = 0; i < 10; ++i)
        effect.Update(0.125f);
    EXPECT_EQ(At(effect, 1, 1), held);
    EXPECT_FALSE(effect.IsFinished());

    // Entering: the dust stops emitting once the value is down to its stop ratio (3 here: at once), and the picture
    // fades once the value is below the threshold.
    Show(effect, CLocationTransitionEffect::kModeEnter, false);
    // No update has run yet in entering, so the dust is still emitting.
    EXPECT_FALSE(effect.GetDust()->IsStopped());
    effect.Update(0.125f);
    EXPECT_TRUE(effect.GetDust()->IsStopped());
    // Each mote lives 1 s, so stopping ends emission but leaves the motes already alive.
    EXPECT_GT(effect.GetDust()->GetParticlesAlive(), 0u) << "live motes stay";
    // Six updates in all give 1 - 6 x 0.125 = 0.25, which is at the threshold and still opaque.
    // The seventh update gives 0.125 and an alpha of 127.
    for (int i = 0; i < 5; ++i)
        effect.Update(0.125f);
    EXPECT_EQ(PictureAlpha(effect), 255u) << "at the threshold";
    effect.Update(0.125f);
    EXPECT_EQ(PictureAlpha(effect), 127u);
    while (!effect.IsFinished())
        effect.Update(0.125f);
    EXPECT_EQ(AlphaOf(effect.GetOverlay().v[0].color), 0u);

    // Stop releases everything Start made and detaches the effect from its layer.
    effect.Stop();
    EXPECT_EQ(effect.GetContainer(), nullptr);
    EXPECT_EQ(effect.GetMesh(), nullptr);
    EXPECT_EQ(effect.GetDust(), nullptr);
    EXPECT_EQ(effect.GetZone(), nullptr);
    EXPECT_TRUE(effect.GetWaves().empty());

    // The next switch makes them anew; from no location it starts loading. Over 4 s the stop ratio is 0.75: the
    // dust emits through the first second of entering.
    effect.SetParams({{Name("time"), Float(4.0f)}});
    Show(effect, CLocationTransitionEffect::kModeLoading, true);
    EXPECT_NE(effect.GetMesh(), nullptr);
    EXPECT_NE(effect.GetZone(), nullptr);
    ASSERT_NE(effect.GetDust(), nullptr);
    EXPECT_FLOAT_EQ(effect.GetDustStopRatio(), 0.75f);
    // Loading holds the value at 1. Entering for 0.5 s of 4 s gives 0.875, which is above 0.75, so
    // the dust keeps emitting. After another 0.5 s the value is 0.75 and the dust has stopped.
    effect.Update(0.5f);
    Show(effect, CLocationTransitionEffect::kModeEnter, false);
    effect.Update(0.5f);
    EXPECT_FALSE(effect.GetDust()->IsStopped());
    effect.Update(0.5f);
    EXPECT_TRUE(effect.GetDust()->IsStopped());
    effect.Stop();
}

TEST_F(TeleportEffectTest, DrawsTheOverlayThenWhatIsReadyOfThePictureAndTheDust)
{
    struct Case
    {
        const char* sprite;
        const char* dust;
        bool picture;
        bool motes;
    };
    // The cases are: empty names, unknown names, and each mix of a resolvable and an unknown
    // resource.
    const Case cases[] = {
        {"", "", false, false},         {"ghost", "ghost", false, false}, {"rune", "ghost", true, false},
        {"ghost", "dust", false, true}, {"rune", "dust", true, true},
    };
    // The sprites' texture handles are kept so the drawn quads can be told apart.
    const int32_t rune = Resources::GetSprite(ResourceName("rune"))->GetTexture();
    const int32_t mote = Resources::GetSprite(ResourceName("mote"))->GetTexture();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("sprite \"") + c.sprite + "\", dust \"" + c.dust + "\"");
        Teleport effect;
        effect.SetParams(Params(c.sprite, c.dust));
        Show(effect, CLocationTransitionEffect::kModeLeave, true);
        // A mesh and its waves exist only when the sprite resolves, and dust only when the dust
        // resolves.
        EXPECT_EQ(effect.GetMesh() != nullptr, c.picture);
        EXPECT_EQ(effect.GetWaves().empty(), !c.picture);
        EXPECT_EQ(effect.GetDust() != nullptr, c.motes);
        // Half a second of a 1 s leave gives a value of 0.5, above the 0.25 threshold, and gives
        // the dust time to emit.
        for (int i = 0; i < 4; ++i)
            effect.Update(0.125f);

        // The expected order is the untextured overlay first, then 16 picture quads (one for each
        // 4 x 4 cell) when there is a picture, then only motes.
        const std::vector<Graphics::Quad> drawn = Draw(*graphics.device);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0].texture, -1) << "the overlay first";
        size_t next = 1, pictureQuads = 0;
        for (; next < drawn.size() && drawn[next].texture == rune; ++next)
            ++pictureQuads;
        EXPECT_EQ(pictureQuads, c.picture ? 16u : 0u);
        for (; next < drawn.size(); ++next)
            EXPECT_EQ(drawn[next].texture, mote) << "then the dust";
        // Quads beyond the overlay and the picture appear only when there is dust.
        EXPECT_EQ(drawn.size() > pictureQuads + 1, c.motes);
        effect.Stop();
    }
}
