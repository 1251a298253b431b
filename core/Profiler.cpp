/*
 * Times named, nestable scopes. A ProfileScope calls BeginSample when it is made and EndSample
 * when it is destroyed, so scopes end in the reverse order they start. BeginSample binds the scope
 * to one of 64 slots by name and makes it current, keeping the previous current slot as its
 * parent. EndSample folds the elapsed ticks into the slot's statistics, adds them to the parent's
 * child time and makes the parent current again. Report logs each claimed slot.
 */
#include "core/Profiler.h"

#include "core/CSystemEnvironment.h"
#include "core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Profiler
{

ProfileScope::ProfileScope(Name scopeName) : name(scopeName)
{
    Manager::Instance()->BeginSample(*this);
}

ProfileScope::~ProfileScope()
{
    Manager::Instance()->EndSample(*this);
}

uint32_t Manager::Now() const
{
    // A timer set with SetTimer wins over the environment's. With neither, every reading is 0, so
    // every duration is 0.
    const CSystemTimer* timer = m_timer ? m_timer : CSystemEnvironment::Instance()->GetTimer();
    return timer ? timer->GetTicks() : 0;
}

void Manager::BeginSample(ProfileScope& scope)
{
    if (!m_enabled)
        return;
    int found = -1;
    int firstFree = -1;
    // A slot already holding the name wins even when a free slot comes before it. The first free
    // slot is used only for a name no slot holds yet.
    for (int i = 0; i < kSlotCount; ++i)
    {
        if (m_samples[i].free)
        {
            if (firstFree < 0)
                firstFree = i;
        }
        else if (m_samples[i].name == scope.name)
        {
            found = i;
            break;
        }
    }
    const int index = found >= 0 ? found : firstFree;
    if (index < 0)
        return; // every slot belongs to another name: this run is not sampled

    const uint32_t now = Now();
    Sample& sample = m_samples[index];
    // A newly claimed slot starts at +inf best and -inf worst, so its first duration becomes both.
    if (sample.free)
    {
        sample = Sample();
        sample.free = false;
        sample.name = scope.name;
        sample.best = std::numeric_limits<double>::infinity();
        sample.worst = -std::numeric_limits<double>::infinity();
    }
    sample.running = true;
    sample.start = now;
    sample.end = now;
    // Child time covers only the current run, so it is reset on each start.
    sample.children = 0;

    scope.slot = index;
    // A parent of -1 marks an outermost scope. Its start and end are kept in m_outerStart and
    // m_outerEnd.
    scope.parent = m_current;
    ++m_depth;
    m_current = index;
    if (scope.parent < 0)
        m_outerStart = now;
}

void Manager::EndSample(ProfileScope& scope)
{
    if (!m_enabled || scope.slot < 0 || scope.slot >= kSlotCount)
        return;
    const uint32_t now = Now();
    Sample& sample = m_samples[scope.slot];
    // The subtraction is unsigned, so it still counts correctly when the tick counter wraps
    // between start and end. For example, start 4294967290 and now 5 give 11.
    const double duration = static_cast<double>(now - sample.start);
    sample.running = false;
    sample.end = now;

    if (scope.parent < 0)
        m_outerEnd = now;
    else if (scope.parent < kSlotCount)
        m_samples[scope.parent].children += duration;

    sample.best = std::min(sample.best, duration);
    sample.worst = std::max(sample.worst, duration);
    sample.total += duration;
    sample.sumOfSquares += duration * duration;
    ++sample.count;
    // This run's child time was built up by the scopes nested inside it while it ran.
    sample.nested += sample.children;
    sample.average = sample.total / sample.count;
    // This is the population variance, E[x²] - mean². For durations 2 and 4: total 6, squares 20,
    // average 3, variance 20/2 - 9 = 1.
    sample.variance = sample.sumOfSquares / sample.count - sample.average * sample.average;

    --m_depth;
    m_current = scope.parent;
}

void Manager::Report() const
{
    for (const Sample& sample : m_samples)
    {
        if (sample.free)
            continue;
        const char* name = sample.name.c_str();
        LogPrint(LOG_DEBUG, "profiler", "'%s' sampled %u time(s)", name ? name : "", sample.count);
        LogPrint(LOG_DEBUG, "profiler", "\tbest = %0.1f ms, worst = %0.1f ms, average = %0.1f ms", sample.best,
                 sample.worst, sample.average);
        // A total within 2^-23 of zero reports a 0% share instead of dividing by it.
        const double share = std::fabs(sample.total) <= std::ldexp(1.0, -23) ? 0.0 : sample.nested / sample.total * 100;
        LogPrint(LOG_DEBUG, "profiler", "\tvariance = %0.3f, nested routines took %0.1f ms (%0.1f%%)", sample.variance,
                 sample.nested, share);
    }
}

} // namespace Profiler
