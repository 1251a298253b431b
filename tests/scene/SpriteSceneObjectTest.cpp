/*
 * Tests for the sprite-based scene objects: plain sprites, frame animations and texture scrollers,
 * all drawn from one resource library on a 256 by 64 image. Each test loads a scene document built
 * from the Object and Param helpers and finds the objects by name. It then checks their state,
 * what they save, or the quads the fixture's recording device receives when they render.
 * CSceneManager::Update drives time for every object at once, which is how the animation frame and
 * the scroll offset advance. The last test releases the whole library while the objects still use
 * it, and checks that each object then draws nothing and that one warning is logged per resource.
 */
#include "SceneTypesFixture.h"
#include "core/Transform.h"
#include "devices/ColorPacking.h"
#include "render/hgeAnimation.h"
#include "render/hgeSprite.h"
#include "scene/CAnimationSceneObject.h"
#include "scene/CSpriteSceneObject.h"
#include "scene/CTextureAnimationSceneObject.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace SceneTest;

// A 256 x 64 texture with a sprite, a 4-frame animation and a strip sprite on it.
class SpriteSceneObjects : public SceneOver<ResourceFixture>
{
  protected:
    void SetUp() override
    {
        SceneOver<ResourceFixture>::SetUp();
        WriteImage("art/sheet.png", 256, 64);
        // "badge" carries its own hot spot, position, colour, depth and blend mode, which the
        // defaults test expects objects to take over. "walk" is four 32 by 32 frames at 10 fps.
        // "strip" is 64 by 32, so its scroll window spans 64 columns of the 256-wide image.
        library = LoadLibrary(
            "art.xml",
            Entry("texture", "sheet", Param("filename", "art/sheet.png"), kAutoAcquire) +
                Entry("sprite", "badge",
                      Param("texture", "sheet") + Param("rect", "0 0 32 32") + Param("hotspot", "16 16") +
                          Param("position", "100 50") + Param("color", "1 0 0 0.5") + Param("zorder", "0.25") +
                          Param("blendmode", "COLORADD,ALPHABLEND,NOZWRITE"),
                      kAutoAcquire) +
                Entry("animation", "walk",
                      Param("texture", "sheet") + Param("rect", "0 0 32 32") + Param("frames", "4") +
                          Param("fps", "10"),
                      kAutoAcquire) +
                Entry("sprite", "strip", Param("texture", "sheet") + Param("rect", "0 0 64 32"), kAutoAcquire));
        // Stops setup early if the library did not load, so the tests can use Badge() without
        // checking it.
        ASSERT_TRUE(Resources::GetSprite(ResourceName("badge")));
    }

    static hgeSprite* Badge()
    {
        return Resources::GetSprite(ResourceName("badge"));
    }

    // Kept so the release test can unload the whole library by its id.
    Resources::ResourceId library = Resources::kNoResource;
};

TEST_F(SpriteSceneObjects, AnInstanceSpriteIsItsOwnAndSurvivesSaveAndLoad)
{
    // "instance" set to 1 gives "mine" its own copy of the sprite, while "shared" uses the
    // library's sprite; the pointer comparisons below tell the two apart.
    LoadScene(Scene(Object("sceneobject/sprite", "mine", Param("instance", "1") + Param("sprite", "badge")) +
                    Object("sceneobject/sprite", "shared", Param("sprite", "badge"))));
    auto* mine = Find<CSpriteSceneObject>("mine");
    auto* shared = Find<CSpriteSceneObject>("shared");
    ASSERT_TRUE(mine && shared);
    EXPECT_EQ(shared->GetSprite(), Badge());
    ASSERT_TRUE(mine->GetSprite());
    EXPECT_NE(mine->GetSprite(), Badge());

    // Flipping and re-anchoring the copy leaves every other user of the resource alone.
    mine->GetSprite()->SetFlip(true, true, true);
    mine->GetSprite()->SetHotSpot(0, 0);
    bool flipX = true, flipY = true;
    Badge()->GetFlip(flipX, flipY);
    EXPECT_FALSE(flipX);
    EXPECT_FALSE(flipY);
    float hotX = 0, hotY = 0;
    Badge()->GetHotSpot(hotX, hotY);
    // The library sprite still has its 16,16 hot spot even though the copy's was set to 0,0.
    EXPECT_FLOAT_EQ(hotX, 16);
    // The extent is the sprite's box about its hot spot.
    const Box2<float>& dimension = shared->GetDimension();
    // The 32 by 32 rectangle about the hot spot at 16,16 runs from -16 to 16 on each axis.
    EXPECT_FLOAT_EQ(dimension.min.x, -16);
    EXPECT_FLOAT_EQ(dimension.max.y, 16);

    // SaveAndReload returns the saved text and replaces the objects, so the pointers found earlier
    // are looked up again below.
    const std::string saved = SaveAndReload();
    EXPECT_NE(saved.find("name=\"instance\" value=\"1\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("name=\"sprite\" value=\"badge\""), std::string::npos) << saved;
    mine = Find<CSpriteSceneObject>("mine");
    shared = Find<CSpriteSceneObject>("shared");
    ASSERT_TRUE(mine && shared);
    EXPECT_TRUE(mine->IsInstance());
    EXPECT_FALSE(shared->IsInstance());
    EXPECT_EQ(mine->GetResource(), ResourceName("badge"));
    EXPECT_NE(mine->GetSprite(), Badge());
    EXPECT_EQ(shared->GetSprite(), Badge());
}

