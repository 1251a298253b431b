// The balloon's sizing, its place on the screen and its nine pieces, drawn on a recording device.
#include "game/interface/Balloon.h"

#include "render/hgeSprite.h"
#include "tests/render/FakeDevice.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using UI::Balloons::Balloon;

namespace
{

// Each test gets a fresh fake device, whose drawn quads are read back from graphics.device->quads,
// and a 1024 x 768 screen that the frame is kept on.
class BalloonTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Graphics::DisplayMode mode;
        mode.width = 1024;
        mode.height = 768;
        graphics.device->GetPresentation().SetDisplayMode(mode);
    }
    /// Places the balloon's anchor (its world position).
    static void Anchor(Balloon& balloon, float x, float y)
    {
        balloon.SetTransform(EX::Transform(x, y));
    }

    FakeGraphics graphics;
};

TEST_F(BalloonTest, ContentSizesAreClampedBetweenTheCornersAndTheMaximum)
{
    struct Case
    {
        float w, h;
        float frameW, frameH;
        bool clamped;
    };
    // With the default corner of 32 and padding of 8, the smallest frame is 68 on each axis and
    // the largest is 256. A size outside those bounds, or a NaN, makes SetContentSize return true.
    const Case cases[] = {
        {0, 0, 68, 68, true},      // 2 x 32 + 0.5 x 8 on each axis
        {300, 10, 256, 68, true},  // the default maximum
        {100, 60, 116, 76, false}, // the content and 8 on each side
        {240, 240, 256, 256, false}, {NAN, 20, 68, 68, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Balloon balloon;
        EXPECT_EQ(balloon.SetContentSize(c.w, c.h), c.clamped);
        EXPECT_EQ(balloon.GetSize(), Vector2<float>(c.frameW, c.frameH));
    }
    Balloon unlimited;
    // A maximum of 0 x 0 lifts the limit, so 1000 x 500 grows by the padding on both sides to 1016
    // x 516 and is not reported as clamped.
    unlimited.SetMaxSize(0, 0);
    EXPECT_FALSE(unlimited.SetContentSize(1000, 500));
    EXPECT_EQ(unlimited.GetSize(), Vector2<float>(1016, 516));
}

TEST_F(BalloonTest, CornerAndPaddingCorrections)
{
    struct Case
    {
        float x, y;
        Vector2<float> stored;
    };
    Balloon balloon;
    // Each case pairs the asked corner size with what is stored. They run on one balloon in order,
    // so each stored value is checked right after its own set.
    const Case corners[] = {{0, 0, {1, 1}}, {-5, 40, {1, 40}}, {20, 0.5f, {20, 20}}, {16, 24, {16, 24}}};
    for (const Case& c : corners)
    {
        balloon.SetCornerSize(c.x, c.y);
        EXPECT_EQ(balloon.GetCornerSize(), c.stored) << c.x << ", " << c.y;
    }
    // The stored padding shows how a zero or negative axis is replaced. The last set, 3 x 7, stays
    // on the balloon.
    const Case paddings[] = {{4, 0, {4, 4}}, {-2, 6, {0, 6}}, {5, -1, {5, 5}}, {3, 7, {3, 7}}};
    for (const Case& c : paddings)
    {
        balloon.SetPadding(c.x, c.y);
        EXPECT_EQ(balloon.GetPadding(), c.stored) << c.x << ", " << c.y;
    }

    // A new padding or corner size sizes the frame again for the content last asked for.
    Balloon sized;
    sized.SetContentSize(100, 20);
    // Content of 100 x 20 with padding 8 asks for 116 x 36. The height is raised to the minimum of
    // 68, which is two corners of 32 plus half of 8.
    EXPECT_EQ(sized.GetSize(), Vector2<float>(116, 68));
    sized.SetPadding(4, 4);
    // With padding 4, the width becomes 100 + 8 = 108 and the minimum height becomes 64 + 2 = 66.
    EXPECT_EQ(sized.GetSize(), Vector2<float>(108, 66));
    sized.SetCornerSize(10, 10);
    // Corners of 10 drop the minimum to 20 + 2 = 22, so the content's own 20 + 8 = 28 is taken.
    EXPECT_EQ(sized.GetSize(), Vector2<float>(108, 28));
}

TEST_F(BalloonTest, TheFrameStandsOnItsAnchorAndIsKeptOnTheScreen)
{
    struct Case
    {
        const char* where;
        float x, y;
        Box2<float> frame;
    };
    // A frame of 100 x 70: content 84 x 54 with the default padding.
    const Case cases[] = {
        {"middle", 500, 400, {450, 330, 550, 400}},
        {"left edge: shifted right by 45", 5, 400, {0, 330, 100, 400}},
        {"top edge: shifted down", 500, 20, {450, 0, 550, 70}},
        {"bottom-right corner: shifted left and up", 1020, 790, {924, 698, 1024, 768}},
        {"half pixels: rounded down", 500.5f, 400.5f, {450, 330, 550, 400}},
    };
    // The frame is centred on the anchor's x and ends at its y, so 500, 400 spans 450..550 across
    // and 330..400 down. Near an edge the frame is shifted whole: 1020, 790 gives 970..1070 and
    // 720..790, which is moved back to 924..1024 and 698..768.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        Balloon balloon;
        Anchor(balloon, c.x, c.y);
        // 84 x 54 plus 8 on each side is the 100 x 70 frame, within both limits, so nothing is
        // clamped.
        EXPECT_FALSE(balloon.SetContentSize(84, 54));
        EXPECT_EQ(balloon.GetFrameRect(), c.frame);
        // The content rect is the frame inset by the padding on every side.
        Box2<float> content = c.frame;
        content.min += Vector2<float>(8, 8);
        content.max -= Vector2<float>(8, 8);
        EXPECT_EQ(balloon.GetContentRect(), content);
    }

    // Moving the transform lays it out again, and nothing is drawn without a sprite.
    Balloon balloon;
    balloon.SetContentSize(84, 54);
    Anchor(balloon, 300, 300);
    EXPECT_EQ(balloon.GetFrameRect(), Box2<float>(250, 230, 350, 300));
    // Render with no sprite set must leave the device's quad list empty.
    balloon.Render();
    EXPECT_TRUE(graphics.device->quads.empty());
    EXPECT_FALSE(balloon.IsTextured());
}

