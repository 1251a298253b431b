#include "InteractionFixture.h"

#include "components/CActiveObjectClickableComponent.h"
#include "components/CComponentManager.h"
#include "components/IEntityComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace InteractionTest;

namespace
{

class ActiveObjectControllerTest : public InteractionFixture
{
  protected:
    /// An object with a callback log and a probe behaviour, both labelled `label`.
    TestObjectTree Watched(const char* label, const Box2<float>& rect, ParamMap active = {})
    {
        TestObjectTree tree = MakeObject(label, rect, std::move(active));
        m_logs.push_back(std::make_unique<CallbackLog>(label, log));
        tree.callback->AddListener(m_logs.back().get());
        AddProbe(tree, label);
        return tree;
    }
    static ParamMap Priority(int32_t priority)
    {
        ParamMap params;
        params[Name("priority")] = Int(priority);
        return params;
    }
    /// A pointer event as the system hands it out, before the mouse device's next poll: the stand-in mouse stays
    /// where it was. A move without `button`, a press or release with it.
    void Sent(int32_t x, int32_t y, int32_t button = 0, bool pressed = false)
    {
        SystemEvent event;
        event.type = button == 0 ? SystemEventType::MouseMove : SystemEventType::MouseButton;
        event.w0 = x, event.w1 = y, event.w2 = button, event.w3 = pressed ? 1 : 0;
        Dispatch(event);
    }
    /// A clickable doorway at (800, 200)-(1000, 500) over a wall that fills the screen, the pointer resting on a
    /// dialog's button at (512, 534): the GUI holds it.
    void DoorwayBehindADialog()
    {
        TestObjectTree door = Watched("door", {800, 200, 1000, 500}, Priority(1));
        EXPECT_TRUE(Create<CActiveObjectClickableComponent>("clickable")->Attach(door.entity));
        MakeObject("wall", {0, 0, 1024, 768});
        MakeController();
        Move(512, 534);
        Gui<xguiGuiEnterMessage>();
        Take();
    }
    /// Whether a line of the log so far begins with `start`.
    bool Logged(const std::string& start) const
    {
        return std::any_of(log.begin(), log.end(),
                           [&start](const std::string& line) { return line.compare(0, start.size(), start) == 0; });
    }
    void TearDown() override
    {
        InteractionFixture::TearDown();
        m_logs.clear();
    }

    std::vector<std::unique_ptr<CallbackLog>> m_logs;
};

const CComponent* Hovered(const CActiveObjectControllerComponent& controller)
{
    return controller.GetHovered().component.get();
}

} // namespace

TEST_F(ActiveObjectControllerTest, TheHigherPriorityWinsAndADisabledObjectGivesWay)
{
    TestObjectTree low = Watched("low", {0, 0, 100, 100}, Priority(3));
    TestObjectTree high = Watched("high", {50, 50, 150, 150}, Priority(5));
    auto controller = MakeController();
    Move(75, 75);
    EXPECT_EQ(Hovered(*controller), high.active.get());
    EXPECT_TRUE(high.active->IsHot());
    EXPECT_FALSE(low.active->IsHot());
    Take();

    high.active->SetEnabled(false);
    EXPECT_EQ(Hovered(*controller), high.active.get()) << "kept until the next re-pick";
    Tick();
    EXPECT_EQ(Hovered(*controller), low.active.get());
    EXPECT_EQ(Take(), (Log{"high leave 75,75", "high b-leave 75,75", "low enter 75,75", "low b-enter 75,75"}));
    EXPECT_FALSE(high.active->IsHot());
    EXPECT_EQ(controller->GetActiveObjects().GetEntries().size(), 2u) << "a disabled object stays listed";

    // Outside both, nothing.
    Move(300, 300);
    EXPECT_EQ(Hovered(*controller), nullptr);
}

TEST_F(ActiveObjectControllerTest, ZeroSizeBoundsAndDormantEntitiesAreNeverHovered)
{
    auto controller = MakeController();
    enum class Body
    {
        Rect,
        ZeroRect,
        EmptyMap
    };
    struct Case
    {
        const char* label;
        bool dormant;
        Body body;
        bool hovered;
    };
    const Case cases[] = {{"dormant", true, Body::Rect, false},
                          {"zero-size rectangle", false, Body::ZeroRect, false},
                          {"empty hit body", false, Body::EmptyMap, false},
                          {"plain", false, Body::Rect, true}};
    int32_t x = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        TestObjectTree tree = Watched(c.label, {0, 0, 50, 50});
        tree.entity->SetDormant(c.dormant);
        ParamMap params;
        if (c.body == Body::ZeroRect)
            params[Name("hitbody")] = Map(RectBody(float(x), 10, float(x), 10));
        if (c.body == Body::EmptyMap)
            params[Name("hitbody")] = Map(ParamMap{});
        tree.entity->SetParams(params);
        ASSERT_NE(tree.entity->GetHitBody(), nullptr);
        Tick();
        Move(x, 10);
        EXPECT_EQ(Hovered(*controller) != nullptr, c.hovered);
        if (c.body != Body::EmptyMap)
        {
            EXPECT_TRUE(tree.entity->GetHitBody()->TestPoint(float(x), 10)) << "the body itself is hit there";
        }
        Move(500, 500);
        ComponentTest::Release(tree.entity);
        Tick();
        ++x;
    }
}

