/*
 * Tests CHand's click detection and mouse following, and CCursorDispatcher's delayed hand-off of
 * cursor names to a handler. ClickLog sits behind the hand both as an event listener and as a hand
 * listener. Each click therefore appears once as a direct listener call and once, after pumping,
 * as a queued click event. CursorDispatcherTest feeds names through Update and reads back what the
 * handler received. The delay comes from the "cursor-dispatch-delay" setting in the system
 * section.
 */
#include "CursorFixture.h"

#include "core/CCustomEvent.h"
#include "core/CSystemEventManager.h"
#include "core/CSystemEventPump.h"
#include "gui/CCursorDispatcher.h"
#include "gui/CHand.h"
#include "gui/ICursorDispatchHandler.h"
#include "gui/xguiEventSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace GuiTesting;

namespace
{

using Texts = std::vector<std::string>;

// Behind the hand: records the click events and every event that passed it.
class ClickLog : public CSystemEventListener, public CHandListener
{
  public:
    // Listener order 0.
    ClickLog() : CSystemEventListener(0)
    {
    }
    void OnSystemEvent(SystemEvent& event) override
    {
        // A click event carries a pointer to the release in w1 and nothing in w2. Other events
        // count as passed only when they are not custom event types.
        if (event.type == CHandClickEvent::kCategory && event.w0 == CHandClickEvent::kId)
        {
            const auto* release = reinterpret_cast<const MouseButtonInputEvent*>(event.w1);
            events.push_back("event " + Describe(*release));
            EXPECT_EQ(event.w2, 0) << "no payload";
        }
        else if (event.type < SystemEventType::FirstCustom)
            passed.push_back(event.type);
    }
    void OnHandClick(const MouseButtonInputEvent& release) override
    {
        events.push_back("listener " + Describe(release));
    }
    static std::string Describe(const MouseButtonInputEvent& e)
    {
        return std::to_string(e.button) + " at " + std::to_string(e.x) + "," + std::to_string(e.y);
    }

    Texts events;
    std::vector<int32_t> passed;
};

// SetUp adds the pump before creating the hand, so its queued click events can be delivered.
// TearDown unregisters the log from the hand before destroying it.
class HandTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_manager = CSystemEventManager::Instance();
        m_manager->AddPump(&m_pump);
        hand = CHand::Instance();
        m_log = std::make_unique<ClickLog>();
        hand->AddListener(m_log.get());
    }
    void TearDown() override
    {
        hand->RemoveListener(m_log.get());
        m_log.reset();
        CHand::DestroyInstance();
        CCommonCustomEventSource::DestroyInstance();
        xguiEventSource::DestroyInstance();
        m_manager->RemovePump(&m_pump);
        CSystemEventManager::DestroyInstance();
    }

    /// A mouse-button event; answers whether anything marked it handled.
    bool Button(int x, int y, int button, bool pressed)
    {
        // Field layout for mouse buttons: w0 is x, w1 is y, w2 is the button, and w3 is 1 for
        // pressed.
        SystemEvent event;
        event.type = SystemEventType::MouseButton;
        event.w0 = x, event.w1 = y, event.w2 = button, event.w3 = pressed ? 1 : 0;
        m_manager->Dispatch(event);
        return event.IsHandled();
    }
    /// The listener calls and click events since the last look (the events once delivered).
    Texts Clicks()
    {
        // Pumping delivers the queued click events. Listener calls made during dispatch are
        // already in the list, so they come first.
        m_manager->PumpAll();
        Texts taken;
        taken.swap(m_log->events);
        return taken;
    }

    CSystemEventManager* m_manager = nullptr;
    CSystemEventPump m_pump;
    CHand* hand = nullptr;
    std::unique_ptr<ClickLog> m_log;
};

} // namespace

// The press is at (10, 10), and a release strictly closer than 100 pixels clicks. (109, 10) is 99
// away and clicks; (110, 10) is exactly 100 and does not. (70, 89) is about 99.2 (60² + 79² =
// 9841) and clicks; (70, 90) is about 108.2 (11700) and does not.
TEST_F(HandTest, APressAndAReleaseCloserThanAHundredPixelsClick)
{
    struct Case
    {
        int releaseX, releaseY;
        bool click;
    };
    const Case cases[] = {{109, 10, true}, {110, 10, false}, {10, 10, true}, {70, 89, true}, {70, 90, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.releaseX) + "," + std::to_string(c.releaseY));
        EXPECT_FALSE(Button(10, 10, 1, true));
        EXPECT_FALSE(Button(c.releaseX, c.releaseY, 1, false));
        const std::string release = "1 at " + std::to_string(c.releaseX) + "," + std::to_string(c.releaseY);
        EXPECT_EQ(Clicks(), (c.click ? Texts{"listener " + release, "event " + release} : Texts{}));
    }
    // Five cases of two events each: all ten raw events passed the hand.
    EXPECT_EQ(m_log->passed.size(), 10u) << "the hand marks nothing handled";

    // A release whose press the hand never saw, and a second release, click nothing.
    Button(10, 10, 1, false);
    // Of the four events, only the matched press and release click. The lone first release and the
    // extra last one do not.
    Button(10, 10, 1, true);
    Button(10, 10, 1, false);
    Button(10, 10, 1, false);
    EXPECT_EQ(Clicks(), (Texts{"listener 1 at 10,10", "event 1 at 10,10"}));

    // Two buttons held together click once each.
    Button(10, 10, 1, true);
    // Each button clicks on its own release. Both listener calls come before both events because
    // the events wait for the pump.
    Button(12, 10, 2, true);
    Button(14, 10, 1, false);
    Button(16, 10, 2, false);
    EXPECT_EQ(Clicks(), (Texts{"listener 1 at 14,10", "listener 2 at 16,10", "event 1 at 14,10", "event 2 at 16,10"}));
    EXPECT_FALSE(Button(10, 10, 9, true)) << "buttons outside 0..5 are ignored";
}

