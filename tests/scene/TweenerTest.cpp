/*
 * Exercises Tweener with Step(0.1f) calls against tweens whose durations and delays are in
 * milliseconds, so each Step advances a tween by 100 ms (a 500 ms tween ends on its fifth Step).
 * RecordingListener turns every start, step and complete notification into a "<name>:<kind>:<end>"
 * entry in a shared log, and Count tallies exact entries, so tests can check both the order and
 * the number of notifications. Other tests call Easing::Evaluate directly with start b, change c
 * and duration d, and check script-held TweenProperty values, listeners that change the tweener
 * while being notified, and reflected repeats.
 */
#include "scene/Tweener.h"
#include "scene/Easing.h"
#include "scene/TweenerListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace tween;

// Writes "<name>:<kind>:<first target's end value>" for every notification.
class RecordingListener : public TweenerListener
{
  public:
    // Only a reference to the log is kept, so the vector must outlive the listener; several
    // listeners may share one log to show their relative order.
    RecordingListener(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name))
    {
    }
    void OnTweenStart(const TweenerParam& tween) override
    {
        Record("start", tween);
    }
    void OnTweenStep(const TweenerParam& tween) override
    {
        Record("step", tween);
    }
    void OnTweenComplete(const TweenerParam& tween) override
    {
        Record("complete", tween);
    }

  private:
    void Record(const char* kind, const TweenerParam& tween)
    {
        // The end value is truncated to int, so 100.0f logs as "100"; a tween with no properties
        // logs "-" instead of indexing an empty list.
        const std::string target =
            tween.GetProperties().empty() ? "-" : std::to_string(static_cast<int>(tween.GetProperties()[0].end));
        m_log.push_back(m_name + ":" + kind + ":" + target);
    }
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Counts entries equal to entry; an empty log gives 0.
int Count(const std::vector<std::string>& log, const std::string& entry)
{
    int n = 0;
    for (const std::string& e : log)
        n += e == entry ? 1 : 0;
    return n;
}

TEST(TweenerTest, LinearTweenStepsThenCompletesExactlyOnceAtItsEndValue)
{
    std::vector<std::string> log;
    RecordingListener first(log, "a"), second(log, "b");
    Tweener tweener;
    tweener.AddListener(&first);
    tweener.AddListener(&second);

    float value = 0.0f;
    // 500 ms from 0 to 100 at 100 ms per Step moves the value 20 per Step: 20, 40, 60, 80, then
    // 100.
    TweenerParam param(500.0f, kLinear, kEaseIn);
    param.AddProperty(&value, 100.0f);
    tweener.AddTween(param);

    for (float expected : {20.0f, 40.0f, 60.0f, 80.0f})
    {
        tweener.Step(0.1f);
        EXPECT_NEAR(value, expected, 1e-3f);
        EXPECT_EQ(tweener.GetTweenCount(), 1u);
    }
    // The fifth Step reaches 500 ms: the value lands exactly on 100 and the tween leaves the
    // tweener in that same Step.
    tweener.Step(0.1f);
    EXPECT_EQ(value, 100.0f);
    EXPECT_EQ(tweener.GetTweenCount(), 0u);
    // With no tween left, a further Step leaves the value alone.
    tweener.Step(0.1f);
    EXPECT_EQ(value, 100.0f);

    // Every notification reaches both listeners once, in the order they were added.
    const std::vector<std::string> head = {"a:start:100", "b:start:100", "a:step:100", "b:step:100"};
    ASSERT_GE(log.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4), head);
    EXPECT_EQ(Count(log, "a:start:100"), 1);
    // Five step notifications for five Steps, the completing one included, but only a single
    // start.
    EXPECT_EQ(Count(log, "a:step:100"), 5);
    EXPECT_EQ(Count(log, "a:complete:100"), 1);
    EXPECT_EQ(Count(log, "b:complete:100"), 1);
    // b's completion is the last entry, so completion follows that Step's step notifications and
    // reaches listeners in the order they were added.
    EXPECT_EQ(log.back(), "b:complete:100");
}

