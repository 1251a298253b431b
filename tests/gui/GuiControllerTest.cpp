/*
 * Checks how the GUI controller routes raw mouse, key, character and wheel events, using two probe
 * widgets, A and B, side by side under the root. Each test dispatches raw events through the
 * fixture and pumps the queue. It then compares three things: the messages the front log saw
 * (Messages()), what each probe recorded, and what reached the behind log, which is what the
 * controller let pass. Move, Press, Key and Dispatch return whether anything marked the event
 * handled. Later tests cover modal windows, widgets destroyed during delivery, unregistering and
 * destroying the controller, message predicates, and widgets that answer through handler tables.
 */
#include "GuiFixture.h"

#include "gui/xguiMessagePredicate.h"
#include "gui/xguiMessageSenderPredicate.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace GuiTesting;

namespace
{

// Two buttons side by side: A over (0, 0)-(100, 100), B over (200, 0)-(300, 100).
class ControllerTest : public GuiTest
{
  protected:
    // The base SetUp must run first, because AddProbe attaches to Root(), which needs
    // m_controller.
    void SetUp() override
    {
        GuiTest::SetUp();
        a = AddProbe("A", 0, 0, 100, 100);
        b = AddProbe("B", 200, 0, 100, 100);
    }

    // rawTypes holds only events that are not GUI messages and reached the behind log, so a hit
    // means the controller passed that event type on.
    bool SawRaw(int32_t type) const
    {
        const auto& types = m_behind->rawTypes;
        return std::find(types.begin(), types.end(), type) != types.end();
    }

    // Set in SetUp and pointing into the widget tree. Tests that delete widgets must not use these
    // pointers afterwards.
    Probe* a = nullptr;
    Probe* b = nullptr;
};

} // namespace

// The release lands on B, but no click message (13 or 26) follows, because the press belonged to
// A.
TEST_F(ControllerTest, PressOverOneWidgetAndReleaseOverAnotherIsNoClick)
{
    EXPECT_TRUE(Move(50, 50));
    // Entering A from over no widget gives four messages, including the bare "19", and one enter
    // hook.
    EXPECT_EQ(Messages(), (Log{"11 to A", "24 from A", "19", "6 to A"}));
    EXPECT_EQ(a->hooks, (Log{"enter"}));

    EXPECT_TRUE(Press(50, 50));
    EXPECT_EQ(Messages(), (Log{"8 to A", "21 from A", "4 to A", "27 from A"}));
    EXPECT_TRUE(Move(250, 50));
    // Hover moves to B while the button is still down: A gets its two leave messages, and B gets
    // the entering messages without "19".
    EXPECT_EQ(Messages(), (Log{"12 to A", "25 from A", "11 to B", "24 from B", "6 to B"}));
    EXPECT_TRUE(Release(250, 50));
    EXPECT_EQ(Messages(), (Log{"5 to B", "28 from B"}));

    // After the release, the press widget and the focus both stay on A.
    EXPECT_EQ(m_controller->GetMousePressWidget(), a);
    EXPECT_EQ(m_controller->GetFocusWidget(), a);
    // direct excludes broadcasts ("from" messages). A has 11 and 6 from the first move, 8 and 4
    // from the press, and 12 from moving away.
    EXPECT_EQ(a->direct, (std::vector<int32_t>{11, 6, 8, 4, 12}));
    EXPECT_EQ(b->direct, (std::vector<int32_t>{11, 6, 5}));
    EXPECT_TRUE(m_behind->rawTypes.empty()) << "every event was over a widget";
}

// The left press goes to A, then the right press to B. Releasing left over B clicks B, because B
// is the last press widget and the right button is still down.
TEST_F(ControllerTest, AClickBelongsToTheLastPressWidgetWithAnyButtonStillPressed)
{
    Press(50, 50, 1);
    Press(250, 50, 2);
    // Discards the press messages so that only the release messages are compared.
    Messages();
    Release(250, 50, 1);
    EXPECT_EQ(Messages(), (Log{"5 to B", "28 from B", "13 to B", "26 from B"}));
    // Probe reads the button from the payload of both the addressed click (13) and the broadcast
    // (26). Both carry button 1, the released one.
    EXPECT_EQ(b->clickButtons, (std::vector<int32_t>{1, 1})) << "the click and its broadcast twin";

    // The left button is up now: releasing it again over B is no click; the right one still is.
    Release(250, 50, 1);
    // Left is already up, so this gives only the release messages.
    EXPECT_EQ(Messages(), (Log{"5 to B", "28 from B"}));
    Release(250, 50, 2);
    EXPECT_EQ(Messages(), (Log{"5 to B", "28 from B", "13 to B", "26 from B"}));
}

