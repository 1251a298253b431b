/*
 * Tests the system event pipeline. CSystemEventManager hands each event to listeners in ascending
 * order, newest first among equal orders, and stops once a listener sets the handled bit. Pumps
 * drain the registered sources in registration order. Listener changes made during a dispatch only
 * show in later dispatches, and a nested dispatch finishes inside the outer one. Handler tables
 * route events by a key built from type and custom id, while a wait manager fires, rearms or
 * removes wait entries.
 */
#include "core/CCustomEvent.h"
#include "core/CPerfSystem.h"
#include "core/CQueueEventSource.h"
#include "core/CSystemEventHandler.h"
#include "core/CSystemEventManager.h"
#include "core/CSystemEventPredicate.h"
#include "core/CSystemEventWaitManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Every test starts from a fresh manager and fresh common sources.
class EventTest : public ::testing::Test
{
  protected:
    // Destroys the two common sources before the manager they register with, so each test starts
    // with fresh singletons.
    void TearDown() override
    {
        CCommonCustomEventSource::DestroyInstance();
        CCommonQueueEventSource::DestroyInstance();
        CSystemEventManager::DestroyInstance();
    }

    // Sets only the type and hands the event straight to the manager, without going through any
    // pump or source.
    static void Dispatch(int32_t type)
    {
        SystemEvent event;
        event.type = type;
        CSystemEventManager::Instance()->Dispatch(event);
    }
};

// Records what it sees in a shared log and runs an optional action.
struct Recorder : CSystemEventListener
{
    // Borrows the log; the log must outlive the recorder's last event.
    Recorder(std::vector<std::string>* log, std::string name, int32_t order)
        : CSystemEventListener(order), m_log(log), m_name(std::move(name))
    {
    }

    // Logs before running the action, so a listener that stops the event still leaves its own
    // entry.
    void OnSystemEvent(SystemEvent& event) override
    {
        m_log->push_back(m_name + ":" + std::to_string(event.type));
        if (action)
            action(event);
    }

    std::vector<std::string>* m_log;
    std::string m_name;
    std::function<void(SystemEvent&)> action;
};

using Log = std::vector<std::string>;

TEST_F(EventTest, ListenersRunInAscendingOrderNewBeforeEqual)
{
    Log log;
    Recorder first(&log, "first0", 0);
    Recorder minus(&log, "minus100", -100);
    Recorder second(&log, "second0", 0);
    Recorder late(&log, "plus5", 5);
    // Reads the sample count first, so the check below counts only this dispatch.
    const uint32_t samples = CPerfSystem::Instance()->Get(CPerfSystem::DispatchEventCollect).samples;
    Dispatch(1);
    // Collecting the holders and releasing them are timed as one sample each.
    EXPECT_EQ(CPerfSystem::Instance()->Get(CPerfSystem::DispatchEventCollect).samples, samples + 2);
    // The wait manager (order 0, registered first) sits behind both later zeros and logs nothing.
    EXPECT_EQ(log, (Log{"minus100:1", "second0:1", "first0:1", "plus5:1"}));
}

// The order-0 stopper sets the handled bit on type 3, so the order-10 listener never sees it.
TEST_F(EventTest, HandledBitStopsTheEvent)
{
    Log log;
    Recorder before(&log, "before", -10);
    Recorder stopper(&log, "stopper", 0);
    Recorder after(&log, "after", 10);
    stopper.action = [](SystemEvent& e) { e.SetHandled(); };
    Dispatch(3);
    EXPECT_EQ(log, (Log{"before:3", "stopper:3"}));

    // Type 0 is handled by nobody and passes the whole chain.
    log.clear();
    stopper.action = nullptr;
    Dispatch(0);
    EXPECT_EQ(log, (Log{"before:0", "stopper:0", "after:0"}));
}

// Killer, at order 1, runs first. During the same dispatch it deletes the order-2 victim,
// unregisters the order-3 listener and creates one at order 4. None of those three appears in this
// dispatch, and only the new one joins the next.
TEST_F(EventTest, ChangesDuringDispatchTakeEffectSafely)
{
    Log log;
    auto* victim = new Recorder(&log, "victim", 2);
    Recorder removed(&log, "removed", 3);
    Recorder killer(&log, "killer", 1);
    std::unique_ptr<Recorder> added;
    killer.action = [&](SystemEvent&) {
        if (victim)
        {
            delete victim; // destroyed mid-dispatch: skipped, not touched
            victim = nullptr;
        }
        removed.Unregister();
        if (!added)
            added = std::make_unique<Recorder>(&log, "added", 4);
    };
    Dispatch(5);
    EXPECT_EQ(log, (Log{"killer:5"}));

    log.clear();
    Dispatch(5);
    EXPECT_EQ(log, (Log{"killer:5", "added:5"}));
    CSystemEventManager::Instance()->PumpAll(); // frees the holders retired during the dispatch
}

