#pragma once

#include "core/SmartBase.h"
#include "devices/Fwd.h"

#include <cstdint>

// Channel handles: a 32-bit word naming one use of one channel slot of one sound device.
// Byte 0 device id, byte 1 slot index, byte 2 generation, byte 3 flags. -1 is the invalid handle.
namespace ChannelHandle
{
constexpr int32_t kInvalid = -1;
constexpr uint32_t kValid = 1u << 24;
constexpr uint32_t kMusicSlot = 1u << 25;
constexpr uint32_t kPlaying = 1u << 26;
constexpr uint32_t kPaused = 1u << 27;
constexpr uint32_t kEffect = 1u << 28;
constexpr uint32_t kMusic = 1u << 29;
constexpr uint32_t kStream = 1u << 30;
constexpr uint32_t kMusicSlotHigh = 1u << 31;
/// Flag byte of the dedicated music slot's word: valid, music slot, stream and the high marker.
constexpr uint32_t kMusicSlotFlags = 0xC3u;

inline uint32_t DeviceId(int32_t handle)
{
    return static_cast<uint32_t>(handle) & 0xFFu;
}
inline uint32_t SlotIndex(int32_t handle)
{
    return (static_cast<uint32_t>(handle) >> 8) & 0xFFu;
}
inline uint32_t Generation(int32_t handle)
{
    return (static_cast<uint32_t>(handle) >> 16) & 0xFFu;
}
inline bool Has(int32_t handle, uint32_t bit)
{
    return (static_cast<uint32_t>(handle) & bit) != 0;
}
/// Device id and slot index: what names a slot whatever its generation.
inline uint32_t SlotKey(int32_t handle)
{
    return static_cast<uint32_t>(handle) & 0xFFFFu;
}
} // namespace ChannelHandle

/// Play parameters of the sound device's play operations.
struct SoundPlayParams
{
    float volume = 1.0f;   ///< channel volume the sound starts with, 0..1
    float factor = 1.0f;   ///< carried for the core's callers; no device reads it
    float panning = 0.0f;  ///< -1 full left .. 1 full right
    int32_t loops = 1;     ///< 1 plays once, 0 repeats until stopped, n > 1 see the device
    int32_t timeLimit = 0; ///< milliseconds, 0 for none
    int32_t fadeIn = 0;    ///< milliseconds, 0 for none
    int32_t fadeOut = 0;   ///< milliseconds; carried, used by no device
    double reserved = 0.0;
};

/// Fills `params` with the defaults: volume 1, factor 1, panning 0, once, no limit, no fades.
void InitSoundPlayParams(SoundPlayParams* params);

/// A volume or panning limited to low..high; NaN gives `low`, so it never reaches a mixer.
inline float ClampSoundLevel(float value, float low = 0.0f, float high = 1.0f)
{
    if (!(value > low))
        return low;
    return value < high ? value : high;
}

/// A loaded sound, made by a sound device on a loader thread and played on the main thread.
class CSound : public SmartBase::Atomic
{
  public:
    enum Kind : int32_t
    {
        Effect = 0,
        Music = 1,
        Stream = 2
    };

    explicit CSound(int32_t kind) : m_kind(kind)
    {
    }

    int32_t GetKind() const
    {
        return m_kind;
    }

    /// The sound's own volume, 0..1.
    virtual float GetVolume() const
    {
        return 1.0f;
    }
    virtual float GetPanning() const
    {
        return 0.0f;
    }
    virtual void SetVolume(float)
    {
    }
    virtual void SetPanning(float)
    {
    }

  private:
    int32_t m_kind;
};
