/*
 * Checks the slot table that hands out channel handles. ResetSlots sizes the table, AllocateSlot
 * fills slots in order, and AssignSound and ReleaseSlotSound attach and drop sounds while
 * advancing a per-slot generation. IsLiveHandle accepts only a handle whose generation matches the
 * slot's current word. Handles are read back through the ChannelHandle helpers. Pause levels are
 * checked through a subclass that records every value passed to SyncChannelState, so the order of
 * resumes can be compared.
 */
#include "devices/CSoundDeviceChannelMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A table whose slot state and sync calls are recorded, as a device would see them.
class RecordingTable : public CSoundDeviceChannelMixer
{
  public:
    explicit RecordingTable(uint32_t id) : CSoundDeviceChannelMixer(id)
    {
    }

    // Reports each slot word with kPaused set, so every value recorded during a resume is that
    // slot's word plus the bit.
    int32_t GetSlotState(int32_t word) override
    {
        return word | static_cast<int32_t>(ChannelHandle::kPaused);
    }
    int32_t SyncChannelState(int32_t handle) override
    {
        synced.push_back(handle);
        return handle;
    }

    // Values passed to SyncChannelState, in call order; tests clear it between resumes.
    std::vector<int32_t> synced;
};

SoundPtr MakeSound(int32_t kind)
{
    return SoundPtr(new CSound(kind));
}

TEST(SoundChannelMixer, AllocatesSlotsInOrderUntilFull)
{
    CSoundDeviceChannelMixer table(0x1207); // only the low byte goes into handles
    table.ResetSlots(2);
    // Slot 0 gives 0x01000007 and slot 1 gives 0x01000107: the slot index sits in the second byte,
    // next to id byte 0x07. With both slots taken, a third allocation returns -1 and the count
    // stays 2.
    EXPECT_EQ(table.AllocateSlot(), 0x01000007);
    EXPECT_EQ(table.AllocateSlot(), 0x01000107);
    EXPECT_EQ(table.AllocateSlot(), -1);
    EXPECT_EQ(table.Allocated(), 2u);
}

TEST(SoundChannelMixer, AttachAndReleaseMoveTheGenerationSoOldHandlesDie)
{
    CSoundDeviceChannelMixer table(5);
    table.ResetSlots(4);
    for (int i = 0; i < 4; ++i)
        table.AllocateSlot();
    // Slot 3's raw word, at generation 0, serves as the handle for the first attachment.
    const int32_t slotWord = table.Slot(3)->word;

    const int32_t handle = table.AssignSound(slotWord, MakeSound(CSound::Effect));
    EXPECT_EQ(ChannelHandle::Generation(handle), 1u);
    EXPECT_EQ(ChannelHandle::SlotIndex(handle), 3u);
    EXPECT_TRUE(ChannelHandle::Has(handle, ChannelHandle::kEffect));
    EXPECT_FALSE(ChannelHandle::Has(table.Slot(3)->word, ChannelHandle::kEffect)); // kind lives in the handle only
    EXPECT_TRUE(table.IsLiveHandle(handle));
    // Attaching moved the slot to generation 1, so its pre-attachment word is stale.
    EXPECT_FALSE(table.IsLiveHandle(slotWord));

    // Release moves the generation from 1 to 2 and returns a handle for it.
    const int32_t released = table.ReleaseSlotSound(handle);
    EXPECT_EQ(ChannelHandle::Generation(released), 2u);
    EXPECT_FALSE(table.IsLiveHandle(handle));
    EXPECT_FALSE(table.Slot(3)->sound);

    // An older use of the slot still names it for a new attachment.
    const int32_t again = table.AssignSound(handle, MakeSound(CSound::Stream));
    // The stale generation-1 handle is accepted for attaching and takes the slot from 2 to 3.
    EXPECT_EQ(ChannelHandle::Generation(again), 3u);
    EXPECT_TRUE(ChannelHandle::Has(again, ChannelHandle::kStream));
    EXPECT_TRUE(table.IsLiveHandle(again));
}

