#include "app/DeviceSettings.h"

#include "core/CSettingsManager.h"
#include "core/SettingsSection.h"
#include "devices/GraphicsSettings.h"
#include "devices/SoundSettings.h"

namespace
{
const char* const kDisplayMode = "graphics/presentParams/displayMode";
const char* const kPresentParams = "graphics/presentParams";
const char* const kZBuffer = "graphics/rasterizer/zbuffer";
const char* const kAlphaTest = "graphics/rasterizer/alphatest";
const char* const kSound = "sound";

Settings::Section* Current(const char* section)
{
    return CSettingsManager::Instance()->FindSection(Name(section), Settings::CURRENT);
}

Settings::Section* Obtain(const char* section, int32_t domain)
{
    return CSettingsManager::Instance()->ObtainSection(Name(section), domain);
}

template <class T, class Getter>
void Read(const Settings::Section* section, const char* key, std::optional<T>& out, Getter getter)
{
    T value{};
    if (section && (section->*getter)(Name(key), value))
        out = value;
}

void ReadUnsigned(const Settings::Section* section, const char* key, std::optional<uint32_t>& out)
{
    unsigned value = 0;
    if (section && section->GetUnsigned(Name(key), value))
        out = value;
}

void ReadTest(const char* name, GraphicsSettings::Test& test)
{
    const Settings::Section* section = Current(name);
    Read(section, "enabled", test.enabled, &Settings::Section::GetBool);
    Name predicate;
    if (section && section->GetName(Name("predicate"), predicate))
        test.predicate = std::string(predicate.c_str());
    Read(section, "ref", test.ref, &Settings::Section::GetFloat);
}

void StoreTest(const char* name, const GraphicsSettings::Test& test)
{
    Settings::Section* section = Obtain(name, Settings::SYSTEM);
    if (!section)
        return;
    if (test.enabled)
        section->SetBool(Name("enabled"), *test.enabled);
    if (test.predicate)
        section->SetName(Name("predicate"), Name(*test.predicate));
    if (test.ref)
        section->SetFloat(Name("ref"), *test.ref);
}
} // namespace

namespace DeviceSettings
{
void Fill(GraphicsSettings& settings)
{
    const Settings::Section* mode = Current(kDisplayMode);
    Read(mode, "windowed", settings.windowed, &Settings::Section::GetBool);
    ReadUnsigned(mode, "width", settings.width);
    ReadUnsigned(mode, "height", settings.height);
    ReadUnsigned(mode, "bitsPerPixel", settings.bitsPerPixel);
    Read(Current(kPresentParams), "presentInterval", settings.presentInterval, &Settings::Section::GetInt);
    ReadTest(kZBuffer, settings.zbuffer);
    ReadTest(kAlphaTest, settings.alphatest);
}

void Store(const GraphicsSettings& settings)
{
    CSettingsManager* manager = CSettingsManager::Instance();
    manager->BeginUpdate();
    if (Settings::Section* mode = Obtain(kDisplayMode, Settings::SYSTEM))
    {
        if (settings.width)
            mode->SetUnsigned(Name("width"), *settings.width);
        if (settings.height)
            mode->SetUnsigned(Name("height"), *settings.height);
        if (settings.bitsPerPixel)
            mode->SetUnsigned(Name("bitsPerPixel"), *settings.bitsPerPixel);
    }
    // The window mode is the one graphics value kept in the user's settings file.
    if (settings.windowed)
        if (Settings::Section* mode = Obtain(kDisplayMode, Settings::APP))
            mode->SetBool(Name("windowed"), *settings.windowed);
    if (settings.presentInterval)
        if (Settings::Section* present = Obtain(kPresentParams, Settings::SYSTEM))
            present->SetInt(Name("presentInterval"), *settings.presentInterval);
    StoreTest(kZBuffer, settings.zbuffer);
    StoreTest(kAlphaTest, settings.alphatest);
    manager->EndUpdate();
    manager->Merge();
}

void Fill(SoundSettings& settings)
{
    const Settings::Section* section = Current(kSound);
    settings.sectionPresent = section != nullptr;
    if (!section)
        return;
    ReadUnsigned(section, "sampleRate", settings.sampleRate);
    ReadUnsigned(section, "masterChannels", settings.masterChannels);
    ReadUnsigned(section, "buffer", settings.buffer);
    ReadUnsigned(section, "mixChannels", settings.mixChannels);
    ReadUnsigned(section, "format", settings.format);
    Read(section, "volume-sound", settings.volumeSound, &Settings::Section::GetFloat);
    Read(section, "volume-music", settings.volumeMusic, &Settings::Section::GetFloat);
    Read(section, "volume-master", settings.volumeMaster, &Settings::Section::GetFloat);
    Read(section, "volume-mute", settings.volumeMute, &Settings::Section::GetBool);
}

void Store(const SoundSettings& settings)
{
    CSettingsManager* manager = CSettingsManager::Instance();
    manager->BeginUpdate();
    if (Settings::Section* system = Obtain(kSound, Settings::SYSTEM))
    {
        const std::pair<const char*, const std::optional<uint32_t>*> device[] = {
            {"sampleRate", &settings.sampleRate}, {"masterChannels", &settings.masterChannels},
            {"buffer", &settings.buffer},         {"mixChannels", &settings.mixChannels},
            {"format", &settings.format}};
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
} // namespace DeviceSettings
