// The game cursors: the arrow's action switches on its task queue, its parameters and clamps, the pointer's press,
// and the clock's dial.
#include "UiFixture.h"

#include "core/CParamValue.h"
#include "game/interface/uiArrowCursor.h"
#include "game/interface/uiClockCursor.h"
#include "tasks/CAdvancedTaskManager.h"

#include <cmath>
#include <memory>
#include <sstream>

using namespace UiTest;

namespace
{

// One eighth of a second per tick. Against the half-second show and hide times that SetUp loads,
// each tick moves a fade by 0.125 / 0.5 = 0.25, which gives the 0.25 steps in the expected logs.
constexpr float kTick = 0.125f;

ParamMap Floats(std::initializer_list<std::pair<const char*, float>> values)
{
    ParamMap params;
    for (const auto& [key, value] : values)
        params[Name(key)].SetFloat(value);
    return params;
}

// Each test gets its own arrow cursor, owned by the fixture rather than by the cursor manager. It
// is loaded with half-second show and hide times and already shown, so every test starts from the
// bare visible arrow.
class CursorTest : public UiTest::UiTest
{
  protected:
    void SetUp() override
    {
        UiTest::UiTest::SetUp();
        // Made directly rather than through the cursor manager, so the unique_ptr alone owns it
        // and TearDown must release it.
        arrow = std::make_unique<uiArrowCursor>(Name("default"));
        // Show and hide in half a second: four steps of a tick each, then the end values.
        arrow->Load(Floats({{"icon-time-show", 0.5f}, {"icon-time-hide", 0.5f}}));
        arrow->Show();
    }
    void TearDown() override
    {
        // Released before the base TearDown runs, so the cursor is destroyed before anything the
        // base fixture tears down.
        arrow.reset();
        UiTest::UiTest::TearDown();
    }

    /// "NAME SCALE ALPHA" of a slot's icon, "-" when empty.
    std::string Slot(int32_t slot) const
    {
        // Gives null both for an empty slot and for a slot index out of range, as 3 and -1 show
        // below.
        uiArrowIconPtr icon = arrow->GetSlotIcon(slot);
        if (!icon)
            return "-";
        std::ostringstream text;
        // Default stream formatting prints 1.0 as "1" and 0.25 as "0.25", and the expected strings
        // are written in exactly that form.
        text << icon->GetName().str() << " " << icon->GetLocalScale() << " " << icon->GetColorController().colour.a;
        return text.str();
    }
    /// Ticks until the cursor's queue is empty (at most `limit` ticks), writing the action slot after each tick.
    Log RunSwitches(int limit = 60)
    {
        // One entry per tick, taken after the tick. The loop stops on the tick that leaves the
        // queue empty, so the last entry is the settled state; `limit` only bounds a queue that
        // never drains.
        Log seen;
        for (int tick = 0; tick < limit; ++tick)
        {
            Tick(kTick);
            seen.push_back(Slot(uiArrowCursor::SlotAction));
            if (arrow->GetTaskQueue()->GetEntries().empty())
                break;
        }
        return seen;
    }