// The move sets the position, (30, 40), and the scale of 2 survives.
TEST_F(HandTest, TheHandFollowsTheMouseAndKnowsWhenThePointerIsOverTheGui)
{
    EX::Transform scaled;
    scaled.SetScale(2.0f);
    hand->GetTransformObject().SetTransform(scaled);
    SystemEvent move;
    move.type = SystemEventType::MouseMove;
    move.w0 = 30, move.w1 = 40;
    m_manager->Dispatch(move);
    EXPECT_FALSE(move.IsHandled());
    const EX::Transform& local = hand->GetTransformNode()->GetLocalTransform();
    EXPECT_EQ(local.GetPosition(), Vector2<float>(30, 40));
    EXPECT_EQ(local.GetScaleX(), 2.0f) << "scale kept";

    EXPECT_FALSE(hand->IsPointerOverGui());
    // GUI enter and leave messages, once pumped, switch IsPointerOverGui on and off.
    xguiEventSource::PostMessage<xguiGuiEnterMessage>(xguiMessageHeader{});
    m_manager->PumpAll();
    EXPECT_TRUE(hand->IsPointerOverGui());
    xguiEventSource::PostMessage<xguiGuiLeaveMessage>(xguiMessageHeader{});
    m_manager->PumpAll();
    EXPECT_FALSE(hand->IsPointerOverGui());
}

namespace
{

class RecordingHandler : public ICursorDispatchHandler
{
  public:
    void OnCursorDispatch(Name name) override
    {
        dispatched.push_back(name.Empty() ? "<none>" : name.str());
    }
    Texts dispatched;
};

class CursorDispatcherTest : public ::testing::Test
{
  protected:
    // ClearSettings starts each test with the delay setting missing.
    void SetUp() override
    {
        ClearSettings();
    }
    void TearDown() override
    {
        CCursorDispatcher::DestroyInstance();
        ClearSettings();
    }
    /// Feeds the names in turn and answers what reached the handler.
    Texts Feed(std::initializer_list<const char*> names)
    {
        // Only the record is cleared. The dispatcher keeps its count across Feed calls.
        handler.dispatched.clear();
        for (const char* name : names)
            CCursorDispatcher::Instance()->Update(Name(name));
        return handler.dispatched;
    }

    RecordingHandler handler;
};

} // namespace

TEST_F(CursorDispatcherTest, ANewNameReachesTheHandlerOnItsDelayedFeedAndOnlyOnce)
{
    CCursorDispatcher* dispatcher = CCursorDispatcher::Instance();
    // With no handler, these feeds reach nothing. The last name left is the empty one.
    EXPECT_EQ(Feed({"use", "use", "use", "", ""}), Texts{}) << "no handler yet";
    dispatcher->SetHandler(&handler);
    EXPECT_EQ(dispatcher->GetDelay(), 3u) << "the setting is missing";
    // The name changed from empty to "use", so counting starts again: feeds 1 and 2 give nothing,
    // and feed 3 dispatches.
    EXPECT_EQ(Feed({"use", "use"}), Texts{});
    EXPECT_EQ(Feed({"use"}), Texts{"use"}) << "the third feed";
    EXPECT_EQ(Feed({"use", "use"}), Texts{}) << "once";
    // Each change of name restarts the count, so no name reaches three feeds in a row.
    EXPECT_EQ(Feed({"talk", "use", "talk", "use"}), Texts{}) << "each change starts counting again";
    // Unlike other names, the empty name is dispatched at once and then not repeated.
    EXPECT_EQ(Feed({""}), Texts{"<none>"}) << "the empty name at once";
    EXPECT_EQ(Feed({"", ""}), Texts{});
    // Dispatched on the third feed; the fourth adds nothing.
    EXPECT_EQ(Feed({"talk", "talk", "talk", "talk"}), Texts{"talk"});

    dispatcher->SetHandler(nullptr);
    EXPECT_EQ(Feed({"use", "use", "use"}), Texts{});
}

// Missing gives 3. An unsigned 0 is raised to 1, and 40 is held at 25. A value stored as an int
// (5) yields 3, the same as a missing setting.
TEST_F(CursorDispatcherTest, TheDelaySettingIsHeldBetweenOneAndTwentyFive)
{
    struct Case
    {
        int kind; // -1 missing, 0 unsigned, 1 int
        unsigned value;
        uint32_t delay;
    };
    const Case cases[] = {{-1, 0, 3}, {0, 0, 1}, {0, 1, 1}, {0, 7, 7}, {0, 25, 25}, {0, 40, 25}, {1, 5, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kind) + ": " + std::to_string(c.value));
        ClearSettings();
        Settings::Section* system = CSettingsManager::Instance()->ObtainSection(Name("system"), Settings::SYSTEM);
        if (c.kind == 0)
            system->SetUnsigned(Name("cursor-dispatch-delay"), c.value);
        else if (c.kind == 1)
            system->SetInt(Name("cursor-dispatch-delay"), int(c.value));
        EXPECT_EQ(CCursorDispatcher::ReadDelay(), c.delay);

        // A fresh instance, so the feeds below follow this case's setting.
        CCursorDispatcher::DestroyInstance();
        CCursorDispatcher::Instance()->SetHandler(&handler);
        // The first delay − 1 feeds give nothing, and the feed numbered delay dispatches. With a
        // delay of 1, the loop runs zero times.
        for (uint32_t feed = 1; feed < c.delay; ++feed)
            EXPECT_EQ(Feed({"use"}), Texts{}) << "feed " << feed;
        EXPECT_EQ(Feed({"use"}), Texts{"use"});
    }
}
