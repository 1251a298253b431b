#pragma once

#include "core/CSystemEventListener.h"
#include "core/Singleton.h"

#include <cstdint>

// Pauses the game while its window is inactive or without input focus: the application stops running frames, the
// sound is paused (the channels' states remembered) and the video service is disabled. Pauses nest: each
// deactivation or focus loss needs its own activation or focus gain before anything comes back. A system-event
// listener at order 0. Created by the game application's initialisation, deleted by its destructor. Main thread
// only.
class CPauseController : public Singleton<CPauseController, SingletonBehavior::DoNotSelfDestroy>,
                         public CSystemEventListener
{
  public:
    static constexpr int32_t kListenerOrder = 0;

    /// Deactivation (11) and focus loss (14) pause; activation (12) and focus gain (13) resume.
    void OnSystemEvent(SystemEvent& event) override;

    void Pause();
    /// Nothing for a counter already at 0.
    void Resume();

    uint32_t GetActivityCounter() const
    {
        return m_activity;
    }
    uint32_t GetSoundCounter() const
    {
        return m_sound;
    }
    uint32_t GetVideoCounter() const
    {
        return m_video;
    }

  private:
    friend class Singleton<CPauseController, SingletonBehavior::DoNotSelfDestroy>;
    CPauseController();

    uint32_t m_activity = 0;
    uint32_t m_sound = 0;
    uint32_t m_video = 0;
};
