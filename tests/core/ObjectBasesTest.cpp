/*
 * Tests for three base classes. ListenerContainer keeps a list of listener pointers and walks it
 * in NotifyListeners; SmartBase::Simple carries an intrusive reference count; Singleton is tested
 * both with and without destruction at exit. The listener tests change the list from inside a
 * notification to check which listeners are told during that walk and during the next one.
 */
#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "core/SmartBase.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{

struct CountingListener
{
    int calls = 0;
    std::function<void()> onCall; ///< run after counting, from inside the notification
};

// Counts each listener before running its onCall, so a callback that edits the list sees its own
// call already counted.
class Container : public ListenerContainer<CountingListener>
{
  public:
    void Notify()
    {
        NotifyListeners([](CountingListener* l) {
            ++l->calls;
            if (l->onCall)
                l->onCall();
        });
    }
};

// Adds one to the caller's counter when deleted, so a test can see how many times the object died.
struct Counted : SmartBase::Simple
{
    explicit Counted(int* deletions) : m_deletions(deletions)
    {
    }
    ~Counted() override
    {
        ++*m_deletions;
    }
    int* m_deletions;
};

// Singletons for the exit-order test; each says on stderr when it dies.
struct First : Singleton<First>
{
    ~First() override
    {
        std::fputs("first-destroyed\n", stderr);
    }
};
struct Second : Singleton<Second>
{
    ~Second() override
    {
        std::fputs("second-destroyed\n", stderr);
    }
};

// Initialize runs once for each created instance; with DoNotSelfDestroy the object lives until
// DestroyInstance is called.
struct Owned : Singleton<Owned, SingletonBehavior::DoNotSelfDestroy>
{
    void Initialize() override
    {
        ++initialisations;
    }
    int initialisations = 0;
};

} // namespace

TEST(ListenerContainer, AddRemoveAndNotify)
{
    Container container;
    CountingListener a, b;
    // Null is refused. Adding a listener already present still returns true but keeps a single
    // entry, so the list holds 2.
    EXPECT_FALSE(container.AddListener(nullptr));
    EXPECT_TRUE(container.AddListener(&a));
    EXPECT_TRUE(container.AddListener(&a));
    EXPECT_TRUE(container.AddListener(&b));
    EXPECT_EQ(container.Listeners().size(), 2u);
    container.Notify();
    EXPECT_EQ(a.calls, 1);
    EXPECT_TRUE(container.RemoveListener(&a));
    EXPECT_TRUE(container.RemoveListener(&a)); // absent: still true, nothing changes
    // A null listener cannot be removed and returns false.
    EXPECT_FALSE(container.RemoveListener(nullptr));
    EXPECT_EQ(container.Listeners().size(), 1u);
    EXPECT_EQ(container.Listeners()[0], &b);
}

TEST(ListenerContainer, ListenersChangedWhileNotified)
{
    Container container;
    CountingListener a, b, c;
    std::vector<CountingListener> late(8); // enough additions that the list has to grow while it is walked
    // While its own notification runs, a removes itself and c, then adds eight more listeners.
    a.onCall = [&] {
        container.RemoveListener(&a);
        container.RemoveListener(&c);
        for (CountingListener& l : late)
            container.AddListener(&l);
    };
    container.AddListener(&a);
    container.AddListener(&b);
    container.AddListener(&c);
    container.Notify();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(c.calls, 0);       // removed before its turn
    EXPECT_EQ(late[0].calls, 0); // added during the walk: told from the next one on

    // a removed itself and is not told again; b and each late listener are told once more.
    container.Notify();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
    for (const CountingListener& l : late)
        EXPECT_EQ(l.calls, 1);
}

TEST(SmartBase, DeletedOnceWhenLastReferenceGoes)
{
    int deletions = 0;
    {
        boost::intrusive_ptr<Counted> one(new Counted(&deletions));
        boost::intrusive_ptr<Counted> two = one;
        EXPECT_EQ(one->RefCount(), 2);
        // Dropping one of two references leaves the object alive; the end of the block drops the
        // last one and deletes the object exactly once.
        one.reset();
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(Singleton, OwnerDeletesAndAFreshOneFollows)
{
    Owned* first = Owned::Instance();
    EXPECT_EQ(Owned::Instance(), first);
    EXPECT_EQ(first->initialisations, 1);
    // DestroyInstance leaves InstancePointer null, and the next Instance() builds and initialises
    // a new object.
    Owned::DestroyInstance();
    EXPECT_EQ(Owned::InstancePointer(), nullptr);
    Owned* fresh = Owned::Instance();
    EXPECT_EQ(fresh->initialisations, 1);
    Owned::DestroyInstance();
}

TEST(SingletonDeathTest, SelfDestroyingSingletonsDieInReverseOrderAtExit)
{
    // The body runs in a child process, so std::exit ends only that process. Its stderr must show
    // Second, created last, destroyed before First.
    EXPECT_EXIT(
        {
            First::Instance();
            Second::Instance();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "second-destroyed\nfirst-destroyed");
}
