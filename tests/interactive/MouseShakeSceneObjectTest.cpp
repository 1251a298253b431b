/*
 * Tests the mouse-shake scene object and its detector: the detector keeps pointer samples, counts
 * direction reversals within a time window and, once enough are seen, posts a shake event, and
 * delivering that event makes each named shake object call its function. Update advances the scene
 * in 10 ms ticks, Deliver drains the custom event source and dispatches each event, and ZigZag
 * moves the pointer 100 pixels back and forth. Settings are checked for clamping and for surviving
 * a save and reload.
 */
#include "ActiveSceneFixture.h"

#include "interactive/CMouseShakeDetector.h"
#include "interactive/CMouseShakeSceneObject.h"

#include <cmath>

using namespace ActiveSceneTest;

namespace
{

class MouseShakeSceneObjectTest : public ActiveSceneFixture
{
  protected:
    /// Scene ticks of 10 ms.
    static void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            CSceneManager::Instance()->Update(0.01f);
    }
    /// Dispatches the queued custom events; answers the categories of those delivered.
    std::vector<int32_t> Deliver()
    {
        std::vector<int32_t> types;
        SystemEvent* event = nullptr;
        while (CCommonCustomEventSource::Instance()->Poll(&event))
        {
            types.push_back(event->type);
            // Dispatching here is what makes the objects call their functions; the category list
            // lets a test check which events were posted.
            events->Dispatch(*event);
        }
        return types;
    }
    /// `count` moves to and fro between (100, 100) and (200, 100), `ticks` ticks after each.
    void ZigZag(int count, int ticks = 1)
    {
        // m_step carries over between calls, so consecutive ZigZag calls keep alternating and
        // every move is 100 pixels from the last.
        for (int i = 0; i < count; ++i, ++m_step)
        {
            Move(m_step % 2 ? 200 : 100, 100);
            Update(ticks);
        }
    }

  private:
    int m_step = 0;
};

} // namespace

TEST_F(MouseShakeSceneObjectTest, SensitivityGivesTheRequiredReversalsAndLevelsRoundTrip)
{
    struct Case
    {
        const char* sensitivity;
        int32_t required;
        float stored;
    };
    // Values from 1 up are taken as a reversal count and stored as 1 - count/49, so "10" stores
    // about 0.796; 0.5 and 0.6 are read as fractions, giving 25 and 20; -3 is held at 49 and
    // stores 0.
    for (const Case& c : {Case{"0.5", 25, 0.5f}, Case{"0.6", 20, 0.6f}, Case{"10", 10, 1.0f - 10.0f / 49.0f},
                          Case{"1", 1, 1.0f - 1.0f / 49.0f}, Case{"49", 49, 0.0f}, Case{"-3", 49, 0.0f}})
    {
        SCOPED_TRACE(c.sensitivity);
        auto* shake =
            Load<CMouseShakeSceneObject>(Object("sceneobject/mouseshake", "shake", P("sensitivity", c.sensitivity)));
        ASSERT_NE(shake, nullptr);
        EXPECT_EQ(shake->GetDetector().GetRequiredCount(), c.required);
        EXPECT_NEAR(shake->GetDetector().GetSensitivity(), c.stored, 1e-6);
        // Saved as the stored fraction, which loads to the same count.
        auto* again = Load<CMouseShakeSceneObject>(Save(shake));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetDetector().GetRequiredCount(), c.required);
        Registry().RemoveObject(again);
        Registry().RemoveObject(shake);
    }
}

TEST_F(MouseShakeSceneObjectTest, SettingsAreHeldToTheirRanges)
{
    CMouseShakeDetector detector;
    EXPECT_FLOAT_EQ(detector.GetThreshold(), 20.0f);
    // The threshold is an angle in degrees held to 0..90: 100 becomes 90 (cosine 0) and -5 becomes
    // 0 (cosine 1).
    detector.SetThreshold(100.0f);
    EXPECT_NEAR(detector.GetThresholdCosine(), 0.0f, 1e-6);
    EXPECT_NEAR(detector.GetThreshold(), 90.0f, 1e-3);
    detector.SetThreshold(-5.0f);
    EXPECT_FLOAT_EQ(detector.GetThresholdCosine(), 1.0f);
    // Time is held to 0.5..10 and magnitude to 0..100.
    detector.SetTime(0.2f);
    EXPECT_FLOAT_EQ(detector.GetTime(), 0.5f);
    detector.SetTime(20.0f);
    EXPECT_FLOAT_EQ(detector.GetTime(), 10.0f);
    detector.SetMagnitude(150.0f);
    EXPECT_FLOAT_EQ(detector.GetMagnitude(), 100.0f);
    detector.SetMagnitude(-1.0f);
    EXPECT_FLOAT_EQ(detector.GetMagnitude(), 0.0f);
    detector.SetTime(std::nanf(""));
    EXPECT_FLOAT_EQ(detector.GetTime(), 10.0f) << "NaN changes nothing";

    auto* shake = Load<CMouseShakeSceneObject>(
        Object("sceneobject/mouseshake", "shake",
               P("onactivate", "Shaken") + P("time", "0.2") + P("magnitude", "12") + P("threshold", "100")));
    ASSERT_NE(shake, nullptr);
    const Log saved = SavedParams(shake);
    // Only the last five entries are compared; they show the clamped time and threshold being
    // saved, not the 0.2 and 100 that were loaded.
    const Log tail(saved.end() - 5, saved.end());
    EXPECT_EQ(tail, (Log{"onactivate=Shaken", "time=0.500000", "magnitude=12.000000", "threshold=90.000000",
                         "sensitivity=0.500000"}));
}

