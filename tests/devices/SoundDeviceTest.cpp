/*
 * Checks the sound device base through the dummy device. Volume and mute setters clamp their input
 * and call the change hooks only when a value really changes. ClampSoundLevel maps out-of-range
 * and NaN levels into a range, and device ids come from one shared counter. Settings are read from
 * and written to a SoundSettings record attached with SetSettings. It also checks that the static
 * active device is initialized, shut down and deleted as it is replaced. The base play operations
 * are shown to find sounds through the static lookup set with SetSoundLookup.
 */
#include "devices/CDummySoundDevice.h"
#include "devices/SoundSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// The dummy device with its change hooks recorded.
class RecordingDevice : public CDummySoundDevice
{
  public:
    void OnSoundVolumeChanged(float o, float n) override
    {
        events.push_back("sound " + Text(o, n));
    }
    void OnMusicVolumeChanged(float o, float n) override
    {
        events.push_back("music " + Text(o, n));
    }
    void OnMasterVolumeChanged(float o, float n) override
    {
        events.push_back("master " + Text(o, n));
    }
    void OnMuteChanged(bool m) override
    {
        events.push_back(m ? "mute on" : "mute off");
    }

    // Hook calls in order, each as text such as "music 1.00->0.50".
    std::vector<std::string> events;

  private:
    static std::string Text(float o, float n)
    {
        // to_string prints six decimals, so four characters keep values below 10 at two decimals:
        // 0.25f prints "0.250000" and becomes "0.25".
        return std::to_string(o).substr(0, 4) + "->" + std::to_string(n).substr(0, 4);
    }
};

TEST(SoundDevice, VolumeSettersClampAndNotifyOnlyRealChanges)
{
    RecordingDevice device;
    // Every volume starts at 1.0, so 1.5 clamps to 1.0 and fires nothing. -0.2 clamps to 0 and
    // fires once, and 1e-8 is then ignored as equal to 0.
    device.SetSoundVolume(1.5f);
    device.SetSoundVolume(-0.2f);
    device.SetSoundVolume(1.0e-8f); // within the float epsilon of 0
    device.SetMusicVolume(0.5f);
    // Also treated as equal to the stored 0.5, so only one music notice is expected.
    device.SetMusicVolume(0.5f + 1.0e-7f);
    device.SetMasterVolume(0.25f);
    // Mute starts off: false changes nothing, the first true fires once, and a repeated true fires
    // nothing.
    device.SetMute(false);
    device.SetMute(true);
    device.SetMute(true);
    EXPECT_FLOAT_EQ(device.GetSoundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(device.GetMusicVolume(), 0.5f);
    EXPECT_EQ(device.events,
              (std::vector<std::string>{"sound 1.00->0.00", "music 1.00->0.50", "master 1.00->0.25", "mute on"}));
}

TEST(SoundDevice, SoundLevelsClampToTheirRangeAndNaNToItsLow)
{
    struct Case
    {
        float value, low, high, expected;
    };
    // NaN ends at the low bound of each range and infinity at the high bound; in-range values pass
    // unchanged.
    const Case cases[] = {
        {0.25f, 0.0f, 1.0f, 0.25f},  {-0.5f, 0.0f, 1.0f, 0.0f},     {2.0f, 0.0f, 1.0f, 1.0f},
        {NAN, 0.0f, 1.0f, 0.0f},     {NAN, -1.0f, 1.0f, -1.0f},     {-3.0f, -1.0f, 1.0f, -1.0f},
        {-0.5f, -1.0f, 1.0f, -0.5f}, {INFINITY, -1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.low) + ".." + std::to_string(c.high));
        EXPECT_EQ(ClampSoundLevel(c.value, c.low, c.high), c.expected);
    }
    RecordingDevice device;
    // The master volume setter follows the same NaN rule and stores the low bound, 0.
    device.SetMasterVolume(NAN);
    EXPECT_EQ(device.GetMasterVolume(), 0.0f);
}