TEST(SoundChannelMixer, RejectsHandlesOfOtherDevicesAndUnallocatedSlots)
{
    CSoundDeviceChannelMixer table(1);
    table.ResetSlots(3);
    const int32_t word = table.AllocateSlot();
    // Each case spoils one part of a valid slot-0 handle. Masking off the top byte drops the 0x01
    // bit, a new low byte names device 2, and setting bit 8 points at slot 1, which exists after
    // ResetSlots(3) but was never allocated.
    const struct
    {
        const char* what;
        int32_t handle;
    } cases[] = {
        {"invalid", -1},
        {"no valid bit", word & 0x00FFFFFF},
        {"other device", (word & ~0xFF) | 2},
        {"slot not allocated", word | (1 << 8)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(table.AssignSound(c.handle, MakeSound(CSound::Effect)), -1);
        EXPECT_EQ(table.ReleaseSlotSound(c.handle), -1);
        EXPECT_FALSE(table.IsLiveHandle(c.handle));
    }
    // Rejected calls leave the slot word unchanged.
    EXPECT_EQ(table.Slot(0)->word, word);
}

TEST(SoundChannelMixer, GenerationWrapsWithinItsByte)
{
    CSoundDeviceChannelMixer table(0);
    table.ResetSlots(1);
    int32_t handle = table.AllocateSlot();
    // A newly allocated word is at generation 0, so 255 bumps reach the byte's top value.
    for (int i = 0; i < 255; ++i)
        table.BumpGeneration(handle);
    EXPECT_EQ(ChannelHandle::Generation(table.Slot(0)->word), 255u);
    // Attaching wraps the generation from 255 to 0 without touching the slot index, and the
    // wrapped handle is still live.
    handle = table.AssignSound(handle, MakeSound(CSound::Effect));
    EXPECT_EQ(ChannelHandle::Generation(handle), 0u);
    EXPECT_EQ(ChannelHandle::SlotIndex(handle), 0u);
    EXPECT_TRUE(table.IsLiveHandle(handle));
}

TEST(SoundChannelMixer, MusicSlotKeepsItsFlagsThroughAttachments)
{
    CSoundDeviceChannelMixer table(3);
    table.ResetSlots(1);
    const int32_t word = table.AllocateSlot();
    // Keeps the low three bytes of the allocated word and puts 0xC3 in the top byte; its high bit
    // makes the value negative.
    const int32_t music = static_cast<int32_t>((static_cast<uint32_t>(word) & 0xFFFFFFu) | 0xC3000000u);
    table.Slot(0)->word = music;
    // AssignSound keeps those top bits in the returned handle and still moves the generation from
    // 0 to 1.
    const int32_t handle = table.AssignSound(music, MakeSound(CSound::Stream));
    EXPECT_LT(handle, 0);
    EXPECT_EQ(static_cast<uint32_t>(handle) >> 24, 0xC3u);
    EXPECT_EQ(ChannelHandle::Generation(handle), 1u);
    EXPECT_TRUE(table.IsLiveHandle(handle));
}

TEST(SoundChannelMixer, SlotVolumesFollowTheAttachedSound)
{
    struct Quiet : CSound
    {
        Quiet() : CSound(CSound::Effect)
        {
        }
        float GetVolume() const override
        {
            return 1.7f;
        }
    };
    CSoundDeviceChannelMixer table(0);
    table.ResetSlots(1);
    const int32_t handle = table.AssignSound(table.AllocateSlot(), SoundPtr(new Quiet()));
    // GetVolume reports 1.7, so the base volume stored on attachment is 1.0.
    EXPECT_FLOAT_EQ(table.Slot(0)->baseVolume, 1.0f); // clamped
    table.Slot(0)->channelVolume = 0.3f;
    // Releasing resets both the base volume and the per-channel volume, so the 0.3 set above is
    // not kept.
    table.ReleaseSlotSound(handle);
    EXPECT_FLOAT_EQ(table.Slot(0)->baseVolume, 1.0f);
    EXPECT_FLOAT_EQ(table.Slot(0)->channelVolume, 1.0f);
}

TEST(SoundChannelMixer, PauseLevelsStackAndResumeInReverse)
{
    RecordingTable empty(0);
    // With no slots a pause still adds a level, and resuming it syncs nothing; a resume at depth 0
    // does nothing.
    empty.PauseAllChannels();
    EXPECT_EQ(empty.PauseDepth(), 1u);
    empty.ResumePausedChannels();
    EXPECT_EQ(empty.PauseDepth(), 0u);
    EXPECT_TRUE(empty.synced.empty());
    empty.ResumePausedChannels(); // nothing to resume
    EXPECT_TRUE(empty.synced.empty());

    RecordingTable table(0);
    table.ResetSlots(2);
    const int32_t first = table.AllocateSlot();
    const int32_t second = table.AllocateSlot();
    // The first pause records words first and second. The attachment then moves slot 0 to
    // generation 1 before the second pause records again.
    table.PauseAllChannels();
    const int32_t later = table.AssignSound(first, MakeSound(CSound::Effect));
    table.PauseAllChannels();
    EXPECT_EQ(table.PauseDepth(), 2u);

    const int32_t paused = static_cast<int32_t>(ChannelHandle::kPaused);
    table.ResumePausedChannels();
    // The newest level is resumed first. Slot 0 comes back with its post-attachment word: the low
    // three bytes of later with 0x01 in the top byte, and no kEffect bit.
    EXPECT_EQ(table.synced, (std::vector<int32_t>{(later & 0x00FFFFFF) | 0x01000000 | paused, second | paused}));
    table.synced.clear();
    table.ResumePausedChannels();
    // The older level restores the words seen at the first pause, including slot 0's generation-0
    // word.
    EXPECT_EQ(table.synced, (std::vector<int32_t>{first | paused, second | paused}));
}

} // namespace
