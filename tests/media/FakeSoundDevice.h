/*
 * Makes sounds only from data of at least four bytes starting with "OggS", and tags each sound
 * with the kind of its Load call. The Start calls take handles from one shared counter, with a
 * kind tag in the top byte, and keep a Channel per handle in `channels`. Pause, Resume, Stop and
 * the volume and state queries read and change those channels. The Play*With overrides log a line
 * to `calls` and pass on to CSoundDevice's own implementation. ReleaseSound only records pointers
 * in `released`, so tests can check what was given back.
 */
#pragma once

// A sound device that makes sounds of any bytes starting with "OggS", plays them on pretend channels (effects
// each on a channel of its own, streams on one music slot as the real device does) and records every call.
#include "devices/CDummySoundDevice.h"
#include "devices/CSound.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

class FakeSoundDevice : public CDummySoundDevice
{
  public:
    // `playing` is never cleared here; only `paused` changes, so IsPlaying is true for any known,
    // unpaused channel.
    struct Channel
    {
        SoundPtr sound;
        SoundPlayParams params;
        float volume = 1.0f;
        bool playing = true;
        bool paused = false;
    };

    // The base class's play operations: the sound comes through the look-up of the sound resources.
    int32_t PlayEffectWith(uint32_t resource, const SoundPlayParams& params) override
    {
        calls.push_back("effect " + Hex(resource) + Params(params));
        return CSoundDevice::PlayEffectWith(resource, params);
    }
    int32_t PlayMusicWith(uint32_t resource, const SoundPlayParams& params) override
    {
        calls.push_back("music " + Hex(resource) + Params(params));
        return CSoundDevice::PlayMusicWith(resource, params);
    }
    int32_t PlayStreamWith(uint32_t resource, const SoundPlayParams& params) override
    {
        calls.push_back("stream " + Hex(resource) + Params(params));
        return CSoundDevice::PlayStreamWith(resource, params);
    }

    int32_t StartEffect(const SoundPtr& sound, const SoundPlayParams& params) override
    {
        if (!sound || sound->GetKind() != CSound::Effect)
            return -1;
        // The counter is shared across kinds: a first effect gets 0x11000001, and a music start
        // after two other starts gets 0x21000003.
        const int32_t handle = 0x11000000 | ++m_next;
        channels[handle] = Channel{sound, params, params.volume};
        return handle;
    }
    int32_t StartMusic(const SoundPtr& sound, const SoundPlayParams& params) override
    {
        if (!sound || sound->GetKind() != CSound::Music)
            return -1;
        const int32_t handle = 0x21000000 | ++m_next;
        channels[handle] = Channel{sound, params, params.volume};
        return handle;
    }
    /// One stream at a time: the same sound again only takes the volume and resumes.
    int32_t StartStream(const SoundPtr& sound, const SoundPlayParams& params) override
    {
        // Starting the same sound while its stream channel exists takes only the new volume,
        // unpauses, and keeps the handle.
        if (m_stream != -1 && channels.count(m_stream) && channels[m_stream].sound == sound)
        {
            channels[m_stream].volume = params.volume;
            channels[m_stream].paused = false;
            return m_stream;
        }
        // Otherwise the old stream channel is dropped first, so a refused or wrong-kind sound
        // still ends the previous stream and leaves no stream.
        if (m_stream != -1)
            channels.erase(m_stream);
        m_stream = -1;
        if (refuseStreams || !sound || sound->GetKind() != CSound::Stream)
            return -1;
        m_stream = 0x41000000 | ++m_next;
        channels[m_stream] = Channel{sound, params, params.volume};
        return m_stream;
    }

    void Pause(int32_t handle) override
    {
        calls.push_back("pause " + Hex(uint32_t(handle)));
        if (Channel* channel = Find(handle))
            channel->paused = true;
    }
    void Resume(int32_t handle) override
    {
        calls.push_back("resume " + Hex(uint32_t(handle)));
        if (Channel* channel = Find(handle))
            channel->paused = false;
    }
    void Stop(int32_t handle) override
    {
        // -1 is not logged; the erase is then a no-op, since no channel has that key.
        if (handle != -1)
            calls.push_back("stop " + Hex(uint32_t(handle)));
        channels.erase(handle);
    }
    bool IsPlaying(int32_t handle) override
    {
        const Channel* channel = Find(handle);
        return channel && channel->playing && !channel->paused;
    }
    bool IsPaused(int32_t handle) override
    {
        const Channel* channel = Find(handle);
        return channel && channel->paused;
    }
    void SetVolume(int32_t handle, float volume) override
    {
        if (Channel* channel = Find(handle))
            channel->volume = ClampSoundLevel(volume);
    }
    float GetVolume(int32_t handle) override
    {
        const Channel* channel = Find(handle);
        // An unknown handle reads as 1.0.
        return channel ? channel->volume : 1.0f;
    }
    int32_t GetChannelState(int32_t handle) override
    {
        // A known handle is its own state; anything else gives -1.
        return Find(handle) ? handle : -1;
    }

    SoundPtr LoadEffect(const void* memory, uint32_t size) override
    {
        return Make(memory, size, CSound::Effect);
    }
    SoundPtr LoadMusic(const void* memory, uint32_t size) override
    {
        return Make(memory, size, CSound::Music);
    }
    SoundPtr LoadStream(const void* memory, uint32_t size) override
    {
        return Make(memory, size, CSound::Stream);
    }
    void ReleaseSound(const SoundPtr& sound) override
    {
        // Nothing is freed here, and null is not recorded.
        if (sound)
            released.push_back(sound.get());
    }

    Channel* Find(int32_t handle)
    {
        auto it = channels.find(handle);
        // The pointer is into the map and stays valid until that handle is erased.
        return it == channels.end() ? nullptr : &it->second;
    }
    int32_t GetStreamChannel() const
    {
        return m_stream;
    }

    /// A sound whose own volume can be read back.
    class Sound : public CSound
    {
      public:
        using CSound::CSound;
        float GetVolume() const override
        {
            return m_volume;
        }
        void SetVolume(float volume) override
        {
            m_volume = volume;
        }

      private:
        float m_volume = 1.0f;
    };

    // When set, StartStream still ends any current stream, then returns -1.
    bool refuseStreams = false;
    std::map<int32_t, Channel> channels;
    std::vector<std::string> calls;
    std::vector<const CSound*> released;

  private:
    static SoundPtr Make(const void* memory, uint32_t size, int32_t kind)
    {
        // "OggS and the rest" gives a sound; "RIFF, not a sound" or anything shorter than four
        // bytes gives null.
        if (size < 4 || std::memcmp(memory, "OggS", 4) != 0)
            return nullptr;
        return SoundPtr(new Sound(kind));
    }
    static std::string Hex(uint32_t value)
    {
        char text[16];
        // Eight uppercase hex digits: 0x11000001 becomes "11000001".
        std::snprintf(text, sizeof(text), "%08X", value);
        return text;
    }
    static std::string Params(const SoundPlayParams& p)
    {
        char text[96];
        // Appends, for example, " volume 0.00 loops 0 fade-in 0", which tests search for.
        std::snprintf(text, sizeof(text), " volume %.2f loops %d fade-in %d", double(p.volume), int(p.loops),
                      int(p.fadeIn));
        return text;
    }

    int32_t m_next = 0;
    int32_t m_stream = -1;
};
