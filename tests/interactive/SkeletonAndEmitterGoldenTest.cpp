// A scene document with a textured bone strip (three bones swinging between two key frames), a classic particle
// emitter and an extended emitter filling its own rectangular zone, loaded through the scene handlers, updated 30
// ticks with the random source seeded and drawn through the render manager and the OpenGL driver (under Xvfb with
// Mesa's software rasterizer); compared with tests/interactive/golden/skeleton-emitters.png.
// Tolerance: a pixel differs when any colour channel is more than 8 away from the golden's; up to 20 such pixels
// are accepted. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the golden anew from what is drawn; look at it before
// committing.
#include "particles/ParticleResource.h"
#include "tests/render/GoldenPixelFixture.h"

#include "core/Random.h"
#include "interactive/ExtendedSceneObjects.h"
#include "render/CRenderManager.h"
#include "render/hgexPrimitives.h"
#include "scene/CGenericObjectHandlerManager.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "scene/SceneDocument.h"
#include "tests/scene/SceneFixture.h"

#include <string>
#include <vector>

namespace
{

constexpr int kChannelTolerance = 8;
constexpr int kPixelsAllowed = 20;
// 30 ticks of 1/30 s: one second of simulated time before the frame is drawn.
constexpr int kTicks = 30;

/// 16 x 64: bands from red to blue down its length, darker at the left and right edges.
std::vector<PixelFixture::Pixel> Skin()
{
    // Pixels are pushed row by row, x fastest, 1024 in all.
    std::vector<PixelFixture::Pixel> pixels;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // Rows 0 to 7, 16 to 23 and so on form the bands that get green at half the shade.
            const bool band = (y / 8) % 2 == 0;
            // Columns 0 to 2 and 13 to 15 are the darker edges.
            const uint8_t shade = (x < 3 || x > 12) ? 120 : 255;
            // Red falls and blue rises down the strip; at x 5 row 0 gives r 255 and b 0, and row
            // 63 gives r 0 and b 255; products stay at most 255 * 63, well within int.
            const uint8_t r = uint8_t(shade * (63 - y) / 63), b = uint8_t(shade * y / 63);
            pixels.push_back({r, uint8_t(band ? shade / 2 : 0), b, 255});
        }
    return pixels;
}

// A fountain aimed at direction 0 with 40 degrees of spread and gravity, shrinking and fading from
// yellow to red.
const char* const kFountain = R"(<particles>
  <param name="emission" value="40"/>
  <param name="lifetime" value="-1"/>
  <param name="p-lifetime-min" value="0.8"/>
  <param name="p-lifetime-max" value="1.2"/>
  <param name="direction" value="0"/>
  <param name="spread" value="40"/>
  <param name="p-speed-min" value="50"/>
  <param name="p-speed-max" value="70"/>
  <param name="p-gravity-min" value="40"/>
  <param name="p-gravity-max" value="60"/>
  <param name="p-size-start" value="0.6"/>
  <param name="p-size-end" value="0.2"/>
  <param name="p-color-start" value="1 0.9 0.3 1"/>
  <param name="p-color-end" value="1 0.3 0.1 0.3"/>
</particles>)";

// The zone emitter's dust: no speed, so particles stay where the zone places them, and the same
// colour from birth to death.
const char* const kDust = R"(<particles>
  <param name="emission" value="90"/>
  <param name="lifetime" value="-1"/>
  <param name="p-lifetime-min" value="2"/>
  <param name="p-lifetime-max" value="3"/>
  <param name="p-size-start" value="0.3"/>
  <param name="p-size-end" value="0.3"/>
  <param name="p-color-start" value="0.3 0.9 0.6 0.9"/>
  <param name="p-color-end" value="0.3 0.9 0.6 0.9"/>
</particles>)";

// Wraps params in a named bone element; used both for the bone list and for each frame's keys.
std::string Bone(const char* name, const std::string& params)
{
    return std::string("<bone name=\"") + name + "\">" + params + "</bone>";
}
std::string Key(const char* name, const char* degrees)
{
    // A key pose with the given rotation and zero position.
    return Bone(name, Param("rotation", degrees) + Param("position", "0 0"));
}

/// Three bones of 30 pixels, each hanging from the one before, swinging between two keys.
std::string ArmDocument()
{
    // Parent "0" and "1" name the bones by their order in this list, chaining hand to lower to
    // upper.
    const std::string bones = Bone("upper", Param("length", "30")) +
                              Bone("lower", Param("parent", "0") + Param("length", "30")) +
                              Bone("hand", Param("parent", "1") + Param("length", "30"));
    // Two frames at times 0 and 10: upper swings from 60 to 20 degrees, lower from -30 to 30, hand
    // from -30 to 50.
    const std::string frames = "<frame time=\"0\"><param name=\"bones\">" + Key("upper", "60") + Key("lower", "-30") +
                               Key("hand", "-30") + "</param></frame><frame time=\"10\"><param name=\"bones\">" +
                               Key("upper", "20") + Key("lower", "30") + Key("hand", "50") + "</param></frame>";
    // The reference pose repeats the first frame's keys.
    return "<animation><param name=\"skeleton\"><param name=\"bones\">" + bones + "</param><param name=\"reference\">" +
           Key("upper", "60") + Key("lower", "-30") + Key("hand", "-30") +
           "</param></param><param name=\"sequence\"><param name=\"name\" value=\"swing\"/>"
           "<param name=\"framerate\" value=\"10\"/><param name=\"frames\">" +
           frames + "</param></param></animation>";
}

