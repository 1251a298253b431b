/*
 * Checks the CSceneEventDispatcher singleton: it turns location, hidden-object, object, effect and
 * hint notices into one call on each listener, follows the current context's object registry,
 * copes with listeners added and objects removed in the middle of a fan-out, and joins the game
 * managers through CGameManagerListenerHub. EventLog writes each call as a text line, so a whole
 * sequence can be compared, and its onEvent hook lets a test act from inside a fan-out. The
 * fixture adds the log in SetUp and removes it in TearDown, so a test that removes it must add it
 * back before ending.
 */
#include "SceneFixture.h"

#include "scene/CGameManagerListenerHub.h"

#include <algorithm>
#include <utility>

using namespace SceneTest;

namespace
{

// Writes one line per event: the key and its arguments.
class EventLog : public CSceneEventDispatcherListener
{
  public:
    void OnLocationEnter(const Name& n) override
    {
        Add("location-enter " + n.str());
    }
    void OnLocationLeave(const Name& n) override
    {
        Add("location-leave " + n.str());
    }
    void OnLocationSave(const Name& n) override
    {
        Add("location-save " + n.str());
    }
    void OnLocationRestore(const Name& n) override
    {
        Add("location-restore " + n.str());
    }
    void OnLocationHiddenComplete(const Name& n) override
    {
        Add("location-hidden-complete " + n.str());
    }
    void OnHiddenCollect(const Name& n) override
    {
        Add("hidden-collect " + n.str());
    }
    void OnHiddenClickActive(const Name& n, int32_t a, int32_t b, int32_t c) override
    {
        Add("hidden-click-active " + n.str() + Ints({a, b, c}));
    }
    void OnObjectRegistered(CSceneObject* o) override
    {
        Add("object-registered " + o->GetName().str());
    }
    void OnObjectUnregistered(CSceneObject* o) override
    {
        Add("object-unregistered " + o->GetName().str());
    }
    void OnObjectEnter(CSceneObject* o, int32_t x, int32_t y) override
    {
        Add("object-enter " + o->GetName().str() + Ints({x, y}));
    }
    void OnObjectLeave(CSceneObject* o, int32_t x, int32_t y) override
    {
        Add("object-leave " + o->GetName().str() + Ints({x, y}));
    }
    void OnObjectActivate(CSceneObject* o, int32_t x, int32_t y, int32_t button) override
    {
        Add("object-activate " + o->GetName().str() + Ints({x, y, button}));
    }
    void OnObjectKeyDown(CSceneObject* o, int32_t a, int32_t b) override
    {
        Add("object-keydown " + o->GetName().str() + Ints({a, b}));
    }
    void OnObjectKeyUp(CSceneObject* o, int32_t a, int32_t b) override
    {
        Add("object-keyup " + o->GetName().str() + Ints({a, b}));
    }
    void OnEffectRegistered(CEffect* e) override
    {
        Add(std::string("effect-registered ") + (e ? "effect" : "none"));
    }
    void OnEffectUnregistered(CEffect* e) override
    {
        Add(std::string("effect-unregistered ") + (e ? "effect" : "none"));
    }
    void OnEffectFinished(CEffect* e) override
    {
        Add(std::string("effect-finished ") + (e ? "effect" : "none"));
    }
    // Writes only when it has an answer, so an answer set by a listener called earlier still
    // stands.
    void OnHintActivate(CSceneObject* o, int32_t* result) override
    {
        Add("hint-activate " + o->GetName().str());
        if (answer)
            *result = *answer;
    }

    std::vector<std::string> lines;
    // Points at a value owned by the test; while it is null, this log never answers.
    const int32_t* answer = nullptr;
    // Runs after every recorded line, from inside the dispatcher's fan-out.
    std::function<void()> onEvent;

