/*
 * Each sink plays its queue of blocks in order: Update starts the front block through the derived
 * Stream only when the device reports the last handle as neither playing nor paused.
 * CSoundAudioSink adds itself to the manager when constructed and removes itself when destroyed,
 * so UpdateAll reaches only sinks that are still alive.
 */
#include "devices/AudioSink.h"

#include "devices/CSoundDevice.h"

#include <algorithm>

namespace Sound
{

AudioSink::~AudioSink()
{
    if (CSoundDevice* device = CSoundDevice::GetActiveDevice())
        device->Stop(m_handle);
    m_blocks.clear();
}

void AudioSink::Update()
{
    CSoundDevice* device = CSoundDevice::GetActiveDevice();
    if (!device || m_blocks.empty())
        return;
    if (device->IsPlaying(m_handle) || device->IsPaused(m_handle))
        return;
    AudioBlockPtr block = m_blocks.front();
    // A block that is not ready stays at the front and holds back the whole queue, so blocks play
    // strictly in queue order. A null block is dropped so that it cannot stall the queue.
    if (!block || !block->ready.load(std::memory_order_acquire))
    {
        if (!block)
            m_blocks.pop_front();
        return;
    }
    m_blocks.pop_front();
    // The handle of the last started block is what the next Update asks the device about.
    m_handle = Stream(block);
}

} // namespace Sound

CSoundAudioSink::CSoundAudioSink()
{
    CSoundAudioSinkManager::Instance()->Add(this);
}

CSoundAudioSink::~CSoundAudioSink()
{
    if (CSoundAudioSinkManager* manager = CSoundAudioSinkManager::InstancePointer())
        manager->Remove(this);
}

void CSoundAudioSinkManager::Add(Sound::AudioSink* sink)
{
    if (sink && std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
        m_sinks.push_back(sink);
}

void CSoundAudioSinkManager::Remove(Sound::AudioSink* sink)
{
    auto it = std::find(m_sinks.begin(), m_sinks.end(), sink);
    if (it != m_sinks.end())
        m_sinks.erase(it);
}

void CSoundAudioSinkManager::UpdateAll()
{
    // A sink's update may end another sink's life; iterate over a copy and skip the removed.
    const std::vector<Sound::AudioSink*> sinks = m_sinks;
    for (Sound::AudioSink* sink : sinks)
        if (std::find(m_sinks.begin(), m_sinks.end(), sink) != m_sinks.end())
            sink->Update();
}