TEST(TweenerTest, DelayCountsStepsWithoutMovingThenRestartsTheClock)
{
    std::vector<std::string> log;
    RecordingListener listener(log, "a");
    Tweener tweener;
    tweener.AddListener(&listener);
    float value = 0.0f;
    // A 200 ms delay before the 500 ms run.
    TweenerParam param(500.0f, kLinear, kEaseOut, 200.0f);
    param.AddProperty(&value, 100.0f);
    tweener.AddTween(param);

    tweener.Step(0.1f); // 100
    tweener.Step(0.1f); // 200: not yet above the delay
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(Count(log, "a:start:100"), 1); // started while waiting
    tweener.Step(0.1f);                      // 300: the delay has passed, the clock restarts
    EXPECT_EQ(value, 0.0f);
    tweener.Step(0.1f);
    // The clock restarted at the third Step, so the fourth is the first 100 ms of the run: 100 *
    // 100 / 500 = 20.
    EXPECT_NEAR(value, 20.0f, 1e-3f);
    // Step notifications go out on all four Steps, the three waiting ones included.
    EXPECT_EQ(Count(log, "a:step:100"), 4);
}

TEST(TweenerTest, EasingSpotValues)
{
    struct Case
    {
        uint16_t transition;
        uint16_t equation;
        float t;
        float expected;
    };
    // b = 10, c = 100, d = 1000.
    const Case cases[] = {
        {kQuad, kEaseInOut, 500.0f, 60.0f},
        {kQuad, kEaseIn, 500.0f, 35.0f},
        {kCubic, kEaseIn, 500.0f, 22.5f},
        {kQuart, kEaseIn, 500.0f, 16.25f},
        {kQuint, kEaseIn, 500.0f, 13.125f},
        {kSine, kEaseOut, 500.0f, 10.0f + 100.0f * std::sin(0.78539816f)},
        {kCirc, kEaseIn, 500.0f, 10.0f - 100.0f * (std::sqrt(0.75f) - 1.0f)},
        {kBounce, kEaseOut, 1000.0f, 110.0f},
        {kBounce, kEaseOut, 0.0f, 10.0f},
        {kLinear, kEaseInOut, 250.0f, 35.0f},
    };
    // With b = 10, c = 100, d = 1000 and t = 500, the in-curves give 10 + 100 * 0.5^n: 35 for
    // quad, 22.5 for cubic, 16.25 for quart, 13.125 for quint. Linear ignores the equation: t =
    // 250 gives 10 + 100 * 0.25 = 35 even with kEaseInOut.
    for (const Case& c : cases)
    {
        // Labels any failure with the transition and equation numbers of the case.
        SCOPED_TRACE(std::to_string(c.transition) + "/" + std::to_string(c.equation));
        EXPECT_NEAR(Easing::Evaluate(c.transition, c.equation, c.t, 10.0f, 100.0f, 1000.0f), c.expected, 1e-3f);
    }
    // Exact edges.
    EXPECT_EQ(Easing::Evaluate(kExpo, kEaseIn, 0.0f, 10.0f, 100.0f, 1000.0f), 10.0f);
    // Exact equality, not a tolerance, at both ends of the Expo curve.
    EXPECT_EQ(Easing::Evaluate(kExpo, kEaseOut, 1000.0f, 10.0f, 100.0f, 1000.0f), 110.0f);
    // Back overshoots below the start early on.
    EXPECT_LT(Easing::Evaluate(kBack, kEaseIn, 100.0f, 10.0f, 100.0f, 1000.0f), 10.0f);
    // Unknown equations and transitions give 0.
    EXPECT_EQ(Easing::Evaluate(kLinear, 3, 500.0f, 10.0f, 100.0f, 1000.0f), 0.0f);
    // An unknown transition also gives 0, not the start value b.
    EXPECT_EQ(Easing::Evaluate(11, kEaseIn, 500.0f, 10.0f, 100.0f, 1000.0f), 0.0f);
}

TEST(TweenerTest, EveryFamilyStartsAtTheStartEndsAtTheEndAndCrossesTheMiddleHalfway)
{
    // With b = -5, c = 40 and d = 800, every curve must give -5 at t = 0 and -5 + 40 = 35 at t =
    // 800, and each in-out curve -5 + 20 = 15 at t = 400.
    for (uint16_t transition = 0; transition < kTransitionCount; ++transition)
        for (uint16_t equation : {kEaseIn, kEaseOut, kEaseInOut})
        {
            SCOPED_TRACE(std::to_string(transition) + "/" + std::to_string(equation));
            EXPECT_NEAR(Easing::Evaluate(transition, equation, 0.0f, -5.0f, 40.0f, 800.0f), -5.0f, 1e-3f);
            EXPECT_NEAR(Easing::Evaluate(transition, equation, 800.0f, -5.0f, 40.0f, 800.0f), 35.0f, 1e-3f);
            if (equation == kEaseInOut)
            {
                EXPECT_NEAR(Easing::Evaluate(transition, equation, 400.0f, -5.0f, 40.0f, 800.0f), 15.0f, 1e-3f);
            }
        }
}