  private:
    // Each value gets a leading space, so {1, 2, 3} becomes " 1 2 3" and can be appended directly
    // to the key.
    static std::string Ints(std::initializer_list<int32_t> values)
    {
        std::string text;
        for (int32_t v : values)
            text += " " + std::to_string(v);
        return text;
    }
    void Add(const std::string& line)
    {
        // The line is stored before the hook runs, so a hook that removes the object still leaves
        // this event on record.
        lines.push_back(line);
        if (onEvent)
            onEvent();
    }
};

class SceneEventDispatcherTest : public SceneTestBase
{
  protected:
    void SetUp() override
    {
        SceneTestBase::SetUp();
        // Instance creates the dispatcher on demand; the base TearDown destroys it, so each test
        // starts with a new one.
        m_dispatcher = CSceneEventDispatcher::Instance();
        m_dispatcher->AddListener(&m_log);
    }
    void TearDown() override
    {
        // Removed while the dispatcher still exists, so it holds no pointer to m_log when the
        // fixture goes away.
        m_dispatcher->RemoveListener(&m_log);
        SceneTestBase::TearDown();
    }

    CSceneEventDispatcher* m_dispatcher = nullptr;
    EventLog m_log;
};

TEST_F(SceneEventDispatcherTest, HintActivateAnswersMinusOneUnlessAListenerAnswers)
{
    auto object = std::make_unique<TestObject>("clue");
    // With no listener at all, nobody can answer, so the default of -1 comes back.
    m_dispatcher->RemoveListener(&m_log);
    EXPECT_EQ(m_dispatcher->FireHintActivate(object.get()), -1);

    const int32_t three = 3;
    EventLog answering, silent;
    answering.answer = &three;
    m_dispatcher->AddListener(&answering);
    m_dispatcher->AddListener(&silent);
    EXPECT_EQ(m_dispatcher->FireHintActivate(object.get()), 3);
    // The silent listener is still called after the answer has been given, and the answer stays 3.
    EXPECT_EQ(silent.lines, std::vector<std::string>{"hint-activate clue"});
    m_dispatcher->RemoveListener(&answering);
    m_dispatcher->RemoveListener(&silent);
    // Put back for TearDown, which removes it.
    m_dispatcher->AddListener(&m_log);
}

TEST_F(SceneEventDispatcherTest, EveryEventReachesItsListenerOperation)
{
    auto object = std::make_unique<TestObject>("lamp");
    CSceneObject* o = object.get();
    CEffect* effect = reinterpret_cast<CEffect*>(&m_log); // opaque: only passed on
    const Name hall("hall");
    struct Case
    {
        std::function<void()> fire;
        const char* expected;
    };
    // Each entry point must produce exactly one call, with its arguments in the same order.
    const Case cases[] = {
        {[&] { m_dispatcher->OnLocationActivated(hall); }, "location-enter hall"},
        {[&] { m_dispatcher->OnLocationLeaving(hall); }, "location-leave hall"},
        {[&] { m_dispatcher->OnLocationSaving(hall); }, "location-save hall"},
        {[&] { m_dispatcher->OnLocationRestored(hall); }, "location-restore hall"},
        {[&] { m_dispatcher->FireLocationHiddenComplete(hall); }, "location-hidden-complete hall"},
        {[&] { m_dispatcher->FireHiddenCollect(Name("coin")); }, "hidden-collect coin"},
        {[&] { m_dispatcher->FireHiddenClickActive(Name("coin"), 1, 2, 3); }, "hidden-click-active coin 1 2 3"},
        {[&] { m_dispatcher->FireObjectEnter(o, 10, 20); }, "object-enter lamp 10 20"},
        {[&] { m_dispatcher->FireObjectLeave(o, 11, 21); }, "object-leave lamp 11 21"},
        {[&] { m_dispatcher->FireObjectActivate(o, 12, 22, 1); }, "object-activate lamp 12 22 1"},
        {[&] { m_dispatcher->FireObjectKeyDown(o, 4, 5); }, "object-keydown lamp 4 5"},
        {[&] { m_dispatcher->FireObjectKeyUp(o, 6, 7); }, "object-keyup lamp 6 7"},
        {[&] { m_dispatcher->OnEffectAdded(effect); }, "effect-registered effect"},
        {[&] { m_dispatcher->OnEffectRemoved(effect); }, "effect-unregistered effect"},
        {[&] { m_dispatcher->OnEffectFinished(nullptr); }, "effect-finished none"},
        {[&] { m_dispatcher->FireHintActivate(o); }, "hint-activate lamp"},
        // The location manager's other notices are not scene events.
        {[&] { m_dispatcher->OnLocationActivating(hall); }, nullptr},
        {[&] { m_dispatcher->OnSceneReset(); }, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected ? c.expected : "nothing");
        m_log.lines.clear();
        c.fire();
        // The whole vector is compared, so an extra or doubled call fails as well.
        EXPECT_EQ(m_log.lines, c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
    }
}

TEST_F(SceneEventDispatcherTest, RegistrationIsAnnouncedOncePerListener)
{
    EventLog second;
    m_dispatcher->AddListener(&second);
    auto* object = new TestObject("vase");
    Registry().AddObject(object);
    // Adding the same object again is not announced a second time.
    Registry().AddObject(object);
    EXPECT_EQ(m_log.lines, std::vector<std::string>{"object-registered vase"});
    EXPECT_EQ(second.lines, std::vector<std::string>{"object-registered vase"});
    m_dispatcher->RemoveListener(&second);
}

TEST_F(SceneEventDispatcherTest, DispatcherFollowsTheSceneContext)
{
    auto eternal = std::make_unique<TestObject>("ghost");
    eternal->SetEternal(true);
    Registry().AddObject(new TestObject("old"));
    Registry().AddObject(eternal.get());
    m_log.lines.clear();

    CSceneManager::Instance()->CreateContext();
    // Replacing the context unregisters every old object in registration order, including the
    // eternal one.
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"object-unregistered old", "object-unregistered ghost"}));
    // The dispatcher now listens on the new context's registry.
    EXPECT_EQ(m_dispatcher->GetObjectManager(), &Registry());

    m_log.lines.clear();
    // The eternal object is still owned by the test's unique_ptr and can join the new registry.
    Registry().AddObject(eternal.get());
    Registry().AddObject(new TestObject("new"));
    Registry().RemoveObject(eternal.get());
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"object-registered ghost", "object-registered new",
                                                     "object-unregistered ghost"}));
}

