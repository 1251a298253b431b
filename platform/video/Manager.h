#pragma once

#include "platform/video/Frame.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VideoKit
{

class Clip;
class Source;

/// Receives the kit's messages (from any of its threads).
using LogFunction = void (*)(const std::string& message);

// Owns the open clips and the worker threads that decode them ahead of time. The thread that makes the manager
// advances the clips' clocks, opens and destroys clips and takes their frames; the workers only decode.
class Manager
{
  public:
    /// Starts `workerThreads` decoding threads (at least one).
    explicit Manager(int32_t workerThreads = 1);
    /// Stops the workers and destroys every clip.
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    /// Where the kit's messages go, process-wide; null drops them.
    static void SetLogFunction(LogFunction function);
    static void Log(const std::string& message);

    /// Opens a clip over `source` with frames in `mode`; null (after "Can't open video file: " and the name)
    /// when it holds no decodable Theora stream. `precachedFrames` 0 takes the default queue length;
    /// `powerOfTwoStride` pads rows to a power of two.
    Clip* CreateClip(std::unique_ptr<Source> source, OutputMode mode, int32_t precachedFrames = 0,
                     bool powerOfTwoStride = false);
    /// Destroys a clip of this manager (waiting for a frame being decoded for it); nothing for another pointer.
    void DestroyClip(Clip* clip);
    /// Advances every playing clip's clock by `seconds`.
    void Update(float seconds);

    size_t GetClipCount() const;

  private:
    friend class Clip;

    void Work();
    /// The clip that most needs a frame, or null; the lock is held.
    Clip* PickClip() const;
    /// Waits until the worker is done with `clip`; the lock is held by `lock`.
    void WaitUntilIdle(std::unique_lock<std::mutex>& lock, const Clip* clip);
    void Wake();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // work for the workers
    std::condition_variable m_idle; // a worker finished a frame
    std::vector<std::unique_ptr<Clip>> m_clips;
    std::vector<std::thread> m_workers;
    bool m_quit = false;
};

} // namespace VideoKit
