/*
 * Checks the sprite, animation and item-sprite components against the test library loaded in
 * SetUp, reading back the quads that the recording device collects during one frame of the render
 * manager. Components come from the factory through Create, and a parent held with Keep keeps its
 * children attached until teardown. The tests cover when a resource's own colour, blend mode,
 * depth and position replace the given parameters, and when a resource name is looked up again.
 * They also cover how a parent builds the world transform, how animations play and step with the
 * global manager's ticks, and that released resources are no longer touched.
 */
#include "RenderFixture.h"

#include "components/CItemComponent.h"
#include "components/CObjectComponent.h"
#include "components/CRenderAnimationComponent.h"
#include "components/CRenderItemComponent.h"
#include "components/CRenderSpriteComponent.h"
#include "devices/ColorPacking.h"
#include "resources/Handler.h"
#include "resources/ResourceAccess.h"

#include <cmath>
#include <limits>

using namespace RenderTest;
using TestParams::Colour;
using TestParams::Float;
using TestParams::Place;
using TestParams::Resource;
using TestParams::Word;

namespace
{

using InteractionTest::BoolValue;
using InteractionTest::StringValue;

// A transform at (x, y), turned by angle and scaled evenly by scale; the tests use it for parents
// and for given transforms whose every part must differ from a resource's own.
EX::Transform Turned(float x, float y, float angle, float scale)
{
    EX::Transform transform(x, y);
    transform.SetRotation(angle);
    transform.SetScale(scale);
    return transform;
}

class RenderComponentTest : public RenderFixture
{
  protected:
    // The fixture's set-up registers the components and the item factory; the library is loaded
    // after it, so Sprite and Animation find the test resources by name.
    void SetUp() override
    {
        RenderFixture::SetUp();
        LoadTestLibrary();
    }

