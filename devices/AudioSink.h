#pragma once

#include "core/Singleton.h"
#include "core/SmartBase.h"
#include "devices/Fwd.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

/// One block of raw samples a producer queues on an audio sink.
struct AudioBlock : SmartBase::Simple
{
    int32_t formatTag = 0;            ///< non-zero for a block that can play
    const uint8_t* samples = nullptr; ///< in the opened mixer's output format; owned by the producer
    uint32_t size = 0;                ///< bytes
    std::atomic<bool> ready{false};   ///< set by the producer once the samples are complete
};

namespace Sound
{
// Plays a queue of sample blocks, one after the other, each as a short effect. Main thread only.
class AudioSink : public SmartBase::Simple
{
  public:
    AudioSink() = default;
    ~AudioSink() override;
    AudioSink(const AudioSink&) = delete;
    AudioSink& operator=(const AudioSink&) = delete;

    /// Starts one block; answers its channel handle or -1.
    virtual int32_t Stream(const AudioBlockPtr& block) = 0;

    /// When nothing plays or waits paused, starts the oldest block once it is ready.
    void Update();
    /// Appends a block at the back of the queue.
    void Queue(const AudioBlockPtr& block)
    {
        m_blocks.push_back(block);
    }
    size_t QueuedBlocks() const
    {
        return m_blocks.size();
    }
    int32_t GetHandle() const
    {
        return m_handle;
    }

  private:
    std::deque<AudioBlockPtr> m_blocks;
    int32_t m_handle = -1;
};
} // namespace Sound

// A sink that the sink manager knows for as long as it lives.
class CSoundAudioSink : public Sound::AudioSink
{
  public:
    CSoundAudioSink();
    ~CSoundAudioSink() override;
};

// The live audio sinks, in registration order; not owned.
class CSoundAudioSinkManager : public Singleton<CSoundAudioSinkManager, SingletonBehavior::SelfDestroy>
{
  public:
    /// Adds a sink once; null and duplicates are ignored.
    void Add(Sound::AudioSink* sink);
    void Remove(Sound::AudioSink* sink);
    const std::vector<Sound::AudioSink*>& Sinks() const
    {
        return m_sinks;
    }
    /// Pumps every sink in registration order.
    void UpdateAll();

  private:
    std::vector<Sound::AudioSink*> m_sinks;
};