    std::unique_ptr<uiArrowCursor> arrow;
};

TEST_F(CursorTest, ShowingPutsTheBareArrowInPlace)
{
    EXPECT_EQ(Slot(uiArrowCursor::SlotPointer), "arrow 1 1");
    EXPECT_EQ(Slot(uiArrowCursor::SlotFrame), "-");
    EXPECT_EQ(Slot(uiArrowCursor::SlotAction), "-");
    EXPECT_EQ(arrow->GetSlotIcon(3), nullptr);
    EXPECT_EQ(arrow->GetSlotIcon(-1), nullptr);
    EXPECT_FLOAT_EQ(arrow->GetIconOmega(), -3.14159265f);
}

TEST_F(CursorTest, ExamineToUseHidesTheEyeSwapsInTheGearsAndShowsThemWhileTheFrameStays)
{
    arrow->SetAction(uiArrowCursor::ActionExamine);
    const Log shown = RunSwitches();
    // Scale and alpha rise together by 0.25 a tick; the first two entries hold the icon at 0
    // before its show starts.
    EXPECT_EQ(shown, (Log{"eye 0 0", "eye 0 0", "eye 0.25 0.25", "eye 0.5 0.5", "eye 0.75 0.75", "eye 1 1"}));
    EXPECT_EQ(Slot(uiArrowCursor::SlotFrame), "window 1 1");

    // A change between two actions keeps the frame, which the loop below checks is at full scale
    // and alpha on every tick.
    arrow->SetAction(uiArrowCursor::ActionUse);
    Log seen;
    for (int tick = 0; tick < 12; ++tick)
    {
        Tick(kTick);
        seen.push_back(Slot(uiArrowCursor::SlotAction));
        EXPECT_EQ(Slot(uiArrowCursor::SlotFrame), "window 1 1") << "tick " << tick;
    }
    EXPECT_EQ(seen, (Log{"eye 1 1", // the switch queued behind the first one starts
                         "eye 1 1", "eye 0.75 0.75", "eye 0.5 0.5", "eye 0.25 0.25", "eye 0 0", // hidden
                         "gears 0 0",                                                           // swapped in invisible
                         "gears 0 0", "gears 0.25 0.25", "gears 0.5 0.5", "gears 0.75 0.75", "gears 1 1"}));
    EXPECT_EQ(arrow->GetCurrentAction(), uiArrowCursor::ActionUse);
    EXPECT_TRUE(arrow->GetTaskQueue()->GetEntries().empty());
}

// Every request made while the first switch runs replaces the one waiting. Use and Talk are never
// shown; only Walk follows Examine.
TEST_F(CursorTest, ChangesAskedForDuringASwitchGiveOneFurtherSwitchToTheLast)
{
    arrow->SetAction(uiArrowCursor::ActionExamine);
    arrow->SetAction(uiArrowCursor::ActionUse);
    arrow->SetAction(uiArrowCursor::ActionTalk);
    arrow->SetAction(uiArrowCursor::ActionWalk);
    EXPECT_EQ(arrow->GetSwitchState(), 4);
    EXPECT_EQ(arrow->GetDeferredAction(), uiArrowCursor::ActionWalk);

    Log icons;
    // Folds consecutive entries with the same icon name into one, so the fade steps drop out and
    // only the order of icons remains.
    for (const std::string& seen : RunSwitches(80))
    {
        // The name is the text before the first space. An empty slot's "-" has no space, so find
        // gives npos and substr keeps the whole "-".
        const std::string name = seen.substr(0, seen.find(' '));
        if (icons.empty() || icons.back() != name)
            icons.push_back(name);
    }
    EXPECT_EQ(icons, (Log{"eye", "footprints"}));
    EXPECT_EQ(Slot(uiArrowCursor::SlotAction), "footprints 1 1");
    EXPECT_EQ(arrow->GetCurrentAction(), uiArrowCursor::ActionWalk);

    // Back to no action: both icons fade out together, then the slots empty.
    arrow->SetAction(uiArrowCursor::ActionNone);
    RunSwitches();
    EXPECT_EQ(Slot(uiArrowCursor::SlotFrame), "-");
    EXPECT_EQ(Slot(uiArrowCursor::SlotAction), "-");
    EXPECT_EQ(arrow->GetCurrentAction(), uiArrowCursor::ActionNone);
}

// Hiding drops the pending switches. After one tick the queue is empty, and showing again starts
// with no switch and no action icon.
TEST_F(CursorTest, HidingDropsTheQueuedSwitchesAndShowingStartsIdle)
{
    arrow->SetAction(uiArrowCursor::ActionTalk);
    arrow->SetAction(uiArrowCursor::ActionUse);
    arrow->Hide();
    Tick(kTick);
    EXPECT_TRUE(arrow->GetTaskQueue()->GetEntries().empty());
    arrow->Show();
    EXPECT_EQ(arrow->GetSwitchState(), 0);
    EXPECT_EQ(Slot(uiArrowCursor::SlotAction), "-");
    arrow->SetAction(uiArrowCursor::ActionNone);
    EXPECT_EQ(arrow->GetSwitchState(), 0) << "the action it already shows starts nothing";
}

// Each time is clamped to the range 0.05 to 120. A time not given keeps its 0.5 default, so each
// case checks the other time too.
TEST_F(CursorTest, ParametersAreClampedAndOfTheirKindOnly)
{
    struct Case
    {
        const char* key;
        float value;
        float show, hide;
    };
    const Case cases[] = {
        {"icon-time-show", 0.0f, 0.05f, 0.5f},
        {"icon-time-show", 500.0f, 120.0f, 0.5f},
        {"icon-time-hide", 0.01f, 0.5f, 0.05f},
        {"icon-time-hide", 200.0f, 0.5f, 120.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        // A fresh cursor for each case, so a value loaded in one case cannot carry into the next.
        uiArrowCursor cursor(Name("probe"));
        cursor.Load(Floats({{c.key, c.value}}));
        EXPECT_FLOAT_EQ(cursor.GetIconTimeShow(), c.show);
        EXPECT_FLOAT_EQ(cursor.GetIconTimeHide(), c.hide);
    }

    // icon-omega is given in degrees: 90 becomes 1.5707963, a quarter turn in radians. A key whose
    // value is of the wrong kind is skipped and its default stays.
    uiArrowCursor cursor(Name("probe"));
    ParamMap params = Floats({{"icon-omega", 90.0f}});
    params[Name("icon-time-show")].SetInt(3); // not a float: ignored
    params[Name("icon-offset")].SetVector2f(Vector2<float>(30, 32));
    ParamMap eye;
    eye[Name("blink-interval")].SetFloat(-1.0f);
    params[Name("eye")].SetParams(eye);
    params[Name("gears")].SetFloat(2.0f); // not a parameter map: ignored
    cursor.Load(params);
    EXPECT_FLOAT_EQ(cursor.GetIconOmega(), 1.5707963f);
    EXPECT_FLOAT_EQ(cursor.GetIconTimeShow(), 0.5f);
    auto* blinking = dynamic_cast<uiArrowEyeAnimationIcon*>(cursor.FindIcon(Name("eye")).get());
    ASSERT_NE(blinking, nullptr);
    // A negative blink interval ends as 0.
    EXPECT_EQ(blinking->GetBlinkInterval(), 0.0f);
    EXPECT_EQ(cursor.GetIconAnchor()->GetLocalTransform().GetPosition(), Vector2<float>(30, 32));
    // Action icons hang under the icon anchor, which icon-offset moves; the pointer hangs directly
    // under the cursor's own transform node.
    EXPECT_EQ(cursor.FindIcon(Name("eye"))->GetTransformParent(), cursor.GetIconAnchor());
    EXPECT_EQ(cursor.FindIcon(Name("arrow"))->GetTransformParent(), cursor.GetTransformNode());
    EXPECT_EQ(cursor.FindIcon(Name("eye"))->GetPicture(), nullptr) << "no resource: no picture, nothing drawn";
}

TEST_F(CursorTest, PressingTheLeftButtonShrinksOnlyThePointer)
{
    arrow->SetAction(uiArrowCursor::ActionExamine);
    RunSwitches();
    // Arguments are position, button and pressed. Button 1 is the left button; only its press
    // scales the pointer, to 0.95, and alpha stays 1.
    Mouse(SystemEventType::MouseButton, 10, 10, 1, true);
    EXPECT_EQ(Slot(uiArrowCursor::SlotPointer), "arrow 0.95 1");
    EXPECT_EQ(Slot(uiArrowCursor::SlotFrame), "window 1 1");
    EXPECT_EQ(Slot(uiArrowCursor::SlotAction), "eye 1 1");
    Mouse(SystemEventType::MouseButton, 10, 10, 2, false);
    EXPECT_EQ(Slot(uiArrowCursor::SlotPointer), "arrow 0.95 1") << "the right button changes nothing";
    Mouse(SystemEventType::MouseButton, 10, 10, 1, false);
    EXPECT_EQ(Slot(uiArrowCursor::SlotPointer), "arrow 1 1");

    arrow->Hide();
    // Mouse returns false because the hidden cursor does not take the event.
    EXPECT_FALSE(Mouse(SystemEventType::MouseButton, 10, 10, 1, true));
    EXPECT_EQ(Slot(uiArrowCursor::SlotPointer), "arrow 1 1") << "a hidden cursor does not listen";
}

// Without dial-omega the speed is -π, so Update(0.5) turns the dial to -π × 0.5 = -1.5707963.
TEST_F(CursorTest, TheClockTurnsItsDialAtMinusPiWithoutAnAngularSpeed)
{
    uiClockCursor clock(Name("wait"));
    clock.Load(ParamMap());
    EXPECT_FLOAT_EQ(clock.GetDialOmega(), -3.14159265f);
    clock.Show();
    clock.Update(0.5f);
    EXPECT_FLOAT_EQ(clock.GetDialAngle(), -1.5707963f);

    ParamMap params;
    params[Name("dial-omega")].SetFloat(90.0f);
    // Each Load sets the speed afresh. 90 degrees gives π/2, and a wrong-kind value then falls
    // back to -π rather than keeping π/2.
    clock.Load(params);
    EXPECT_FLOAT_EQ(clock.GetDialOmega(), 1.5707963f);
    params[Name("dial-omega")].SetInt(90);
    clock.Load(params);
    EXPECT_FLOAT_EQ(clock.GetDialOmega(), -3.14159265f) << "a value of another kind counts as missing";
    clock.Show();
    EXPECT_EQ(clock.GetDialAngle(), 0.0f);
}

} // namespace