// A Recorder is registered on construction, yet AddListener and Register on it still report true,
// and it is delivered to only once. Removing a listener that is not in the list, or null, reports
// false, as does a second Unregister.
TEST_F(EventTest, RegistrationResults)
{
    Log log;
    CSystemEventManager* manager = CSystemEventManager::Instance();
    Recorder listener(&log, "l", 7);
    EXPECT_TRUE(manager->AddListener(&listener));
    EXPECT_TRUE(listener.Register());
    Dispatch(1);
    EXPECT_EQ(log.size(), 1u);

    CSystemEventListener unregistered(false, 0);
    EXPECT_FALSE(manager->RemoveListener(&unregistered));
    EXPECT_FALSE(manager->RemoveListener(nullptr));
    EXPECT_FALSE(manager->AddListener(nullptr));
    EXPECT_TRUE(listener.Unregister());
    EXPECT_FALSE(listener.Unregister());
    log.clear();
    Dispatch(1);
    EXPECT_TRUE(log.empty());
}

// DisplayChange (9) reaches a and device. Device dispatches VideoRestarted (10) through every
// listener before the outer dispatch resumes with b. The 40 quiet listeners hear both events,
// giving 80 entries.
TEST_F(EventTest, NestedDispatchKeepsTheOuterOne)
{
    Log log;
    Recorder a(&log, "a", -1);
    Recorder device(&log, "device", 1);
    Recorder b(&log, "b", 2);
    device.action = [](SystemEvent& e) {
        if (e.type == SystemEventType::DisplayChange)
            Dispatch(SystemEventType::VideoRestarted);
    };
    // Enough listeners that a nested snapshot would have to grow storage.
    std::vector<std::unique_ptr<Recorder>> crowd;
    Log quiet;
    for (int i = 0; i < 40; ++i)
        crowd.push_back(std::make_unique<Recorder>(&quiet, "x", 100 + i));
    Dispatch(SystemEventType::DisplayChange);
    EXPECT_EQ(log, (Log{"a:9", "device:9", "a:10", "device:10", "b:10", "b:9"}));
    EXPECT_EQ(quiet.size(), 80u);
}

// Destroying the manager unregisters its listeners. Deleting one afterwards must not recreate the
// singleton, as the null InstancePointer shows, while Register on a survivor builds a fresh
// manager.
TEST_F(EventTest, ListenersOutlivingTheManagerLeaveSafely)
{
    Log log;
    auto* left = new Recorder(&log, "left", 1);
    Recorder other(&log, "other", 2);
    CSystemEventManager::DestroyInstance();
    EXPECT_FALSE(left->IsRegistered());
    delete left; // must not touch the destroyed manager or create a new one
    EXPECT_EQ(CSystemEventManager::InstancePointer(), nullptr);
    // A fresh manager takes the old listener anew.
    EXPECT_TRUE(other.Register());
    Dispatch(1);
    EXPECT_EQ(log, (Log{"other:1"}));
}

struct Header
{
    int value = 0;
};
struct Payload
{
    float amount = 0;
};

using FoundEvent = CGenericCustomEventContainer<22, 1, Header, Payload>;
using PlainEvent = CGenericCustomEventContainer<22, 6, DummyEvent, DummyEvent, 0, 0>;
using LocationEvent = CGenericCustomEventContainer<25, 2, Header, DummyEvent, 1, 0>;

// HandleEvent looks up the event's key among the entries below and calls the matching member with
// either the event or the custom container's header and payload. It returns false when no entry
// matches.
class TableListener : public CGenericSystemEventListenerHandler<TableListener>
{
  public:
    TableListener() : CGenericSystemEventListenerHandler<TableListener>(0)
    {
    }

