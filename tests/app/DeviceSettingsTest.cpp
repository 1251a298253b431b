/*
 * Tests DeviceSettings::Fill and Store against the settings manager's "sound" section across the
 * SYSTEM, APP and CURRENT domains. Fill copies the section into a SoundSettings whose optional
 * fields stay empty when the section or a value is missing or of another kind. Store writes the
 * user's volumes to APP, leaves device values such as the sample rate in SYSTEM only, and the
 * CURRENT view follows. The fixture destroys the manager before and after each test so that no
 * section carries over.
 */
#include "app/DeviceSettings.h"
#include "core/CSettingsManager.h"
#include "core/SettingsSection.h"
#include "devices/SoundSettings.h"

#include <gtest/gtest.h>

namespace
{
class DeviceSettingsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        CSettingsManager::DestroyInstance();
    }
    void TearDown() override
    {
        CSettingsManager::DestroyInstance();
    }
    static Settings::Section* Section(int32_t domain)
    {
        return CSettingsManager::Instance()->FindSection(Name("sound"), domain);
    }
};
} // namespace

TEST_F(DeviceSettingsTest, MissingSoundSectionReadsNothing)
{
    SoundSettings settings;
    DeviceSettings::Fill(settings);
    EXPECT_FALSE(settings.sectionPresent);
    EXPECT_FALSE(settings.sampleRate);
}

TEST_F(DeviceSettingsTest, VolumesGoToTheUsersDomainDeviceValuesToTheSystem)
{
    CSettingsManager* manager = CSettingsManager::Instance();
    Settings::Section* system = manager->ObtainSection(Name("sound"), Settings::SYSTEM);
    system->SetUnsigned(Name("sampleRate"), 22050);
    system->SetFloat(Name("volume-music"), 0.25f);
    system->SetString(Name("buffer"), "not a number");
    // Merge runs before Fill, which the test expects to see the SYSTEM values.
    manager->Merge();

    SoundSettings settings;
    DeviceSettings::Fill(settings);
    ASSERT_TRUE(settings.sectionPresent);
    EXPECT_EQ(settings.sampleRate, 22050u);
    EXPECT_EQ(settings.volumeMusic, 0.25f);
    EXPECT_FALSE(settings.buffer) << "a value of another kind stays empty";

    settings.volumeMusic = 0.75f;
    settings.volumeMute = true;
    DeviceSettings::Store(settings);
    float music = 0;
    bool mute = false;
    ASSERT_NE(Section(Settings::APP), nullptr);
    EXPECT_TRUE(Section(Settings::APP)->GetFloat(Name("volume-music"), music));
    EXPECT_FLOAT_EQ(music, 0.75f);
    EXPECT_TRUE(Section(Settings::APP)->GetBool(Name("volume-mute"), mute));
    EXPECT_TRUE(mute);
    unsigned rate = 0;
    EXPECT_FALSE(Section(Settings::APP)->GetUnsigned(Name("sampleRate"), rate)) << "device values last one run";
    EXPECT_TRUE(Section(Settings::SYSTEM)->GetUnsigned(Name("sampleRate"), rate));
    EXPECT_TRUE(Section(Settings::CURRENT)->GetFloat(Name("volume-music"), music));
    EXPECT_FLOAT_EQ(music, 0.75f) << "the merged view follows";
}
