/*
 * Tests the sprite trigger scene object. Its hit area is a mask of the sprite's opaque pixels, and
 * a "hitbody" param is ignored. Unless "deftransform" is 0, the sprite's colour, depth and stored
 * position become the trigger's. The tests also cover drawing through its sprite component and the
 * params written on save. SetUp makes an 8 x 4 picture whose left half lies just below the alpha
 * threshold, two sprites over it, and script callbacks that record each call.
 */
#include "ActiveSceneFixture.h"

#include "components/CRenderSpriteComponent.h"
#include "devices/ColorPacking.h"
#include "interactive/CSpriteTriggerSceneObject.h"
#include "platform/gl/GLRecordingDriver.h"
#include "render/CHitBody.h"
#include "render/CHitBodyMask.h"
#include "render/RenderResources.h"
#include "render/hgeSprite.h"

using namespace ActiveSceneTest;

namespace
{

class SpriteTriggerSceneObjectTest : public ActiveSceneFixture
{
  protected:
    void SetUp() override
    {
        ActiveSceneFixture::SetUp();
        // 8 x 4 pixels: the left half just below the alpha threshold, the right half opaque.
        std::vector<Pixel> pixels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                pixels.push_back(x < 4 ? Pixel{0, 0, 255, 31} : Pixel{255, 0, 0, 255});
        // "pic" covers the whole picture with hot spot (2, 3) and stored position, colour and
        // depth; "other" is the opaque right half, 4 pixels wide.
        LoadPicture("tex", 8, 4, pixels,
                    Entry("sprite", "pic",
                          Param("texture", "tex") + Param("rect", "0 0 8 4") + Param("hotspot", "2 3") +
                              Param("position", "30 40") + Param("color", "1 0 0 0.5") + Param("zorder", "0.25")) +
                        Entry("sprite", "other", Param("texture", "tex") + Param("rect", "4 0 4 4")));
        ASSERT_EQ(Run("OnEnter = note('enter') OnActivate = note('activate')"), "");
    }

    /// The sprite trigger "lamp" at (100, 50) showing `sprite`, without the sprite's default transform.
    CSpriteTriggerSceneObject* LoadLamp(const char* sprite = "pic", const std::string& more = "")
    {
        // The hit body of 1000 x 1000 would take any point; the tests show the mask replaces it,
        // and "deftransform" 0 keeps the position (100, 50).
        return Load<CSpriteTriggerSceneObject>(
            Object("sceneobject/active/sprite", "lamp",
                   P("transform", "100 50 0") + P("deftransform", "0") + RectHitBody(-500, -500, 500, 500) +
                       P("sprite", sprite) + P("onenter", "OnEnter") + P("onactivate", "OnActivate") + more));
    }
};

} // namespace

TEST_F(SpriteTriggerSceneObjectTest, TheHitAreaIsTheSpritesOpaquePixels)
{
    CSpriteTriggerSceneObject* lamp = LoadLamp();
    ASSERT_NE(lamp, nullptr);
    CHitBody* body = lamp->GetHitBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetShape(), nullptr) << "\"hitbody\" is ignored: the area comes from the sprite";
    ASSERT_NE(body->GetMask(), nullptr);
    EXPECT_EQ(body->GetMask()->GetWidth(), 8u);
    // Half the size (4, 2) less the hot spot (2, 3) gives (2, -1).
    EXPECT_EQ(body->GetTransform().GetPosition(), (Vector2<float>(2, -1))) << "half the size less the hot spot";
    // Drawn from (98, 47) to (106, 51): alpha 31 on the left, opaque on the right.
    struct Case
    {
        float x, y;
        bool hit;
    };
    // Columns 98 to 102 carry alpha 31 and 102 to 106 are opaque: 98.5 and 101.5 miss, 102.5 and
    // 105.5 hit, 106.5 is right of the picture and y 51.5 is below it.
    for (const Case& c : {Case{98.5f, 49.5f, false}, Case{101.5f, 47.5f, false}, Case{102.5f, 47.5f, true},
                          Case{105.5f, 50.5f, true}, Case{106.5f, 49.5f, false}, Case{103.5f, 51.5f, false}})
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(body->TestPoint(c.x, c.y), c.hit);
    }

    // Through the controller: only the opaque pixels take the pointer.
    Controller();
    Tick();
    Move(100, 49);
    // x 100 falls in the translucent half, so no callback runs.
    Click(100, 49);
    EXPECT_TRUE(Calls().empty());
    Move(104, 49);
    Click(104, 49);
    // x 104 is opaque: enter, then activate with button 1.
    EXPECT_EQ(Calls(), (Log{"enter lamp 104 49", "activate lamp 104 49 1"}));

    // The same sprite again rebuilds nothing; another one does.
    lamp->SetResource(ResourceName("pic"));
    EXPECT_EQ(lamp->GetHitBody(), body);
    lamp->SetResource(ResourceName("other"));
    ASSERT_NE(lamp->GetHitBody(), body);
    // The mask follows the new sprite's 4 pixel width.
    EXPECT_EQ(lamp->GetHitBody()->GetMask()->GetWidth(), 4u);
    EXPECT_EQ(lamp->GetResource(), ResourceName("other"));
}