TEST_F(BalloonTest, SizesAndAnchorsThatAreNotFiniteOrNegativeAreRefused)
{
    const struct
    {
        const char* logged; // the start of the one warning
        std::function<void(Balloon&)> set;
    } cases[] = {
        {"Balloon maximum size -50 x -50 ", [](Balloon& b) { b.SetMaxSize(-50, -50); }},
        {"Balloon maximum size -50 x 300 ", [](Balloon& b) { b.SetMaxSize(-50, 300); }},
        {"Balloon maximum size ", [](Balloon& b) { b.SetMaxSize(NAN, 300); }},
        {"Balloon corner size ", [](Balloon& b) { b.SetCornerSize(NAN, 10); }},
        {"Balloon corner size ", [](Balloon& b) { b.SetCornerSize(20, INFINITY); }},
        {"Balloon padding ", [](Balloon& b) { b.SetPadding(NAN, 4); }},
        {"Balloon padding ", [](Balloon& b) { b.SetPadding(4, INFINITY); }},
        {"Balloon anchor ", [](Balloon& b) { Anchor(b, NAN, 300); }},
        {"Balloon anchor ", [](Balloon& b) { Anchor(b, 300, -INFINITY); }},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE("case " + std::to_string(i));
        Balloon balloon;
        // A valid balloon is built first so the refused value can be seen not to replace it. The
        // log capture starts only after that, so only the bad set's warning is counted.
        Anchor(balloon, 300, 300);
        balloon.SetContentSize(84, 54);
        TestSupport::LogCapture log;
        cases[i].set(balloon);
        // Sizing again after the bad set shows that the refused value is not used by the next
        // layout either.
        balloon.SetContentSize(84, 54);

        // Every earlier value is kept, and the frame with them.
        EXPECT_EQ(balloon.GetMaxSize(), Vector2<float>(256, 256));
        EXPECT_EQ(balloon.GetCornerSize(), Vector2<float>(32, 32));
        EXPECT_EQ(balloon.GetPadding(), Vector2<float>(8, 8));
        EXPECT_EQ(balloon.GetSize(), Vector2<float>(100, 70));
        EXPECT_EQ(balloon.GetFrameRect(), Box2<float>(250, 230, 350, 300));
        EXPECT_EQ(balloon.GetContentRect(), Box2<float>(258, 238, 342, 292));
        // Exactly one warning is expected on the ui.balloon channel; it must begin with the case's
        // text and say the old value is kept.
        const std::vector<std::string> warnings = log.Texts("ui.balloon");
        EXPECT_EQ(warnings.size(), 1u);
        for (const std::string& warning : warnings)
        {
            EXPECT_EQ(warning.rfind(cases[i].logged, 0), 0u) << warning;
            EXPECT_NE(warning.find(" is kept"), std::string::npos) << warning;
        }
    }

    // Refused once, a finite anchor is taken again.
    Balloon balloon;
    balloon.SetContentSize(84, 54);
    Anchor(balloon, NAN, NAN);
    // Laying out while the refused anchor is in place must not stop the balloon from taking the
    // next finite anchor.
    balloon.GetFrameRect();
    Anchor(balloon, 500, 400);
    EXPECT_EQ(balloon.GetFrameRect(), Box2<float>(450, 330, 550, 400));
}

