// The splash screen driven as the splash phase drives it, with the shared sprite view: fading, holding, a click
// cutting a picture short from where its fade stands, Escape ending the run, and the numbered search.
#include "TransitionFixture.h"

#include "game/flow/SplashFrameProvider.h"
#include "game/flow/SplashScreen.h"
#include "game/flow/SplashSpriteFrameView.h"
#include "render/hgeSprite.h"

#include <memory>
#include <optional>

using namespace TransitionTest;

namespace
{

using View = Splash::SpriteFrameView;

// A provider of the test's own sprites.
class ListProvider : public Splash::BaseFrameProvider
{
  public:
    explicit ListProvider(const std::vector<hgeSprite*>& sprites)
    {
        AppendSpriteFrames(sprites);
    }
};

class SplashScreenTest : public ::testing::Test
{
  protected:
    SplashScreenTest()
    {
        plain.SetColor(0x00336699u);
        centred.SetHotSpot(50, 20);
    }
    void TearDown() override
    {
        Splash::Screen::DestroyInstance();
    }

    Splash::Screen& Screen()
    {
        return *Splash::Screen::Instance();
    }
    hgeSprite* Shown()
    {
        return View::Shared().GetSprite();
    }
    /// Updates the screen until the sprite shown changes; the seconds that took, in steps of `dt`.
    float Until(hgeSprite* next, float dt)
    {
        float seconds = 0;
        for (int i = 0; i < 10000 && Shown() != next; ++i)
            Screen().Update(dt), seconds += dt;
        return seconds;
    }

    FakeGraphics graphics;
    TransitionScope scope;
    hgeSprite plain{-1, 0, 0, 200, 100};
    hgeSprite centred{-1, 0, 0, 100, 40};
    ListProvider provider{{&plain, nullptr, &centred}};
};

} // namespace

TEST_F(SplashScreenTest, EachPictureFadesInHoldsAndFadesOutCentredThenTheRunIsOver)
{
    ASSERT_EQ(provider.GetFrames().size(), 2u) << "a null sprite makes no frame";
    Screen().Begin(&provider);
    EXPECT_NE(Screen().GetContainer(), nullptr);
    EXPECT_FALSE(Screen().IsFinished());

    Screen().Update(0.25f);
    ASSERT_EQ(Shown(), &plain);
    EXPECT_EQ(View::Shared().GetState(), View::kFadingIn);
    EXPECT_FLOAT_EQ(View::Shared().GetAlpha(), 0.5f);
    float x = 0, y = 0;
    plain.GetPosition(x, y);
    EXPECT_FLOAT_EQ(x, (kWidth - 200) / 2);
    EXPECT_FLOAT_EQ(y, (kHeight - 100) / 2);
    Screen().Update(0.125f);
    EXPECT_EQ(View::Shared().GetState(), View::kFadingIn);
    EXPECT_EQ(plain.GetColor(2), 0x7F336699u) << "the alpha written, the colour kept";
    const std::vector<Graphics::Quad> drawn = Draw(*graphics.device);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].v[0].x, (kWidth - 200) / 2);

    // The update that completes the fade-in holds the picture fully shown at once.
    Screen().Update(0.125f);
    EXPECT_EQ(View::Shared().GetState(), View::kHolding);
    EXPECT_EQ(AlphaOf(plain.GetColor(0)), 255u);
    // Then 4 s held and half a second out to the next picture.
    EXPECT_NEAR(Until(&centred, 0.25f), 4.5f, 1e-3f);
    centred.GetPosition(x, y);
    EXPECT_FLOAT_EQ(x, kWidth / 2) << "centred by its bounds: the hot spot is its middle";
    EXPECT_FLOAT_EQ(y, kHeight / 2);

    EXPECT_NEAR(Until(nullptr, 0.25f), 5.0f, 1e-3f);
    EXPECT_TRUE(Screen().IsFinished());

    Screen().End();
    EXPECT_EQ(Screen().GetContainer(), nullptr);
    EXPECT_EQ(Screen().GetProvider(), nullptr);
}