TEST_F(SpriteTriggerSceneObjectTest, AnUnknownSpriteGivesAnEmptyMaskAndNoExtent)
{
    CSpriteTriggerSceneObject* lamp = LoadLamp("nosuch");
    ASSERT_NE(lamp, nullptr);
    const CHitBody* body = lamp->GetHitBody();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetMask(), nullptr);
    EXPECT_EQ(body->GetMask()->GetWidth() * body->GetMask()->GetHeight(), 0u);
    EXPECT_EQ(body->GetTransform().GetPosition(), (Vector2<float>(0, 0)));
    EXPECT_EQ(lamp->GetDimension(), Box2<float>());
    // The missing sprite gives one error on the "mask" channel, and nothing is drawn.
    EXPECT_EQ(Errors("mask").size(), 1u) << "the generator reports the missing source";
    EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(SpriteTriggerSceneObjectTest, TheSpritesDefaultsAndTheTriggersLookReachTheDrawnQuad)
{
    // No "deftransform", so the sprite's defaults apply.
    CSpriteTriggerSceneObject* lamp = Load<CSpriteTriggerSceneObject>(
        Object("sceneobject/active/sprite", "lamp", P("transform", "100 50 0") + P("sprite", "pic")));
    ASSERT_NE(lamp, nullptr);
    // Defaults on: the sprite's colour, depth and stored position become the trigger's.
    EXPECT_EQ(PackColor(lamp->GetColor()), Resources::GetSprite(ResourceName("pic"))->GetColor(0));
    EXPECT_FLOAT_EQ(lamp->GetZ(), 0.25f);
    EXPECT_EQ(lamp->GetTransform().GetPosition(), (Vector2<float>(30, 40)));
    // Position (30, 40) less the hot spot (2, 3) gives the top-left (28, 37); adding the 8 x 4
    // size gives (36, 41).
    EXPECT_EQ(lamp->GetBounds(), Box2<float>(28, 37, 36, 41));
    CRenderSpriteComponent* sprite = lamp->GetSpriteComponent();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetTransform().GetPosition(), (Vector2<float>(0, 0))) << "the component stays at the origin";

    lamp->SetColor(Color(0.0f, 1.0f, 0.0f, 0.75f));
    lamp->SetZ(0.625f);
    // The blend mode reaches the shared sprite resource, as checked below.
    lamp->SetBlendMode(2);
    std::vector<Graphics::Vertex> drawn = DrawFrame();
    ASSERT_EQ(drawn.size(), 4u) << "drawn once, by the trigger";
    for (const Graphics::Vertex& v : drawn)
    {
        EXPECT_EQ(v.color, PackColor(Color(0.0f, 1.0f, 0.0f, 0.75f)));
        EXPECT_FLOAT_EQ(v.z, 0.625f);
    }
    EXPECT_EQ(Resources::GetSprite(ResourceName("pic"))->GetBlendMode(), 2);
    // 30 less the hot spot's 2 plus half the width 4 gives 32.
    EXPECT_FLOAT_EQ((drawn[0].x + drawn[2].x) / 2, 32.0f) << "the picture's centre: position less hot spot";

    // Hidden, it is not drawn; unregistered, neither.
    lamp->SetVisible(false);
    EXPECT_TRUE(DrawFrame().empty());
    lamp->SetVisible(true);
    // Removal from the registry alone stops the drawing.
    Registry().RemoveObject(lamp);
    EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(SpriteTriggerSceneObjectTest, SavingWritesTheSpriteAndNoHitBody)
{
    CSpriteTriggerSceneObject* lamp = LoadLamp();
    ASSERT_NE(lamp, nullptr);
    const Log saved = SavedParams(lamp);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "sprite=pic"), 1) << testing::PrintToString(saved);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "hitbody{...}"), 0);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "deftransform=0"), 1);
    // No "onleave" was given, and it is still written, empty and last.
    EXPECT_EQ(saved.back(), "onleave=");
}
