#pragma once

#include "platform/video/Frame.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace VideoKit
{

class Manager;
class TheoraDecoder;

// One open clip: its decoder, a queue of decoded frames that the manager's worker fills ahead of time, and a
// clock that the manager advances while the clip plays. Frames come out by presentation time: the due one is
// handed out, late ones are dropped. Every public operation is for the thread that owns the manager.
class Clip
{
  public:
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    const std::string& GetName() const
    {
        return m_name;
    }
    /// Size of the picture in pixels.
    int32_t GetWidth() const
    {
        return m_width;
    }
    int32_t GetHeight() const
    {
        return m_height;
    }
    /// Distance between frame rows, in pixels.
    int32_t GetStride() const
    {
        return m_stride;
    }
    double GetFrameRate() const
    {
        return m_frameRate;
    }

    /// The frame due at the clip's time, dropping those a later due frame replaces; null when none is due (or
    /// not decoded yet). It stays the front frame until PopFrame.
    Frame* GetNextFrame();
    /// Hands the front frame back for decoding.
    void PopFrame();
    /// The end of the stream was reached, no frame is left and the last one has had its time on screen.
    bool IsDone() const;

    /// Lets the clock run.
    void Play();
    void Pause();
    bool IsPaused() const;
    /// Pauses and goes back to the start (time 0, first frame next).
    void Stop();

    /// The clip's clock, in seconds.
    double GetTime() const;
    /// Decoded frames waiting in the queue.
    int32_t GetReadyFrameCount() const;
    /// Frames dropped because they were late.
    int64_t GetDroppedFrameCount() const;

  private:
    friend class Manager;

    Clip(Manager& manager, std::unique_ptr<TheoraDecoder> decoder, OutputMode mode, int32_t precachedFrames,
         bool powerOfTwoStride);

    // Called by the manager with its lock held.
    bool NeedsDecoding() const;
    void Advance(double seconds);
    /// A free frame to decode into; its pixels are sized for the clip.
    std::unique_ptr<Frame> TakeFreeFrame();
    void ReturnFrame(std::unique_ptr<Frame> frame);
    /// Worker, without the lock: decodes the next picture into `frame`. False at the end of the stream.
    bool Decode(Frame& frame, double clipTime, bool& late);
    void Finish(std::unique_ptr<Frame> frame, bool decoded, bool late);
    void DropLateFrames();

    Manager& m_manager;
    std::unique_ptr<TheoraDecoder> m_decoder;
    std::string m_name;
    int32_t m_width = 0, m_height = 0, m_stride = 0;
    double m_frameRate = 25.0;
    OutputMode m_mode = OutputMode::RGBA;
    int32_t m_capacity = 0;

    // Guarded by the manager's lock.
    std::deque<std::unique_ptr<Frame>> m_ready;
    std::vector<std::unique_ptr<Frame>> m_free;
    int32_t m_allocated = 0;
    double m_time = 0.0;
    double m_endTime = 0.0; // when the last frame decoded leaves the screen
    bool m_paused = false;
    bool m_streamEnded = false;
    bool m_busy = false; // the worker is decoding it
    int64_t m_dropped = 0;

    // The worker's own (reset by Stop while the worker is idle): the last picture decoded was late and not
    // converted, so that the stream's end can still bring it out.
    bool m_lastLate = false;
    int64_t m_lastLateIndex = 0;
};

} // namespace VideoKit
