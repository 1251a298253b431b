/*
 * Tests the four active-object behaviours (clickable, dragable, pickable and cursor-attachable) by
 * replaying scripted pointer steps and checking the reports that reach a callback listener, along
 * with the object's position. Thing<T> builds one 100×100 object whose callback events are written
 * into the fixture's log, then attaches a behaviour of type T to its entity. Run turns each Step
 * into the call the controller would make, and Take() hands back what was logged so it can be
 * compared with the expected lines. A behaviour instance is shared by all scenarios in a test, so
 * each scenario starts in the state the one before it left behind.
 */
#include "InteractionFixture.h"

#include "components/CActiveObjectClickableComponent.h"
#include "components/CActiveObjectCursorAttachableComponent.h"
#include "components/CActiveObjectDragableComponent.h"
#include "components/CActiveObjectPickableComponent.h"

#include <gtest/gtest.h>

using namespace InteractionTest;

namespace
{

// Each value names one controller call that a Step can stand for; Disable and Enable go to
// SetEnabled instead of to a pointer handler.
enum class Op
{
    Enter,
    Leave,
    Move,
    Press,
    Release,
    Disable,
    Enable
};

struct Step
{
    Op op;
    // With these defaults, Enter, Leave and Move steps written with two numbers carry button 1,
    // which Run ignores for them, and Disable and Enable need no coordinates at all.
    int32_t x = 0, y = 0, button = 1;
};

class BehaviorTest : public InteractionFixture
{
  protected:
    /// An object "thing" at (0, 0)-(100, 100) whose callback events go to the log, with a behaviour of type T.
    template <class T> boost::intrusive_ptr<T> Thing()
    {
        m_tree = MakeObject("thing", {0, 0, 100, 100});
        m_listener = std::make_unique<CallbackLog>("thing", log);
        m_tree.callback->AddListener(m_listener.get());
        auto behavior = Create<T>("behavior");
        // This is EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in
        // functions returning void.
        EXPECT_TRUE(behavior->Attach(m_tree.entity));
        return behavior;
    }

    /// Hands the steps to the behaviour as the controller would.
    static void Run(CActiveObjectBehaviorComponent& behavior, const std::vector<Step>& steps)
    {
        for (const Step& step : steps)
        {
            SystemEvent event;
            // Move and button events both carry the pointer in w0/w1; w2 and w3 are filled only
            // for button steps.
            event.w0 = step.x, event.w1 = step.y;
            switch (step.op)
            {
            case Op::Enter:
                behavior.OnMouseEnter(step.x, step.y);
                break;
            case Op::Leave:
                behavior.OnMouseLeave(step.x, step.y);
                break;
            case Op::Move:
                event.type = SystemEventType::MouseMove;
                behavior.OnMouseMove(event);
                break;
            case Op::Press:
            case Op::Release:
                event.type = SystemEventType::MouseButton;
                // Press and Release share this branch: w2 is the button and w3 is 1 for a press
                // and 0 for a release.
                event.w2 = step.button, event.w3 = step.op == Op::Press ? 1 : 0;
                behavior.OnMouseButton(event);
                break;
            case Op::Disable:
                behavior.SetEnabled(false);
                break;
            case Op::Enable:
                behavior.SetEnabled(true);
                break;
            }
        }
    }

    /// The object's local position.
    Vector2<float> Position() const
    {
        return m_tree.entity->GetTransform().GetPosition();
    }

    void TearDown() override
    {
        InteractionFixture::TearDown();
        // The listener is freed only after the base teardown has run, so it is still alive while
        // the fixture takes the components apart.
        m_listener.reset();
    }

    TestObjectTree m_tree;
    std::unique_ptr<CallbackLog> m_listener;
};

// One named case: the steps to replay and the log lines expected from them, in order.
struct Scenario
{
    const char* name;
    std::vector<Step> steps;
    Log reports;
};

} // namespace

