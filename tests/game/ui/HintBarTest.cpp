// The hint bar: its charge cycle driven by cooldown events and the game tick, readiness announced a tick late,
// the light's level and the caption.
#include "core/Color.h"
#include "game/hints/HintSystemEvents.h"
#include "game/screens/CHintBar.h"
#include "game/screens/HintBarEvents.h"
#include "game/screens/uiHintBarWidget.h"
#include "tests/game/ui/SampleRecipes.h"
#include "tests/game/ui/UiFixture.h"
#include "text/hgexText.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using HintEvents::HintCooldownEvent;

// Counts 47:1.
class ReadyCounter : public CSystemEventListener
{
  public:
    // No register call follows the base constructor, so the events this counter counts reach it
    // from construction on.
    ReadyCounter() : CSystemEventListener(true, 0)
    {
    }
    ~ReadyCounter() override
    {
        // Unregistering here keeps the event source from calling a counter that has gone out of
        // scope at the end of a test.
        Unregister();
    }
    void OnSystemEvent(SystemEvent& event) override
    {
        // Only events of the hint bar's category whose first word is 1 are counted; any other
        // event is ignored.
        if (event.type == HintBarEvents::kCategory && event.w0 == 1)
            ++count;
    }
    // Read directly by the tests after their ticks; nothing resets it.
    int count = 0;
};

class HintBarTest : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::UiTest::SetUp();
        // The singleton is fetched here and destroyed in TearDown, so each test starts with a
        // freshly constructed bar.
        bar = CHintBar::Instance();
    }
    void TearDown() override
    {
        // The bar is destroyed before the base fixture's TearDown, the reverse of the order in
        // SetUp.
        CHintBar::DestroyInstance();
        UiTest::UiTest::TearDown();
    }
    void Cooldown(const char* dispatcher, float seconds)
    {
        // Posting alone does not reach the bar; Pump delivers the event, so the charge has already
        // changed when Cooldown returns.
        CCommonCustomEventSource::Instance()->Post(new HintCooldownEvent(Name(dispatcher), seconds));
        Pump();
    }
    /// Ticks until the charge leaves `state`; the number of ticks, or -1 after 1000.
    int TicksIn(int32_t state, float dt)
    {
        // Tick runs before the check, so a result of 1 means the state changed on the first tick;
        // the 1000-tick bound stops a charge that never leaves the state.
        for (int ticks = 1; ticks <= 1000; ++ticks)
        {
            Tick(dt);
            if (bar->charge.GetState() != state)
                return ticks;
        }
        return -1;
    }

    // Taken from the singleton in each SetUp; the tests read and assign its public charge member
    // directly.
    CHintBar* bar = nullptr;
};

TEST_F(HintBarTest, CooldownsOfTheHintBarDispatcherDischargeItWithTheirTimeAsChargeTime)
{
    struct Case
    {
        const char* dispatcher;
        float seconds;
        int32_t state;
        float chargeTime;
    };
    // The expected charge times show the cooldown rounded up to a whole second (14.75 to 15, 0.2
    // to 1) and capped at 3600. A cooldown from another dispatcher leaves the bar Ready, with its
    // charge time at 15.
    const Case cases[] = {{"hint/dispatcher/hintbar", 14.75f, HintBarCharge::Discharging, 15.0f},
                          {"hint/dispatcher/hintbar", 0.2f, HintBarCharge::Discharging, 1.0f},
                          {"hint/dispatcher/hintbar", 5000.0f, HintBarCharge::Discharging, 3600.0f},
                          {"hint/dispatcher/helper", 3.0f, HintBarCharge::Ready, 15.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.dispatcher) + " " + std::to_string(c.seconds));
        // Assigning a default charge before each case keeps one case's discharge from carrying
        // into the next; as the helper case shows, a default charge is Ready with a 15 s charge
        // time.
        bar->charge = HintBarCharge();
        Cooldown(c.dispatcher, c.seconds);
        EXPECT_EQ(bar->charge.GetState(), c.state);
        EXPECT_FLOAT_EQ(bar->charge.GetChargeTime(), c.chargeTime);
    }
}

