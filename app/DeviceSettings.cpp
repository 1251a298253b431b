/*
 * Converts between the sound settings record and the settings manager's "sound" sections. Fill
 * reads the merged current view. Store writes device parameters into the system domain and volumes
 * into the app domain, inside one update followed by a merge.
 */
#include "app/DeviceSettings.h"

#include "core/CSettingsManager.h"
#include "core/SettingsSection.h"
#include "devices/CSoundDevice.h"
#include "devices/SoundSettings.h"

namespace
{
const char* const kSound = "sound";

// Only looks up the merged current view, so it may return null.
Settings::Section* Current(const char* section)
{
    return CSettingsManager::Instance()->FindSection(Name(section), Settings::CURRENT);
}

// Unlike Current, this obtains the section in a specific domain for writing.
Settings::Section* Obtain(const char* section, int32_t domain)
{
    return CSettingsManager::Instance()->ObtainSection(Name(section), domain);
}

template <class T, class Getter>
void Read(const Settings::Section* section, const char* key, std::optional<T>& out, Getter getter)
{
    // A key that is missing or fails to read leaves the optional as it was.
    T value{};
    if (section && (section->*getter)(Name(key), value))
        out = value;
}

} // namespace

namespace DeviceSettings
{
void Fill(SoundSettings& settings)
{
    const Settings::Section* section = Current(kSound);
    // With no section, every optional stays as the caller left it.
    settings.sectionPresent = section != nullptr;
    if (!section)
        return;
    Read(section, "sampleRate", settings.sampleRate, &Settings::Section::GetUnsigned);
    Read(section, "masterChannels", settings.masterChannels, &Settings::Section::GetUnsigned);
    Read(section, "buffer", settings.buffer, &Settings::Section::GetUnsigned);
    Read(section, "mixChannels", settings.mixChannels, &Settings::Section::GetUnsigned);
    Read(section, "format", settings.format, &Settings::Section::GetUnsigned);
    Read(section, "volume-sound", settings.volumeSound, &Settings::Section::GetFloat);
    Read(section, "volume-music", settings.volumeMusic, &Settings::Section::GetFloat);
    Read(section, "volume-master", settings.volumeMaster, &Settings::Section::GetFloat);
    Read(section, "volume-mute", settings.volumeMute, &Settings::Section::GetBool);
}

void Store(const SoundSettings& settings)
{
    CSettingsManager* manager = CSettingsManager::Instance();
    // BeginUpdate and EndUpdate bracket all the writes, and Merge then refreshes the current view
    // from the domains.
    manager->BeginUpdate();
    if (Settings::Section* system = Obtain(kSound, Settings::SYSTEM))
    {
        const std::pair<const char*, const std::optional<uint32_t>*> device[] = {
            {"sampleRate", &settings.sampleRate},
            {"masterChannels", &settings.masterChannels},
            {"buffer", &settings.buffer},
            {"mixChannels", &settings.mixChannels},
            {"format", &settings.format}};
        // Only fields that hold a value are written; absent ones leave the stored value alone.
        for (const auto& [key, value] : device)
            if (*value)
                system->SetUnsigned(Name(key), **value);
    }
    if (Settings::Section* app = Obtain(kSound, Settings::APP))
    {
        if (settings.volumeSound)
            app->SetFloat(Name("volume-sound"), *settings.volumeSound);
        if (settings.volumeMusic)
            app->SetFloat(Name("volume-music"), *settings.volumeMusic);
        if (settings.volumeMaster)
            app->SetFloat(Name("volume-master"), *settings.volumeMaster);
        if (settings.volumeMute)
            app->SetBool(Name("volume-mute"), *settings.volumeMute);
    }
    manager->EndUpdate();
    manager->Merge();
}

void StoreVolumes(const CSoundDevice& device)
{
    // The device fields stay empty, so Store writes nothing to the system domain and only the four
    // volume keys to the app domain.
    SoundSettings settings;
    settings.volumeSound = device.GetSoundVolume();
    settings.volumeMusic = device.GetMusicVolume();
    settings.volumeMaster = device.GetMasterVolume();
    settings.volumeMute = device.GetMute();
    Store(settings);
}
} // namespace DeviceSettings