TEST_F(ActiveObjectControllerTest, MovingFromOneObjectOntoAnotherLeavesBeforeItEnters)
{
    Watched("a", {0, 0, 100, 100}, Priority(1));
    Watched("b", {100, 0, 200, 100}, Priority(2));
    auto controller = MakeController();
    Move(50, 50);
    EXPECT_EQ(Take(), (Log{"a enter 50,50", "a b-enter 50,50", "a move 50,50"}));
    Move(150, 50);
    EXPECT_EQ(Take(), (Log{"a move 150,50", "a leave 150,50", "a b-leave 150,50", "b enter 150,50", "b b-enter 150,50",
                           "b move 150,50"}));
    // A button event goes the same way; the same position does not re-pick.
    Button(150, 50, 1, true);
    EXPECT_EQ(Take(), (Log{"b press 150,50 1"}));
    // Keys reach the hovered object (nothing ever takes the focus); with nothing hovered, nobody.
    Key(47);
    EXPECT_EQ(Take(), (Log{"b key 47"}));
    Move(400, 50);
    Take();
    Key(47);
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(controller->GetFocused().component, nullptr);
}

TEST_F(ActiveObjectControllerTest, TheGuiTakesThePointerAndGivesItBackAtTheNextUpdate)
{
    Watched("a", {0, 0, 100, 100}, [] {
        ParamMap params;
        params[Name("cursor")] = Word("use");
        return params;
    }());
    auto controller = MakeController();
    Move(10, 10);
    Tick(3);
    EXPECT_EQ(cursors.names, (Log{"use"})) << "after the dispatch delay";
    Take();

    Gui<xguiGuiEnterMessage>();
    EXPECT_EQ(Take(), (Log{"a leave 10,10", "a b-leave 10,10"}));
    EXPECT_EQ(cursors.names, (Log{"use", ""}));
    EXPECT_FALSE(controller->IsPointerInScene());
    Tick(2);
    EXPECT_EQ(Hovered(*controller), nullptr) << "no re-pick while over the GUI";

    mouse->current.x = 20;
    Gui<xguiGuiLeaveMessage>();
    EXPECT_EQ(Hovered(*controller), nullptr) << "nothing until the next update";
    EXPECT_EQ(controller->GetPointer(), Vector2<float>(20, 10));
    Tick();
    EXPECT_EQ(Take(), (Log{"a enter 20,10", "a b-enter 20,10"}));
}

TEST_F(ActiveObjectControllerTest, AClickMadeAsTheGuiLetsGoReachesTheObjectUnderThePointer)
{
    // The dialog closed, the pointer moves onto the doorway and presses within one frame; the GUI's leave message
    // arrives between the press and the release, followed by an update, while the mouse device still holds the
    // position of its last poll, on the dialog's button.
    DoorwayBehindADialog();
    Sent(910, 345);
    Sent(910, 345, 1, true);
    Gui<xguiGuiLeaveMessage>();
    Tick();
    Sent(910, 345, 1, false);
    EXPECT_TRUE(Logged("door click 910,345 1")) << "the doorway keeps the press made on it";
    EXPECT_FALSE(Logged("door leave"));
}

TEST_F(ActiveObjectControllerTest, TheFirstPointerEventAfterTheGuiPicksThoughThePointerStaysPut)
{
    // The mouse device was polled after the events below were taken from the system, so the leave message reads
    // the position they bring: they do not move the pointer, and no update comes before the click.
    DoorwayBehindADialog();
    mouse->current.x = 910;
    mouse->current.y = 345;
    Gui<xguiGuiLeaveMessage>();
    Sent(910, 345);
    Sent(910, 345, 1, true);
    Sent(910, 345, 1, false);
    EXPECT_TRUE(Logged("door click 910,345 1"));
}

TEST_F(ActiveObjectControllerTest, RemovingTheHoveredComponentSendsLeaveAtOnce)
{
    TestObjectTree a = Watched("a", {0, 0, 100, 100});
    auto controller = MakeController();
    Move(10, 10);
    Take();
    CGlobalComponentManager::Instance()->UnregisterComponentTree(a.entity.get());
    EXPECT_EQ(Take(), (Log{"a leave 10,10", "a b-leave 10,10"}));
    EXPECT_EQ(Hovered(*controller), nullptr);
    // Until the next update the removed object is not picked again.
    Move(12, 12);
    EXPECT_EQ(Hovered(*controller), nullptr);
    EXPECT_EQ(Take(), Log{});
    Tick();
    EXPECT_EQ(Hovered(*controller), nullptr);
}