// The arm at (15, 20), the fountain at (60, 135) and the dust emitter with no transform of its
// own, filling a rect zone placed at (150, 95).
const char* const kScene = R"(<scene>
  <sceneObject type="sceneobject/animation/bones" name="arm">
    <param name="transform" value="15 20 0"/>
    <param name="sequence" value="swing"/>
    <param name="sprite" value="skin"/>
    <param name="animation" value="arm"/>
  </sceneObject>
  <sceneObject type="sceneobject/particlesystem/emitter" name="fountain">
    <param name="transform" value="60 135 0"/>
    <param name="particle" value="fountain"/>
    <param name="startfire" value="1"/>
  </sceneObject>
  <sceneObject type="sceneobject/particlesystemx/emitter" name="dust">
    <param name="particle" value="dust"/>
    <param name="startfire" value="1"/>
    <param name="zone-emitter" value="1"/>
    <param name="zone" type="params">
      <param name="transform" type="transform" value="150 95 0"/>
      <param name="proxy" type="params">
        <param name="shape" type="name" value="rect"/>
        <param name="extents" type="float2" value="70 50"/>
      </param>
    </param>
  </sceneObject>
</scene>)";

class SkeletonAndEmitterGoldenTest : public GoldenPixelFixture
{
  protected:
    void SetUp() override
    {
        GoldenPixelFixture::SetUp();
        // If the base skipped the test or failed fatally, nothing is registered, and TearDown
        // returns early for the same case.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterParticleResourceHandlers();
        // Creates the scene manager before the extended scene objects are registered; TearDown
        // destroys it.
        CSceneManager::Instance();
        ASSERT_TRUE(RegisterExtendedSceneObjects());
    }
    void TearDown() override
    {
        // With no window the base SetUp returned before anything here was created, so there is
        // nothing to destroy.
        if (!window.IsOpen())
            return;
        // Torn down in order: scene manager, handler manager, extended objects, primitives, render
        // manager, then the base fixture.
        CSceneManager::DestroyInstance();
        CSceneObjectHandlerManager::DestroyInstance();
        UnregisterExtendedSceneObjects();
        hgexPrimitives::CPrimitiveManager::DestroyInstance();
        CRenderManager::DestroyInstance();
        GoldenPixelFixture::TearDown();
    }
};

} // namespace

TEST_F(SkeletonAndEmitterGoldenTest, SeededSceneMatchesGolden)
{
    TestSupport::WriteFile(folder.Path() + "/fx/fountain.xml", kFountain);
    TestSupport::WriteFile(folder.Path() + "/fx/dust.xml", kDust);
    TestSupport::WriteFile(folder.Path() + "/anim/arm.xml", ArmDocument());
    WritePicture("skin.png", 16, 64, Skin());
    LoadPicture(
        "disc", 16, 16, SoftDisc(),
        Entry("texture", "skin", Param("filename", "skin.png")) +
            Entry("sprite", "skin", Param("texture", "skin") + Param("rect", "0 0 16 64")) +
            Entry("sprite", "spark", Param("texture", "disc") + Param("rect", "0 0 16 16") + Param("hotspot", "8 8")) +
            Entry("document", "arm", Param("filename", "anim/arm.xml")) +
            Entry("particle", "fountain", Param("filename", "fx/fountain.xml") + Param("sprite", "spark")) +
            Entry("particlex", "dust", Param("filename", "fx/dust.xml") + Param("sprite", "spark")));

    // Seeded before loading, so the emitters fired at load draw the same random values on every
    // run.
    Random::Seed(2032);
    const auto document = SceneTest::ParseXml(kScene);
    ASSERT_TRUE(LoadSceneDocument(*document));
    CSceneObjectManager& registry = *CSceneManager::Instance()->GetObjectManager();
    // Three objects: the arm and the two emitters.
    ASSERT_EQ(registry.GetObjects().size(), 3u) << "every object loaded";
    for (int tick = 0; tick < kTicks; ++tick)
        CSceneManager::Instance()->Update(1.0f / 30.0f);

    // Draws the state after the last tick; Capture reads it back for the golden comparison.
    CRenderManager::Instance()->Render();
    TestSupport::ExpectGolden(Capture(), "tests/interactive/golden/skeleton-emitters.png", kChannelTolerance,
                              kPixelsAllowed);
}