TEST_F(HintBarTest, AHintRunsTheWholeCycleAndReadinessIsAnnouncedOneTickAfterFull)
{
    ReadyCounter ready;
    // The bar is Ready before any cooldown, yet this tick must not announce it.
    Tick(0.1f);
    EXPECT_EQ(ready.count, 0) << "ready at construction without 47:1";

    Cooldown("hint/dispatcher/hintbar", 1.75f); // charge time 2 s
    // Discharging begins from 0, not from the full charge the bar had.
    EXPECT_EQ(bar->charge.GetCharge(), 0.0f);
    // Each phase lasts one tick more than its time.
    EXPECT_EQ(TicksIn(HintBarCharge::Discharging, 0.1f), 6);
    // Six ticks of 0.1 s: five cover the half second the discharge takes and the sixth ends it.
    // After that the bar rests at charge 0.
    EXPECT_EQ(bar->charge.GetState(), HintBarCharge::Resting);
    EXPECT_EQ(bar->charge.GetCharge(), 0.0f);
    // Resting also lasts 0.5 s, so it again takes six ticks.
    EXPECT_EQ(TicksIn(HintBarCharge::Resting, 0.1f), 6);
    EXPECT_EQ(bar->charge.GetState(), HintBarCharge::Charging);

    int ticks = 0;
    // The loop reads the raw charge field and stops after at most 100 ticks; with a 2 s charge
    // time, 0.1 s ticks fill the bar in 20.
    while (bar->charge.charge < 1.0f && ticks < 100)
    {
        Tick(0.1f);
        ++ticks;
    }
    EXPECT_EQ(ticks, 20);
    // A full charge is not yet Ready; the state changes on the tick after the charge reaches 1.
    EXPECT_EQ(bar->charge.GetState(), HintBarCharge::Charging);
    Tick(0.1f);
    EXPECT_EQ(bar->charge.GetState(), HintBarCharge::Ready);
    // On this tick the state is Ready but nothing has been announced yet.
    EXPECT_EQ(ready.count, 0);
    Tick(0.1f);
    // The announcement comes one tick after Ready, and the next tick shows it comes only once.
    EXPECT_EQ(ready.count, 1);
    Tick(0.1f);
    EXPECT_EQ(ready.count, 1);
    EXPECT_EQ(bar->GetLight().GetState(), HintBarCharge::Ready);
}

TEST_F(HintBarTest, AHintWhileChargingDischargesFromTheRestOfTheCharge)
{
    // 0.8 lies between 0 and 1, so the bar is Charging with that charge, as in the SetCharge table
    // below.
    bar->charge.SetCharge(0.8f);
    Tick(0.0f);
    Tick(0.0f);
    // The light maps a charge c to (c − 0.1) / 0.9, here 0.7 / 0.9 ≈ 0.778, and shows 0 at or
    // below 0.1 (see the light test's table).
    EXPECT_NEAR(bar->GetLight().GetAlpha(), 0.7f / 0.9f, 1e-4f);

    Cooldown("hint/dispatcher/hintbar", 10.0f);
    // A hint while Charging keeps the unspent part: 1 − 0.8 leaves 0.2 as the point the discharge
    // starts from.
    EXPECT_NEAR(bar->charge.charge, 0.2f, 1e-6f);
    Tick(0.025f);
    EXPECT_NEAR(bar->GetLight().GetAlpha(), 0.2f, 1e-4f);
    Tick(0.0f);
    EXPECT_NEAR(bar->GetLight().GetAlpha(), 0.0f, 1e-4f) << "dark 0.025 s in";

    // 0.4 s from 0.2 to full, plus the tick that ends the phase.
    bar->charge.SetCharge(0.8f);
    // Discharge is called directly, without the event path; from a charge of 0.8 it again starts
    // at 0.2.
    bar->charge.Discharge(10.0f);
    // The tolerance of one tick allows for sums of 0.01f steps landing just short of, or just
    // past, the end of the phase.
    EXPECT_NEAR(TicksIn(HintBarCharge::Discharging, 0.01f), 41, 1);
}

