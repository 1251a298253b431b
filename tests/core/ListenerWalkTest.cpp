/*
 * Checks that WalkListeners calls the callback once for each listener in a list of raw pointers,
 * even while the callback changes that list. Each case lets the listener named as the actor change
 * the list when its turn comes, then compares the names told with the expected order. The pointers
 * point into a pool vector that is never resized during the walk, so they stay valid. A second
 * test does the same on 2000 listeners, with a change late in the walk.
 */
#include "core/ListenerWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

struct Listener
{
    std::string name;
};

// Each case: what the listener named `actor` does to the list when told, and who is told, in order.
struct WalkCase
{
    const char* what;
    const char* actor;
    std::function<void(std::vector<Listener*>& list, std::vector<Listener>& pool)> act;
    std::vector<std::string> told;
};

// Erases every occurrence of the pointer and leaves the order of the rest unchanged.
void Remove(std::vector<Listener*>& list, Listener* listener)
{
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

// Read together, the cases show that a removed listener not yet told is skipped, a newcomer is
// told, and a listener moved or re-added after its turn is not told twice.
TEST(ListenerWalk, EveryListenerIsToldOnceWhateverTheListenersDoToTheList)
{
    // The pool holds a, b, c, d and the newcomer e; the list starts as a, b, c, d.
    const std::vector<WalkCase> cases = {
        {"nothing", "b", [](auto&, auto&) {}, {"a", "b", "c", "d"}},
        {"removes itself", "b", [](auto& list, auto& pool) { Remove(list, &pool[1]); }, {"a", "b", "c", "d"}},
        {"removes an earlier one", "c", [](auto& list, auto& pool) { Remove(list, &pool[0]); }, {"a", "b", "c", "d"}},
        {"removes a later one", "b", [](auto& list, auto& pool) { Remove(list, &pool[2]); }, {"a", "b", "d"}},
        {"adds a newcomer", "b", [](auto& list, auto& pool) { list.push_back(&pool[4]); }, {"a", "b", "c", "d", "e"}},
        {"leaves and joins again",
         "b",
         [](auto& list, auto& pool) {
             Remove(list, &pool[1]);
             list.push_back(&pool[1]);
         },
         {"a", "b", "c", "d"}},
        {"removes every other one", "c", [](auto& list, auto& pool) { list = {&pool[2]}; }, {"a", "b", "c"}},
        {"moves an earlier one to the end",
         "c",
         [](auto& list, auto& pool) {
             Remove(list, &pool[0]);
             list.push_back(&pool[0]);
         },
         {"a", "b", "c", "d"}},
    };
    for (const WalkCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The pool and the list are rebuilt for each case, because the actions change the list.
        std::vector<Listener> pool = {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}};
        std::vector<Listener*> list = {&pool[0], &pool[1], &pool[2], &pool[3]};
        std::vector<std::string> told;
        WalkListeners(list, [&](Listener* listener) {
            told.push_back(listener->name);
            if (listener->name == c.actor)
                c.act(list, pool);
        });
        EXPECT_EQ(told, c.told);
    }
}

TEST(ListenerWalk, ALongListIsWalkedInOrderAndChangesLateInItStillTellEachOnce)
{
    std::vector<Listener> pool(2000);
    std::vector<Listener*> list;
    for (size_t i = 0; i < pool.size(); ++i)
    {
        pool[i].name = std::to_string(i);
        list.push_back(&pool[i]);
    }
    std::vector<const Listener*> told;
    WalkListeners(list, [&](Listener* listener) {
        told.push_back(listener);
        // The rejoined listener sits at the end of the list, yet it must not be told a second
        // time; the walk must also keep all 2000 in their original order.
        if (listener == &pool[1500]) // leaves and joins again, far into the walk
        {
            Remove(list, listener);
            list.push_back(listener);
        }
    });
    ASSERT_EQ(told.size(), pool.size());
    for (size_t i = 0; i < pool.size(); ++i)
        EXPECT_EQ(told[i], &pool[i]) << i;
}

} // namespace