// With no focused widget, the key produces no messages and is not marked handled.
TEST_F(ControllerTest, KeysCharactersAndTheWheelGoToTheFocusedWidget)
{
    EXPECT_FALSE(Key(10, false)) << "nothing focused: the key is not the GUI's";
    m_controller->SetFocus(a);
    Messages();
    // Clears the raw log so that the later check counts only the three Key calls that follow.
    m_behind->rawTypes.clear();

    // A release whose press the controller never saw is neither a key press (10) nor a released key (23).
    // A plain widget uses no key itself: its messages come, and the key goes on behind the GUI too.
    EXPECT_FALSE(Key(10, false));
    EXPECT_EQ(Messages(), (Log{"2 to A"}));

    EXPECT_FALSE(Key(10, true));
    EXPECT_FALSE(Key(10, false));
    // Press then release: the press sends 1 to A, and the release sends the broadcast 23, then 2
    // to A, then 10 to A because the press was seen this time.
    EXPECT_EQ(Messages(), (Log{"1 to A", "23", "2 to A", "10 to A"}));
    // Three entries, one for each Key call since the clear. Keys are passed on even when A
    // received messages.
    EXPECT_EQ(m_behind->rawTypes, (std::vector<int32_t>{1, 1, 1})) << "every key event also went on";
    // Character events, unlike keys, come back handled.
    EXPECT_TRUE(Dispatch(SystemEventType::Character, 10, 1, 0, 'k'));
    EXPECT_EQ(Messages(), (Log{"3 to A"}));

    // A key pressed on A and released on B is released (23) but no key press of either.
    EXPECT_FALSE(Key(11, true));
    m_controller->SetFocus(b);
    EXPECT_FALSE(Key(11, false));
    // SetFocus(b) sends the focus messages (9 and 22 for A, 8 and 21 for B) between the press and
    // the release. The release then reaches B without a 10.
    EXPECT_EQ(Messages(), (Log{"1 to A", "9 to A", "22 from A", "8 to B", "21 from B", "23", "2 to B"}));

    // The wheel goes to the hovered widget, else to the focused one.
    EXPECT_FALSE(Dispatch(SystemEventType::MouseWheel, 150, 150, 1));
    EXPECT_EQ(Messages(), (Log{"7 to B"}));
    // Over A, the wheel first makes A hovered (the same four messages as the first move), then
    // goes to A as handled.
    EXPECT_TRUE(Dispatch(SystemEventType::MouseWheel, 50, 50, -1));
    EXPECT_EQ(Messages(), (Log{"11 to A", "24 from A", "19", "7 to A"}));
}

// (150, 50) is the gap between A and B.
TEST_F(ControllerTest, LeavingEveryWidgetAndEnteringOne)
{
    Move(50, 50);
    Messages();
    EXPECT_FALSE(Move(150, 50));
    EXPECT_EQ(Messages(), (Log{"12 to A", "25 from A", "20"}));
    EXPECT_EQ(a->hooks, (Log{"enter", "leave"}));
    EXPECT_FALSE(a->IsHovered());
    EXPECT_TRUE(SawRaw(SystemEventType::MouseMove));

    // Entering B from over no widget repeats the same four-message pattern as entering A did.
    EXPECT_TRUE(Move(260, 50));
    EXPECT_EQ(Messages(), (Log{"11 to B", "24 from B", "19", "6 to B"}));
    EXPECT_TRUE(b->IsHovered());
}