    bool OnKey(SystemEvent* event)
    {
        keys.push_back(static_cast<int>(event->w0));
        return true;
    }
    bool OnFound(Header* header, Payload* payload)
    {
        found.push_back(header->value);
        amounts.push_back(payload->amount);
        return true;
    }
    bool OnPlain(DummyEvent* header, DummyEvent* payload)
    {
        // PlainEvent declares DummyEvent for both parts, and this handler receives null for each.
        plainNulls.push_back(header == nullptr && payload == nullptr);
        return true;
    }

    std::vector<int> keys;
    std::vector<int> found;
    std::vector<float> amounts;
    std::vector<bool> plainNulls;
};

// Namespace-scope entries register the three handlers for the TableListener type during static
// initialisation.
SystemEventHandlerEntry<TableListener> s_onKey(SystemEventType::Key, &TableListener::OnKey);
SystemEventHandlerEntry<TableListener> s_onFound(FoundEvent::kKey, &TableListener::OnFound);
SystemEventHandlerEntry<TableListener> s_onPlain(PlainEvent::kKey, &TableListener::OnPlain);

TEST_F(EventTest, HandlerTableKeys)
{
    // 131097 is 2 × 65536 + 25 and 262162 is 4 × 65536 + 18, so the custom id sits above the
    // type's 16 bits.
    EXPECT_EQ(CustomEventKey(25, 2), 131097u);
    EXPECT_EQ(CustomEventKey(18, 4), 262162u);
    SystemEvent key;
    key.type = SystemEventType::Key;
    key.w0 = 0x12345; // the id word only counts for custom events
    EXPECT_EQ(SystemEventKey(key), 1u);
    SystemEvent custom;
    custom.type = 25;
    custom.w0 = 0x10002; // only the low 16 bits of the id are significant
    EXPECT_EQ(SystemEventKey(custom), 131097u);
}

TEST_F(EventTest, HandlerTableRoutesSystemAndCustomEvents)
{
    TableListener listener;
    SystemEvent key;
    key.type = SystemEventType::Key;
    key.w0 = 46;
    EXPECT_TRUE(listener.HandleEvent(key));
    SystemEvent move;
    move.type = SystemEventType::MouseMove;
    EXPECT_FALSE(listener.HandleEvent(move));
    EXPECT_EQ(listener.keys, (std::vector<int>{46}));

    CCommonCustomEventSource* source = CCommonCustomEventSource::Instance();
    source->Post(new FoundEvent(Header{7}, Payload{2.5f}));
    source->Post(new PlainEvent());
    source->Post(new LocationEvent(Header{9})); // no entry: reaches the listener, handled by nobody
    CSystemEventPump pump;
    // Custom events reach listeners only through a pump pass, so this test adds a pump and removes
    // it again.
    CSystemEventManager::Instance()->AddPump(&pump);
    CSystemEventManager::Instance()->PumpAll();
    EXPECT_EQ(listener.found, (std::vector<int>{7}));
    EXPECT_EQ(listener.amounts, (std::vector<float>{2.5f}));
    EXPECT_EQ(listener.plainNulls, (std::vector<bool>{true}));
    CSystemEventManager::Instance()->RemovePump(&pump);
}

TEST_F(EventTest, CompositePredicates)
{
    SystemEvent button;
    button.type = SystemEventType::MouseButton;
    SystemEvent move;
    move.type = SystemEventType::MouseMove;

    // Mode 0 needs every member to match and so matches when empty. Mode 1 needs any member and
    // fails when empty. Mode 2 does not match here.
    boost::intrusive_ptr<CSystemEventCompositePredicate> all = new CSystemEventCompositePredicate(0);
    boost::intrusive_ptr<CSystemEventCompositePredicate> any = new CSystemEventCompositePredicate(1);
    boost::intrusive_ptr<CSystemEventCompositePredicate> other = new CSystemEventCompositePredicate(2);
    EXPECT_TRUE(all->Match(move));
    EXPECT_FALSE(any->Match(move));
    EXPECT_FALSE(other->Match(move));

    // The wait-for-input shape: any of mouse button and key.
    any->Add(nullptr);
    any->Add(new CSystemEventTypePredicate(SystemEventType::MouseButton));
    any->Add(new CSystemEventTypePredicate(SystemEventType::Key));
    EXPECT_TRUE(any->Match(button));
    EXPECT_FALSE(any->Match(move));

    all->Add(new CSystemEventTypePredicate(SystemEventType::MouseButton));
    EXPECT_TRUE(all->Match(button));
    // A null member counts as a non-match: harmless inside the any-composite, but it makes the
    // all-composite fail.
    all->Add(nullptr);
    EXPECT_FALSE(all->Match(button));
}

