/*
 * Keeps its own copies of tween sets and drives each through start and step notifications, a delay
 * phase, an easing phase, then a repeat or completion. Removal flags an entry and drops its
 * targets; erasing waits until no step is walking the list, so iterators held by a walk stay
 * valid.
 */
#include "scene/Tweener.h"

#include "scene/TweenerListener.h"

#include <algorithm>

namespace tween
{

namespace
{

enum NotifyKind
{
    kNotifyStart = 0,
    kNotifyStep = 1,
    kNotifyComplete = 2,
};

} // namespace

Tweener::~Tweener()
{
    // Their destruction marks the script properties completed.
    m_tweens.clear();
}

void Tweener::AddTween(TweenerParam& param)
{
    param.m_elapsed = 0.0f;
    if (param.m_delay > 0.0f)
        param.m_delayPassed = false;
    // Start values come from the targets now, not from when the properties were added.
    for (TweenerParam::Property& property : param.m_properties)
        property.start = *property.target;
    m_tweens.emplace_back(param);
}

void Tweener::AddListener(TweenerListener* listener)
{
    if (listener)
        m_listeners.push_back(listener);
}

void Tweener::RemoveListener(TweenerListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void Tweener::Step(float dt)
{
    // Counts nested steps, so a Step called from a listener does not erase entries the outer walk
    // still points at.
    ++m_stepDepth;
    // Tweens added while the walk runs (by a listener) are reached in this walk too.
    for (auto it = m_tweens.begin(); it != m_tweens.end(); ++it)
        if (!it->removed)
            StepTween(*it, dt);
    if (--m_stepDepth == 0)
        EraseRemoved();
}

void Tweener::StepTween(Stored& stored, float dt)
{
    TweenerParam& tween = stored.param;
    // Start is told once per run, before any delay; ApplyRepeat clears the flag, so each repeat is
    // announced again.
    if (!tween.m_started)
    {
        Notify(tween, kNotifyStart);
        tween.m_started = true;
        if (stored.removed)
            return;
    }
    Notify(tween, kNotifyStep);
    if (tween.m_onStep)
        tween.m_onStep();
    if (stored.removed)
        return;

    // For example, dt 0.016 adds 16.
    tween.m_elapsed += tween.m_timeMode ? dt * 1000.0f : 1.0f;
    if (!tween.m_delayPassed)
    {
        // Strictly above: a delay of 100 at 50 per step ends on the third step, which writes no
        // targets.
        if (tween.m_elapsed > tween.m_delay)
        {
            tween.m_delayPassed = true;
            tween.m_elapsed = 0.0f;
        }
        return;
    }
    // A set without properties, or with a duration of 0, falls through to the end on its first
    // step after the delay.
    if (tween.m_elapsed < tween.m_duration && !tween.m_properties.empty())
    {
        // An unknown transition or equation holds the targets at 0 while the tween runs.
        for (TweenerParam::Property& property : tween.m_properties)
            *property.target = Easing::Evaluate(tween.m_transition, tween.m_equation, tween.m_elapsed, property.start,
                                                property.end - property.start, tween.m_duration);
        return;
    }
    // Restarted: the targets are back at their start values and the next step announces a new
    // start.
    if (tween.ApplyRepeat() >= 0)
        return;

    // Snaps to the exact end, which the last eased step may not have reached.
    for (TweenerParam::Property& property : tween.m_properties)
        *property.target = property.end;
    Notify(tween, kNotifyComplete);
    if (tween.m_onComplete)
    {
        const TweenerParam::CompletionCallback onComplete = tween.m_onComplete;
        // Cleared before the call, so a nested Step from the callback, which still finds this
        // tween unremoved, cannot call it again.
        tween.m_onComplete = nullptr;
        tween.m_onStep = nullptr;
        onComplete();
    }
    // This very tween goes, not the first one equal to it: equality ignores targets and delays.
    Remove(stored);
}

bool Tweener::RemoveTween(const TweenerParam& param)
{
    Stored* match = nullptr;
    // Identity first: listeners get references to the stored copies, so such a reference removes
    // exactly that tween.
    for (Stored& stored : m_tweens)
        if (!stored.removed && &stored.param == &param)
            match = &stored;
    if (!match)
        for (Stored& stored : m_tweens)
            if (!stored.removed && stored.param == param)
            {
                match = &stored;
                break;
            }
    if (!match)
        return false;
    Remove(*match);
    return true;
}

void Tweener::Remove(Stored& stored)
{
    if (stored.removed)
        return;
    stored.removed = true;
    stored.param.CleanProperties();
    if (m_stepDepth == 0)
        EraseRemoved();
}

void Tweener::EraseRemoved()
{
    m_tweens.remove_if([](const Stored& stored) { return stored.removed; });
}

void Tweener::Notify(const TweenerParam& param, int kind)
{
    if (kind < kNotifyStart || kind > kNotifyComplete)
        return;
    // A copy: a listener may add or remove listeners while being told; removed ones are skipped.
    const std::vector<TweenerListener*> listeners = m_listeners;
    for (TweenerListener* listener : listeners)
    {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
            continue;
        if (kind == kNotifyStart)
            listener->OnTweenStart(param);
        else if (kind == kNotifyStep)
            listener->OnTweenStep(param);
        else
            listener->OnTweenComplete(param);
    }
}

size_t Tweener::GetTweenCount() const
{
    return static_cast<size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const Stored& stored) { return !stored.removed; }));
}

} // namespace tween