// A press outside every widget removes A's focus (9 and 22), is not marked handled, and passes on
// as a raw button event.
TEST_F(ControllerTest, APressOutsideEveryWidgetClearsTheFocusAndPassesOnUnlessAModalWindowIsShown)
{
    m_controller->SetFocus(a);
    Messages();
    EXPECT_FALSE(Press(150, 150));
    EXPECT_EQ(Messages(), (Log{"9 to A", "22 from A"}));
    EXPECT_EQ(m_controller->GetFocusWidget(), nullptr);
    EXPECT_FALSE(a->IsFocused());
    EXPECT_TRUE(SawRaw(SystemEventType::MouseButton));

    m_behind->rawTypes.clear();
    // Show(true) makes the window modal. From then on, presses outside it are swallowed.
    auto* window = new ProbeWindow;
    ASSERT_TRUE(window->Show(true));
    EXPECT_TRUE(Press(150, 150));
    EXPECT_TRUE(Release(150, 150));
    EXPECT_TRUE(Press(50, 50)) << "A lies outside the modal window: not hit, and still swallowed";
    EXPECT_EQ(m_controller->GetHoverWidget(), nullptr);
    EXPECT_TRUE(m_behind->rawTypes.empty());
}

// The transparent "text" probe is added after A over the same rectangle. WidgetAt finds it, but it
// is never hovered or focused, and it still swallows the events.
TEST_F(ControllerTest, ATransparentWidgetOverAButtonHidesItAndStillTakesTheEvent)
{
    Probe* text = AddProbe("text", 0, 0, 100, 100);
    text->SetTransparent(true);
    EXPECT_TRUE(Move(50, 50));
    EXPECT_EQ(m_controller->WidgetAt(50, 50), text);
    EXPECT_EQ(m_controller->GetHoverWidget(), nullptr);
    EXPECT_TRUE(Messages().empty());
    // The press is handled, yet focus stays empty because the hit widget is transparent.
    EXPECT_TRUE(Press(50, 50));
    EXPECT_EQ(m_controller->GetFocusWidget(), nullptr);
    EXPECT_TRUE(m_behind->rawTypes.empty());

    // Disabled or hidden widgets cannot be hovered or focused either.
    b->SetEnabled(false);
    // The setters ignore the disabled B, so both getters stay null.
    m_controller->SetHoverWidget(b);
    m_controller->SetFocusWidget(b);
    EXPECT_EQ(m_controller->GetHoverWidget(), nullptr);
    EXPECT_EQ(m_controller->GetFocusWidget(), nullptr);
}

// A answers true to KeyDown (1) and WidgetClick (26) only.
TEST_F(ControllerTest, MessagesReachTheirReceiverOrEveryWidget)
{
    a->answers[xguiMessageId::KeyDown] = true;
    a->answers[xguiMessageId::WidgetClick] = true;
    // PostTo sets a receiver, while PostFrom sets a sender and is broadcast to every widget.
    xguiEventSource::PostTo<xguiKeyDownMessage>(a->GetId());
    xguiEventSource::PostTo<xguiKeyUpMessage>(a->GetId());
    xguiEventSource::PostFrom<xguiWidgetClickMessage>(a->GetId());
    Pump();
    EXPECT_EQ(a->received, (std::vector<int32_t>{1, 2, 26}));
    EXPECT_EQ(b->received, (std::vector<int32_t>{26}));
    // A message its receiver answered true stops there; a broadcast always travels on.
    EXPECT_EQ(m_behind->messages, (Log{"2 to A", "26 from A"}));

    // A widget destroyed while a broadcast is under way is skipped.
    a->answers.clear();
    // Deletes its victim on the first message it gets. Resetting victim means later messages do
    // not delete again.
    struct Destroyer : Probe
    {
        bool HandleEvent(SystemEvent& event) override
        {
            delete victim;
            victim = nullptr;
            return Probe::HandleEvent(event);
        }
        xguiWidget* victim = nullptr;
    };
    auto* destroyer = new Destroyer;
    a->AddChild(destroyer); // reached after A, before B
    destroyer->victim = b;
    a->received.clear();
    xguiEventSource::PostFrom<xguiWidgetClickMessage>(a->GetId());
    Pump();
    // (B's going made the controller look again: A is under the pointer's place, (0, 0), and is hovered.)
    EXPECT_EQ(destroyer->received, (std::vector<int32_t>{26, 24, 19}));
    // After the broadcast, A records the messages from becoming hovered again.
    EXPECT_EQ(a->received, (std::vector<int32_t>{26, 11, 24, 19}));
    // Only A remains under the root: B is deleted, and the destroyer is A's child.
    EXPECT_EQ(Root()->GetChildCount(), 1u);
}