TEST_F(HintBarTest, SetChargeEmptiesFillsOrChargesFromAValue)
{
    struct Case
    {
        float value;
        int32_t state;
        float charge;
    };
    // Values at or below 0, and also 1e-8, empty the bar into Resting. Values at or above 1 fill
    // it to Ready, clamped to 1. A value of 0.3 leaves it Charging at 0.3.
    const Case cases[] = {{-1.0f, HintBarCharge::Resting, 0.0f}, {0.0f, HintBarCharge::Resting, 0.0f},
                          {1e-8f, HintBarCharge::Resting, 0.0f}, {1.5f, HintBarCharge::Ready, 1.0f},
                          {1.0f, HintBarCharge::Ready, 1.0f},    {0.3f, HintBarCharge::Charging, 0.3f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        bar->charge = HintBarCharge();
        bar->charge.SetCharge(c.value);
        EXPECT_EQ(bar->charge.GetState(), c.state);
        EXPECT_FLOAT_EQ(bar->charge.GetCharge(), c.charge);
    }

    // An empty bar rests 0.5 s (plus a tick), then charges from 0.
    bar->charge = HintBarCharge();
    bar->charge.SetCharge(0.0f);
    EXPECT_EQ(TicksIn(HintBarCharge::Resting, 0.1f), 6);
    EXPECT_EQ(bar->charge.GetState(), HintBarCharge::Charging);
    EXPECT_EQ(bar->charge.GetCharge(), 0.0f);
}

TEST_F(HintBarTest, FillingABarThatWasNotReadyAnnouncesIt)
{
    ReadyCounter ready;
    // The bar is Charging, so it is not Ready when it is filled.
    bar->charge.SetCharge(0.3f);
    Tick(0.1f);
    Tick(0.1f);
    // 1.5 is clamped to a full, Ready bar, and the announcement comes on the following tick.
    bar->charge.SetCharge(1.5f);
    Tick(0.1f);
    EXPECT_EQ(ready.count, 1);
    // Setting a full value on a bar that is already Ready is no transition, so it brings no second
    // announcement.
    bar->charge.SetCharge(1.0f);
    Tick(0.1f);
    EXPECT_EQ(ready.count, 1) << "already ready";
}

TEST_F(HintBarTest, TheLightFollowsTheChargeAndPulsesWhileReady)
{
    struct Case
    {
        float charge;
        float alpha;
    };
    // Each case pairs a charge with the light's level, (c − 0.1) / 0.9 floored at 0. For example,
    // 0.55 gives 0.45 / 0.9 = 0.5 and 0.99 gives 0.89 / 0.9 ≈ 0.98889.
    for (const Case& c : {Case{0.05f, 0.0f}, Case{0.55f, 0.5f}, Case{0.1f, 0.0f}, Case{0.99f, 0.9888889f}})
    {
        SCOPED_TRACE(c.charge);
        bar->charge.SetCharge(c.charge);
        // Two zero-length ticks let the state and the light catch up with SetCharge without moving
        // the charge.
        Tick(0.0f);
        Tick(0.0f);
        EXPECT_NEAR(bar->GetLight().GetAlpha(), c.alpha, 1e-4f);
    }

    bar->charge.SetCharge(1.0f);
    Tick(0.5f); // the light turns ready
    EXPECT_NEAR(bar->GetLight().GetAlpha(), 1.0f, 1e-5f) << "the pulse starts at full";
    Tick(0.5f);
    // Between reads the level drops 0.15 every half second: 1, then 0.85, then 0.7.
    EXPECT_NEAR(bar->GetLight().GetAlpha(), 0.85f, 1e-4f);
    Tick(0.5f);
    EXPECT_NEAR(bar->GetLight().GetAlpha(), 0.7f, 1e-4f);
    // A whole second more brings the level back up to 0.85.
    Tick(1.0f);
    EXPECT_NEAR(bar->GetLight().GetAlpha(), 0.85f, 1e-4f);
    EXPECT_NEAR(bar->GetLight().GetPulseTime(), 0.5f, 1e-5f) << "the pulse time wraps at 2 s";
}

TEST_F(HintBarTest, TheButtonStateChoosesTheCaption)
{
    ::UiTest::ResourceScope resources;
    // Each expected text reads "text of" followed by a key, so each case checks which key the
    // caption is drawn from.
    resources.LoadTestStrings();
    HintBarLight& light = bar->GetLight();
    struct Case
    {
        int32_t state;
        const char* text;
    };
    // Besides the two named states, 2 and -1 test values outside them: 2 falls to the skip caption
    // and -1 to the hint caption.
    const Case cases[] = {{SkipCaption, "text of SkipBar"},
                          {2, "text of SkipBar"},
                          {HintCaption, "text of HintBar"},
                          {-1, "text of HintBar"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        // The state goes out as an event, so Pump must run before the caption is read.
        PostHintBarButtonState(static_cast<HintBarButtonStates>(c.state));
        Pump();
        EXPECT_EQ(light.GetCaption()->GetNarrowSource(), c.text);
    }
}

/// The relative luminance of a colour (sRGB channels in 0..1), as contrast ratios are reckoned.
float Luminance(float r, float g, float b)
{
    // Each channel is linearised: values up to 0.03928 are divided by 12.92 and larger ones go
    // through the power curve. The weights sum to 1, so white gives 1 and black gives 0.
    const auto linear = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

float Contrast(float a, float b)
{
    // Adding 0.05 to both luminances keeps a pair of blacks from dividing by zero. The ratio runs
    // from 1 for equal luminances to 1.05 / 0.05 = 21 for white against black.
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

/// The opaque colours ("#RRGGBBFF") the sample's recipe draws the device's light with.
std::vector<Color> GlowColours()
{
    std::vector<Color> colours;
    // Each line is one drawing command from the recipe entry for the light's image.
    for (const std::string& line : SampleRecipes::EntryLines("recipes/hints.txt", "ui-hintbar-device-light.png"))
    {
        std::istringstream words(line);
        std::string word;
        words >> word; // the drawing command
        while (words >> word)
        {
            // Only 9-character words of the form #RRGGBBFF count; translucent colours, whose last
            // two digits are not FF, are skipped, and so are words that are not colours.
            if (word.size() != 9 || word[0] != '#' || word.substr(7) != "FF")
                continue;
            // The six hex digits after '#' become the RGB part and get full alpha, so #336699FF
            // gives 0xFF336699.
            const uint32_t rgb = static_cast<uint32_t>(std::stoul(word.substr(1, 6), nullptr, 16));
            colours.push_back(Color::FromARGB(0xFF000000u | rgb));
        }
    }
    return colours;
}

// The ready caption is drawn over the light's glow: it stands out from every opaque colour of the glow as the
// interface's other labels stand out from their grounds (a contrast of at least 4.5 to 1).
TEST_F(HintBarTest, TheCaptionReadsOnTheGlow)
{
    const std::vector<Color> glow = GlowColours();
    // Requiring at least two colours stops a recipe that yields none from passing with nothing to
    // check.
    ASSERT_GE(glow.size(), 2u) << "the light's colours in the recipe";
    const Color caption = Color::FromARGB(bar->GetLight().GetCaption()->GetColor());
    // The caption must be opaque, because the contrast computed below takes no account of
    // translucency.
    EXPECT_EQ(caption.a, 1.0f);
    const float ink = Luminance(caption.r, caption.g, caption.b);
    for (const Color& colour : glow)
    {
        SCOPED_TRACE(testing::Message() << colour.r << " " << colour.g << " " << colour.b);
        EXPECT_GE(Contrast(ink, Luminance(colour.r, colour.g, colour.b)), 4.5f);
    }
}

TEST_F(HintBarTest, ALightWithoutItsSpriteOrFontDrawsNothingAndKeepsItsLevel)
{
    // No resources at all: the widget draws the light and the ready caption without a sprite or a font.
    uiHintBarWidget widget;
    // A charge of 0.55 maps to a light level of 0.5.
    bar->charge.SetCharge(0.55f);
    Tick(0.0f);
    Tick(0.0f);
    // Render runs with neither sprite nor font loaded; the test requires it to return and to leave
    // the light's level unchanged.
    widget.Render();
    // With no resources loaded, the light has no sprite to fetch.
    EXPECT_EQ(bar->GetLight().FetchSprite(), nullptr);
    EXPECT_NEAR(bar->GetLight().GetAlpha(), 0.5f, 1e-4f);
}

} // namespace