TEST_F(SpriteSceneObjects, DefaultsComeFromTheResourceUnlessSwitchedOff)
{
    // As the checks below read it, the transform "5 6 30 2" is x 5, y 6, 30 degrees and scale 2.
    LoadScene(Scene(Object("sceneobject/sprite", "defaults",
                           Param("transform", "5 6 30 2") + Param("color", "0 0 1 1") + Param("sprite", "badge")) +
                    Object("sceneobject/sprite", "own",
                           Param("transform", "5 6 30 2") + Param("defparams", "0") + Param("deftransform", "0") +
                               Param("color", "0 0 1 1") + Param("zorder", "0.75") + Param("sprite", "badge"))));
    auto* defaults = Find<CSpriteSceneObject>("defaults");
    auto* own = Find<CSpriteSceneObject>("own");
    ASSERT_TRUE(defaults && own);

    // With default params on, the colour, depth and blend mode come from the badge sprite rather
    // than the object's own blue.
    EXPECT_EQ(PackColor(defaults->GetColor()), Badge()->GetColor(0));
    EXPECT_FLOAT_EQ(defaults->GetZ(), 0.25f);
    EXPECT_EQ(defaults->GetBlendMode(), Badge()->GetBlendMode());
    const EX::Transform& placed = defaults->GetTransform();
    // With the default transform on, the sprite's position "100 50" and an angle of 0 replace 5, 6
    // and 30 degrees.
    EXPECT_FLOAT_EQ(placed.GetX(), 100);
    EXPECT_FLOAT_EQ(placed.GetY(), 50);
    EXPECT_FLOAT_EQ(placed.GetAngle(), 0);
    EXPECT_FLOAT_EQ(placed.GetScaleX(), 2); // the local scale is kept

    // With defparams and deftransform set to 0, the object keeps its own colour, its depth of 0.75
    // and its transform.
    EXPECT_FLOAT_EQ(own->GetColor().b, 1);
    EXPECT_FLOAT_EQ(own->GetColor().r, 0);
    EXPECT_FLOAT_EQ(own->GetZ(), 0.75f);
    EXPECT_FLOAT_EQ(own->GetTransform().GetX(), 5);
    EXPECT_NEAR(own->GetTransform().GetAngleDegrees(), 30, 1e-4);

    // Drawing writes the object's own blend mode, colour and depth into the quad at its world place.
    graphics.device->quads.clear();
    // Only the quads of this one Render are counted, because the list was cleared just before.
    own->Render();
    ASSERT_EQ(graphics.device->quads.size(), 1u);
    const Graphics::Quad& quad = graphics.device->quads[0];
    EXPECT_EQ(quad.v[0].color, PackColor(own->GetColor()));
    EXPECT_FLOAT_EQ(quad.v[2].z, 0.75f);
    EXPECT_EQ(quad.blend, own->GetBlendMode());
}