    /// The quads drawn by one frame of the render manager.
    std::vector<Graphics::Quad> DrawFrame()
    {
        // Cleared first so the result holds only this frame's quads and not those left by earlier
        // frames or by sprites drawn by hand.
        graphics.device->quads.clear();
        CRenderManager::Instance()->Render();
        return graphics.device->quads;
    }
};

TEST_F(RenderComponentTest, ResourceDefaultsReplaceTheParametersOnlyWhenAsked)
{
    // One sprite per case: each of the two flags is left out or given, and the case says whether
    // the resource's state (colour, blend mode, depth) and its position are expected to win over
    // the parameters.
    struct Case
    {
        const char* label;
        int defParams;    // -1 left out, else the bool given
        int defTransform; // the same
        bool expectResourceState;
        bool expectResourcePosition;
    };
    const Case cases[] = {
        {"defaults", -1, -1, true, true},
        {"defparams false", 0, -1, false, true},
        {"deftransform false", -1, 0, true, false},
        {"both false", 0, 0, false, false},
        {"both true", 1, 1, true, true},
    };
    const Color green(0, 1, 0, 1);
    // Position, angle and scale all differ from the resource's (5, 6), 0 and 1, so every part of
    // the transform check can tell the two apart.
    const EX::Transform given = Turned(40, 30, 0.5f, 2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ParamMap params = Params({{"transform", Place(given)},
                                  {"color", Colour(green)},
                                  {"z", Float(0.9f)},
                                  {"blendmode", StringValue("ZWRITE")},
                                  {"resource", Resource("star")}});
        // Set only when the case gives a value, so the -1 cases exercise the component's own
        // defaults.
        if (c.defParams >= 0)
            params[Name("defparams")] = BoolValue(c.defParams != 0);
        if (c.defTransform >= 0)
            params[Name("deftransform")] = BoolValue(c.defTransform != 0);
        auto sprite = Create<CRenderSpriteComponent>("sprite", params);
        ASSERT_TRUE(sprite);
        // The resource is found in every case; the flags only decide whose values are used.
        ASSERT_EQ(sprite->GetDrawnObject(), Sprite("star"));
        if (c.expectResourceState)
        {
            // The resource's red, its mode and its depth 0.25 replace green, the given mode and
            // 0.9; the two blend modes differ only in bit 1.
            EXPECT_EQ(sprite->GetColor(), Color(1, 0, 0, 1));
            EXPECT_EQ(sprite->GetBlendMode(), 18 | 1 | 4);
            EXPECT_EQ(sprite->GetZ(), 0.25f);
        }
        else
        {
            EXPECT_EQ(sprite->GetColor(), green);
            EXPECT_EQ(sprite->GetBlendMode(), 18 | 4);
            EXPECT_EQ(sprite->GetZ(), 0.9f);
        }
        const EX::Transform& local = sprite->GetTransform();
        if (c.expectResourcePosition)
        {
            EXPECT_EQ(local.GetPosition(), Vector2<float>(5, 6));
            EXPECT_EQ(local.GetScale(), Vector2<float>(1, 1));
            EXPECT_EQ(local.GetAngle(), 0.0f);
        }
        else
        {
            EXPECT_EQ(local.GetPosition(), given.GetPosition());
            EXPECT_EQ(local.GetScale(), given.GetScale());
            EXPECT_EQ(local.GetAngle(), given.GetAngle());
        }

        // Turning a flag on later applies the resource's values at once.
        sprite->SetParams(Params({{"defparams", BoolValue(true)}, {"deftransform", BoolValue(true)}}));
        // This holds for all five cases, including those that began with both flags off.
        EXPECT_EQ(sprite->GetColor(), Color(1, 0, 0, 1));
        EXPECT_EQ(sprite->GetTransform().GetPosition(), Vector2<float>(5, 6));
    }

    // The item sprite leaves its transform alone unless asked.
    auto item = Create<CRenderItemComponent>("item", Params({{"transform", Place(given)}}));
    ASSERT_TRUE(item);
    // Unlike the plain sprite, whose "defaults" case shows both flags on, the item sprite starts
    // with only defparams on.
    EXPECT_FALSE(item->GetDefTransform());
    EXPECT_TRUE(item->GetDefParams());
}

TEST_F(RenderComponentTest, TheSameNameIsNotLookedUpAgainAlsoAfterReset)
{
    auto sprite = Create<CRenderSpriteComponent>("sprite", Params({{"resource", Resource("late")}}));
    ASSERT_TRUE(sprite);
    // The name is stored even though no resource of that name exists yet.
    EXPECT_EQ(sprite->GetDrawnObject(), nullptr) << "no resource of that name yet";

    LoadLibrary("late.xml", Entry("sprite", "late", Param("texture", "tex") + Param("rect", "0 0 8 8")));
    ASSERT_TRUE(Sprite("late"));
    sprite->SetParams(Params({{"resource", Resource("late")}}));
    EXPECT_EQ(sprite->GetDrawnObject(), nullptr) << "the same name is not looked up again";
    // Switching to another name and then back is what forces a new lookup, and that lookup now
    // finds the late sprite.
    sprite->SetResource(ResourceName("star"));
    sprite->SetResource(ResourceName("late"));
    EXPECT_EQ(sprite->GetDrawnObject(), Sprite("late"));

    // Reset drops the drawn object but keeps the name, and the kept name still counts as already
    // looked up.
    sprite->Reset();
    EXPECT_EQ(sprite->GetDrawnObject(), nullptr);
    EXPECT_EQ(sprite->GetResource(), ResourceName("late"));
    sprite->SetParams(Params({{"resource", Resource("late")}}));
    EXPECT_EQ(sprite->GetDrawnObject(), nullptr) << "not looked up again after Reset either";

    // Names are normalised for the lookup; the stored name is the one given.
    sprite->SetResource(ResourceName("STAR"));
    EXPECT_EQ(sprite->GetDrawnObject(), Sprite("star"));
    sprite->SetResource(ResourceName());
    EXPECT_EQ(sprite->GetDrawnObject(), nullptr);
    // With an empty name there is nothing to draw, so the frame produces no quads.
    EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(RenderComponentTest, DrawsAtTheWorldTransformInItsOwnColourBlendModeAndDepth)
{
    // The parent sits at (100, 50), turned by 0.5 and scaled by 2; Keep holds it so its children
    // stay attached until teardown.
    auto parent = Keep(Create<CObjectComponent>("parent", Params({{"transform", Place(Turned(100, 50, 0.5f, 2))}})));
    const Color blue(0, 0, 1, 0.5f);
    // The first sprite turns both flags off, so it draws in its own half-transparent blue at depth
    // 0.7 and at offset (10, 0); the second keeps the defaults and takes the resource's red, depth
    // 0.25 and position (5, 6).
    auto first = Create<CRenderSpriteComponent>("first", Params({{"defparams", BoolValue(false)},
                                                                 {"deftransform", BoolValue(false)},
                                                                 {"transform", Place(EX::Transform(10, 0))},
                                                                 {"color", Colour(blue)},
                                                                 {"z", Float(0.7f)},
                                                                 {"resource", Resource("star")}}));
    auto second = Create<CRenderSpriteComponent>("second", Params({{"resource", Resource("star")}}));
    ASSERT_TRUE(parent && first && second);
    ASSERT_TRUE(first->Attach(parent));
    ASSERT_TRUE(second->Attach(parent));

    const std::vector<Graphics::Quad> quads = DrawFrame();
    // One quad is drawn for each visible sprite that has a drawn object.
    ASSERT_EQ(quads.size(), 2u);

    // The same sprite drawn by hand at the expected world places and in each component's state.
    hgeSprite expected = *Sprite("star");
    // A copy of the resource's sprite, put in each component's state in turn and drawn through the
    // same recording device, so its quads can be compared with the components' quads one by one.
    expected.SetColor(PackColor(blue));
    expected.SetBlendMode(18);
    expected.SetZ(0.7f);
    // The components' quads are already copied into quads, so the device's list can be reused for
    // the hand-drawn reference.
    graphics.device->quads.clear();
    expected.DrawTransformed(110, 50, 0.5f, 2, 2); // the parent turns and scales, but does not move, the offset
    expected.SetColor(PackColor(Color(1, 0, 0, 1)));
    expected.SetBlendMode(18 | 1 | 4);
    expected.SetZ(0.25f);
    // The second sprite's resource position (5, 6) is added in the same way: (100 + 5, 50 + 6) =
    // (105, 56).
    expected.DrawTransformed(105, 56, 0.5f, 2, 2);
    ASSERT_EQ(graphics.device->quads.size(), 2u);
    // The test expects the quads in the order in which the children were attached: the first
    // sprite, then the second.
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const Graphics::Quad &drawn = quads[i], &wanted = graphics.device->quads[i];
        EXPECT_EQ(drawn.blend, wanted.blend);
        EXPECT_EQ(drawn.texture, wanted.texture);
        for (int v = 0; v < 4; ++v)
        {
            // Positions pass through rotation and scaling, so they are compared within 1e-4, while
            // depth and packed colour must match exactly.
            EXPECT_NEAR(drawn.v[v].x, wanted.v[v].x, 1e-4);
            EXPECT_NEAR(drawn.v[v].y, wanted.v[v].y, 1e-4);
            EXPECT_EQ(drawn.v[v].z, wanted.v[v].z);
            EXPECT_EQ(drawn.v[v].color, wanted.v[v].color);
        }
    }
    // Both draw the resource's one sprite, so it is left in the state of the last one drawn.
    EXPECT_EQ(Sprite("star")->GetZ(3), 0.25f);

    // Hidden or without object: nothing.
    second->SetVisible(false);
    // A name with no resource leaves the first sprite without a drawn object, and the second is
    // hidden, so neither one draws.
    first->SetResource(ResourceName("missing"));
    EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(RenderComponentTest, AutoplayStartsAnAnimationOnce)
{
    // Created with autoplay off, so acquiring the resource does not start the animation.
    auto first = Create<CRenderAnimationComponent>(
        "first", Params({{"autoplay", BoolValue(false)}, {"resource", Resource("walk")}}));
    ASSERT_TRUE(first);
    hgeAnimation* walk = Animation("walk");
    ASSERT_EQ(first->GetDrawnObject(), walk);
    EXPECT_FALSE(first->IsPlaying()) << "acquired while autoplay is off";

    // Turning autoplay on while the animation is already acquired starts it at once.
    first->SetAutoPlay(true);
    EXPECT_TRUE(first->IsPlaying());
    first->SetFrame(2);
    // Turning autoplay off does not stop the animation, so the later switch back on finds it
    // playing.
    first->SetAutoPlay(false);
    first->SetParams(Params({{"autoplay", BoolValue(true)}}));
    EXPECT_EQ(first->GetFrame(), 2) << "already playing: not started again";

    // Another component acquiring the playing animation with autoplay on leaves it where it is.
    auto second = Create<CRenderAnimationComponent>("second", Params({{"resource", Resource("walk")}}));
    ASSERT_TRUE(second);
    // Autoplay is on when the parameter is left out.
    EXPECT_TRUE(second->GetAutoPlay());
    EXPECT_EQ(second->GetFrame(), 2);

    // A stopped animation acquired with autoplay on starts from the first frame.
    walk->Stop();
    // The name is cleared first because setting the same name again would not look the animation
    // up anew.
    second->SetResource(ResourceName());
    second->SetResource(ResourceName("walk"));
    EXPECT_TRUE(walk->IsPlaying());
    EXPECT_EQ(walk->GetFrame(), 0);
}

TEST_F(RenderComponentTest, AnimationOperations)
{
    // Without a resource, every operation must do nothing and not fail, and the getters give their
    // empty values.
    auto none = Create<CRenderAnimationComponent>("none");
    ASSERT_TRUE(none);
    none->Play();
    none->Stop();
    none->Resume();
    none->SetFrame(3);
    none->SetSpeed(50);
    none->Update(1);
    EXPECT_FALSE(none->IsPlaying());
    EXPECT_EQ(none->GetFrameCount(), 0);
    EXPECT_EQ(none->GetFrame(), -1);
    EXPECT_EQ(none->GetSpeed(), 0.0f);

    auto walk = Create<CRenderAnimationComponent>("walk", Params({{"resource", Resource("walk")}}));
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->GetFrameCount(), 4);
    EXPECT_EQ(walk->GetSpeed(), 10.0f) << "the resource's frames per second";

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The speed is clamped to [0.001, 1000]: 0, -3 and 0.0005 become 0.001, 5000 becomes 1000, and
    // NaN is passed through unchanged; the last entry puts back the resource's 10.
    const struct
    {
        float given, expected;
    } speeds[] = {{0, 0.001f},  {-3, 0.001f}, {0.0005f, 0.001f}, {0.001f, 0.001f}, {12.5f, 12.5f},
                  {1000, 1000}, {5000, 1000}, {nan, nan},        {10, 10}};
    for (const auto& s : speeds)
    {
        SCOPED_TRACE(s.given);
        walk->SetSpeed(s.given);
        // NaN never compares equal, so it is checked with isnan.
        if (std::isnan(s.expected))
            EXPECT_TRUE(std::isnan(walk->GetSpeed()));
        else
            EXPECT_EQ(walk->GetSpeed(), s.expected);
    }

    // Stop, ticks, Resume: it goes on from the same frame; Play starts over.
    walk->SetFrame(2);
    walk->Stop();
    EXPECT_FALSE(walk->IsPlaying());
    // Ten ticks of 1/30 s while stopped leave the frame where it was.
    Tick(10);
    EXPECT_EQ(walk->GetFrame(), 2);
    walk->Resume();
    EXPECT_TRUE(walk->IsPlaying());
    EXPECT_EQ(walk->GetFrame(), 2);
    Tick(5); // the manager steps it: the first step starts the clock, four more pass 0.13 s at 10 per second
    // The four further steps of 1/30 s make about 0.133 s, which at 10 frames per second is 1.33
    // frames, so frame 2 advances by one to 3.
    EXPECT_EQ(walk->GetFrame(), 3);
    // Play restarts from frame 0 and plays.
    walk->Play();
    EXPECT_EQ(walk->GetFrame(), 0);
    EXPECT_TRUE(walk->IsPlaying());
    walk->SetFrame(6);
    EXPECT_EQ(walk->GetFrame(), 2) << "frames are taken modulo the count";
}

TEST_F(RenderComponentTest, ItemSpriteDrawsTheVariantOfItsItem)
{
    // The item component and the view share this parent; once both are attached, the view reports
    // that item as its item component.
    auto root = Keep(Create<CObjectComponent>("hidden"));
    auto item = Create<CItemComponent>("item", Params({{"item", Word("key")}, {"variant", Word("small")}}));
    auto view = Create<CRenderItemComponent>("graphics");
    ASSERT_TRUE(root && item && view);
    EXPECT_EQ(view->GetDrawnObject(), nullptr) << "detached: no item";
    ASSERT_TRUE(item->Attach(root));
    ASSERT_TRUE(view->Attach(root));
    EXPECT_EQ(view->GetItemComponent(), item.get());
    // The view's resource name comes from the item's variant: the variant "small" gives
    // "small-sprite".
    EXPECT_EQ(view->GetResource(), ResourceName("small-sprite"));
    EXPECT_EQ(view->GetDrawnObject(), Sprite("small-sprite"));
    EXPECT_EQ(DrawFrame().size(), 1u);

    // Another variant shows once the component is attached again; meanwhile the old sprite stays.
    item->SelectVariant(Name("large"));
    EXPECT_EQ(view->GetDrawnObject(), Sprite("small-sprite"));
    // Reattach reads the item's current variant again.
    view->Reattach();
    EXPECT_EQ(view->GetDrawnObject(), Sprite("large-sprite"));

    // Detached it draws nothing and keeps the name; attached again it draws the same sprite again.
    ASSERT_TRUE(view->Detach());
    EXPECT_EQ(view->GetItemComponent(), nullptr);
    EXPECT_EQ(view->GetDrawnObject(), nullptr);
    EXPECT_EQ(view->GetResource(), ResourceName("large-sprite"));
    ASSERT_TRUE(view->Attach(root));
    EXPECT_EQ(view->GetDrawnObject(), Sprite("large-sprite"));

    // "item" names the item component to follow; one without item (or without variant) shows nothing.
    auto other = Create<CItemComponent>("other", Params({{"item", Word("coin")}}));
    ASSERT_TRUE(other && other->Attach(root));
    view->SetParams(Params({{"item", Word("other")}}));
    EXPECT_EQ(view->GetItemComponent(), other.get());
    EXPECT_EQ(view->GetDrawnObject(), nullptr);
    other->SelectVariant(Name("small"));
    // Giving the same parameter again reads the variant that has now been selected.
    view->SetParams(Params({{"item", Word("other")}}));
    EXPECT_EQ(view->GetDrawnObject(), Sprite("small-sprite"));
    // After ReleaseItem the item has no variant, so reattaching leaves the view with nothing to
    // draw.
    other->ReleaseItem();
    view->Reattach();
    EXPECT_EQ(view->GetDrawnObject(), nullptr);
}

TEST_F(RenderComponentTest, AReleasedResourceIsNeverDrawn)
{
    // Both ways of releasing are tried in turn, each on a fresh load of the same library.
    const char* const releases[] = {"the resource", "its library"};
    for (const char* release : releases)
    {
        SCOPED_TRACE(release);
        // Loaded in each iteration; the destroy at the end of the loop lets the next iteration
        // load own.xml again under the same names.
        const Resources::ResourceId library = LoadLibrary(
            "own.xml", Entry("sprite", "own-sprite", Param("texture", "tex") + Param("rect", "0 0 8 8")) +
                           Entry("animation", "own-walk",
                                 Param("texture", "tex") + Param("rect", "0 0 8 8") + Param("frames", "3")));
        auto sprite = Create<CRenderSpriteComponent>("sprite", Params({{"resource", Resource("own-sprite")}}));
        auto walk = Create<CRenderAnimationComponent>("walk", Params({{"resource", Resource("own-walk")}}));
        ASSERT_TRUE(sprite && walk);
        ASSERT_TRUE(sprite->GetDrawnObject() && walk->GetDrawnObject());
        EXPECT_EQ(DrawFrame().size(), 2u);

        // Compares pointers, which works because release always points into releases itself.
        if (release == releases[0])
            for (const Resources::EntityPtr& entity :
                 {Named(Resources::kSpriteTypeId, "own-sprite"), Named(Resources::kAnimationTypeId, "own-walk")})
            {
                ASSERT_TRUE(entity);
                ASSERT_TRUE(Resources::GetHandler(entity->Id())->Release(entity));
            }
        else
        {
            const Resources::EntityPtr entity = Resources::Find(library);
            ASSERT_TRUE(entity);
            // Releasing the library takes its sprite with it, as the next check shows.
            Resources::GetHandler(library)->Release(entity);
            ASSERT_FALSE(Sprite("own-sprite"));
        }

        // Nothing drawn, stepped or steered (AddressSanitizer watches every access); the names stay.
        EXPECT_TRUE(DrawFrame().empty());
        // A tick must not step the released animation.
        Tick();
        walk->Play();
        walk->SetSpeed(30);
        EXPECT_EQ(walk->GetFrame(), -1);
        EXPECT_EQ(walk->GetFrameCount(), 0);
        EXPECT_EQ(sprite->GetDrawnObject(), nullptr);
        EXPECT_EQ(sprite->GetResource(), ResourceName("own-sprite"));
        EXPECT_EQ(walk->GetResource(), ResourceName("own-walk"));
        // Asking for the resource's defaults must not reach the released sprite either.
        sprite->SetParams(Params({{"defparams", BoolValue(true)}, {"deftransform", BoolValue(true)}}));
        EXPECT_TRUE(DrawFrame().empty());

        // The components are hidden and the library is destroyed before the components go out of
        // scope at the end of the iteration.
        sprite->SetVisible(false);
        walk->SetVisible(false);
        Resources::Destroy(Resources::Find(library));
    }
}

} // namespace