TEST_F(SceneEventDispatcherTest, OldContextHeldElsewhereIsLeftAlone)
{
    // Holding the pointer keeps the old context alive after it is replaced.
    const CSceneContextPtr held = CSceneManager::Instance()->GetContext();
    CSceneManager::Instance()->CreateContext();
    m_log.lines.clear();
    held->GetObjectManager().AddObject(new TestObject("stray"));
    EXPECT_TRUE(m_log.lines.empty());
    // The dispatcher has detached from the old registry, so changes there reach no listener.
    EXPECT_FALSE(held->GetObjectManager().HasListener(m_dispatcher));
    EXPECT_EQ(m_dispatcher->GetObjectManager(), &Registry());
}

TEST_F(SceneEventDispatcherTest, ListenerAddedDuringAFanOutIsCalledInTheSameFanOut)
{
    EventLog late;
    // The late listener is added from inside the first listener's call.
    m_log.onEvent = [&] { m_dispatcher->AddListener(&late); };
    m_dispatcher->FireHiddenCollect(Name("coin"));
    // The listener added mid-fan-out already receives the event in progress.
    EXPECT_EQ(late.lines, std::vector<std::string>{"hidden-collect coin"});
    m_log.onEvent = nullptr;
    m_dispatcher->RemoveListener(&late);
}