TEST_F(BehaviorTest, ClickableClicksOnlyWhenPressAndReleaseStayOnTheObject)
{
    // Only "click" reports a click: press and release over the object with button 1. Leaving
    // between them, using button 2, pressing before entering (no "down") or disabling between them
    // (no "up") all leave the click out.
    const Scenario scenarios[] = {
        {"click",
         {{Op::Enter, 5, 5}, {Op::Press, 5, 5, 1}, {Op::Release, 6, 7, 1}},
         {"thing down 5,5 1", "thing up 6,7 1", "thing click 6,7 1"}},
        {"press, leave, return, release",
         {{Op::Enter, 5, 5}, {Op::Press, 5, 5, 1}, {Op::Leave, 120, 5}, {Op::Enter, 90, 5}, {Op::Release, 90, 5, 1}},
         {"thing down 5,5 1", "thing up 90,5 1"}},
        {"right button",
         {{Op::Enter, 5, 5}, {Op::Press, 5, 5, 2}, {Op::Release, 5, 5, 2}},
         {"thing down 5,5 2", "thing up 5,5 2"}},
        {"pressed before entering",
         {{Op::Press, 5, 5, 1}, {Op::Enter, 5, 5}, {Op::Release, 5, 5, 1}},
         {"thing up 5,5 1"}},
        {"disabled and enabled between press and release",
         {{Op::Enter, 5, 5}, {Op::Press, 5, 5, 1}, {Op::Disable}, {Op::Enable}, {Op::Release, 5, 5, 1}},
         {"thing down 5,5 1"}},
    };
    auto clickable = Thing<CActiveObjectClickableComponent>();
    for (const Scenario& s : scenarios)
    {
        SCOPED_TRACE(s.name);
        Run(*clickable, s.steps);
        EXPECT_EQ(Take(), s.reports);
        // This Leave puts the behaviour outside before the next scenario; "pressed before
        // entering" relies on it, because its press must arrive while the pointer is outside.
        Run(*clickable, {{Op::Leave, 500, 500}});
    }
}

TEST_F(BehaviorTest, DragableMovesTheObjectByExactlyThePointerSteps)
{
    auto dragable = Thing<CActiveObjectDragableComponent>();
    // A left press over the object reports "drag" at once and switches the state to kDragging.
    Run(*dragable, {{Op::Enter, 10, 10}, {Op::Press, 10, 10, 1}});
    EXPECT_EQ(Take(), (Log{"thing drag 10,10 1"}));
    EXPECT_EQ(dragable->GetState(), CActiveObjectDragableComponent::kDragging);

    struct Move
    {
        int32_t x, y;
        Vector2<float> position;
    };
    // The object started at 0,0 and the press was at 10,10, so each expected position is the
    // pointer minus 10,10: 13,15 gives 3,5 and -30,11 gives -40,1. The offset runs from the press
    // point, not from the previous move.
    const Move moves[] = {{13, 15, {3, 5}}, {20, 11, {10, 1}}, {-30, 11, {-40, 1}}};
    for (const Move& m : moves)
    {
        SCOPED_TRACE(std::to_string(m.x) + "," + std::to_string(m.y));
        Run(*dragable, {{Op::Move, m.x, m.y}});
        EXPECT_EQ(Position(), m.position);
    }
    // The same position again leaves the transform alone.
    const uint32_t revision = m_tree.entity->GetTransformNode()->GetRevision();
    // This is the position already reached, so the revision staying the same shows that the
    // transform was not written again.
    Run(*dragable, {{Op::Move, -30, 11}});
    EXPECT_EQ(m_tree.entity->GetTransformNode()->GetRevision(), revision);

    // Another button changes nothing; the release of the drag button finishes where it happens.
    Run(*dragable, {{Op::Press, -30, 11, 2}, {Op::Release, -30, 11, 2}, {Op::Release, -31, 12, 1}});
    // The "dragged" report carries the release point -31,12, yet the position stays at -40,1 from
    // the last move, as the check after the next Move confirms.
    EXPECT_EQ(Take(), (Log{"thing dragged -31,12 1"}));
    EXPECT_EQ(dragable->GetState(), CActiveObjectDragableComponent::kOver);
    Run(*dragable, {{Op::Move, 0, 0}});
    EXPECT_EQ(Position(), Vector2<float>(-40, 1)) << "no drag, no move";

    // Leaving and disabling finish a drag: at the pointer, and at the last position followed.
    Run(*dragable, {{Op::Press, 0, 0, 1}, {Op::Move, 4, 4}, {Op::Leave, 200, 200}});
    EXPECT_EQ(Take(), (Log{"thing drag 0,0 1", "thing dragged 200,200 1"}));
    Run(*dragable, {{Op::Enter, 5, 5}, {Op::Press, 5, 5, 1}, {Op::Move, 8, 9}, {Op::Disable}});
    // Disabling reports "dragged" at 8,9, the last point followed, and leaves the state at
    // kOutside rather than kOver.
    EXPECT_EQ(Take(), (Log{"thing drag 5,5 1", "thing dragged 8,9 1"}));
    EXPECT_EQ(dragable->GetState(), CActiveObjectDragableComponent::kOutside);
}