// P1 and P2 overlap inside the modal window W. A, outside W, must get nothing.
TEST_F(ControllerTest, KeyReleasedGoesOnlyToTheModalWindowAndStopsAtATrueAnswer)
{
    auto* window = new ProbeWindow;
    Label(window, "W");
    Probe* first = AddProbe("P1", 0, 0, 10, 10, window);
    Probe* second = AddProbe("P2", 0, 0, 10, 10, window);
    ASSERT_TRUE(window->Show(true));
    // Clears every record after Show so that only the key's messages are compared.
    Messages();
    window->received.clear();
    first->received.clear();
    second->received.clear();
    m_behind->messages.clear();

    // Nothing is focused, so the key itself reaches no widget. Only the released broadcast 23 goes
    // around, limited to W and its children.
    Key(20, true);
    Key(20, false);
    Pump();
    EXPECT_EQ(window->received, (std::vector<int32_t>{23}));
    EXPECT_EQ(first->received, (std::vector<int32_t>{23}));
    EXPECT_EQ(second->received, (std::vector<int32_t>{23}));
    EXPECT_TRUE(a->received.empty()) << "outside the modal window";
    EXPECT_EQ(m_behind->messages, (Log{"23"}));

    // P1 now answers true, so P2 is not offered the second 23. The behind log, which was not
    // cleared, still holds only the first one.
    first->answers[xguiMessageId::KeyReleased] = true;
    Key(20, true);
    Key(20, false);
    Pump();
    EXPECT_EQ(first->received.size(), 2u);
    EXPECT_EQ(second->received.size(), 1u) << "the true answer ends the offer";
    EXPECT_EQ(m_behind->messages, (Log{"23"})) << "and keeps it from later listeners";

    // A message to a widget outside the modal window is dropped.
    xguiEventSource::PostTo<xguiKeyDownMessage>(a->GetId());
    Pump();
    EXPECT_TRUE(a->received.empty());
}

TEST_F(ControllerTest, DestroyingTheFocusedAndHoveredWidgetTellsEveryoneBeforeItGoes)
{
    // "top" is added after A over the same rectangle. The fake mouse places the pointer at (50,
    // 50) so that the controller's re-check after the deletion finds A.
    Probe* top = AddProbe("top", 0, 0, 100, 100);
    auto* mouse = new FakeMouse;
    CInputDeviceManager::Instance()->RegisterDevice(mouse);
    mouse->WarpMouse(50, 50);
    Move(50, 50);
    Press(50, 50);
    Release(50, 50);
    ASSERT_EQ(m_controller->GetFocusWidget(), top);
    Messages();

    // Deleting the focused and hovered widget sends its focus-lost and leave messages, then the
    // "20", and then A is entered without any move event.
    delete top;
    // The pointer is over A now that nothing covers it.
    EXPECT_EQ(Messages(),
              (Log{"9 to top", "22 from top", "12 to top", "25 from top", "20", "11 to A", "24 from A", "19"}));
    EXPECT_EQ(m_controller->GetFocusWidget(), nullptr);
    EXPECT_EQ(m_controller->GetHoverWidget(), a);
    // The press and key-press widgets no longer point at the deleted widget.
    EXPECT_EQ(m_controller->GetMousePressWidget(), nullptr);
    EXPECT_EQ(m_controller->GetKeyPressWidget(), nullptr);
}

// After Unregister, events are neither handled nor turned into messages, and the raw button passes
// on.
TEST_F(ControllerTest, AnUnregisteredControllerTakesNoInputClearsTheHoverAndRefusesFocus)
{
    Move(50, 50);
    Messages();
    ASSERT_TRUE(m_controller->Unregister());
    EXPECT_FALSE(Move(250, 50));
    EXPECT_FALSE(Press(250, 50));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(SawRaw(SystemEventType::MouseButton));

    // Unregistered, RefreshHover only clears the hover on A, sending its leave messages.
    m_controller->RefreshHover();
    EXPECT_EQ(Messages(), (Log{"12 to A", "25 from A", "20"}));
    m_controller->SetFocus(b);
    EXPECT_EQ(m_controller->GetFocusWidget(), nullptr);

    ASSERT_TRUE(m_controller->Register());
    m_controller->SetFocus(b);
    EXPECT_EQ(m_controller->GetFocusWidget(), b);
    m_controller->RefreshHover(); // no mouse device: the pointer counts as being at (0, 0)
    EXPECT_EQ(m_controller->GetHoverWidget(), a);
}