TEST_F(SplashScreenTest, AClickFadesThePictureOutFromTheAlphaItReached)
{
    struct Case
    {
        float shownFor;
        float fadeOut;
    };
    const Case cases[] = {
        {0.15f, 0.15f}, // fading in, at alpha 0.3
        {2.0f, 0.5f},   // held
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("clicked after " + std::to_string(c.shownFor) + " s");
        Screen().Begin(&provider);
        Screen().Update(c.shownFor);
        ASSERT_EQ(Shown(), &plain);
        Screen().SkipFrame();
        Screen().Update(0);
        EXPECT_EQ(View::Shared().GetState(), View::kFadingOut);
        Screen().Update(c.fadeOut - 0.002f);
        EXPECT_EQ(Shown(), &plain);
        EXPECT_GT(View::Shared().GetAlpha(), 0.0f);
        Screen().Update(0.004f);
        EXPECT_EQ(Shown(), &centred) << "the next picture";
        EXPECT_FALSE(Screen().IsFinished());
        Screen().End();
    }
}

TEST_F(SplashScreenTest, EscapeFadesThePictureOutAndEndsTheRunUntilItBeginsAgain)
{
    Screen().Begin(&provider);
    Screen().Update(1.0f);
    Screen().SkipAll();
    Screen().Update(0);
    EXPECT_EQ(View::Shared().GetState(), View::kFadingOut);
    EXPECT_FALSE(Screen().IsFinished());
    Screen().Update(0.498f);
    EXPECT_FALSE(Screen().IsFinished());
    Screen().Update(0.004f);
    EXPECT_EQ(Screen().GetFrame(), nullptr);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(Screen().IsFinished());
    EXPECT_NE(provider.Front(), nullptr) << "frames were left unshown";
    Screen().End();

    // Entering the splash again shows every frame from the first.
    Screen().Begin(&provider);
    EXPECT_FALSE(Screen().IsFinished());
    Screen().Update(0.1f);
    EXPECT_EQ(Shown(), &plain);
    Screen().End();

    // Without frames, or without a provider, there is nothing to wait for.
    ListProvider none({});
    for (Splash::FrameProvider* empty :
         {static_cast<Splash::FrameProvider*>(&none), static_cast<Splash::FrameProvider*>(nullptr)})
    {
        Screen().Begin(empty);
        EXPECT_TRUE(Screen().IsFinished());
        Screen().Update(0.1f);
        EXPECT_TRUE(Screen().IsFinished());
        Screen().End();
    }
}

TEST_F(SplashScreenTest, APictureDeletedWhileShownIsNoLongerDrawnAndItsTimeStillRunsOut)
{
    auto lost = std::make_unique<hgeSprite>(-1, 0, 0, 50, 50);
    ListProvider mine({lost.get(), &plain});
    Screen().Begin(&mine);
    Screen().Update(0.25f);
    ASSERT_EQ(Shown(), lost.get());
    lost.reset();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(Draw(*graphics.device).empty());
    EXPECT_NEAR(Until(&plain, 0.25f), 4.75f, 1e-3f);
    Screen().End();
}

TEST(SplashNumbering, StartsAtZeroOrOneAndStopsAtTheFirstGap)
{
    const std::pair<std::vector<unsigned>, std::vector<unsigned>> cases[] = {
        {{1, 2, 3}, {1, 2, 3}}, {{0, 1, 2}, {0, 1, 2}}, {{2, 3}, {}}, {{0, 2}, {0}}, {{1, 2, 4}, {1, 2}}, {{}, {}},
    };
    for (const auto& [present, expected] : cases)
    {
        std::vector<unsigned> found;
        Splash::NumberedSearch([&](unsigned number) {
            const bool there = std::find(present.begin(), present.end(), number) != present.end();
            if (there)
                found.push_back(number);
            return there;
        });
        EXPECT_EQ(found, expected);
    }
}
