#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

// Calls fn(listener) for every listener of a live list, reading the list again after each call: a listener added
// during the walk is told as well, one removed before its turn is not, and a listener that removes itself or
// another makes nobody else skipped or told twice. The list must outlive the walk, hold each listener once and
// grow only at its end (as every ListenerContainer does). The walk ends early once keepGoing() answers false
// before a listener's turn (the subject of the notice has gone, say).
template <class T, class KeepGoing, class Fn>
void WalkListenersWhile(const std::vector<T*>& live, KeepGoing&& keepGoing, Fn&& fn)
{
    // While the list keeps its shape around each listener told, the ones told are exactly those before `next`
    // (growing only at the end, it can change before `next` only by losing some, which moves the listener just
    // told): the walk is one pass. Once it has changed, each candidate is looked up among those told.
    std::vector<T*> told;
    std::unordered_set<T*> toldAfterChange;
    bool changed = false;
    size_t next = 0;
    for (;;)
    {
        T* listener = nullptr;
        for (; next < live.size(); ++next)
        {
            if (!changed || toldAfterChange.count(live[next]) == 0)
            {
                listener = live[next];
                break;
            }
        }
        if (!listener || !keepGoing())
            return;
        if (changed)
            toldAfterChange.insert(listener);
        else
            told.push_back(listener);
        fn(listener);
        if (next < live.size() && live[next] == listener)
        {
            ++next;
            continue;
        }
        // The list changed around the listener: look again from the start, passing over those already told.
        if (!changed)
        {
            changed = true;
            toldAfterChange.insert(told.begin(), told.end());
        }
        next = 0;
    }
}

template <class T, class Fn> void WalkListeners(const std::vector<T*>& live, Fn&& fn)
{
    const auto always = [] { return true; };
    WalkListenersWhile(live, always, fn);
}