TEST_F(BehaviorTest, PickableIsPickedWithTheLeftButtonAndDroppedWithTheRight)
{
    auto pickable = Thing<CActiveObjectPickableComponent>();
    // The first scenario shows that a right press with nothing picked reports nothing. The later
    // scenarios send no Enter because the pointer is still over the object from the first one; the
    // last one needs Enable and Enter because "disabled while picked" turned the behaviour off.
    // Every drop is reported with button 2, including drops caused by disabling or leaving.
    const Scenario scenarios[] = {
        {"right press over the object", {{Op::Enter, 5, 5}, {Op::Press, 5, 5, 2}, {Op::Release, 5, 5, 2}}, {}},
        {"pick, follow, drop",
         {{Op::Press, 5, 5, 1},
          {Op::Release, 6, 6, 1},
          {Op::Move, 9, 10},
          {Op::Press, 9, 10, 2},
          {Op::Move, 11, 10},
          {Op::Release, 11, 10, 2}},
         {"thing picked 6,6 1", "thing dropped 11,10 2"}},
        {"disabled while picked",
         {{Op::Press, 11, 10, 1}, {Op::Release, 11, 10, 1}, {Op::Move, 20, 30}, {Op::Disable}},
         {"thing picked 11,10 1", "thing dropped 20,30 2"}},
        {"left while picked",
         {{Op::Enable}, {Op::Enter, 20, 30}, {Op::Press, 20, 30, 1}, {Op::Release, 20, 30, 1}, {Op::Leave, 300, 300}},
         {"thing picked 20,30 1", "thing dropped 300,300 2"}},
    };
    for (const Scenario& s : scenarios)
    {
        SCOPED_TRACE(s.name);
        Run(*pickable, s.steps);
        EXPECT_EQ(Take(), s.reports);
    }
    // Worked out: the move from 6,6 to 11,10 adds 5,4, and the move from 11,10 to 20,30 adds 9,20,
    // giving 14,24. The Leave at 300,300 moved nothing.
    EXPECT_EQ(Position(), Vector2<float>(14, 24)) << "followed from 6,6 to 11,10 and from 11,10 to 20,30";
    // Swap starts out true, and a "swap" parameter of false turns it off.
    EXPECT_TRUE(pickable->GetSwap());
    ParamMap params;
    params[Name("swap")] = BoolValue(false);
    pickable->SetParams(params);
    EXPECT_FALSE(pickable->GetSwap());
}

