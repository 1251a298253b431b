#pragma once

#include "core/SmartBase.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace MusicPlayer
{

/// What a caller asks for: a "stream" resource by name and the volume (0..1) it plays at.
struct Track
{
    ResourceName name;
    float volume = 1.0f;
};

/// The states a track reaches on the device and the requests a caller makes.
enum TrackState : int32_t
{
    StateNone = 0, ///< never started, refused by the device, or (as a request) killed
    StatePlaying = 1,
    StatePaused = 2,
    StateStopped = 3
};

// One track of the music player, known to callers by its id. The music tasks queued for it read and change it
// one after another on the main thread.
class Context : public SmartBase::Simple
{
  public:
    /// Not killed, with a resource and a channel, and started on the device at least once.
    bool IsActive() const
    {
        return !killed && resource != -1 && channel != -1 && state != StateNone;
    }

    int32_t state = StateNone;     ///< what the track reached on the device
    int32_t requested = StateNone; ///< the last state a caller asked for; equal requests are ignored
    float volume = 1.0f;           ///< the track's volume, fixed at creation
    float fade = 1.0f;             ///< the channel gets fade x volume
    int32_t resource = -1;         ///< the "stream" resource
    int32_t channel = -1;          ///< the channel of the playing stream
    bool skipFades = false;        ///< fade tasks end at once without changing anything
    bool killed = false;           ///< ignored by every operation
    int32_t id = 0;                ///< callers' number, from 1 up
};

using ContextPtr = boost::intrusive_ptr<Context>;

} // namespace MusicPlayer