// Destroying the controller sends the leave and focus-lost messages for A before it goes.
TEST_F(ControllerTest, TheControllerLeavesWithItsTreeAndSaysGoodbye)
{
    Move(50, 50);
    m_controller->SetFocus(a);
    Messages();
    xguiController::DestroyInstance();
    EXPECT_EQ(Messages(), (Log{"12 to A", "25 from A", "20", "9 to A", "22 from A"}));
    EXPECT_FALSE(Move(50, 50)) << "no listener any more";
}

// click is broadcast from A (receiver 0), and toA is addressed to A (sender 0). raw has the same
// w0 but is not a GUI message.
TEST_F(ControllerTest, PredicatesMatchGuiMessagesByIdAndSender)
{
    boost::intrusive_ptr<xguiWidgetClickMessage> click(new xguiWidgetClickMessage(xguiMessageHeader{a->GetId(), 0}));
    boost::intrusive_ptr<xguiClickMessage> toA(new xguiClickMessage(xguiMessageHeader{0, a->GetId()}));
    const SystemEvent& broadcast = *click->PrepareEvent();
    const SystemEvent& addressed = *toA->PrepareEvent();
    SystemEvent raw;
    raw.type = SystemEventType::MouseButton;
    raw.w0 = xguiMessageId::WidgetClick;

    // isClick matches by message id within GUI messages only. fromA and fromB match on the sender
    // alone, so the message addressed to A does not match fromA.
    const xguiMessagePredicate isClick(xguiMessageId::WidgetClick);
    const xguiMessageSenderPredicate fromA(a->GetId());
    const xguiMessageSenderPredicate fromB(b->GetId());
    EXPECT_TRUE(isClick.Match(broadcast));
    EXPECT_FALSE(isClick.Match(addressed));
    EXPECT_FALSE(isClick.Match(raw));
    EXPECT_TRUE(fromA.Match(broadcast));
    EXPECT_FALSE(fromB.Match(broadcast));
    EXPECT_FALSE(fromA.Match(addressed));
    EXPECT_FALSE(fromA.Match(raw));
}

namespace
{

// A widget class answering GUI messages through its handler table, as the toolkit's buttons and fields do.
class TableWidget : public xguiWidget, public CGenericSystemEventHandler<TableWidget>
{
  public:
    // Records the button for a click addressed to this widget, and -1 otherwise. Returning true
    // marks the message answered.
    bool OnClick(xguiMessageHeader* header, MouseButtonInputEvent* payload)
    {
        clicks.push_back(header->receiver == GetId() ? payload->button : -1);
        return true;
    }
    // Adds 1 for a null payload and 100 otherwise, so enters == 1 proves exactly one call with a
    // null payload.
    bool OnEnter(xguiMessageHeader*, DummyEvent* payload)
    {
        enters += payload == nullptr ? 1 : 100;
        return false;
    }

    std::vector<int32_t> clicks;
    int enters = 0;
};

// Registers the handlers by message key, at namespace scope, so the entries exist before any test
// runs.
SystemEventHandlerEntry<TableWidget> s_onClick(xguiClickMessage::kKey, &TableWidget::OnClick);
SystemEventHandlerEntry<TableWidget> s_onEnter(xguiMouseEnterMessage::kKey, &TableWidget::OnEnter);

} // namespace

// The widget sits at (400, 0), size 50 x 50, away from A and B. It has no label, so the logs name
// it "#" plus its id.
TEST_F(ControllerTest, WidgetClassesAnswerThroughTheirHandlerTables)
{
    auto* widget = new TableWidget;
    // Same order as AddProbe: size and hit body first, then AddChild, then position.
    widget->SetSizeRaw(50, 50);
    widget->SetHitBody(MakeRectBody(50, 50));
    Root()->AddChild(widget);
    widget->SetPosition(400, 0);

    // Enters the widget, then right-clicks it, so OnClick should record button 2.
    Move(410, 10);
    Press(410, 10, 2);
    Release(410, 10, 2);
    Pump();
    EXPECT_EQ(widget->enters, 1) << "a message without payload hands the table a null payload";
    EXPECT_EQ(widget->clicks, (std::vector<int32_t>{2}));
    // OnClick returned true, so "13 to #id" never reached the behind log.
    EXPECT_EQ(m_behind->messages.end(), std::find(m_behind->messages.begin(), m_behind->messages.end(),
                                                  "13 to #" + std::to_string(widget->GetId())))
        << "answered true: kept from later listeners";
}
