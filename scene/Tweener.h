#pragma once

#include "scene/TweenerParam.h"

#include <cstddef>
#include <list>
#include <vector>

namespace tween
{

class TweenerListener;

// Runs tweens: each Step advances every stored tween in the order they were added, writes its targets, and
// tells the listeners when a tween starts, steps and completes. A tween that completes is removed in the same
// step. Listeners may add and remove tweens and listeners while being told. Main thread only.
class Tweener
{
  public:
    Tweener() = default;
    /// Drops the stored tweens without moving their targets to their end values.
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    /// Resets the caller's set (elapsed 0, delay pending when above 0, start values taken from the targets)
    /// and stores a copy of it.
    void AddTween(TweenerParam& param);
    /// Appended without a duplicate check; not owned.
    void AddListener(TweenerListener* listener);
    /// Removes every entry of the listener.
    void RemoveListener(TweenerListener* listener);

    /// Advances every tween by dt seconds (by one step when its time mode is off).
    void Step(float dt);

    /// Removes the stored tween `param` refers to, or else the first stored tween equal to it; its script
    /// properties are marked completed. False when none matched.
    bool RemoveTween(const TweenerParam& param);
    /// Tells every listener, in order: kind 0 start, 1 step, 2 complete; other kinds tell nobody.
    void Notify(const TweenerParam& param, int kind);

    /// Tweens still running.
    size_t GetTweenCount() const;

  private:
    struct Stored
    {
        explicit Stored(const TweenerParam& p) : param(p)
        {
        }
        TweenerParam param;
        /// Taken out while a step walks the list; erased when the walk ends.
        bool removed = false;
    };

    void StepTween(Stored& stored, float dt);
    void Remove(Stored& stored);
    void EraseRemoved();

    std::list<Stored> m_tweens;
    std::vector<TweenerListener*> m_listeners;
    int m_stepDepth = 0;
};

} // namespace tween
