/*
 * Moves the graphics values between the settings manager and a GraphicsSettings record. Loading
 * resets the record, then reads each section from the CURRENT view; a missing section or key
 * leaves its field empty. Storing writes only the fields that hold a value: windowed goes to an
 * APP section and everything else to SYSTEM sections. Reads and writes share the same section-name
 * functions, so renaming a section moves both together.
 */
#include "devices/GraphicsSettings.h"

#include "core/CSettingsManager.h"

namespace
{

// Built on the first call and kept, so each later call returns the same Name without rebuilding
// it.
const Name& DisplayModeSection()
{
    static const Name name("graphics/presentParams/displayMode");
    return name;
}

const Name& PresentSection()
{
    static const Name name("graphics/presentParams");
    return name;
}

const Name& ZBufferSection()
{
    static const Name name("graphics/rasterizer/zbuffer");
    return name;
}

const Name& AlphaTestSection()
{
    static const Name name("graphics/rasterizer/alphatest");
    return name;
}

// Calls the Section getter through a member pointer. out is assigned only when the getter reports
// success, so a missing key, or one of another kind, leaves out as the caller reset it.
template <class T, class Getter>
void Read(const Settings::Section& section, const char* key, Getter get, std::optional<T>& out)
{
    T value{};
    if ((section.*get)(Name(key), value))
        out = value;
}

void ReadTest(Settings::Manager& manager, const Name& sectionName, GraphicsSettings::Test& test)
{
    // Reset first, so a value from an earlier load never survives when the section or a key is
    // missing.
    test = {};
    const Settings::Section* section = manager.FindSection(sectionName, Settings::CURRENT);
    if (!section)
        return;
    Read(*section, "enabled", &Settings::Section::GetBool, test.enabled);
    Read(*section, "ref", &Settings::Section::GetFloat, test.ref);
    // The predicate is read as a Name and kept as text; nothing here checks that it names a known
    // predicate.
    Name predicate;
    if (section->GetName(Name("predicate"), predicate))
        test.predicate = predicate.str();
}

void WriteTest(Settings::Manager& manager, const Name& sectionName, const GraphicsSettings::Test& test)
{
    // Writes go to a section obtained in SYSTEM, while ReadTest only looks one up in CURRENT. If
    // no section is obtained, the whole test is skipped.
    Settings::Section* section = manager.ObtainSection(sectionName, Settings::SYSTEM);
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

void LoadGraphicsSettings(GraphicsSettings& settings)
{
    settings = GraphicsSettings();
    Settings::Manager& manager = *CSettingsManager::Instance();
    if (const Settings::Section* mode = manager.FindSection(DisplayModeSection(), Settings::CURRENT))
    {
        Read(*mode, "windowed", &Settings::Section::GetBool, settings.windowed);
        Read(*mode, "width", &Settings::Section::GetUnsigned, settings.width);
        Read(*mode, "height", &Settings::Section::GetUnsigned, settings.height);
        Read(*mode, "bitsPerPixel", &Settings::Section::GetUnsigned, settings.bitsPerPixel);
    }
    if (const Settings::Section* present = manager.FindSection(PresentSection(), Settings::CURRENT))
        Read(*present, "presentInterval", &Settings::Section::GetInt, settings.presentInterval);
    ReadTest(manager, ZBufferSection(), settings.zbuffer);
    ReadTest(manager, AlphaTestSection(), settings.alphatest);
}

void StoreGraphicsSettings(const GraphicsSettings& settings)
{
    Settings::Manager& manager = *CSettingsManager::Instance();
    // Fields without a value are skipped, so whatever the domain already holds for them stays.
    if (Settings::Section* mode = manager.ObtainSection(DisplayModeSection(), Settings::SYSTEM))
    {
        if (settings.width)
            mode->SetUnsigned(Name("width"), *settings.width);
        if (settings.height)
            mode->SetUnsigned(Name("height"), *settings.height);
        if (settings.bitsPerPixel)
            mode->SetUnsigned(Name("bitsPerPixel"), *settings.bitsPerPixel);
    }
    // Only the window mode lives in the domain saved to the user's folder.
    if (Settings::Section* mode = manager.ObtainSection(DisplayModeSection(), Settings::APP))
        if (settings.windowed)
            mode->SetBool(Name("windowed"), *settings.windowed);
    if (Settings::Section* present = manager.ObtainSection(PresentSection(), Settings::SYSTEM))
        if (settings.presentInterval)
            present->SetInt(Name("presentInterval"), *settings.presentInterval);
    WriteTest(manager, ZBufferSection(), settings.zbuffer);
    WriteTest(manager, AlphaTestSection(), settings.alphatest);
}
