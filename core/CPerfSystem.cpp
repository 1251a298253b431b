/*
 * Times chosen operations in timer ticks. Start stores the current tick in a counter, and Stop
 * adds the ticks elapsed since then to the counter's total and counts one sample. Report logs each
 * listed counter with its average. Ticks come from the timer set on the object, or else from the
 * system environment's timer.
 */
#include "core/CPerfSystem.h"

#include "core/CSystemEnvironment.h"
#include "core/Log.h"

namespace
{

struct ReportedCounter
{
    int index;
    const char* name;
};

// Counters 7 and 8 are never used and not reported.
const ReportedCounter kReported[] = {
    {CPerfSystem::DeactivateLocation, "DeactivateLocation"},
    {CPerfSystem::ActivateLocation, "ActivateLocation"},
    {CPerfSystem::LoadScene, "LoadScene"},
    {CPerfSystem::VideoService, "VideoService"},
    {CPerfSystem::DispatchEventCollect, "DispatchEvent.Collect"},
    {CPerfSystem::VideoUpdateTexture, "Video.UpdateTexture"},
    {CPerfSystem::VideoUploadTexture, "Video.UploadTexture"},
    {CPerfSystem::ResourceLoader, "ResourceLoader"},
};

} // namespace

uint32_t CPerfSystem::Now() const
{
    const CSystemTimer* timer = m_timer ? m_timer : CSystemEnvironment::Instance()->GetTimer();
    // With no timer at all, Now is 0, so every span adds nothing.
    return timer ? timer->GetTicks() : 0;
}

void CPerfSystem::Start(int index)
{
    if (index >= 0 && index < kCounterCount)
        m_counters[index].start = Now();
}

void CPerfSystem::Stop(int index)
{
    if (index < 0 || index >= kCounterCount)
        return;
    PerfCounter& counter = m_counters[index];
    ++counter.samples;
    // Unsigned subtraction wraps, so a tick count that wrapped in between still gives the span:
    // start 4294967290 and now 5 give 11.
    counter.total += static_cast<double>(Now() - counter.start);
}

void CPerfSystem::Reset()
{
    for (PerfCounter& counter : m_counters)
    {
        // Start ticks are left alone, so a counter running across Reset still adds its span when
        // it is stopped.
        counter.total = 0;
        counter.samples = 0;
    }
}

void CPerfSystem::Report() const
{
    for (const ReportedCounter& reported : kReported)
    {
        const PerfCounter& counter = m_counters[reported.index];
        // With no samples the average is shown as 0 instead of dividing by zero.
        const double average = counter.samples ? counter.total / counter.samples : 0.0;
        LogPrint(LOG_DEBUG, "profiler.counter",
                 "counter #%02d (%s): samples = %u, total = %0.3f ms, average = %0.3f ms", reported.index,
                 reported.name, counter.samples, counter.total, average);
    }
}
