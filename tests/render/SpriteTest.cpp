/*
 * Checks hgeSprite and hgeAnimation against a fake graphics device. It covers texture coordinates
 * derived from pixel regions and surface size, the corners produced by the draw calls, flips and
 * the hot spot, copying, and the animation clock in every play mode. Each test gets a fresh
 * FakeGraphics whose SetUp registers textures 1 to 4 by id; animation tests add texture 5
 * themselves. Draw calls append quads to graphics.device->quads in call order, and the helpers
 * read vertices in the order top-left, top-right, bottom-right, bottom-left.
 */
#include "FakeDevice.h"
#include "render/hgeAnimation.h"
#include "render/hgeSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Vertex 0 carries (u1, v1), vertices 1 and 2 carry u2, and vertices 2 and 3 carry v2, so a
// horizontally flipped sprite is checked by passing u1 greater than u2.
void ExpectCoords(const hgeSprite& sprite, float u1, float v1, float u2, float v2)
{
    const Graphics::Quad& q = sprite.GetQuad();
    EXPECT_FLOAT_EQ(q.v[0].u, u1);
    EXPECT_FLOAT_EQ(q.v[0].v, v1);
    EXPECT_FLOAT_EQ(q.v[1].u, u2);
    EXPECT_FLOAT_EQ(q.v[1].v, v1);
    EXPECT_FLOAT_EQ(q.v[2].u, u2);
    EXPECT_FLOAT_EQ(q.v[2].v, v2);
    EXPECT_FLOAT_EQ(q.v[3].u, u1);
    EXPECT_FLOAT_EQ(q.v[3].v, v2);
}

// Compared with a tolerance rather than exactly because rotated corners go through sine and
// cosine; the trace names the failing vertex index.
void ExpectCorners(const Graphics::Quad& q, const float (&corners)[4][2])
{
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(q.v[i].x, corners[i][0], 1e-4);
        EXPECT_NEAR(q.v[i].y, corners[i][1], 1e-4);
    }
}

class SpriteTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Texture 3 reports a size of 0 x 0 so the fallback to a 1 x 1 size can be exercised.
        graphics.AddTexture(1, 64, 64);
        graphics.AddTexture(2, 128, 128);
        graphics.AddTexture(3, 0, 0);
        // An image of 200 x 100 on a padded 256 x 128 surface.
        graphics.AddTexture(4, 200, 100, 256, 128);
    }

    FakeGraphics graphics;
};

TEST_F(SpriteTest, ConstructionSetsCoordinatesColourDepthAndBlend)
{
    // A 32 x 32 region on the 64 x 64 texture gives u2 = v2 = 32 / 64 = 0.5.
    hgeSprite sprite(1, 0, 0, 32, 32);
    ExpectCoords(sprite, 0, 0, 0.5f, 0.5f);
    for (const Graphics::Vertex& v : sprite.GetQuad().v)
    {
        EXPECT_EQ(v.color, 0xFFFFFFFFu);
        EXPECT_EQ(v.z, 0.5f);
    }
    EXPECT_EQ(sprite.GetBlendMode(), 18);
    EXPECT_EQ(sprite.GetTexture(), 1);

    // Coordinates run over the allocated surface, not the image.
    hgeSprite padded(4, 128, 64, 64, 32);
    // Divided by the 256 x 128 surface: u1 = 128 / 256 = 0.5, v1 = 64 / 128 = 0.5, u2 = 192 / 256
    // = 0.75, v2 = 96 / 128 = 0.75.
    ExpectCoords(padded, 0.5f, 0.5f, 0.75f, 0.75f);

    // No texture, or one that reports size 0, counts as 1 x 1.
    for (int32_t texture : {0, -1, 3, 99})
    {
        SCOPED_TRACE(texture);
        hgeSprite none(texture, 0, 0, 2, 3);
        EXPECT_EQ(none.GetTextureWidth(), 1);
        EXPECT_EQ(none.GetTextureHeight(), 1);
        ExpectCoords(none, 0, 0, 2, 3);
    }
}

