#pragma once

#include "core/Singleton.h"
#include "media/MusicPlayerContext.h"

#include <cstdint>
#include <vector>

class CAdvancedTaskManager;

namespace MusicPlayer
{
class Queue;
}

// Plays the game's music tracks ("stream" resources) on the sound device's music slot, endlessly, fading them
// in and out. Requests never drive the device directly: each becomes a short sequence of music tasks in the
// player's queue, a top-level task of the game task manager that runs them one after another. Callers know a
// track by the id CreateContext answers. Main thread only.
class CMusicPlayer : public Singleton<CMusicPlayer, SingletonBehavior::SelfDestroy>
{
  public:
    /// Stops the queue in the game task manager and forgets every track.
    ~CMusicPlayer() override;
    /// Makes the queue and starts it in the game task manager.
    void Initialize() override
    {
        Init();
    }
    void Init();

    /// Starts `track` (the one already on when it is the same resource), ending the current one. The track's id,
    /// or 0 when there is no "stream" resource of its name. `immediate` skips the fades.
    int32_t CreateContext(const MusicPlayer::Track& track, bool immediate);
    /// Requests for the current track; nothing for another id or a track that never reached the device.
    void Play(int32_t id, bool immediate);
    void Pause(int32_t id, bool immediate);
    void Stop(int32_t id, bool immediate);
    /// Whether the track of `id` plays on the device now.
    bool IsPlaying(int32_t id) const;
    /// Queues the end of a track and forgets it.
    void Kill(const MusicPlayer::ContextPtr& context, bool immediate);

    /// The current track when `id` is its id, else null.
    MusicPlayer::Context* Find(int32_t id) const;
    /// The queue (owned by the game task manager), or null when none exists.
    CAdvancedTaskManager* GetQueue() const;
    const std::vector<MusicPlayer::ContextPtr>& GetContexts() const
    {
        return m_contexts;
    }

    /// Called by the queue as the game task manager destroys it; a later request makes a new one.
    void OnQueueDestroyed(MusicPlayer::Queue* queue);

  private:
    friend class Singleton<CMusicPlayer, SingletonBehavior::SelfDestroy>;
    CMusicPlayer() = default;

    /// The queue, made and started when there is none.
    CAdvancedTaskManager* EnsureQueue();
    void RequestPlay(const MusicPlayer::ContextPtr& context, bool immediate);
    /// Pause (StatePaused) or stop (StateStopped).
    void RequestHalt(const MusicPlayer::ContextPtr& context, bool immediate, int32_t state);
    /// The current track when it is found, not killed and has reached the device.
    MusicPlayer::Context* FindStarted(int32_t id) const;

    MusicPlayer::Queue* m_queue = nullptr; // owned by the game task manager; tells us when it goes
    std::vector<MusicPlayer::ContextPtr> m_contexts;
    int32_t m_lastId = 0;
};
