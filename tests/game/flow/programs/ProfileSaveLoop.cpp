// The program the crash-safety test kills: it saves the user settings, the profile list, the active profile's
// document and a location's scene over and over through the game's own code, each round numbered, until it is
// killed. Every start first loads what the last run left (exit code 3 when something present does not load,
// 4 when the files hold versions more than one round apart, 5 when a save fails). With "check" it only loads,
// prints the versions it found and ends.
#include "core/CSettingsManager.h"
#include "core/DataPath.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/UserProfilesProfileManager.h"
#include "resources/DocumentIO.h"
#include "resources/FileSystem.h"
#include "resources/SettingsDocument.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr const char* kSettingsFile = "settings.xml";
const std::u16string kNamePrefix = u"\u00C6r\u00F8 ";
constexpr int kLoadFailed = 3;
constexpr int kVersionsApart = 4;
constexpr int kSaveFailed = 5;

using UserProfiles::ProfileManager;

struct Found
{
    std::vector<unsigned> versions; // of the files present
    UserProfiles::ProfilePtr profile;
    std::string scenePath;
};

bool ReadVersion(const Settings::Section* section, unsigned& version)
{
    return section && section->GetUnsigned(Name("version"), version);
}

bool LoadAll(Found& found)
{
    unsigned version = 0;
    std::string settingsPath = kSettingsFile;
    LowLevel::DataPath::Instance()->FileInUserFolder(settingsPath);
    if (FileSystem::Exists(settingsPath))
    {
        if (!Settings::ReadFile(kSettingsFile, *CSettingsManager::Instance()) ||
            !ReadVersion(CSettingsManager::Instance()->FindSection(Name("kill"), Settings::APP), version))
            return false;
        found.versions.push_back(version);
    }

    ProfileManager* manager = ProfileManager::Instance();
    if (FileSystem::Exists(ProfileManager::GetListPath()))
    {
        if (!manager->Load() || manager->GetProfiles().size() != 1 || !manager->GetStoredActiveProfile())
            return false;
        const std::u16string& name = manager->GetStoredActiveProfile()->GetName();
        if (name.compare(0, kNamePrefix.size(), kNamePrefix) != 0)
            return false;
        version = 0;
        for (char16_t c : name.substr(kNamePrefix.size()))
            version = version * 10 + unsigned(c - u'0');
        found.versions.push_back(version);
        found.profile = manager->GetStoredActiveProfile();
    }
    else
        found.profile = manager->CreateProfile(kNamePrefix + u"0");
    if (!found.profile)
        return false;
    manager->SelectProfile(found.profile);
    if (FileSystem::Exists(found.profile->GetDocumentPath()))
    {
        if (!manager->LoadActiveProfile() ||
            !ReadVersion(CSettingsManager::Instance()->FindSection(Name("kill"), Settings::USER), version))
            return false;
        found.versions.push_back(version);
    }

    // A scene file where the game keeps the hall's.
    found.scenePath = found.profile->GetFolder() + "hall.xml";
    if (FileSystem::Exists(found.scenePath))
    {
        TiXmlDocument scene;
        if (!LoadDocument(scene, found.scenePath) ||
            scene.RootElement()->QueryUnsignedAttribute("version", &version) != TIXML_SUCCESS)
            return false;
        found.versions.push_back(version);
    }
    return true;
}

// Enough values that no file is written in one piece by the system; merged once.
void Fill(CSettingsManager* settings, int32_t domain, unsigned version)
{
    settings->BeginUpdate();
    Settings::Section* section = settings->ObtainSection(Name("kill"), domain);
    section->SetUnsigned(Name("version"), version);
    for (int i = 0; i < 64; ++i)
        section->SetString(Name("padding-" + std::to_string(i)), std::string(100, char('a' + i % 26)));
    settings->EndUpdate();
    settings->Merge();
}

bool SaveAll(const Found& found, unsigned version)
{
    CSettingsManager* settings = CSettingsManager::Instance();
    Fill(settings, Settings::APP, version);
    if (!Settings::WriteFile(kSettingsFile, settings->GetSectionManager(Settings::APP)))
        return false;

    std::u16string number;
    for (char c : std::to_string(version))
        number += char16_t(c);
    found.profile->SetName(kNamePrefix + number);
    if (!ProfileManager::Instance()->Save())
        return false;

    Fill(settings, Settings::USER, version);
    if (!ProfileManager::Instance()->SaveActiveProfile())
        return false;

    TiXmlElement root("scene");
    root.SetAttribute("version", std::to_string(version));
    for (int i = 0; i < 200; ++i)
    {
        TiXmlElement object("sceneObject");
        object.SetAttribute("name", "object-" + std::to_string(i));
        object.SetAttribute("type", "sceneobject/sprite");
        root.InsertEndChild(object);
    }
    TiXmlDocument scene;
    scene.InsertEndChild(root);
    return SaveDocument(scene, found.scenePath);
}

} // namespace

int main(int argc, char** argv)
{
    const bool checkOnly = argc > 1 && std::string(argv[1]) == "check";
    LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
    LowLevel::DataPath::Instance();

    Found found;
    int result = 0;
    if (!LoadAll(found))
        result = kLoadFailed;
    else if (!found.versions.empty() && *std::max_element(found.versions.begin(), found.versions.end()) -
                                                *std::min_element(found.versions.begin(), found.versions.end()) >
                                            1)
        result = kVersionsApart;
    if (result == 0 && checkOnly)
    {
        for (unsigned version : found.versions)
            std::printf("%u\n", version);
    }
    else if (result == 0)
    {
        // The round a kill broke off is saved again under its number, so the files stay within one round.
        unsigned version = found.versions.empty() ? 1 : *std::max_element(found.versions.begin(), found.versions.end());
        while (SaveAll(found, version))
            ++version;
        result = kSaveFailed;
    }
    Game::Profile::DestroyInstance();
    ProfileManager::DestroyInstance();
    return result;
}
