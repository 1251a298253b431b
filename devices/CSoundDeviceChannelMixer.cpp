/*
 * Implements the slot table. Slots are handed out in order and are never freed one at a time; each
 * assignment or release advances the slot's 8-bit generation so that older handles stop matching.
 * A handle is the slot word, carrying the device id, slot index, generation and flags, and
 * AssignSound adds the sound's kind bit to the handle it returns. Pause and resume keep a stack of
 * per-slot state snapshots and pass each one through virtual hooks that a device can override to
 * query and restore its mixer. ResetSlots must run before any allocation, because capacity starts
 * at zero.
 */
#include "devices/CSoundDeviceChannelMixer.h"

#include <algorithm>

namespace
{
// The device id, slot index and generation bytes: the part compared when telling whether a handle
// is live.
constexpr uint32_t kLow24 = 0x00FFFFFFu;
// Flags an ordinary handle keeps from its slot word: valid, music slot, playing, paused and the high marker.
constexpr uint32_t kKeptFlags = 0x8F000000u;
} // namespace

CSoundDeviceChannelMixer::CSoundDeviceChannelMixer(uint32_t deviceId) : m_deviceId(deviceId)
{
}

CSoundDeviceChannelMixer::~CSoundDeviceChannelMixer() = default;

int32_t CSoundDeviceChannelMixer::GetSlotState(int32_t slotWord)
{
    return slotWord;
}

int32_t CSoundDeviceChannelMixer::SyncChannelState(int32_t handle)
{
    return handle;
}

int32_t CSoundDeviceChannelMixer::AllocateSlot()
{
    // Bounded both by the table's capacity and by 256, since the slot index is a single byte.
    if (m_allocated >= m_capacity || m_allocated >= kMaxSlots)
        return ChannelHandle::kInvalid;
    const uint32_t index = m_allocated;
    // Example: device 3, slot 5 gives 0x01000503.
    const uint32_t word = ChannelHandle::kValid | (index << 8) | (m_deviceId & 0xFFu);
    m_slots[index].word = static_cast<int32_t>(word);
    ++m_allocated;
    return static_cast<int32_t>(word);
}

bool CSoundDeviceChannelMixer::IsAllocatedHandle(int32_t handle) const
{
    // The generation is not checked, so a handle from an earlier use of the slot still passes.
    return ChannelHandle::Has(handle, ChannelHandle::kValid) &&
           ChannelHandle::DeviceId(handle) == (m_deviceId & 0xFFu) && ChannelHandle::SlotIndex(handle) < m_allocated;
}

bool CSoundDeviceChannelMixer::IsLiveHandle(int32_t handle) const
{
    if (!IsAllocatedHandle(handle))
        return false;
    const uint32_t current = static_cast<uint32_t>(m_slots[ChannelHandle::SlotIndex(handle)].word);
    // Flag bits are ignored, so a handle carrying kind or playing bits still matches its slot.
    return (static_cast<uint32_t>(handle) & kLow24) == (current & kLow24);
}

void CSoundDeviceChannelMixer::BumpGeneration(int32_t handle)
{
    SoundSlot* slot = Slot(ChannelHandle::SlotIndex(handle));
    if (!slot)
        return;
    uint32_t word = static_cast<uint32_t>(slot->word);
    // A non-negative word has its flag byte replaced by the valid bit alone; a word with the high
    // bit set, -1 included, keeps its flags.
    if (slot->word >= 0)
        word = (word & kLow24) | ChannelHandle::kValid;
    // The generation wraps from 255 to 0, so a handle that is 256 uses old reads as live again.
    const uint32_t generation = ((word >> 16) + 1) & 0xFFu;
    word = (word & 0xFF00FFFFu) | (generation << 16);
    slot->word = static_cast<int32_t>(word);
}

void CSoundDeviceChannelMixer::RefreshSlotVolume(uint32_t index)
{
    SoundSlot* slot = Slot(index);
    if (!slot)
        return;
    // An out-of-range or NaN sound volume is clamped, and an empty slot counts as full volume; the
    // channel volume starts again at 1 for each use.
    slot->baseVolume = slot->sound ? ClampSoundLevel(slot->sound->GetVolume()) : 1.0f;
    slot->channelVolume = 1.0f;
}

int32_t CSoundDeviceChannelMixer::AssignSound(int32_t handle, const SoundPtr& sound)
{
    if (!IsAllocatedHandle(handle))
        return ChannelHandle::kInvalid;
    const uint32_t index = ChannelHandle::SlotIndex(handle);
    // Bumping first makes the handle passed in stale once this returns; only the returned handle
    // is live.
    BumpGeneration(handle);
    SoundSlot& slot = m_slots[index];
    slot.sound = sound;
    RefreshSlotVolume(index);

    // A word with the high bit set is answered as it stands, with no kind bit added.
    if (slot.word < 0)
        return slot.word;
    // Keeps the id, index, generation and kept flags, and drops any earlier kind bits.
    uint32_t answer = static_cast<uint32_t>(slot.word) & (kLow24 | kKeptFlags);
    if (sound)
    {
        switch (sound->GetKind())
        {
        case CSound::Effect:
            answer |= ChannelHandle::kEffect;
            break;
        case CSound::Music:
            answer |= ChannelHandle::kMusic;
            break;
        case CSound::Stream:
            answer |= ChannelHandle::kStream;
            break;
        default:
            break;
        }
    }
    return static_cast<int32_t>(answer);
}

int32_t CSoundDeviceChannelMixer::ReleaseSlotSound(int32_t handle)
{
    if (!IsAllocatedHandle(handle))
        return ChannelHandle::kInvalid;
    const uint32_t index = ChannelHandle::SlotIndex(handle);
    // Take the sound out before dropping it: its last release may call back into the mixer.
    SoundPtr dropped;
    dropped.swap(m_slots[index].sound);
    RefreshSlotVolume(index);
    BumpGeneration(handle);
    // The old sound is released only when this returns, after the slot already shows no sound and
    // a new generation.
    return m_slots[index].word;
}

void CSoundDeviceChannelMixer::PauseAllChannels()
{
    std::vector<int32_t> states;
    states.reserve(m_slots.size());
    // Snapshots every slot, allocated or not; unallocated slots record -1.
    for (size_t i = 0; i < m_slots.size(); ++i)
        states.push_back(GetSlotState(m_slots[i].word));
    // Nested pauses stack up, and each resume restores the most recent snapshot.
    m_pauseStack.push_back(std::move(states));
}

void CSoundDeviceChannelMixer::ResumePausedChannels()
{
    // A resume with no matching pause does nothing.
    if (m_pauseStack.empty())
        return;
    const std::vector<int32_t> states = std::move(m_pauseStack.back());
    m_pauseStack.pop_back();
    // The hook's answers are ignored.
    for (int32_t handle : states)
        SyncChannelState(handle);
}

void CSoundDeviceChannelMixer::ResetSlots(uint32_t capacity)
{
    // A capacity above 256 is cut to 256.
    capacity = std::min(capacity, kMaxSlots);
    // Swap first so that sounds released during the clear see a consistent table.
    std::vector<SoundSlot> old;
    old.swap(m_slots);
    m_slots.assign(capacity, SoundSlot());
    m_capacity = capacity;
    // Allocation restarts at slot 0 and generation 0, so handles issued before the reset fail
    // until their slot is reallocated, and then match again.
    m_allocated = 0;
    old.clear();
}
