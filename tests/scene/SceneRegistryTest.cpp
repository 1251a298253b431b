/*
 * Tests the scene object registry's rules. These cover GUID assignment on registration, deferral
 * of adds and removals made during an Update pass until the pass ends, three removal paths, and
 * the slave, eternal and engine-owned flags. Other cases cover objects handed out through
 * OwnedSceneObjectPtr, a freed address reused, duplicate registration, registry destruction, name
 * and GUID searches, and listener lists changed while a notice is being delivered. Each TestObject
 * reports deletion through a bool pointer and counts its updates and registrations.
 * RecordingListener keeps every notice, so tests can assert both the order and the number of
 * notices.
 */
#include "SceneFixture.h"

#include "core/CTransformNode.h"
#include "core/ListenerWalk.h"
#include "scene/OwnedSceneObjectPtr.h"
#include "tests/support/LogCapture.h"

#include <memory>
#include <new>
#include <set>

using namespace SceneTest;

namespace
{

class SceneRegistry : public SceneTestBase
{
  protected:
    // One pass with a fixed 0.1 s step; tests call it to flush whatever the pass queued.
    void Update()
    {
        CSceneManager::Instance()->Update(0.1f);
    }
};

TEST_F(SceneRegistry, ZeroGuidIsReplacedBeforeAnyoneSeesTheObjectAndAGivenGuidIsKept)
{
    RecordingListener listener;
    Registry().AddListener(&listener);
    auto* fresh = new TestObject("fresh");
    auto* loaded = new TestObject("loaded");
    // A nonzero GUID that registration must leave untouched.
    const Guid given = NewGuid();
    loaded->SetGUID(given);

    ASSERT_TRUE(Registry().AddObject(fresh));
    ASSERT_TRUE(Registry().AddObject(loaded));

    EXPECT_FALSE(fresh->GetGUID().is_nil());
    // The GUID the object saw at its own registration is the final one, so the new GUID is set
    // before the object or any listener is told.
    EXPECT_EQ(fresh->guidAtRegistration, fresh->GetGUID());
    ASSERT_EQ(listener.notices.size(), 2u);
    // The first notice already carries the assigned GUID.
    EXPECT_EQ(listener.notices[0].guid, fresh->GetGUID());
    EXPECT_TRUE(listener.notices[0].registered);
    EXPECT_EQ(loaded->GetGUID(), given);
    // A null object is refused.
    EXPECT_FALSE(Registry().AddObject(nullptr));
    Registry().RemoveListener(&listener);
}

TEST_F(SceneRegistry, ObjectRegisteredFromAnUpdateJoinsAtTheEndOfThePass)
{
    RecordingListener listener;
    Registry().AddListener(&listener);
    auto* parent = new TestObject("parent");
    TestObject* child = nullptr;
    bool childVisibleDuringPass = true;
    // Adds the child only on the first call. Contains is false during the pass, so the add is
    // deferred: the child is registered and announced when the pass ends, but not updated until
    // the next pass.
    parent->onUpdate = [&](TestObject&) {
        if (child)
            return;
        child = new TestObject("child");
        Registry().AddObject(child);
        childVisibleDuringPass = Registry().Contains(child);
    };
    Registry().AddObject(parent);
    // Cleared so that only the child's notice is counted.
    listener.notices.clear();

    Update();

    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(childVisibleDuringPass);
    EXPECT_TRUE(child->IsRegistered());
    EXPECT_EQ(child->updates, 0);
    ASSERT_EQ(listener.notices.size(), 1u);
    EXPECT_EQ(listener.notices[0].object, child);
    Update();
    EXPECT_EQ(child->updates, 1);
    Registry().RemoveListener(&listener);
}

TEST_F(SceneRegistry, ObjectRemovedDuringThePassFinishesItsUpdateAndGoesAtTheEnd)
{
    struct Case
    {
        const char* how;
        std::function<void(TestObject&)> remove;
    };
    // Each way of removing must leave the object registered until the end of the pass, then delete
    // it there, while the object after it is still updated.
    const Case cases[] = {
        {"removal entry", [](TestObject& self) { Registry().RemoveObject(&self); }},
        {"immediate unregistration", [](TestObject& self) { Registry().UnregisterObject(&self); }},
        {"removal request", [](TestObject& self) { self.RequestRemoval(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        bool deleted = false;
        auto* leaving = new TestObject("leaving", &deleted);
        auto* next = new TestObject("next");
        bool stillRegisteredInPass = false;
        leaving->onUpdate = [&](TestObject& self) {
            c.remove(self);
            // Checked in the same update, right after the removal call.
            stillRegisteredInPass = Registry().Contains(&self) && self.IsRegistered();
        };
        Registry().AddObject(leaving);
        Registry().AddObject(next);

        Update();

        EXPECT_TRUE(stillRegisteredInPass);
        EXPECT_TRUE(deleted);
        EXPECT_EQ(next->updates, 1);
        EXPECT_EQ(Registry().GetObjects(), std::vector<CSceneObject*>{next});
        // Deletes `next` so the following case starts with an empty registry.
        Registry().RemoveObject(next);
    }
}

TEST_F(SceneRegistry, SlaveIsRegisteredAndAnnouncedButNotUpdated)
{
    RecordingListener listener;
    Registry().AddListener(&listener);
    auto* slave = new TestObject("slave");
    // A slave is registered and announced like any object, but the update pass skips it.
    slave->SetSlave(true);
    Registry().AddObject(slave);
    Update();
    EXPECT_TRUE(slave->IsRegistered());
    EXPECT_EQ(slave->registrations, 1);
    EXPECT_EQ(listener.Count("registered"), 1);
    EXPECT_EQ(slave->updates, 0);
    Registry().RemoveListener(&listener);
}

TEST_F(SceneRegistry, EternalObjectSurvivesRemovalAndIsAnnouncedAgainWhenRegisteredAgain)
{
    RecordingListener listener;
    Registry().AddListener(&listener);
    bool deleted = false;
    auto eternal = std::make_unique<TestObject>("eternal", &deleted);
    eternal->SetEternal(true);
    Registry().AddObject(eternal.get());

    // An eternal object is unregistered and told once, but not deleted. A later add counts as a
    // second registration with a second notice.
    Registry().RemoveObject(eternal.get());
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(eternal->IsRegistered());
    EXPECT_EQ(eternal->unregistrations, 1);

    Registry().AddObject(eternal.get());
    EXPECT_TRUE(eternal->IsRegistered());
    EXPECT_EQ(eternal->registrations, 2);
    EXPECT_EQ(listener.Count("registered"), 2);
    EXPECT_EQ(listener.Count("unregistered"), 1);
    Registry().RemoveObject(eternal.get());
    Registry().RemoveListener(&listener);
}

TEST_F(SceneRegistry, AnObjectEngineCodeOwnsIsNeverDeletedWhateverItsEternalFlagSays)
{
    bool deleted = false;
    auto owned = std::make_unique<TestObject>("owned", &deleted);
    // The engine-owned flag wins over the eternal flag across all three paths: direct removal, a
    // removal request flushed by Update, and a context replacement that discards the registry
    // holding the object.
    owned->SetEngineOwned(true);
    owned->SetEternal(false); // as a script may write it
    Registry().AddObject(owned.get());
    Registry().RemoveObject(owned.get());
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(owned->IsRegistered());

    Registry().AddObject(owned.get());
    owned->RequestRemoval();
    Update();
    EXPECT_FALSE(deleted) << "removed by request";
    Registry().AddObject(owned.get());
    CSceneManager::Instance()->CreateContext();
    EXPECT_FALSE(deleted) << "left in a registry that went";
    EXPECT_FALSE(owned->IsRegistered());
}

// An owner may let its object go while two registries list it (the scene changed while something held the old
// one): one in a pass, one not. The latter lets it go at once, the former when its pass ends, and only then is the
// object deleted; meanwhile nobody takes it in again.
TEST_F(SceneRegistry, AnObjectItsOwnerLetsGoIsDeletedByTheLastRegistryHoldingIt)
{
    bool deleted = false;
    OwnedSceneObjectPtr<TestObject> owned = MakeOwnedSceneObject<TestObject>("owned", &deleted);
    TestObject* const object = owned.get();
    // A second registry with no pass running, so it must let go of the object at once.
    CSceneObjectManager older;
    RecordingListener olderListener;
    older.AddListener(&olderListener);
    ASSERT_TRUE(older.AddObject(object));
    ASSERT_TRUE(Registry().AddObject(object));

    bool deletedDuringPass = true;
    bool olderListsIt = true;
    bool takenInAgain = true;
    auto* driver = new TestObject("driver");
    // Lets the object go once, during the pass. The idle registry drops it immediately; the
    // iterating one keeps it until the pass ends, and both refuse to take it back meanwhile.
    driver->onUpdate = [&](TestObject&) {
        if (!owned)
            return;
        owned.reset();
        deletedDuringPass = deleted;
        olderListsIt = older.Contains(object);
        takenInAgain = Registry().AddObject(object) || older.AddObject(object);
    };
    Registry().AddObject(driver);
    Update();

    EXPECT_FALSE(deletedDuringPass);
    EXPECT_FALSE(olderListsIt);
    EXPECT_EQ(olderListener.Count("unregistered"), 1);
    EXPECT_FALSE(takenInAgain);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(Registry().Contains(object));
    // The refused re-add left nothing queued behind.
    EXPECT_EQ(Registry().GetPendingRegistrationCount(), 0u);
    older.RemoveListener(&olderListener);
}

TEST_F(SceneRegistry, ARemovalOfAnObjectTheRegistryDoesNotHoldIsNeverQueued)
{
    // Two objects built in turn in the same storage stand for an allocator handing a freed address out again. The
    // base registry deletes nothing, so the storage stays the test's.
    CGenericObjectManager<CSceneObject> registry;
    alignas(TestObject) unsigned char storage[sizeof(TestObject)];
    TestObject* newcomer = nullptr;
    size_t queuedRemovals = 99;
    TestObject driver("driver");
    driver.onUpdate = [&](TestObject&) {
        if (newcomer)
            return;
        auto* loose = new (storage) TestObject("loose");
        // Nothing is queued for an object the registry never held, so when `newcomer` takes the
        // same address, the end-of-pass flush does not remove it.
        EXPECT_TRUE(registry.RemoveObject(loose));
        queuedRemovals = registry.GetPendingRemovalCount();
        // Destroyed by hand, because the storage belongs to the test.
        loose->~TestObject();
        newcomer = new (storage) TestObject("newcomer");
        registry.AddObject(newcomer);
    };
    registry.AddObject(&driver);

    registry.Update(0.1f);

    ASSERT_NE(newcomer, nullptr);
    EXPECT_EQ(queuedRemovals, 0u);
    EXPECT_TRUE(registry.Contains(newcomer)) << "the removal meant for the object before it";
    // Unregistered before its destructor runs, since this base registry deletes nothing.
    registry.UnregisterAll();
    newcomer->~TestObject();
}

TEST_F(SceneRegistry, SecondRegistrationChangesNothing)
{
    RecordingListener listener;
    Registry().AddListener(&listener);
    auto* object = new TestObject("twice");
    Registry().AddObject(object);
    const Guid guid = object->GetGUID();
    // Neither AddObject nor RegisterObject on a registered object sends a notice, counts a
    // registration or changes the GUID.
    Registry().AddObject(object);
    Registry().RegisterObject(object);
    EXPECT_EQ(listener.Count("registered"), 1);
    EXPECT_EQ(object->registrations, 1);
    EXPECT_EQ(object->GetGUID(), guid);
    EXPECT_EQ(Registry().GetObjects().size(), 1u);
    Registry().RemoveListener(&listener);
}

TEST_F(SceneRegistry, RegistryEndDeletesItsObjectsAfterTellingTheListeners)
{
    RecordingListener listener;
    bool deletedA = false, deletedB = false, deletedEternal = false;
    std::vector<std::string> aliveWhenTold;
    // Records the names of objects still registered when the notice arrives: listeners are told
    // before anything is deleted.
    listener.onUnregistered = [&](CSceneObject* object) {
        if (object->IsRegistered())
            aliveWhenTold.push_back(object->GetName().str());
    };
    auto eternal = std::make_unique<TestObject>("eternal", &deletedEternal);
    eternal->SetEternal(true);
    {
        CSceneObjectManager registry;
        registry.AddListener(&listener);
        registry.AddObject(new TestObject("a", &deletedA));
        registry.AddObject(eternal.get());
        registry.AddObject(new TestObject("b", &deletedB));
    }
    // Notices follow registration order.
    EXPECT_EQ(aliveWhenTold, (std::vector<std::string>{"a", "eternal", "b"}));
    EXPECT_TRUE(deletedA);
    EXPECT_TRUE(deletedB);
    EXPECT_FALSE(deletedEternal);
    EXPECT_FALSE(eternal->IsRegistered());
    // Going out of scope sends a single destroyed notice.
    EXPECT_EQ(listener.destroyedNotices, 1);
}

TEST_F(SceneRegistry, RegistrationAndRemovalQueuedInOnePassAreBothCarriedOut)
{
    RecordingListener listener;
    Registry().AddListener(&listener);
    bool deleted = false;
    auto* driver = new TestObject("driver");
    TestObject* passing = nullptr;
    // Add and remove of the same object in one pass are both queued and run in that order at the
    // flush: one registered notice, one unregistered notice, then deletion.
    driver->onUpdate = [&](TestObject&) {
        if (passing)
            return;
        passing = new TestObject("passing", &deleted);
        Registry().AddObject(passing);
        Registry().RemoveObject(passing);
    };
    Registry().AddObject(driver);
    listener.notices.clear();

    Update();

    ASSERT_EQ(listener.notices.size(), 2u);
    EXPECT_EQ(listener.notices[0].what, "registered");
    EXPECT_EQ(listener.notices[1].what, "unregistered");
    EXPECT_TRUE(deleted);
    Registry().RemoveListener(&listener);
}

TEST_F(SceneRegistry, EternalObjectRegisteredAgainIsNotTakenOutByAnOldRemovalRequest)
{
    auto eternal = std::make_unique<TestObject>("eternal");
    eternal->SetEternal(true);
    Registry().AddObject(eternal.get());
    eternal->RequestRemoval();
    Update();
    EXPECT_FALSE(eternal->IsRegistered());

    // The old request was used up by the first flush. The two updates counted are one from the
    // first pass, made before that flush, and one from the second pass.
    Registry().AddObject(eternal.get());
    Update();
    EXPECT_TRUE(eternal->IsRegistered());
    EXPECT_EQ(eternal->updates, 2);
    Registry().RemoveObject(eternal.get());
}

TEST_F(SceneRegistry, ObjectQueuedAgainAsItIsDeletedIsForgotten)
{
    // A listener hands the leaving object straight back; the registry deletes it all the same, so the queued
    // registration must go with it.
    RecordingListener listener;
    // Hands every leaving object back to the registry from inside the unregistration notice.
    listener.onUnregistered = [](CSceneObject* object) { Registry().AddObject(object); };
    Registry().AddListener(&listener);
    bool deleted = false;
    auto* object = new TestObject("boomerang", &deleted);
    Registry().AddObject(object);
    object->RequestRemoval();
    // The first pass removes and deletes the object; the second would carry out any registration
    // still queued, and none must be.
    Update();
    Update();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(Registry().GetObjects().empty());
    EXPECT_EQ(Registry().GetPendingRegistrationCount(), 0u);
    Registry().RemoveListener(&listener);
}

// A listener told of a removal during the end-of-pass flush may queue an owner's object and its owner let it go in
// the same breath (a script's handler making an item view and dropping it): the queued registration goes with the
// owner, logged as any refused registration, and the object is deleted rather than taken in by a later flush.
TEST_F(SceneRegistry, AnObjectQueuedAndLetGoInOneFlushIsNeverRegistered)
{
    RecordingListener listener;
    bool deleted = false;
    TestObject* passing = nullptr;
    // `owned` goes out of scope at the end of this lambda, letting the object go right after its
    // registration was queued.
    listener.onUnregistered = [&](CSceneObject*) {
        if (passing)
            return;
        OwnedSceneObjectPtr<TestObject> owned = MakeOwnedSceneObject<TestObject>("view sprite", &deleted);
        passing = owned.get();
        EXPECT_TRUE(Registry().AddObject(passing));
    };
    auto* leaving = new TestObject("leaving");
    Registry().AddObject(leaving);
    // Added after `leaving` was registered, so any registered notice could only come from the
    // queued object.
    Registry().AddListener(&listener);
    leaving->RequestRemoval();
    // Set up before the passes so it catches the refusal logged at the flush.
    TestSupport::LogCapture log;

    Update();
    Update();

    EXPECT_TRUE(deleted);
    EXPECT_EQ(listener.Count("registered"), 0);
    EXPECT_TRUE(Registry().GetObjects().empty());
    EXPECT_EQ(Registry().GetPendingRegistrationCount(), 0u);
    EXPECT_TRUE(log.Contains("Scene object \"view sprite\" not registered: its owner has let it go"));
    Registry().RemoveListener(&listener);
}

TEST_F(SceneRegistry, SearchesProbeBothEndsSoTheLastRegisteredIsFoundFirst)
{
    // `middle` and `last` share a name and a GUID; `first` has its own name.
    const Guid shared = NewGuid();
    auto* first = new TestObject("door");
    auto* middle = new TestObject("key");
    auto* last = new TestObject("key");
    middle->SetGUID(shared);
    last->SetGUID(shared);
    for (TestObject* object : {first, middle, last})
        Registry().AddObject(object);

    // With two matches for a name or a GUID, the one registered last is returned.
    EXPECT_EQ(Registry().FindByName(Name("key")), last);
    EXPECT_EQ(Registry().FindByGuid(shared), last);
    EXPECT_EQ(Registry().FindByName(Name("door")), first);
    // An empty name and a nil GUID both find nothing.
    EXPECT_EQ(Registry().FindByName(Name("")), nullptr);
    EXPECT_EQ(Registry().FindByGuid(Guid{}), nullptr);
    EXPECT_EQ(Registry().FindByNameAndType(Name("key"), Name("test/other")), nullptr);

    std::vector<CSceneObject*> found;
    EXPECT_TRUE(Registry().CollectByType(found, TestObject::TypeKey()));
    // Collection alternates between the two ends: index 0, then 2, then 1.
    EXPECT_EQ(found, (std::vector<CSceneObject*>{first, last, middle}));
    // An empty type returns false and leaves the vector empty, even though it held three objects
    // before.
    EXPECT_FALSE(Registry().CollectByType(found, Name()));
    EXPECT_TRUE(found.empty());

    const Name other("test/other");
    struct Case
    {
        std::set<Name> types;
        CSceneObject* expected;
    };
    // An empty type set accepts any type; a set holding only a type nobody has gives null; a mixed
    // set still finds the last `key`.
    const Case cases[] = {
        {{}, last},
        {{TestObject::TypeKey()}, last},
        {{other}, nullptr},
        {{other, TestObject::TypeKey()}, last},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.types.size());
        EXPECT_EQ(FindSceneObject(Name("key"), c.types, Registry()), c.expected);
    }
}

// A listener that runs a step the first time it is told of a registration.
class ActingListener : public RecordingListener
{
  public:
    explicit ActingListener(std::string label) : m_label(std::move(label))
    {
    }
    // The step is moved out and `act` cleared before running, so a notice triggered by the step
    // itself does not run it again.
    void OnObjectRegistered(CSceneObject* object) override
    {
        RecordingListener::OnObjectRegistered(object);
        if (act)
        {
            auto step = std::move(act);
            act = nullptr;
            step();
        }
    }
    std::function<void()> act;

  private:
    std::string m_label;
};

TEST_F(SceneRegistry, ListenersLeavingOrJoiningDuringANoticeMakeNobodySkippedOrToldTwice)
{
    struct Case
    {
        const char* what;
        int actor; // the listener that acts
        std::function<void(ActingListener* [4])> act;
        std::vector<int> expected; // notices per listener 0..3
    };
    // Listeners already told keep their single notice, a listener removed before its turn is
    // skipped, and a listener added during the notice is told of it too. In the last case,
    // removing and re-adding the second listener does not tell it twice.
    const Case cases[] = {
        {"first removes itself", 0, [](ActingListener* l[4]) { Registry().RemoveListener(l[0]); }, {1, 1, 1, 0}},
        {"second removes the first", 1, [](ActingListener* l[4]) { Registry().RemoveListener(l[0]); }, {1, 1, 1, 0}},
        {"first removes the third", 0, [](ActingListener* l[4]) { Registry().RemoveListener(l[2]); }, {1, 1, 0, 0}},
        {"first removes itself and the second",
         0,
         [](ActingListener* l[4]) {
             Registry().RemoveListener(l[0]);
             Registry().RemoveListener(l[1]);
         },
         {1, 0, 1, 0}},
        {"second adds a fourth", 1, [](ActingListener* l[4]) { Registry().AddListener(l[3]); }, {1, 1, 1, 1}},
        {"second removes itself and adds it back",
         1,
         [](ActingListener* l[4]) {
             Registry().RemoveListener(l[1]);
             Registry().AddListener(l[1]);
         },
         {1, 1, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ActingListener a("a"), b("b"), d("c"), e("d");
        ActingListener* listeners[4] = {&a, &b, &d, &e};
        for (int i = 0; i < 3; ++i)
            Registry().AddListener(listeners[i]);
        // Captures `listeners` by reference; the lambda runs inside the registration notice below.
        listeners[c.actor]->act = [&] { c.act(listeners); };

        // Added outside any pass, so it registers at once and the notices run inside this call.
        Registry().AddObject(new TestObject("subject"));

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(listeners[i]->Count("registered"), c.expected[static_cast<size_t>(i)]) << "listener " << i;
        // Removes every listener, including a fourth added by the case, and empties the registry
        // so the next case starts clean.
        for (ActingListener* listener : listeners)
            Registry().RemoveListener(listener);
        Registry().UnregisterAll();
    }
}

} // namespace