TEST_F(BalloonTest, NinePiecesWithFixedCornersAndStretchedMiddles)
{
    // Texture 7 is a 128 x 128 image on a 256 x 256 surface. The sprite takes 96 x 96 of it,
    // starting 16 across.
    graphics.AddTexture(7, 128, 128, 256, 256);
    hgeSprite sprite(7, 16, 0, 96, 96);
    Balloon balloon;
    balloon.SetSprite(&sprite);
    Anchor(balloon, 500, 400);
    balloon.SetContentSize(184, 84); // a frame of 200 x 100
    balloon.SetZ(0.25f);
    balloon.SetColor(Color(1, 0.5f, 0, 1));
    balloon.Render();
    ASSERT_EQ(graphics.device->quads.size(), 9u);

    // Texture coordinates over the image's size (128), not the surface's (256).
    const float u[4] = {16 / 128.f, 48 / 128.f, 80 / 128.f, 112 / 128.f};
    const float v[4] = {0, 32 / 128.f, 64 / 128.f, 96 / 128.f};
    // At this anchor the frame spans 400..600 and 300..400. The inner lines lie one corner of 32
    // in from each edge, and every position is offset by half a pixel.
    const float x[4] = {400.5f, 432.5f, 568.5f, 600.5f};
    const float y[4] = {300.5f, 332.5f, 368.5f, 400.5f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            SCOPED_TRACE("piece " + std::to_string(row * 3 + column));
            // Pieces come row by row, left to right, so piece 4 is the middle stretched on both
            // axes.
            const Graphics::Quad& quad = graphics.device->quads[size_t(row * 3 + column)];
            EXPECT_EQ(quad.texture, 7);
            // Each quad's corners run top-left, top-right, bottom-right, bottom-left, taking the
            // matching grid line on each axis.
            const int cs[4] = {column, column + 1, column + 1, column};
            const int rs[4] = {row, row, row + 1, row + 1};
            for (int corner = 0; corner < 4; ++corner)
            {
                EXPECT_FLOAT_EQ(quad.v[corner].x, x[cs[corner]]);
                EXPECT_FLOAT_EQ(quad.v[corner].y, y[rs[corner]]);
                EXPECT_FLOAT_EQ(quad.v[corner].u, u[cs[corner]]);
                EXPECT_FLOAT_EQ(quad.v[corner].v, v[rs[corner]]);
                EXPECT_EQ(quad.v[corner].z, 0.25f);
                // Color(1, 0.5, 0, 1) packs as alpha, red, green, blue, with 0.5 of 255 taken down
                // to 0x7F.
                EXPECT_EQ(quad.v[corner].color, 0xFFFF7F00u);
            }
        }

    // A horizontally flipped sprite mirrors the columns' coordinates.
    sprite.SetFlip(true, false);
    Balloon flipped;
    flipped.SetSprite(&sprite);
    // The first piece's left edge now takes the sprite's right edge, 16 + 96 = 112, and its right
    // edge takes 80. GetQuads gives these values without any Render.
    EXPECT_FLOAT_EQ(flipped.GetQuads()[0].v[0].u, 112 / 128.f);
    EXPECT_FLOAT_EQ(flipped.GetQuads()[0].v[1].u, 80 / 128.f);

    // Without a texture size there is nothing to draw.
    hgeSprite untextured(99, 0, 0, 96, 96);
    // Texture 99 was never added to the fake device, so it has no size.
    balloon.SetSprite(&untextured);
    graphics.device->quads.clear();
    balloon.Render();
    EXPECT_TRUE(graphics.device->quads.empty());
}

TEST_F(BalloonTest, ASpriteDestroyedBehindTheBalloonIsNeverDrawnAgain)
{
    graphics.AddTexture(7, 128, 128, 128, 128);
    auto sprite = std::make_unique<hgeSprite>(7, 0, 0, 96, 96);
    Balloon balloon;
    balloon.SetSprite(sprite.get());
    Anchor(balloon, 500, 400);
    balloon.Render();
    // With no content size set, the balloon still draws all nine pieces.
    ASSERT_EQ(graphics.device->quads.size(), 9u);

    // As when the sprite's library is released while the balloon still shows it.
    sprite.reset();
    // No call on the balloon follows the reset. Even so, the next Render draws nothing, and the
    // sprite reads back as null.
    graphics.device->quads.clear();
    balloon.Render();
    EXPECT_TRUE(graphics.device->quads.empty());
    EXPECT_FALSE(balloon.IsTextured());
    EXPECT_EQ(balloon.GetSprite(), nullptr);

    hgeSprite fresh(7, 0, 0, 96, 96);
    // A sprite set afterwards is drawn again, so losing the first sprite does not leave the
    // balloon unable to draw.
    balloon.SetSprite(&fresh);
    balloon.Render();
    EXPECT_EQ(graphics.device->quads.size(), 9u);
}

} // namespace