TEST_F(SceneEventDispatcherTest, AnObjectRemovedByAListenerIsToldToNoLaterListener)
{
    const int32_t seven = 7, nine = 9;
    const struct
    {
        const char* what;
        std::function<void(CSceneEventDispatcher&, CSceneObject*)> fire;
    } cases[] = {
        {"enter", [](CSceneEventDispatcher& d, CSceneObject* o) { d.FireObjectEnter(o, 1, 2); }},
        {"leave", [](CSceneEventDispatcher& d, CSceneObject* o) { d.FireObjectLeave(o, 1, 2); }},
        {"activate", [](CSceneEventDispatcher& d, CSceneObject* o) { d.FireObjectActivate(o, 1, 2, 1); }},
        {"keydown", [](CSceneEventDispatcher& d, CSceneObject* o) { d.FireObjectKeyDown(o, 1, 2); }},
        {"keyup", [](CSceneEventDispatcher& d, CSceneObject* o) { d.FireObjectKeyUp(o, 1, 2); }},
        // The answer given before the object went stands.
        {"hint", [](CSceneEventDispatcher& d, CSceneObject* o) { EXPECT_EQ(d.FireHintActivate(o), 7); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool deleted = false;
        auto* object = new TestObject("doomed", &deleted);
        Registry().AddObject(object);
        EventLog remover, later;
        remover.answer = &seven;
        later.answer = &nine;
        bool removed = false;
        remover.onEvent = [&] {
            // The exchange limits the removal to one, because the remover's hook fires again for
            // the unregister notice it triggers.
            if (!std::exchange(removed, true))
                Registry().RemoveObject(object);
        };
        m_dispatcher->AddListener(&remover);
        m_dispatcher->AddListener(&later);
        m_log.lines.clear();
        c.fire(*m_dispatcher, object);
        // m_log comes before the remover, so it sees the event and then the removal.
        EXPECT_EQ(m_log.lines.size(), 2u) << "the listener before the remover was told, then the removal";
        // The registry deletes the object as soon as it is removed, while the fan-out is still
        // running.
        EXPECT_TRUE(deleted);
        // Later sees only the removal, and its answer of 9 is never applied.
        EXPECT_EQ(later.lines, std::vector<std::string>{"object-unregistered doomed"})
            << "told of the removal alone, not of the event";
        m_dispatcher->RemoveListener(&remover);
        m_dispatcher->RemoveListener(&later);
    }
}

// Stores the hub's listeners in plain ListenerContainer lists, so the test can see the dispatcher
// arrive and leave.
class FakeHost : public CGameManagerListenerHub::Host
{
  public:
    bool AddLocationListener(CLocationManagerListener* l) override
    {
        return locations.AddListener(l);
    }
    bool RemoveLocationListener(CLocationManagerListener* l) override
    {
        return locations.RemoveListener(l);
    }
    bool AddEffectListener(CEffectManagerListener* l) override
    {
        return effects.AddListener(l);
    }
    bool RemoveEffectListener(CEffectManagerListener* l) override
    {
        return effects.RemoveListener(l);
    }
    template <class T> struct List : ListenerContainer<T>
    {
    };
    List<CLocationManagerListener> locations;
    List<CEffectManagerListener> effects;
};

TEST_F(SceneEventDispatcherTest, DispatcherJoinsTheGameManagersThroughTheHubAndItsHost)
{
    const auto& keptLocations = CGameManagerListenerHub::KeptLocationListeners();
    const auto& keptEffects = CGameManagerListenerHub::KeptEffectListeners();
    // Before any host exists, the hub keeps the dispatcher once in each list.
    EXPECT_EQ(std::count(keptLocations.begin(), keptLocations.end(), m_dispatcher), 1);
    EXPECT_EQ(std::count(keptEffects.begin(), keptEffects.end(), m_dispatcher), 1);
    CGameManagerListenerHub::AddLocationListener(m_dispatcher); // duplicates ignored
    EXPECT_EQ(std::count(keptLocations.begin(), keptLocations.end(), m_dispatcher), 1);

    FakeHost host;
    CGameManagerListenerHub::SetHost(&host);
    // SetHost moves the kept listeners over to the host and empties the kept list.
    EXPECT_TRUE(keptLocations.empty());
    EXPECT_TRUE(host.locations.HasListener(m_dispatcher));
    EXPECT_TRUE(host.effects.HasListener(m_dispatcher));

    m_dispatcher->RemoveListener(&m_log);
    CSceneEventDispatcher::DestroyInstance();
    // Destroying the dispatcher takes it off both of the host's lists.
    EXPECT_TRUE(host.locations.Listeners().empty());
    EXPECT_TRUE(host.effects.Listeners().empty());
    // Cleared before the local host goes out of scope.
    CGameManagerListenerHub::SetHost(nullptr);

    // The new dispatcher joins the hub again, and with no host it is kept once more.
    m_dispatcher = CSceneEventDispatcher::Instance();
    m_dispatcher->AddListener(&m_log);
    EXPECT_EQ(std::count(keptLocations.begin(), keptLocations.end(), m_dispatcher), 1);
}

} // namespace