TEST(TweenerTest, UnknownEquationOrTransitionHoldsZeroThenSetsTheEndValue)
{
    for (const auto& [transition, equation] : {std::pair<uint16_t, uint16_t>{kLinear, 3}, {42, kEaseIn}})
    {
        SCOPED_TRACE(std::to_string(transition) + "/" + std::to_string(equation));
        Tweener tweener;
        float a = 7.0f, b = 9.0f;
        TweenerParam param(300.0f, transition, equation);
        param.AddProperty(&a, 50.0f);
        // Two properties per tween show that both targets are treated alike.
        param.AddProperty(&b, 60.0f);
        tweener.AddTween(param);
        tweener.Step(0.1f);
        tweener.Step(0.1f);
        // At 100 and 200 of 300 ms both targets hold the evaluated 0, not their start values 7 and
        // 9.
        EXPECT_EQ(a, 0.0f);
        EXPECT_EQ(b, 0.0f);
        // The third Step reaches 300 ms, where the end values 50 and 60 are set in spite of the
        // unknown curve, and the tween is removed.
        tweener.Step(0.1f);
        EXPECT_EQ(a, 50.0f);
        EXPECT_EQ(b, 60.0f);
        EXPECT_EQ(tweener.GetTweenCount(), 0u);
    }
}

// Equality ignores targets and delays: the tween that completes must take itself out, not the delayed twin
// stored before it.
TEST(TweenerTest, EqualTweensOnTwoTargetsEachCompleteOnceAtTheirEnd)
{
    // Records the first target of each completed tween, which tells the two otherwise equal tweens
    // apart.
    struct CompletionCounter : TweenerListener
    {
        std::vector<const float*> completed;
        void OnTweenComplete(const TweenerParam& tween) override
        {
            completed.push_back(tween.GetProperties()[0].target);
        }
    } counter;
    Tweener tweener;
    tweener.AddListener(&counter);
    float delayed = 0.0f, prompt = 0.0f;
    TweenerParam late(500.0f, kLinear, kEaseIn, 200.0f);
    late.AddProperty(&delayed, 100.0f);
    TweenerParam early(500.0f, kLinear, kEaseIn);
    early.AddProperty(&prompt, 100.0f);
    // late is added first, so it comes before early in the tweener.
    tweener.AddTween(late);
    tweener.AddTween(early);

    for (int i = 0; i < 5; ++i)
        tweener.Step(0.1f);
    EXPECT_EQ(prompt, 100.0f);
    // delayed waited through 100 and 200 ms, restarted its clock at 300 ms, then ran 200 ms: 100 *
    // 200 / 500 = 40.
    EXPECT_NEAR(delayed, 40.0f, 1e-3f);
    ASSERT_EQ(counter.completed.size(), 1u);
    EXPECT_EQ(counter.completed[0], &prompt);

    for (int i = 0; i < 3; ++i)
        tweener.Step(0.1f);
    // Three more Steps take delayed through 60 and 80 to 100, where it completes.
    EXPECT_EQ(delayed, 100.0f);
    ASSERT_EQ(counter.completed.size(), 2u);
    EXPECT_EQ(counter.completed[1], &delayed);
    EXPECT_EQ(tweener.GetTweenCount(), 0u);
    // No tween is left, so no further completion is reported.
    tweener.Step(0.1f);
    EXPECT_EQ(counter.completed.size(), 2u);
}

