#pragma once

#include "devices/CSound.h"

#include <cstdint>
#include <deque>
#include <vector>

/// One channel slot: the sound it holds and the volumes that apply to it.
struct SoundSlot
{
    int32_t word = ChannelHandle::kInvalid; ///< the slot's current handle word; -1 while not allocated
    SoundPtr sound;
    float baseVolume = 1.0f;    ///< the attached sound's own volume
    float channelVolume = 1.0f; ///< set through the device's SetVolume
};

// The channel slot table at the bottom of every sound device: turns slots into handles and saves and
// restores channel states around a game pause. It knows nothing of the mixer behind the device.
class CSoundDeviceChannelMixer
{
  public:
    static constexpr uint32_t kMaxSlots = 256;

    explicit CSoundDeviceChannelMixer(uint32_t deviceId);
    virtual ~CSoundDeviceChannelMixer();
    CSoundDeviceChannelMixer(const CSoundDeviceChannelMixer&) = delete;
    CSoundDeviceChannelMixer& operator=(const CSoundDeviceChannelMixer&) = delete;

    /// Fresh state of the slot the word names; the table alone answers the word unchanged.
    virtual int32_t GetSlotState(int32_t slotWord);
    /// Brings a channel back to a remembered state; the table alone answers the handle unchanged.
    virtual int32_t SyncChannelState(int32_t handle);

    /// Hands out the next slot's word (generation 0), or -1 when the table is full.
    int32_t AllocateSlot();
    /// Attaches `sound` to the slot `handle` names (any generation) and answers the handle of the new use
    /// with the sound's kind bit; -1 when the handle names no allocated slot of this table.
    int32_t AssignSound(int32_t handle, const SoundPtr& sound);
    /// Detaches the slot's sound and answers its new word; -1 when the handle names no allocated slot.
    int32_t ReleaseSlotSound(int32_t handle);
    void BumpGeneration(int32_t handle);
    void RefreshSlotVolume(uint32_t index);

    void PauseAllChannels();
    void ResumePausedChannels();

    /// True when the handle names a live use of an allocated slot: valid, this device, generation current.
    bool IsLiveHandle(int32_t handle) const;
    /// True when the handle carries the valid bit, this device's id and an allocated slot index.
    bool IsAllocatedHandle(int32_t handle) const;

    /// Drops every sound and refills the table with `capacity` fresh records, none allocated.
    void ResetSlots(uint32_t capacity);

    const SoundSlot* Slot(uint32_t index) const
    {
        return index < m_slots.size() ? &m_slots[index] : nullptr;
    }
    SoundSlot* Slot(uint32_t index)
    {
        return index < m_slots.size() ? &m_slots[index] : nullptr;
    }
    uint32_t Capacity() const
    {
        return m_capacity;
    }
    uint32_t Allocated() const
    {
        return m_allocated;
    }
    uint32_t DeviceId() const
    {
        return m_deviceId;
    }
    size_t PauseDepth() const
    {
        return m_pauseStack.size();
    }

  private:
    uint32_t m_capacity = 0;
    std::vector<SoundSlot> m_slots;
    uint32_t m_allocated = 0;
    uint32_t m_deviceId;
    std::deque<std::vector<int32_t>> m_pauseStack;
};