TEST(SoundDevice, DeviceIdsComeFromOneCounter)
{
    CDummySoundDevice a;
    CDummySoundDevice b;
    // Each construction takes the next id, so two devices made back to back differ by one.
    EXPECT_EQ(b.DeviceId(), a.DeviceId() + 1);
}

TEST(SoundDevice, ReadSettingsTakesPresentKeysAndWriteSettingsStoresAll)
{
    SoundSettings settings;
    // sectionPresent is what lets ReadSettings read anything, as the last block shows.
    // masterChannels is left unset here.
    settings.sectionPresent = true;
    settings.sampleRate = 22050u;
    settings.mixChannels = 4u;
    settings.volumeSound = 1.4f;
    settings.volumeMaster = 0.5f;
    settings.volumeMute = true;

    RecordingDevice device;
    device.SetSettings(&settings);
    device.ReadSettings();
    EXPECT_EQ(device.GetSampleRate(), 22050u);
    EXPECT_EQ(device.GetMasterChannels(), 2u); // missing key keeps the default
    EXPECT_EQ(device.GetMixChannels(), 4u);
    // 1.4 is clamped to 1.0 on read.
    EXPECT_FLOAT_EQ(device.GetSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(device.GetMasterVolume(), 0.5f);
    EXPECT_TRUE(device.GetMute());
    EXPECT_EQ(device.events, (std::vector<std::string>{"mute on"})); // volumes are stored without notices

    SoundSettings written;
    device.SetSettings(&written);
    device.WriteSettings();
    EXPECT_TRUE(written.sectionPresent);
    // WriteSettings fills every field, including buffer and format, which ReadSettings did not
    // change, and marks the section present.
    EXPECT_EQ(written.buffer, 4096u);
    EXPECT_EQ(written.format, 4u);
    EXPECT_EQ(written.volumeMaster, 0.5f);
    EXPECT_EQ(written.volumeMute, true);

    SoundSettings missing; // no section: nothing is read
    missing.sampleRate = 8000u;
    RecordingDevice other;
    other.SetSettings(&missing);
    other.ReadSettings();
    // 44100 is the device's own value, kept because the record has no section even though its
    // sampleRate is set.
    EXPECT_EQ(other.GetSampleRate(), 44100u);
}

TEST(SoundDevice, DummyPlaysNothingAndAnswersDefaults)
{
    CDummySoundDevice device;
    EXPECT_TRUE(device.Initialize());
    SoundPlayParams params;
    InitSoundPlayParams(&params);
    const SoundPtr sound(new CSound(CSound::Effect));
    // The dummy refuses every play and start with -1, reports channels as not playing, loads
    // nothing, and returns slot states unchanged.
    EXPECT_EQ(device.PlayEffect(0x05000001), -1);
    EXPECT_EQ(device.PlayStreamWith(0x07000001, params), -1);
    EXPECT_EQ(device.StartEffect(sound, params), -1);
    EXPECT_EQ(device.StartStream(sound, params), -1);
    EXPECT_EQ(device.GetChannelState(0x01000000), -1);
    EXPECT_FALSE(device.IsPlaying(0x01000000));
    EXPECT_FLOAT_EQ(device.GetVolume(0x01000000), 0.0f);
    EXPECT_FALSE(device.LoadEffect("RIFF", 4));
    EXPECT_FALSE(device.LoadStream("OggS", 4));
    EXPECT_FALSE(device.CreateAudioSink());
    EXPECT_EQ(device.GetSlotState(1234), 1234);
    EXPECT_EQ(device.Self(), &device);
    EXPECT_EQ(device.Allocated(), 0u);
}

TEST(SoundDevice, SetActiveDeviceReplacesAndDeletesThePrevious)
{
    struct Tracked : CDummySoundDevice
    {
        // Logs its lifetime so the order of init, shutdown and delete can be checked; m_ok decides
        // what Initialize returns.
        explicit Tracked(std::vector<std::string>& log, bool ok) : m_log(log), m_ok(ok)
        {
        }
        ~Tracked() override
        {
            m_log.push_back("deleted");
        }
        bool Initialize() override
        {
            m_log.push_back("init");
            return m_ok;
        }
        void Shutdown() override
        {
            m_log.push_back("shutdown");
        }
        std::vector<std::string>& m_log;
        bool m_ok;
    };
    std::vector<std::string> log;
    auto* failing = new Tracked(log, false);
    // A failing Initialize makes SetActiveDevice return false, yet the device is installed anyway.
    EXPECT_FALSE(CSoundDevice::SetActiveDevice(failing));
    EXPECT_EQ(CSoundDevice::GetActiveDevice(), failing); // stays until replaced
    // Setting the device that is already active returns true and logs nothing: it is neither
    // initialized again nor deleted.
    EXPECT_TRUE(CSoundDevice::SetActiveDevice(failing));
    auto* dummy = new Tracked(log, true);
    // Replacing shuts down and deletes the previous device before initializing the new one, even
    // though the previous one never initialized.
    EXPECT_TRUE(CSoundDevice::SetActiveDevice(dummy));
    EXPECT_EQ(CSoundDevice::GetActiveDevice(), dummy);
    // nullptr shuts down and deletes the current device and leaves none active, and the call still
    // reports true.
    EXPECT_TRUE(CSoundDevice::SetActiveDevice(nullptr));
    EXPECT_EQ(CSoundDevice::GetActiveDevice(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "shutdown", "deleted", "init", "shutdown", "deleted"}));
}

