/*
 * Runs the decoding threads over the clips the manager owns. Each worker loops in Work: under
 * m_mutex it picks the clip with the fewest ready frames, marks it busy, decodes outside the lock,
 * finishes under it and signals m_idle. DestroyClip and Clip::Stop wait on m_idle for their clip.
 * m_wake brings workers to new work, and they also look again every 50 ms.
 */
#include "platform/video/Manager.h"

#include "platform/video/Clip.h"
#include "platform/video/Source.h"
#include "platform/video/TheoraDecoder.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace VideoKit
{
namespace
{
// Atomic, so any thread may log while another sets the function.
std::atomic<LogFunction> s_log{nullptr};
} // namespace

void Manager::SetLogFunction(LogFunction function)
{
    s_log = function;
}

void Manager::Log(const std::string& message)
{
    if (LogFunction function = s_log.load())
        function(message);
}

Manager::Manager(int32_t workerThreads)
{
    // A count of 0 or less still starts one worker.
    for (int32_t i = 0; i < std::max<int32_t>(1, workerThreads); ++i)
        m_workers.emplace_back([this] { Work(); });
}

Manager::~Manager()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so that a worker between its check and its wait cannot miss it. The
        // workers are joined before the clips go, so none touches a destroyed clip.
        m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    m_clips.clear();
}

size_t Manager::GetClipCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clips.size();
}

Clip* Manager::CreateClip(std::unique_ptr<Source> source, OutputMode mode, int32_t precachedFrames,
                          bool powerOfTwoStride)
{
    // The name is read before the source moves into the decoder.
    const std::string name = source ? source->GetName() : std::string();
    auto decoder = std::make_unique<TheoraDecoder>(std::move(source));
    std::string error;
    if (!decoder->Open(error))
    {
        Log("Can't open video file: " + name + " (" + error + ")");
        return nullptr;
    }
    std::unique_ptr<Clip> clip(new Clip(*this, std::move(decoder), mode, precachedFrames, powerOfTwoStride));
    Clip* result = clip.get();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clips.push_back(std::move(clip));
    }
    Wake();
    return result;
}

void Manager::DestroyClip(Clip* clip)
{
    std::unique_ptr<Clip> doomed;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto it = std::find_if(m_clips.begin(), m_clips.end(), [clip](const auto& held) { return held.get() == clip; });
        if (it == m_clips.end())
            return;
        WaitUntilIdle(lock, clip);
        // The wait releases the lock, so the clip is looked up again instead of relying on the
        // earlier iterator.
        it = std::find_if(m_clips.begin(), m_clips.end(), [clip](const auto& held) { return held.get() == clip; });
        doomed = std::move(*it);
        m_clips.erase(it);
    }
    Log("Destroying video clip: " + doomed->GetName());
}

void Manager::Update(float seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& clip : m_clips)
        clip->Advance(seconds);
}

void Manager::Wake()
{
    m_wake.notify_all();
}

void Manager::WaitUntilIdle(std::unique_lock<std::mutex>& lock, const Clip* clip)
{
    m_idle.wait(lock, [clip] { return !clip->m_busy; });
}

Clip* Manager::PickClip() const
{
    Clip* best = nullptr;
    for (const auto& clip : m_clips)
        if (clip->NeedsDecoding() && (!best || clip->m_ready.size() < best->m_ready.size()))
            best = clip.get();
    return best;
}

void Manager::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit)
    {
        Clip* clip = PickClip();
        if (!clip)
        {
            m_wake.wait_for(lock, std::chrono::milliseconds(50));
            continue;
        }
        // Busy is set before unlocking, so other workers skip the clip and Stop or DestroyClip
        // wait for it.
        clip->m_busy = true;
        std::unique_ptr<Frame> frame = clip->TakeFreeFrame();
        const double clipTime = clip->m_time;
        lock.unlock();
        bool late = false;
        const bool decoded = clip->Decode(*frame, clipTime, late);
        lock.lock();
        clip->Finish(std::move(frame), decoded, late);
        clip->m_busy = false;
        m_idle.notify_all();
    }
}

} // namespace VideoKit