TEST_F(BehaviorTest, CursorAttachmentFollowsFromThePointerWithoutAJump)
{
    auto attachable = Thing<CActiveObjectCursorAttachableComponent>();
    // AttachToCursor takes mouse->current as its starting point, so only later pointer offsets
    // from 100,100 move the object.
    mouse->current.x = 100, mouse->current.y = 100;
    attachable->AttachToCursor();
    ASSERT_TRUE(attachable->IsAttachedToCursor());
    Run(*attachable, {{Op::Move, 100, 100}});
    EXPECT_EQ(Position(), Vector2<float>(0, 0));
    // 105,98 is an offset of 5,-2 and 107,98 an offset of 7,-2. Leave and Disable come in between
    // but stop neither the following nor the later Move.
    Run(*attachable, {{Op::Move, 105, 98}, {Op::Leave, 0, 0}, {Op::Disable}, {Op::Move, 107, 98}});
    EXPECT_EQ(Position(), Vector2<float>(7, -2)) << "leaving and disabling change nothing";

    attachable->DetachFromCursor();
    // Detaching resets the last position to -1,-1, and the move to 300,300 that follows leaves the
    // object where it was.
    EXPECT_EQ(attachable->GetLastPosition(), Vector2<float>(-1, -1));
    Run(*attachable, {{Op::Move, 300, 300}});
    EXPECT_EQ(Position(), Vector2<float>(7, -2));
    mouse->current.x = 300, mouse->current.y = 300;
    attachable->AttachToCursor();
    Run(*attachable, {{Op::Move, 303, 300}});
    // Reattached at 300,300, the move to 303,300 adds 3,0 to the 7,-2 already reached, giving
    // 10,-2.
    EXPECT_EQ(Position(), Vector2<float>(10, -2)) << "from the pointer's position, not from where it was left";
    EXPECT_EQ(Take(), Log{}) << "no reports";

    // Without an entity there is no transform to move: attaching does nothing.
    auto bare = Keep(Make<ComponentTest::TestObject>("bare"));
    auto active = Create<CActiveObjectComponent>("active");
    auto lonely = Create<CActiveObjectCursorAttachableComponent>("lonely");
    ASSERT_TRUE(active->Attach(bare));
    ASSERT_TRUE(lonely->Attach(bare));
    lonely->AttachToCursor();
    EXPECT_FALSE(lonely->IsAttachedToCursor());
}

TEST_F(BehaviorTest, ABehaviourWithoutAnActiveObjectReportsNothing)
{
    auto bare = Keep(Make<ComponentTest::TestObject>("bare"));
    auto clickable = Create<CActiveObjectClickableComponent>("clickable");
    ASSERT_TRUE(clickable->Attach(bare));
    // Without a callback component in the object, the behaviour keeps tracking its own state even
    // though nothing is reported.
    EXPECT_EQ(clickable->GetCallback(), nullptr);
    Run(*clickable, {{Op::Enter, 1, 1}, {Op::Press, 1, 1, 1}, {Op::Release, 1, 1, 1}});
    EXPECT_EQ(clickable->GetState(), CActiveObjectClickableComponent::kOver) << "the click went nowhere";

    // "enabled" of the current value runs no hook; "target" rebinds at once.
    ParamMap params;
    // Setting "enabled" to the value it already has keeps the state at kOver; switching it to
    // false drops the state to kOutside.
    params[Name("enabled")] = BoolValue(true);
    clickable->SetParams(params);
    EXPECT_EQ(clickable->GetState(), CActiveObjectClickableComponent::kOver);
    params[Name("enabled")] = BoolValue(false);
    clickable->SetParams(params);
    EXPECT_EQ(clickable->GetState(), CActiveObjectClickableComponent::kOutside);
    auto active = Create<CActiveObjectComponent>("active");
    ASSERT_TRUE(active->Attach(bare));
    // Attaching an active object later does not bind it as the target; only the "target" parameter
    // with the path "bare.active" does.
    EXPECT_EQ(clickable->GetTarget(), nullptr) << "bound on attach or on \"target\"";
    ParamMap target;
    target[Name("target")] = Word("bare.active");
    clickable->SetParams(target);
    EXPECT_EQ(clickable->GetTarget(), static_cast<IActiveObjectComponent*>(active.get()));
}