TEST_F(SpriteTest, SetTextureKeepsTheRegionInPixelsAndTheFlip)
{
    hgeSprite sprite(1, 0, 0, 32, 32);
    // The 32-pixel region is divided again by the new 128-pixel size: 32 / 128 = 0.25.
    sprite.SetTexture(2);
    ExpectCoords(sprite, 0, 0, 0.25f, 0.25f);
    EXPECT_EQ(sprite.GetTexture(), 2);

    hgeSprite flipped(1, 16, 0, 16, 32);
    flipped.SetFlip(true, false);
    flipped.SetTexture(2);
    // The region spans x 16 to 32 on 128 pixels, which is 0.125 to 0.25; the flip puts the right
    // edge 0.25 first.
    ExpectCoords(flipped, 0.25f, 0, 0.125f, 0.25f);
}

TEST_F(SpriteTest, DrawPlacesTheHotSpotOnThePosition)
{
    hgeSprite sprite(1, 0, 0, 32, 32);
    sprite.SetHotSpot(16, 16);
    sprite.Draw(100, 100);
    ASSERT_EQ(graphics.device->quads.size(), 1u);
    // The hot spot is subtracted from the position: 100 - 16 = 84, and 84 + 32 = 116.
    ExpectCorners(graphics.device->quads[0], {{84, 84}, {116, 84}, {116, 116}, {84, 116}});

    hgeRect bounds = sprite.GetBounds(100, 100);
    // Computed bounds clear bClean, while a default-constructed rectangle has it set.
    EXPECT_FALSE(bounds.bClean);
    EXPECT_EQ(bounds.x1, 84);
    EXPECT_EQ(bounds.y2, 116);
    EXPECT_TRUE(hgeRect().bClean);

    sprite.SetPosition(20, 30);
    sprite.DrawAtPosition();
    // DrawAtPosition uses the stored position: 20 - 16 = 4 and 30 - 16 = 14.
    ExpectCorners(graphics.device->quads[1], {{4, 14}, {36, 14}, {36, 46}, {4, 46}});
}

TEST_F(SpriteTest, DrawTransformedScalesAndRotatesAboutTheHotSpot)
{
    hgeSprite sprite(1, 0, 0, 20, 10);
    sprite.SetHotSpot(10, 5);
    // A vertical scale of 0 takes the horizontal one.
    sprite.DrawTransformed(50, 50, 0.0f, 2.0f, 0.0f);
    // Both scales are 2: the width 20 becomes 40 and the hot spot x becomes 20, so x runs 30 to
    // 70; the height 10 becomes 20 about hot y 10, giving 40 to 60.
    ExpectCorners(graphics.device->quads[0], {{30, 40}, {70, 40}, {70, 60}, {30, 60}});
    sprite.DrawTransformed(50, 50, 0.0f, 2.0f, 3.0f);
    // A vertical scale of 3 stretches hot y 5 to 15, so y runs 50 - 15 = 35 to 65.
    ExpectCorners(graphics.device->quads[1], {{30, 35}, {70, 35}, {70, 65}, {30, 65}});
    // A quarter turn: (x, y) about the hot spot goes to (-y, x).
    sprite.DrawTransformed(50, 50, float(M_PI / 2));
    // The first corner lies at (-10, -5) from the hot spot and turns to (5, -10), which lands at
    // (55, 40).
    ExpectCorners(graphics.device->quads[2], {{55, 40}, {55, 60}, {45, 60}, {45, 40}});
}

TEST_F(SpriteTest, FlipsSwapCoordinatesAndMirrorTheHotSpotOnce)
{
    hgeSprite sprite(1, 0, 0, 32, 32);
    sprite.SetHotSpot(10, 4);
    // The third argument mirrors the hot spot across the width: 32 - 10 = 22.
    sprite.SetFlip(true, false, true);
    float x, y;
    sprite.GetHotSpot(x, y);
    EXPECT_EQ(x, 22);
    EXPECT_EQ(y, 4);
    ExpectCoords(sprite, 0.5f, 0, 0, 0.5f);
    // Repeating the same flags mirrors nothing back, so x stays 22 and the coordinates are
    // unchanged.
    sprite.SetFlip(true, false, true);
    sprite.GetHotSpot(x, y);
    EXPECT_EQ(x, 22);
    ExpectCoords(sprite, 0.5f, 0, 0, 0.5f);

    sprite.SetFlip(true, true, true);
    ExpectCoords(sprite, 0.5f, 0.5f, 0, 0);

    // A new region keeps the flips but does not mirror the hot spot again.
    sprite.SetRegion(32, 32, 32, 32);
    // The region 32 to 64 on 64 pixels is 0.5 to 1, and both flips reverse it on each axis.
    ExpectCoords(sprite, 1, 1, 0.5f, 0.5f);
    sprite.GetHotSpot(x, y);
    EXPECT_EQ(x, 22);
}