TEST_F(ActiveObjectControllerTest, EveryPressOnAnOccluderCountsOneRushClick)
{
    ParamMap occluder;
    occluder[Name("occluder")] = BoolValue(true);
    Watched("wall", {0, 0, 100, 100}, occluder);
    Watched("plain", {200, 0, 300, 100});
    MakeController();
    struct Case
    {
        int32_t x, button;
        bool pressed;
        int clicks;
    };
    const Case cases[] = {{50, 1, true, 1},  {50, 1, false, 1},  {50, 2, true, 2}, {50, 3, true, 3},
                          {250, 1, true, 3}, {250, 1, false, 3}, {400, 1, true, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + " button " + std::to_string(c.button));
        Move(c.x, 50);
        Button(c.x, 50, c.button, c.pressed);
        EXPECT_EQ(rushBlocker.clicks, c.clicks);
    }
}

TEST_F(ActiveObjectControllerTest, DisablingSendsLeaveAndEnablingPicksAtOnce)
{
    Watched("a", {0, 0, 100, 100});
    auto controller = MakeController();
    Move(10, 10);
    Take();
    ParamMap off;
    off[Name("enabled")] = BoolValue(false);
    controller->SetParams(off);
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_EQ(Take(), (Log{"a leave 10,10", "a b-leave 10,10"}));
    Move(20, 20);
    Tick();
    EXPECT_EQ(Take(), Log{}) << "a disabled controller neither listens nor picks";
    EXPECT_TRUE(controller->GetActiveObjects().GetEntries().empty());

    controller->SetEnabled(true);
    EXPECT_EQ(Take(), (Log{"a enter 20,20", "a b-enter 20,20"})) << "picked at the mouse position at once";

    // Reset disables and tells the hovered object as well.
    controller->Reset();
    EXPECT_EQ(Take(), (Log{"a leave 20,20", "a b-leave 20,20"}));
    EXPECT_FALSE(controller->IsEnabled());
}

TEST_F(ActiveObjectControllerTest, AnObjectAddedLaterIsSeenAtTheNextUpdateOrPointerEvent)
{
    auto controller = MakeController();
    Move(10, 10);
    Watched("late", {0, 0, 100, 100});
    EXPECT_EQ(Hovered(*controller), nullptr);
    Tick();
    EXPECT_EQ(Take(), (Log{"late enter 10,10", "late b-enter 10,10"}));
    EXPECT_EQ(controller->GetActiveObjects().GetEntries().size(), 1u);

    // A cover laid over everything (as the rush block lays one) takes the very next pointer event, before any
    // update: the press after it does not reach the object below.
    Watched("cover", {0, 0, 1024, 768}, Priority(10000));
    Move(20, 20);
    Button(20, 20, 1, true);
    EXPECT_EQ(Take(), (Log{"late move 20,20", "late leave 20,20", "late b-leave 20,20", "cover enter 20,20",
                           "cover b-enter 20,20", "cover move 20,20", "cover press 20,20 1"}));
}

TEST_F(ActiveObjectControllerTest, ActiveObjectsBindTheirEntityAndCallback)
{
    // An entity added after the active object was attached is bound on the next attach.
    auto holder = Keep(Make<ComponentTest::TestObject>("holder"));
    auto active = Create<CActiveObjectComponent>("active");
    ASSERT_TRUE(active->Attach(holder));
    EXPECT_EQ(active->GetEntity(), nullptr) << "no entity in the object yet";
    auto late = Create<CZoneEntityComponent>("late");
    ASSERT_TRUE(late->Attach(holder));
    EXPECT_EQ(active->GetEntity(), nullptr) << "not before the next attach";
    active->Reattach();
    EXPECT_EQ(active->GetEntity(), late.get());
    EXPECT_EQ(active->GetTransform(), static_cast<ITransformComponent*>(late.get()));

    // A callback component added beside it binds at once, and its removal unbinds at once.
    auto callback = Create<CActiveObjectCallbackComponent>("callback");
    ASSERT_TRUE(callback->Attach(holder));
    EXPECT_EQ(active->GetCallback(), callback.get());
    EXPECT_EQ(callback->GetTarget(), static_cast<IActiveObjectComponent*>(active.get()));
    callback->Detach();
    EXPECT_EQ(active->GetCallback(), nullptr);

    // Two entities and no "target": the one attached first; "target" names the other; a path that matches
    // nothing falls back to the first.
    auto second = Create<CZoneEntityComponent>("second");
    ASSERT_TRUE(second->Attach(holder));
    active->Reattach();
    EXPECT_EQ(active->GetEntity(), late.get());
    active->SetTarget(Name("second"));
    EXPECT_EQ(active->GetEntity(), second.get());
    active->SetTarget(Name("nowhere"));
    EXPECT_EQ(active->GetEntity(), late.get());

    // Detached, it has nothing.
    active->Detach();
    EXPECT_EQ(active->GetEntity(), nullptr);
    EXPECT_EQ(active->GetTransform(), nullptr);
}