struct Lookup
{
    // Records the top byte of each resource and the kind asked for, then returns an empty pointer.
    static SoundPtr Find(uint32_t resource, int32_t kind)
    {
        s_asked.push_back(std::to_string(resource >> 24) + ":" + std::to_string(kind));
        return SoundPtr();
    }
    // Static, so the plain function pointer given to SetSoundLookup can reach it.
    static inline std::vector<std::string> s_asked;
};

TEST(SoundDevice, PlayOperationsFindSoundsThroughTheLookup)
{
    CSoundDevice::SetSoundLookup(&Lookup::Find);
    struct Device : CDummySoundDevice
    {
        // The base play operations, which the dummy replaces by plain refusals.
        int32_t PlayEffect(uint32_t r) override
        {
            return CSoundDevice::PlayEffect(r);
        }
        int32_t PlayEffectWith(uint32_t r, const SoundPlayParams& p) override
        {
            return CSoundDevice::PlayEffectWith(r, p);
        }
        int32_t PlayStream(uint32_t r) override
        {
            return CSoundDevice::PlayStream(r);
        }
        int32_t PlayStreamWith(uint32_t r, const SoundPlayParams& p) override
        {
            return CSoundDevice::PlayStreamWith(r, p);
        }
        int32_t PlayMusic(uint32_t r) override
        {
            return CSoundDevice::PlayMusic(r);
        }
        int32_t PlayMusicWith(uint32_t r, const SoundPlayParams& p) override
        {
            return CSoundDevice::PlayMusicWith(r, p);
        }
    } device;
    // The lookup finds nothing, so each base play returns -1 after asking once.
    EXPECT_EQ(device.PlayEffect(0x05000002), -1);
    EXPECT_EQ(device.PlayMusic(0x06000002), -1);
    EXPECT_EQ(device.PlayStream(0x07000002), -1);
    // The lookup is static and outlives this test, so it is cleared before the checks.
    CSoundDevice::SetSoundLookup(nullptr);
    // Effect, music and stream ask for kinds 0, 1 and 2, each with its resource's top byte
    // unchanged.
    EXPECT_EQ(Lookup::s_asked, (std::vector<std::string>{"5:0", "6:1", "7:2"}));
}

} // namespace