TEST_F(SpriteSceneObjects, AnimationWithoutAutoplayHoldsItsFirstFrameUntilPlayed)
{
    // With autoplay 0 the animation loads stopped, and ten updates of 0.05 leave it on frame 0.
    LoadScene(Scene(Object("sceneobject/animation", "idle", Param("autoplay", "0") + Param("animation", "walk"))));
    auto* idle = Find<CAnimationSceneObject>("idle");
    ASSERT_TRUE(idle && idle->GetAnimation());
    EXPECT_FALSE(idle->IsPlaying());
    for (int tick = 0; tick < 10; ++tick)
        CSceneManager::Instance()->Update(0.05f);
    EXPECT_EQ(idle->GetFrame(), 0);

    idle->Play();
    EXPECT_TRUE(idle->IsPlaying());
    CSceneManager::Instance()->Update(0.0f); // starts the clock
    // At 10 frames a second, 0.25 seconds is 2.5 frames, so the frame shown is 2.
    CSceneManager::Instance()->Update(0.25f);
    EXPECT_EQ(idle->GetFrame(), 2);
    idle->Stop();
    // Once stopped, further time does not move the frame.
    CSceneManager::Instance()->Update(0.25f);
    EXPECT_EQ(idle->GetFrame(), 2);

    const std::string saved = SaveScene();
    // The switched-off autoplay is written back as 0.
    EXPECT_NE(saved.find("name=\"autoplay\" value=\"0\""), std::string::npos) << saved;

    // Without an animation every query answers its empty value.
    CAnimationSceneObject empty;
    empty.Play();
    EXPECT_EQ(empty.GetFrame(), -1);
    EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(SpriteSceneObjects, AnimationPlaysByDefault)
{
    LoadScene(Scene(Object("sceneobject/animation", "walker", Param("animation", "walk"))));
    auto* walker = Find<CAnimationSceneObject>("walker");
    ASSERT_TRUE(walker);
    EXPECT_TRUE(walker->IsPlaying());
}

TEST_F(SpriteSceneObjects, TextureScrollWrapsAtTheImageEdgeAndDrawsTheStraddlingWindowInTwoPieces)
{
    // deftransform 0 keeps the object at x 10 rather than at the sprite's position; the quad x
    // values below rely on this.
    LoadScene(Scene(Object("sceneobject/animation/texture", "scroll",
                           Param("transform", "10 20") + Param("deftransform", "0") + Param("sprite", "strip"))));
    auto* scroll = Find<CTextureAnimationSceneObject>("scroll");
    ASSERT_TRUE(scroll);
    TextureScroller& scroller = scroll->GetScroller();
    // No speed param is given, so 32 is the default speed. The image width is the texture's 256,
    // not the strip's 64.
    EXPECT_FLOAT_EQ(scroller.GetSpeed(), 32);
    EXPECT_FLOAT_EQ(scroller.GetImageWidth(), 256);

    CSceneManager::Instance()->Update(1.0f);
    // One second at a speed of 32 moves the window 32 columns.
    EXPECT_FLOAT_EQ(scroller.GetOffset().x, 32);
    for (int second = 1; second < 7; ++second)
        CSceneManager::Instance()->Update(1.0f);
    // Seven seconds at 32 make 224, still short of the 256 edge.
    EXPECT_FLOAT_EQ(scroller.GetOffset().x, 224);

    // The window [224, 288) straddles the right edge: the image's last 32 columns, then its first 32.
    graphics.device->quads.clear();
    scroll->Render();
    ASSERT_EQ(graphics.device->quads.size(), 2u);
    const Graphics::Quad& first = graphics.device->quads[0];
    const Graphics::Quad& second = graphics.device->quads[1];
    // The first piece spans 32 units on screen, from x 10 to 42, and samples from u = 224/256 up
    // to the right edge.
    EXPECT_FLOAT_EQ(first.v[0].x, 10);
    EXPECT_FLOAT_EQ(first.v[1].x, 42);
    EXPECT_FLOAT_EQ(first.v[0].u, 224.0f / 256);
    // The second piece continues from x 42 to 74 and samples the image's first 32 columns, u 0 to
    // 32/256.
    EXPECT_FLOAT_EQ(second.v[0].x, 42);
    EXPECT_FLOAT_EQ(second.v[1].x, 74);
    EXPECT_FLOAT_EQ(second.v[0].u, 0);
    EXPECT_FLOAT_EQ(second.v[1].u, 32.0f / 256);

    CSceneManager::Instance()->Update(1.0f);
    EXPECT_FLOAT_EQ(scroller.GetOffset().x, 0); // 8 seconds: wrapped
    graphics.device->quads.clear();
    scroll->Render();
    // With the window back inside the image, one quad is enough.
    EXPECT_EQ(graphics.device->quads.size(), 1u);
}

TEST_F(SpriteSceneObjects, TextureScrollDirectionAndLongSteps)
{
    LoadScene(Scene(Object("sceneobject/animation/texture", "down",
                           Param("sprite", "strip") + Param("angle", "90") + Param("speed", "16"))));
    auto* down = Find<CTextureAnimationSceneObject>("down");
    ASSERT_TRUE(down);
    TextureScroller& scroller = down->GetScroller();
    // An angle of 90 degrees puts the whole velocity on the y axis: (0, 16).
    EXPECT_NEAR(scroller.GetVelocity().x, 0, 1e-5);
    EXPECT_FLOAT_EQ(scroller.GetVelocity().y, 16);
    CSceneManager::Instance()->Update(1.0f);
    EXPECT_FLOAT_EQ(scroller.GetOffset().x, 0);
    EXPECT_FLOAT_EQ(scroller.GetOffset().y, 16);

    // A step far longer than the image still leaves the window inside it, either way round.
    struct Case
    {
        float angle, speed, dt;
        float x, y;
    };
    // Each case starts from the offset the previous one left. Offsets wrap modulo 256 in x and
    // modulo 64 in y. A step of 3200 from (0,16) lands at x 128. A step of -640 from 128 lands at
    // 0. At 180 degrees, -140 from 0 lands at 116. At 270 degrees, y moves by -40 from 16 and
    // lands at 40.
    const Case cases[] = {{0, 32, 100, 128, 16}, {0, -32, 20, 0, 16}, {180, 40, 3.5f, 116, 16}, {270, 8, 5, 116, 40}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        scroller.SetAngle(c.angle);
        scroller.SetSpeed(c.speed);
        scroller.Update(c.dt);
        EXPECT_NEAR(scroller.GetOffset().x, c.x, 1e-3);
        EXPECT_NEAR(scroller.GetOffset().y, c.y, 1e-3);
        // Whatever the step, the offset stays within [0, 256) in x and [0, 64) in y.
        EXPECT_GE(scroller.GetOffset().x, 0);
        EXPECT_LT(scroller.GetOffset().x, 256);
        EXPECT_GE(scroller.GetOffset().y, 0);
        EXPECT_LT(scroller.GetOffset().y, 64);
    }

    // Without an image the window stays at the origin and nothing is drawn.
    CTextureAnimationSceneObject bare;
    bare.GetScroller().Update(3.0f);
    EXPECT_FLOAT_EQ(bare.GetScroller().GetOffset().x, 0);
    graphics.device->quads.clear();
    bare.Render();
    EXPECT_TRUE(graphics.device->quads.empty());
}

TEST_F(SpriteSceneObjects, TextureScrollPropertiesSurviveSaveAndLoad)
{
    LoadScene(Scene(Object("sceneobject/animation/texture", "scroll",
                           Param("sprite", "strip") + Param("angle", "45") + Param("speed", "12.5"))));
    SaveAndReload();
    auto* scroll = Find<CTextureAnimationSceneObject>("scroll");
    ASSERT_TRUE(scroll);
    // The resource name, the angle 45 and the speed 12.5 are all read back, and the reloaded
    // object finds the same library sprite again.
    EXPECT_EQ(scroll->GetResource(), ResourceName("strip"));
    EXPECT_FLOAT_EQ(scroll->GetScroller().GetAngle(), 45);
    EXPECT_FLOAT_EQ(scroll->GetScroller().GetSpeed(), 12.5f);
    EXPECT_EQ(scroll->GetSprite(), Resources::GetSprite(ResourceName("strip")));
}

TEST_F(SpriteSceneObjects, ObjectsDrawNothingOnceTheirResourcesLibraryIsReleased)
{
    LoadScene(Scene(Object("sceneobject/sprite", "sprite", Param("sprite", "badge")) +
                    Object("sceneobject/animation", "walker", Param("animation", "walk")) +
                    Object("sceneobject/animation/texture", "scroll", Param("sprite", "strip"))));
    // Find casts all three to their common base, so one loop can render and query them.
    std::vector<CSpriteBasedSceneObject*> objects;
    for (const char* name : {"sprite", "walker", "scroll"})
        objects.push_back(Find<CSpriteBasedSceneObject>(name));
    ASSERT_EQ(std::count(objects.begin(), objects.end(), nullptr), 0);
    // Renders every object once on a cleared device and returns how many quads were drawn.
    auto drawn = [&] {
        graphics.device->quads.clear();
        for (CSpriteBasedSceneObject* object : objects)
            object->Render();
        return graphics.device->quads.size();
    };
    CSceneManager::Instance()->Update(0.5f);
    // Before the release, each of the three draws exactly one quad.
    ASSERT_EQ(drawn(), 3u);

    log.Clear();
    // Releases the whole library at once while all three objects still use its entries.
    Resources::GetHandler(library)->Release(Resources::Find(library));
    ASSERT_FALSE(Badge());
    // The animation is stepped and the window scrolled, then everything is drawn; nothing is.
    CSceneManager::Instance()->Update(0.5f);
    EXPECT_EQ(drawn(), 0u);
    for (CSpriteBasedSceneObject* object : objects)
    {
        // With no resource behind them, reapplying the defaults and recomputing the extent leaves
        // each dimension an empty box.
        object->ApplyDefaultParams();
        object->ApplyDefaultTransform();
        object->UpdateDimension();
        EXPECT_EQ(object->GetDimension(), Box2<float>());
    }
    auto* walker = Find<CAnimationSceneObject>("walker");
    walker->Play();
    // With its animation gone, the walker answers -1 even after Play.
    EXPECT_EQ(walker->GetFrame(), -1);
    std::vector<std::string> warnings = log.Texts("core.resources");
    // The warnings are sorted because the order in which they arrive is not what the test checks.
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Released while still in use: animation \"walk\"; nothing draws it from now on",
                            "Released while still in use: sprite \"badge\"; nothing draws it from now on",
                            "Released while still in use: sprite \"strip\"; nothing draws it from now on"}));
}

} // namespace