TEST(TweenerTest, ScriptPropertiesAreMarkedCompletedWhenTheirTweenEndsOrIsDropped)
{
    // TweenPropertyPtr is reference counted; RefCount shows how many holders remain.
    TweenPropertyPtr done(new TweenProperty(0.0f));
    TweenPropertyPtr dropped(new TweenProperty(5.0f));
    {
        Tweener tweener;
        TweenerParam quick(100.0f, kLinear, kEaseIn);
        // quick lasts 100 ms, so one Step finishes it; slow moves its property from 5 to 105 over
        // 1000 ms.
        quick.AddProperty(done, 10.0f);
        tweener.AddTween(quick);
        TweenerParam slow(1000.0f, kLinear, kEaseIn);
        slow.AddProperty(dropped, 105.0f);
        tweener.AddTween(slow);
        slow.CleanProperties(); // the script's own set; the running copy keeps its references
        dropped->ResetState();
        quick.CleanProperties();
        done->ResetState();

        // After one 100 ms Step, done has reached 10 and is completed, while dropped is at 5 + 100
        // * 100 / 1000 = 15 and still running.
        tweener.Step(0.1f);
        EXPECT_EQ(done->ToNumber(), 10.0f);
        EXPECT_TRUE(done->IsCompleted());
        EXPECT_NEAR(dropped->ToNumber(), 15.0f, 1e-3f);
        EXPECT_FALSE(dropped->IsCompleted());
        // Two references: this pointer and the tweener's running tween.
        EXPECT_EQ(dropped->RefCount(), 2);
    }
    // Destroying the tweener ends the running tween without moving it to its end.
    EXPECT_TRUE(dropped->IsCompleted());
    EXPECT_NEAR(dropped->ToNumber(), 15.0f, 1e-3f);
    // The tweener let go of its reference when it was destroyed.
    EXPECT_EQ(dropped->RefCount(), 1);
}

TEST(TweenerTest, ListenersMayRemoveTweensAndChainNewOnesWhileBeingTold)
{
    // On a step notification it removes the tween whose first target is removedTarget. On a
    // completion it chains a 200 ms tween back to 0, but only for the first completion, since
    // chained++ counts every completion, the chained tween's own included.
    struct Chainer : TweenerListener
    {
        Tweener* tweener = nullptr;
        float* back = nullptr;
        float* removedTarget = nullptr;
        int chained = 0;
        void OnTweenStep(const TweenerParam& tween) override
        {
            if (tween.GetProperties()[0].target == removedTarget)
            {
                // RemoveTween is expected to succeed from inside a step notification.
                EXPECT_TRUE(tweener->RemoveTween(tween));
            }
        }
        void OnTweenComplete(const TweenerParam& tween) override
        {
            if (chained++ == 0 && tween.GetProperties()[0].target == back)
            {
                TweenerParam reverse(200.0f, kLinear, kEaseIn);
                reverse.AddProperty(back, 0.0f);
                tweener->AddTween(reverse);
            }
        }
    } chainer;
    Tweener tweener;
    float progress = 0.0f, doomed = 3.0f;
    chainer.tweener = &tweener;
    chainer.back = &progress;
    chainer.removedTarget = &doomed;
    tweener.AddListener(&chainer);
    TweenerParam forth(100.0f, kLinear, kEaseIn);
    forth.AddProperty(&progress, 1.0f);
    tweener.AddTween(forth);
    TweenerParam removed(100.0f, kLinear, kEaseIn);
    removed.AddProperty(&doomed, 50.0f);
    tweener.AddTween(removed);

    tweener.Step(0.1f);
    // doomed keeps 3 even though its tween got a step notification in this Step.
    EXPECT_EQ(doomed, 3.0f);
    // The chained tween was reached in the same step: 100 of its 200 ms.
    EXPECT_NEAR(progress, 0.5f, 1e-5f);
    // forth and removed are gone; only the chained tween remains.
    EXPECT_EQ(tweener.GetTweenCount(), 1u);
    tweener.Step(0.1f);
    // The chained tween ends its 200 ms at 0, and its completion chains nothing.
    EXPECT_EQ(progress, 0.0f);
    EXPECT_EQ(tweener.GetTweenCount(), 0u);
}

TEST(TweenerTest, ARepeatRestartsTheRunReflected)
{
    Tweener tweener;
    float value = 0.0f;
    TweenerParam param(200.0f, kLinear, kEaseIn);
    param.AddProperty(&value, 10.0f);
    // With these settings the 200 ms run from 0 to 10 restarts once with its start and end
    // swapped.
    param.SetRepeat(1, -1, true);
    tweener.AddTween(param);
    tweener.Step(0.1f);
    // 100 of 200 ms: 0 + 10 * 0.5 = 5.
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    tweener.Step(0.1f); // end of the first run: reflected, back at its new start
    EXPECT_EQ(value, 10.0f);
    tweener.Step(0.1f);
    // The reflected run heads from 10 back to 0, again at 5 halfway, and the tween is still
    // counted.
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_EQ(tweener.GetTweenCount(), 1u);
}

} // namespace
