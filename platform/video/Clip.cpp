/*
 * Keeps one clip's queue of decoded frames between the manager's workers and the thread that shows
 * them. A worker takes a free frame and the clip's time under the manager's lock, runs Decode
 * without the lock, then passes the result to Finish under the lock again, which queues the frame
 * or recycles it; m_busy marks that span. The showing thread reads the queue through GetNextFrame
 * and PopFrame, which drop late frames and wake the workers. Frames are recycled through m_free,
 * so pixel buffers are allocated only while the queue grows.
 */
#include "platform/video/Clip.h"

#include "platform/video/Manager.h"
#include "platform/video/TheoraDecoder.h"

#include <mutex>

namespace VideoKit
{
namespace
{
constexpr int32_t kDefaultPrecachedFrames = 6;
// A frame counts as due this close before its time, so that clocks summed from rounded steps still reach it.
constexpr double kDueTolerance = 0.001;

// Smallest power of two not below value: 600 gives 1024, 1024 stays 1024, and anything up to 1
// gives 1.
int32_t NextPowerOfTwo(int32_t value)
{
    int32_t result = 1;
    while (result < value)
        result *= 2;
    return result;
}
} // namespace

Clip::Clip(Manager& manager, std::unique_ptr<TheoraDecoder> decoder, OutputMode mode, int32_t precachedFrames,
           bool powerOfTwoStride)
    : m_manager(manager), m_decoder(std::move(decoder)), m_mode(mode)
{
    m_name = m_decoder->GetName();
    m_width = m_decoder->GetWidth();
    m_height = m_decoder->GetHeight();
    m_stride = powerOfTwoStride ? NextPowerOfTwo(m_width) : m_width;
    m_frameRate = m_decoder->GetFrameRate();
    m_capacity = precachedFrames > 0 ? precachedFrames : kDefaultPrecachedFrames;
}

Clip::~Clip() = default;

// A worker is offered only a clip that no worker holds, that has not ended and that has room in
// its queue.
bool Clip::NeedsDecoding() const
{
    return !m_busy && !m_streamEnded && int32_t(m_ready.size()) < m_capacity;
}

void Clip::Advance(double seconds)
{
    if (!m_paused)
        m_time += seconds;
}

// A new frame gets stride × height × 4 bytes, all zero, so a clip with stride 1024 and 480 rows
// takes 1,966,080 bytes.
std::unique_ptr<Frame> Clip::TakeFreeFrame()
{
    if (!m_free.empty())
    {
        std::unique_ptr<Frame> frame = std::move(m_free.back());
        m_free.pop_back();
        return frame;
    }
    auto frame = std::make_unique<Frame>();
    frame->m_pixels.assign(size_t(m_stride) * size_t(m_height) * 4, 0);
    ++m_allocated;
    return frame;
}

void Clip::ReturnFrame(std::unique_ptr<Frame> frame)
{
    m_free.push_back(std::move(frame));
}

bool Clip::Decode(Frame& frame, double clipTime, bool& late)
{
    int64_t index = 0;
    late = false;
    if (m_decoder->DecodeNext(index) == TheoraDecoder::Result::End)
    {
        // The clip's last picture always comes out, late or not: a clip ends on it (and may be held there), so
        // it must not end on whichever earlier picture happened to be in time. The decoder still holds it.
        if (!m_lastLate)
            return false;
        // The remembered late picture comes out at its own index, and late stays false so it is
        // converted; clearing the flag makes the next End return false.
        m_lastLate = false;
        index = m_lastLateIndex;
    }
    else
    {
        // A picture whose time on screen is already over is not worth converting, unless it turns out the last.
        late = double(index + 1) / m_frameRate < clipTime - kDueTolerance;
        // At 25 frames a second, index 10 leaves the screen at 11/25 = 0.44 s, so a clip time of
        // 0.5 makes it late. The index is kept for the End branch.
        m_lastLate = late;
        m_lastLateIndex = index;
    }
    frame.m_index = index;
    frame.m_time = double(index) / m_frameRate;
    if (!late)
        m_decoder->Convert(frame.GetBuffer(), m_stride, m_mode);
    return true;
}

void Clip::Finish(std::unique_ptr<Frame> frame, bool decoded, bool late)
{
    if (!decoded)
    {
        m_streamEnded = true;
        ReturnFrame(std::move(frame));
        return;
    }
    // Late frames still push the end time: the last of 100 frames at 25 a second leaves at 99/25 +
    // 1/25 = 4.0 s.
    const double leaves = frame->m_time + 1.0 / m_frameRate;
    if (leaves > m_endTime)
        m_endTime = leaves;
    if (late)
    {
        ++m_dropped;
        ReturnFrame(std::move(frame));
        return;
    }
    m_ready.push_back(std::move(frame));
}

void Clip::DropLateFrames()
{
    // The front is dropped while the frame behind it is already due, so the latest due frame ends
    // up at the front. With times 0.40, 0.44 and 0.48 and a clock of 0.45, only 0.40 goes.
    while (m_ready.size() >= 2 && m_ready[1]->m_time <= m_time + kDueTolerance)
    {
        ReturnFrame(std::move(m_ready.front()));
        m_ready.pop_front();
        ++m_dropped;
    }
}

Frame* Clip::GetNextFrame()
{
    std::lock_guard<std::mutex> lock(m_manager.m_mutex);
    const size_t before = m_ready.size();
    DropLateFrames();
    // Dropping freed room in the queue, so a worker may decode again.
    if (m_ready.size() != before)
        m_manager.Wake();
    if (m_ready.empty() || m_ready.front()->m_time > m_time + kDueTolerance)
        return nullptr;
    return m_ready.front().get();
}

void Clip::PopFrame()
{
    std::lock_guard<std::mutex> lock(m_manager.m_mutex);
    if (m_ready.empty())
        return;
    ReturnFrame(std::move(m_ready.front()));
    m_ready.pop_front();
    m_manager.Wake();
}

bool Clip::IsDone() const
{
    std::lock_guard<std::mutex> lock(m_manager.m_mutex);
    return m_streamEnded && !m_busy && m_ready.empty() && m_time + kDueTolerance >= m_endTime;
}

void Clip::Play()
{
    std::lock_guard<std::mutex> lock(m_manager.m_mutex);
    m_paused = false;
}

void Clip::Pause()
{
    std::lock_guard<std::mutex> lock(m_manager.m_mutex);
    m_paused = true;
}

bool Clip::IsPaused() const
{
    std::lock_guard<std::mutex> lock(m_manager.m_mutex);
    return m_paused;
}

void Clip::Stop()
{
    std::unique_lock<std::mutex> lock(m_manager.m_mutex);
    // Decode uses the decoder without the lock, so rewinding must wait until no worker holds this
    // clip. Once it is idle, the worker's own fields can be reset as well.
    m_manager.WaitUntilIdle(lock, this);
    while (!m_ready.empty())
    {
        ReturnFrame(std::move(m_ready.front()));
        m_ready.pop_front();
    }
    if (!m_decoder->Rewind())
        Manager::Log("Can't rewind video clip: " + m_name);
    m_time = 0.0;
    m_endTime = 0.0;
    m_streamEnded = false;
    m_lastLate = false;
    m_paused = true;
    m_manager.Wake();
}

double Clip::GetTime() const
{
    std::lock_guard<std::mutex> lock(m_manager.m_mutex);
    return m_time;
}

int32_t Clip::GetReadyFrameCount() const
{
    std::lock_guard<std::mutex> lock(m_manager.m_mutex);
    return int32_t(m_ready.size());
}

int64_t Clip::GetDroppedFrameCount() const
{
    std::lock_guard<std::mutex> lock(m_manager.m_mutex);
    return m_dropped;
}

} // namespace VideoKit