// A pumping fixture: the manager with one pump, as the engine application sets it up.
class PumpTest : public EventTest
{
  protected:
    // Each test gets the singleton manager with one pump, and TearDown removes that pump before
    // the base destroys the singletons.
    void SetUp() override
    {
        m_manager = CSystemEventManager::Instance();
        m_manager->AddPump(&m_pump);
    }
    void TearDown() override
    {
        m_manager->RemovePump(&m_pump);
        EventTest::TearDown();
    }

    CSystemEventManager* m_manager = nullptr;
    CSystemEventPump m_pump;
};

// A source that counts polls and resets.
struct CountingSource : CSystemEventSource
{
    // Never yields an event, so one pass polls it once and then resets it.
    bool Poll(SystemEvent** event) override
    {
        ++polls;
        *event = nullptr;
        return false;
    }
    void Reset() override
    {
        ++resets;
    }
    int polls = 0;
    int resets = 0;
};

TEST_F(PumpTest, EmptyPassPollsAndResetsEachSourceOnce)
{
    // Adding a twice keeps one entry. One pass over two empty sources polls and resets each once,
    // and a removed source is not polled again.
    CountingSource a, b;
    m_manager->AddSource(&a);
    m_manager->AddSource(&b);
    m_manager->AddSource(&a);
    EXPECT_EQ(m_manager->GetSources().size(), 2u);
    m_manager->PumpAll();
    EXPECT_EQ(a.polls, 1);
    EXPECT_EQ(a.resets, 1);
    EXPECT_EQ(b.polls, 1);
    EXPECT_EQ(b.resets, 1);
    EXPECT_TRUE(m_manager->RemoveSource(&a));
    EXPECT_FALSE(m_manager->RemoveSource(nullptr));
    m_manager->PumpAll();
    EXPECT_EQ(a.polls, 1);
    m_manager->RemoveSource(&b);
}

TEST_F(PumpTest, QueuedEventsKeepOrderAndSameSourcePushesArriveInTheSamePass)
{
    Log log;
    Recorder recorder(&log, "r", 0);
    CCommonQueueEventSource* queue = CCommonQueueEventSource::Instance();
    recorder.action = [&](SystemEvent& e) {
        // Only the second query matches: MakeQuitEvent's second argument lands in w0 and its third
        // in the low byte of w1.
        if (e.type == SystemEventType::QuitQuery && e.w0 == 1 && (e.w1 & 0xFF) == 2)
            queue->Push(MakeQuitEvent(SystemEventType::Quit, 1, 2));
    };
    queue->Push(MakeQuitEvent(SystemEventType::QuitQuery, 1, 1));
    queue->Push(MakeQuitEvent(SystemEventType::QuitQuery, 1, 2));
    queue->Push(MakeQuitEvent(SystemEventType::DisplayChange, 1, 0));
    m_manager->PumpAll();
    // The Quit (7) pushed while the second query is handled is drained in the same pass, after the
    // DisplayChange (9) already queued.
    EXPECT_EQ(log, (Log{"r:8", "r:8", "r:9", "r:7"}));
    EXPECT_EQ(queue->GetQueuedCount(), 0u);
}

// The custom source is created first and so drained first. A post to it from the queue event's
// listener, later in the pass, waits for the next PumpAll.
TEST_F(PumpTest, PostToAnAlreadyDrainedSourceWaitsForTheNextPass)
{
    Log log;
    CCommonCustomEventSource* custom = CCommonCustomEventSource::Instance(); // registers first
    CCommonQueueEventSource* queue = CCommonQueueEventSource::Instance();
    Recorder recorder(&log, "r", 0);
    recorder.action = [&](SystemEvent& e) {
        if (e.type == SystemEventType::DisplayChange)
            custom->Post(new PlainEvent());
    };
    queue->Push(SystemEvent{SystemEventType::DisplayChange, 0, 0, 0, 0, 0});
    m_manager->PumpAll();
    EXPECT_EQ(log, (Log{"r:9"}));
    m_manager->PumpAll();
    EXPECT_EQ(log, (Log{"r:9", "r:22"}));
}