TEST_F(SpriteTest, AnchorTakesFractionsAndFollowsTheHotSpotFlip)
{
    hgeSprite sprite(1, 0, 0, 40, 20);
    struct Case
    {
        float x, y, hotX, hotY;
    } cases[] = {{0.5f, 0.5f, 20, 10}, {1.0f, -1.0f, 40, -20}, {5.0f, 1.5f, 5, 1.5f}, {0.0f, 0.0f, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        sprite.SetAnchor(c.x, c.y);
        float x, y;
        sprite.GetHotSpot(x, y);
        EXPECT_EQ(x, c.hotX);
        EXPECT_EQ(y, c.hotY);
    }
    // With a vertical hot-spot flip, x = 0.25 * 40 = 10 and the pixel y of 5 is mirrored to 20 - 5
    // = 15.
    sprite.SetFlip(false, true, true);
    sprite.SetAnchor(0.25f, 5.0f);
    float x, y;
    sprite.GetHotSpot(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 15);
}

TEST_F(SpriteTest, CopiesKeepEveryField)
{
    hgeSprite sprite(1, 8, 8, 16, 16);
    // The colour without an index reaches every vertex, and the indexed call then overrides vertex
    // 2 only.
    sprite.SetColor(0x80FF0000u);
    sprite.SetColor(0xFF00FF00u, 2);
    sprite.SetZ(0.25f);
    sprite.SetBlendMode(3);
    sprite.SetFlip(true, false, true);
    sprite.SetPosition(1, 2);
    sprite.SetCenter(3, 4);
    hgeSprite copy(sprite);
    EXPECT_EQ(copy.GetColor(0), 0x80FF0000u);
    EXPECT_EQ(copy.GetColor(2), 0xFF00FF00u);
    EXPECT_EQ(copy.GetZ(3), 0.25f);
    EXPECT_EQ(copy.GetBlendMode(), 3);
    bool h, v;
    copy.GetFlip(h, v);
    EXPECT_TRUE(h);
    EXPECT_TRUE(copy.GetHotSpotFlip());
    float x, y;
    copy.GetCenter(x, y);
    EXPECT_EQ(y, 4);
    // The region 8 to 24 on 64 pixels is 0.125 to 0.375, reversed in u by the copied horizontal
    // flip.
    ExpectCoords(copy, 0.375f, 0.125f, 0.125f, 0.375f);
}

TEST_F(SpriteTest, QuadHelpersAddressOneVertexAllOrNone)
{
    Graphics::Quad quad{};
    // Index 2 touches one vertex, -1 touches all four, and the out-of-range 4 touches none, so
    // every u stays 0.
    QuadSetVertexZ(quad, 1.0f, 2);
    QuadSetVertexPosition(quad, 3, 4, -1);
    QuadSetVertexTexCoord(quad, 5, 6, 4);
    EXPECT_EQ(quad.v[2].z, 1.0f);
    EXPECT_EQ(quad.v[1].z, 0.0f);
    for (const Graphics::Vertex& v : quad.v)
    {
        EXPECT_EQ(v.x, 3);
        EXPECT_EQ(v.u, 0);
    }
}

// --- Animations --------------------------------------------------------------------------------------

TEST_F(SpriteTest, AnimationFramesWrapIntoFollowingRows)
{
    graphics.AddTexture(5, 256, 256);
    // 64-pixel frames on a 256-pixel image give four per row: frame 9 is row 2, column 1, so
    // (0.25, 0.5). Frame 10 wraps to frame 0 and -1 wraps to frame 9.
    hgeAnimation animation(5, 10, 1.0f, 0, 0, 64, 64);
    EXPECT_EQ(animation.GetImageWidth(), 256);
    struct Case
    {
        int32_t frame;
        float u, v;
    } cases[] = {{0, 0, 0}, {3, 0.75f, 0}, {4, 0, 0.25f}, {9, 0.25f, 0.5f}, {10, 0, 0}, {-1, 0.25f, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        animation.SetFrame(c.frame);
        ExpectCoords(animation, c.u, c.v, c.u + 0.25f, c.v + 0.25f);
    }

    // Starting mid-row: the first row holds the frames from the region's x to its end.
    hgeAnimation offset(5, 4, 1.0f, 128, 64, 64, 64);
    // The first row holds only the frames at x 128 and 192, so frame 2 starts the next row at x 0,
    // y 128, which is v 0.5.
    offset.SetFrame(2);
    ExpectCoords(offset, 0, 0.5f, 0.25f, 0.75f);

    // A frame wider than the image never wraps; nor does a zero-width one divide by zero.
    hgeAnimation wide(5, 3, 1.0f, 0, 0, 512, 64);
    wide.SetFrame(1);
    // Frame 1 sits at x 512, which gives u 2 to 4 on a 256-pixel image without wrapping.
    ExpectCoords(wide, 2, 0, 4, 0.25f);
    hgeAnimation empty(5, 3, 1.0f, 0, 0, 0, 0);
    // Only needs to finish without a crash; nothing is asserted on the zero-size frame.
    empty.SetFrame(2);
    hgeAnimation noFrames(5, 0, 1.0f, 0, 0, 64, 64);
    noFrames.SetFrame(5);
    EXPECT_EQ(noFrames.GetFrame(), 0);
}

TEST_F(SpriteTest, AnimationFramesKeepTheFlip)
{
    graphics.AddTexture(5, 256, 256);
    hgeAnimation animation(5, 4, 1.0f, 0, 0, 64, 64);
    animation.SetFlip(true, false);
    animation.SetFrame(1);
    // Frame 1 spans u 0.25 to 0.5, and the kept horizontal flip reverses it.
    ExpectCoords(animation, 0.5f, 0, 0.25f, 0.25f);
}

TEST_F(SpriteTest, EveryPlayModeStepsThroughItsSequence)
{
    graphics.AddTexture(5, 256, 256);
    struct Case
    {
        int32_t mode;
        int32_t start;
        // At 10 frames per second, each 0.1 update is one frame time, so the first entry is always
        // the start frame.
        std::vector<int32_t> frames; // after each update of one frame time (the first only starts the clock)
        bool playingAtEnd;
    } cases[] = {
        {0, 0, {0, 1, 2, 3, 3, 3}, false},       {1, 3, {3, 2, 1, 0, 0, 0}, false},
        {2, 0, {0, 1, 2, 3, 2, 1, 0, 0}, false}, {3, 3, {3, 2, 1, 0, 1, 2, 3, 3}, false},
        {4, 0, {0, 1, 2, 3, 0, 1}, true},        {5, 3, {3, 2, 1, 0, 3, 2}, true},
        {6, 0, {0, 1, 2, 3, 2, 1, 0, 1}, true},  {7, 3, {3, 2, 1, 0, 1, 2, 3, 2}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        hgeAnimation animation(5, 4, 10.0f, 0, 0, 64, 64);
        animation.SetMode(c.mode);
        animation.Play();
        EXPECT_TRUE(animation.IsPlaying());
        EXPECT_EQ(animation.GetFrame(), c.start);
        std::vector<int32_t> seen;
        for (size_t i = 0; i < c.frames.size(); ++i)
        {
            animation.Update(0.1f);
            seen.push_back(animation.GetFrame());
        }
        EXPECT_EQ(seen, c.frames);
        EXPECT_EQ(animation.IsPlaying(), c.playingAtEnd);
    }
}

TEST_F(SpriteTest, ManyFramesAtOnceLandWhereSingleStepsDo)
{
    // One update of k frame times against k updates of one, for every mode, from every direction.
    graphics.AddTexture(5, 256, 256);
    for (int32_t mode = 0; mode < 8; ++mode)
        for (int32_t frames : {1, 2, 3, 5})
            for (int32_t k = 1; k <= 40; ++k)
            {
                SCOPED_TRACE("mode " + std::to_string(mode) + ", " + std::to_string(frames) + " frames, " +
                             std::to_string(k) + " steps");
                // At 8 frames per second one frame time is 0.125. Taking the copy after the clock
                // has started means both animations count time from the same point.
                hgeAnimation stepped(5, frames, 8.0f, 0, 0, 16, 16);
                stepped.SetMode(mode);
                stepped.Play();
                stepped.Update(0.0f);
                hgeAnimation jumped(stepped);
                for (int32_t i = 0; i < k; ++i)
                    stepped.Update(0.125f);
                // Up to 40 frame times over at most 5 frames forces many wraps and turns into the
                // single update, which must end on the same frame, step and playing state.
                jumped.Update(0.125f * float(k));
                EXPECT_EQ(jumped.GetFrame(), stepped.GetFrame());
                EXPECT_EQ(jumped.GetStep(), stepped.GetStep());
                EXPECT_EQ(jumped.IsPlaying(), stepped.IsPlaying());
            }
}

TEST_F(SpriteTest, HugeRatesAndTimeStepsFinishAtOnce)
{
    graphics.AddTexture(5, 256, 256);
    const struct
    {
        int32_t mode;
        int32_t frames;
        float fps;
        bool playing;
    } cases[] = {{0, 7, 1e9f, false},  {4, 7, 1e9f, true},          {6, 7, 1e9f, true},
                 {2, 7, 1e30f, false}, {4, 2000000000, 1e9f, true}, {7, 2000000000, 3e38f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // At these rates one second covers far more frames than exist, including counts near the
        // int range; the frame must still land within range.
        hgeAnimation animation(5, c.frames, c.fps, 0, 0, 16, 16);
        animation.SetMode(c.mode);
        animation.Play();
        animation.Update(0.0f);
        animation.Update(1.0f);
        EXPECT_EQ(animation.IsPlaying(), c.playing);
        EXPECT_GE(animation.GetFrame(), 0);
        EXPECT_LT(animation.GetFrame(), c.frames);
        if (c.mode == 0)
        {
            EXPECT_EQ(animation.GetFrame(), c.frames - 1) << "stopped on its last frame";
        }
        // A second huge step must keep the frame in range, whether the animation has stopped or is
        // still playing.
        animation.Update(1e30f);
        EXPECT_LT(animation.GetFrame(), c.frames);
    }
    // A time step without a number of frames restarts the clock.
    hgeAnimation animation(5, 4, 10.0f, 0, 0, 16, 16);
    animation.Play();
    animation.Update(0.0f);
    animation.Update(INFINITY);
    animation.Update(NAN);
    // Neither the infinite nor the NaN step moved the frame, so the following 0.1 advances exactly
    // one frame.
    EXPECT_EQ(animation.GetFrame(), 0);
    animation.Update(0.1f);
    EXPECT_EQ(animation.GetFrame(), 1);
}

TEST_F(SpriteTest, AnimationClock)
{
    graphics.AddTexture(5, 256, 256);
    // At 4 frames per second one frame time is 0.25.
    hgeAnimation animation(5, 8, 4.0f, 0, 0, 64, 64);
    EXPECT_FALSE(animation.IsPlaying());
    // Before Play, updates do nothing however long they are.
    animation.Update(10.0f);
    EXPECT_EQ(animation.GetFrame(), 0);

    animation.Play();
    animation.Update(5.0f); // only starts the clock
    EXPECT_EQ(animation.GetFrame(), 0);
    animation.Update(0.2f);
    EXPECT_EQ(animation.GetFrame(), 0);
    // The carried 0.2 plus 0.80001 gives 1.00001, which is four frame times; the small excess
    // keeps float rounding from falling just short of four.
    animation.Update(0.80001f); // four frame times at once
    EXPECT_EQ(animation.GetFrame(), 4);

    // Stopped and resumed where it was; a copy carries the playing state and frame.
    animation.Stop();
    animation.Update(1.0f);
    EXPECT_EQ(animation.GetFrame(), 4);
    hgeAnimation copy(animation);
    EXPECT_EQ(copy.GetFrame(), 4);
    EXPECT_EQ(copy.GetSpeed(), 4.0f);
    copy.Resume();
    // The copy's clock is already running, so one 0.25 step advances frame 4 to 5.
    copy.Update(0.25f);
    EXPECT_EQ(copy.GetFrame(), 5);
    // A rate of zero or below never advances, and never spins.
    for (float fps : {0.0f, -5.0f})
    {
        SCOPED_TRACE(fps);
        hgeAnimation still(5, 8, fps, 0, 0, 64, 64);
        still.Play();
        still.Update(1.0f);
        still.Update(1.0f);
        EXPECT_EQ(still.GetFrame(), 0);
    }
}

} // namespace
