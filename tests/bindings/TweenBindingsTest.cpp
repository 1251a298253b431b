#include "BindingsFixture.h"

#include <string>

namespace
{

class TweenBindingsTest : public BindingsFixture
{
  protected:
    /// Runs `updates` updates of `dt` seconds on the tweener `t` and answers the property `p` after each, with its
    /// completed flag once set ("100*").
    std::string Trace(int updates, double dt)
    {
        const std::string code = "(function() local out = {} for i = 1, " + std::to_string(updates) + " do t:Update(" +
                                 std::to_string(dt) +
                                 ") out[#out + 1] = string.format('%g', p:ToNumber()) .. "
                                 "(p.completed and '*' or '') end return table.concat(out, ' ') end)()";
        return Eval(code);
    }
};

TEST_F(TweenBindingsTest, ConstantsAndProperties)
{
    ExpectCases({
        {"Tween.LINEAR .. Tween.EXPO .. Tween.BACK", "0510"},
        {"Tween.EASE_IN .. Tween.EASE_OUT .. Tween.EASE_IN_OUT", "012"},
        {"TweenProperty()", "0"},
        {"TweenProperty(2.5)", "2.5"},
        {"TweenProperty(1 / 3)", "0.333333"},
        {"TweenProperty(1) == TweenProperty(1)", "true"},
        {"TweenProperty(1) < TweenProperty(2)", "true"},
        {"(function() local q = TweenProperty() q:Set(4) return q:ToNumber() end)()", "4"},
        {"TweenProperty():IsCompleted()", "false"},
    });
}

TEST_F(TweenBindingsTest, LinearTweenReadsEachStepThenCompletes)
{
    ASSERT_TRUE(Run("p = TweenProperty(0) t = Tweener()\n"
                    "param = TweenerParam(1000, Tween.LINEAR, Tween.EASE_IN) param:AddProperty(p, 100)\n"
                    "t:AddTween(param)"));
    EXPECT_EQ("10 20 30 40 50 60 70 80 90 100*", Trace(10, 0.1));
    // The property can run again once its state is reset; the script's set still holds it.
    ASSERT_TRUE(Run("p:ResetState() p:Set(0) t:AddTween(param)"));
    EXPECT_EQ("50 100*", Trace(2, 0.5));
    // Releasing the script's set marks what it holds completed.
    ASSERT_TRUE(Run("p:ResetState() param = nil collectgarbage()"));
    EXPECT_EQ("true", Eval("p.completed"));
}

TEST_F(TweenBindingsTest, DelaysEquationsAndDefaults)
{
    // A delay of 500 ms: five updates wait, the sixth ends the delay, the seventh moves.
    ASSERT_TRUE(Run("p = TweenProperty(0) t = Tweener()\n"
                    "param = TweenerParam(1000, Tween.LINEAR, Tween.EASE_IN, 500) param:AddProperty(p, 100)\n"
                    "t:AddTween(param)"));
    EXPECT_EQ("0 0 0 0 0 0 10", Trace(7, 0.1));

    // An equation the tweener does not know holds the target at 0, then sets the end value.
    ASSERT_TRUE(Run("p = TweenProperty(40) t = Tweener()\n"
                    "param = TweenerParam(300, Tween.LINEAR, 3) param:AddProperty(p, 100) t:AddTween(param)"));
    EXPECT_EQ("0 0 100*", Trace(3, 0.1));
    // So does a transition outside 0..10.
    ASSERT_TRUE(Run("p = TweenProperty(40) t = Tweener()\n"
                    "param = TweenerParam(200, 42) param:AddProperty(p, 100) t:AddTween(param)"));
    EXPECT_EQ("0 100*", Trace(2, 0.1));

    // Only a duration: EXPO and EASE_OUT (c * (1 - 2^(-10 t/d)) + b).
    ASSERT_TRUE(Run("p = TweenProperty(0) t = Tweener()\n"
                    "param = TweenerParam(1000) param:AddProperty(p, 100) t:AddTween(param)"));
    EXPECT_EQ("50", Trace(1, 0.1));
    // No arguments: duration 0, so the first update ends it.
    ASSERT_TRUE(Run("p = TweenProperty(0) t = Tweener()\n"
                    "param = TweenerParam() param:AddProperty(p, 7) t:AddTween(param)"));
    EXPECT_EQ("7*", Trace(1, 0.1));
}

TEST_F(TweenBindingsTest, SetsAndTweenersLetGoOfTheirProperties)
{
    // A running tween is a copy: cleaning the script's set marks the shared property but the tween keeps moving it.
    ASSERT_TRUE(
        Run("p = TweenProperty(0) t = Tweener()\n"
            "param = TweenerParam(1000, Tween.LINEAR, Tween.EASE_IN) param:AddProperty(p, 100) t:AddTween(param)\n"
            "param:CleanProperties()"));
    EXPECT_EQ("true", Eval("p.completed"));
    ASSERT_TRUE(Run("p:ResetState()"));
    EXPECT_EQ("10", Trace(1, 0.1));
    // Dropping the tweener ends its tweens where they are.
    ASSERT_TRUE(Run("t = nil collectgarbage()"));
    EXPECT_EQ("true", Eval("p.completed"));
    EXPECT_EQ("10", Eval("p:ToNumber()"));
    // The property outlives the script's object while a set holds it.
    ASSERT_TRUE(Run("q = TweenProperty(0) t = Tweener() param = TweenerParam(1000, Tween.LINEAR, Tween.EASE_IN)\n"
                    "param:AddProperty(q, 100) t:AddTween(param) q = nil param = nil collectgarbage()"));
    ASSERT_TRUE(Run("t:Update(0.5) t:Update(0.5)"));
    EXPECT_EQ("false", Eval("TweenerParam():AddProperty(nil, 1)"));
}

} // namespace
