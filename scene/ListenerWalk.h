#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Calls fn(listener) for every listener of a live list, reading the list again after each call: a listener added
// during the walk is told as well, one removed before its turn is not, and a listener that removes itself or
// another makes nobody else skipped or told twice. The list must outlive the walk.
template <class T, class Fn> void WalkListeners(const std::vector<T*>& live, Fn&& fn)
{
    std::vector<T*> told;
    size_t next = 0;
    for (;;)
    {
        T* listener = nullptr;
        for (; next < live.size(); ++next)
        {
            if (std::find(told.begin(), told.end(), live[next]) == told.end())
            {
                listener = live[next];
                break;
            }
        }
        if (!listener)
            return;
        told.push_back(listener);
        fn(listener);
        // Unless the list changed around the listener, the next one follows it; otherwise look again from the
        // start, passing over those already told.
        next = next < live.size() && live[next] == listener ? next + 1 : 0;
    }
}