// Counts its destruction.
struct TrackedEvent : CGenericCustomEventContainer<30, 1>
{
    explicit TrackedEvent(int* deaths) : m_deaths(deaths)
    {
    }
    ~TrackedEvent() override
    {
        ++*m_deaths;
    }
    int* m_deaths;
};

TEST_F(PumpTest, CustomEventLifetimeAndRepeatedPosting)
{
    int deaths = 0;
    std::vector<uint32_t> flagsSeen;
    std::vector<int> deathsSeen;
    CCommonCustomEventSource* source = CCommonCustomEventSource::Instance();
    // Built with no log and given one before dispatch, since OnSystemEvent writes through m_log.
    Recorder stopper(nullptr, "s", 0);
    Log log;
    stopper.m_log = &log;
    stopper.action = [&](SystemEvent& e) {
        flagsSeen.push_back(e.flags);
        deathsSeen.push_back(deaths);
        e.SetHandled();
        if (log.size() == 1) // posted by a listener while the source drains: same pass, after the others
            source->Post(new PlainEvent());
    };
    {
        // The same event posted twice is queued twice, and the source's references keep it alive
        // after event leaves scope.
        CustomEventPtr event = new TrackedEvent(&deaths);
        EXPECT_TRUE(source->Post(event));
        EXPECT_TRUE(source->Post(event));
    }
    EXPECT_FALSE(source->Post(nullptr));
    EXPECT_EQ(deaths, 0);
    m_manager->PumpAll();
    EXPECT_EQ(log, (Log{"s:30", "s:30", "s:22"}));
    // Each delivery starts with flags 0 even though the previous one set the handled bit. The
    // tracked event dies after its second delivery and before the PlainEvent arrives.
    EXPECT_EQ(flagsSeen, (std::vector<uint32_t>{0, 0, 0}));
    EXPECT_EQ(deathsSeen, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(deaths, 1);
}

// A wait entry that logs its life.
struct Wait : SystemEventWait
{
    explicit Wait(Log* log, int32_t type) : m_log(log), m_type(type)
    {
    }
    bool Match(const SystemEvent& e) override
    {
        return e.type == m_type;
    }
    void Reset() override
    {
        m_log->push_back("reset");
    }
    void Added() override
    {
        m_log->push_back("added");
    }
    void Removed() override
    {
        m_log->push_back("removed");
    }
    void Fired(const SystemEvent&) override
    {
        m_log->push_back("fired");
    }
    Log* m_log;
    int32_t m_type;
};

// The log is cleared after AddWait so only the dispatch's entries count. Both waits fire, again
// rearms, which resets it and clears its fired flag, and once is removed only after every wait has
// been offered the event.
TEST_F(EventTest, WaitEntryRemovedAfterFiringOnlyOnceTheOfferEnds)
{
    Log log;
    CSystemEventWaitManager* waits = CSystemEventManager::Instance()->GetWaitManager();
    Wait once(&log, SystemEventType::Key);
    once.removeAfterFiring = true;
    Wait again(&log, SystemEventType::Key);
    again.rearm = true;
    waits->AddWait(&once);
    waits->AddWait(&again);
    log.clear();
    Dispatch(SystemEventType::Key);
    EXPECT_EQ(log, (Log{"fired", "fired", "reset", "removed"}));
    EXPECT_EQ(waits->GetWaits().size(), 1u);
    EXPECT_TRUE(once.fired);
    EXPECT_FALSE(again.fired);
    waits->RemoveWait(&again);
}

TEST_F(EventTest, WaitThatRemovesItselfAgainWhenToldItWasRemoved)
{
    // A wait whose Removed() asks for its own removal once more: told once, listed nowhere.
    struct SelfRemoving : Wait
    {
        using Wait::Wait;
        void Removed() override
        {
            Wait::Removed();
            CSystemEventManager::Instance()->GetWaitManager()->RemoveWait(this);
        }
    };
    Log log;
    CSystemEventWaitManager* waits = CSystemEventManager::Instance()->GetWaitManager();
    SelfRemoving wait(&log, SystemEventType::Key);
    waits->AddWait(&wait);
    // Removed() calls RemoveWait again, yet the log shows a single removal.
    waits->RemoveWait(&wait);
    EXPECT_EQ(log, (Log{"added", "removed"}));
    EXPECT_TRUE(waits->GetWaits().empty());
}

} // namespace