TEST_F(MouseShakeSceneObjectTest, ShortMovesAreDroppedUnlessTheMagnitudeIsZero)
{
    auto* shake = Add(new CMouseShakeSceneObject(), "shake");
    const CMouseShakeDetector& detector = shake->GetDetector();
    Move(0, 0);
    Move(20, 20); // 28.3 pixels: shorter than 30
    Move(30, 0);  // 30 from the first kept sample
    Move(31, 1);
    // (20, 20) and (31, 1) are dropped as too close to the last kept sample, leaving (0, 0) and
    // (30, 0).
    EXPECT_EQ(detector.GetSampleCount(), 2u);
    EXPECT_EQ(detector.GetSample(1).x, 30.0f);

    // With magnitude 0, even two moves to the same point are each kept.
    shake->GetDetector().SetMagnitude(0.0f);
    Move(31, 1);
    Move(31, 1);
    EXPECT_EQ(detector.GetSampleCount(), 4u);

    // Disabled, it records nothing; enabled again, it starts empty.
    shake->SetEnabled(false);
    Move(100, 100);
    EXPECT_EQ(detector.GetSampleCount(), 4u);
    shake->SetEnabled(true);
    EXPECT_EQ(detector.GetSampleCount(), 0u);
    Move(100, 100);
    EXPECT_EQ(detector.GetSampleCount(), 1u);
}

TEST_F(MouseShakeSceneObjectTest, AZigZagPostsTheShakeAndEveryObjectCallsItsFunction)
{
    ASSERT_EQ(Run("OnShake = note('shake') OnOther = note('other')"), "");
    auto* first = Load<CMouseShakeSceneObject>(
        Object("sceneobject/mouseshake", "first", P("onactivate", "OnShake") + P("sensitivity", "0.6")));
    Load(Object("sceneobject/mouseshake", "second", P("onactivate", "OnOther")));
    Load(Object("sceneobject/mouseshake", "", P("onactivate", "OnOther"))); // nameless: calls nothing
    ASSERT_NE(first, nullptr);

    // 41 samples offer 19 reversals: not enough for 0.6 (20).
    ZigZag(41);
    EXPECT_EQ(first->GetDetector().GetSampleCount(), 41u);
    EXPECT_TRUE(Deliver().empty());
    // After the 42nd sample and one more tick, first has detected the shake and cleared its
    // buffer.
    ZigZag(1);
    Update();
    EXPECT_EQ(first->GetDetector().GetSampleCount(), 0u) << "emptied by the detection";
    EXPECT_EQ(Deliver(), (std::vector<int32_t>{CMouseShakeDetector::kShakeEventType}));
    // A single delivered event makes every named object call its function, including second, whose
    // own detector never fired.
    EXPECT_EQ(Calls(), (Log{"other second", "shake first"})) << "the later listener first, at the same order";

    // A full buffer never reaches the default 25 reversals.
    first->GetDetector().SetSensitivity(0.5f);
    // After 60 moves the sample count stops at kCapacity, and nothing is posted.
    ZigZag(60);
    EXPECT_TRUE(Deliver().empty());
    EXPECT_EQ(first->GetDetector().GetSampleCount(), CMouseShakeDetector::kCapacity);

    // Too slow: 20 reversals spread over more than the time window.
    first->GetDetector().SetSensitivity(0.6f);
    first->GetDetector().Clear();
    // Three ticks per move space the samples 30 ms apart, so 42 moves span about 1.26 s.
    ZigZag(42, 3);
    EXPECT_TRUE(Deliver().empty());
}
