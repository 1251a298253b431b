#pragma once

// A location switch saves the left location's scene and the profile: the game location "Gallery" and a "cellar" to
// switch to, the moment of play carried in the gallery's scene and in the profile, and the looks at the disk the tests
// of saving and starting again take.
#include "tests/game/flow/GameProfileLocationFixture.h"

#include "platform/os/FileSystem.h"
#include "resources/FileFaults.h"
#include "resources/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace SceneCommit
{

using FileSystem::FileStep;
using TestSupport::ReadFile;
using UserProfiles::ProfileManager;

// The moment of play: the gallery's marker "a" carries it in the scene, and the state the profile stores (as the
// inventory stores its things) carries it in the profile.
inline int s_moment = 0;

// The file steps of a save, counted; from step `at` on (`kill`), or at that step alone, they are refused.
struct Steps
{
    int count = 0;
    int at = 0;
    bool kill = false;
    std::vector<std::string> names; // "rename gallery.xml.2.pending"
};
inline Steps s_steps;

inline bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

inline const char* StepName(FileSystem::FileStep step)
{
    switch (step)
    {
    case FileStep::Create:
        return "create";
    case FileStep::Write:
        return "write";
    case FileStep::Sync:
        return "sync";
    case FileStep::Rename:
        return "rename";
    case FileStep::Remove:
        return "remove";
    }
    return "?";
}

class Fixture : public LocationTest::GameProfileLocationFixture
{
  protected:
    void SetUp() override
    {
        GameProfileLocationFixture::SetUp();
        WriteLocation("cellar");
        Describe(LocationTest::LocationFixture::Description("cellar"));
        ASSERT_TRUE(ProfileManager::Instance()->Save()); // the list every start loads
    }
    void TearDown() override
    {
        FileSystem::SetFileStepHook(nullptr);
        FileSystem::SetFileReadHook(nullptr);
        Platform::SetPathKindHook(nullptr);
        GameProfileLocationFixture::TearDown();
    }

    static void CountSteps(int at, bool kill)
    {
        s_steps = Steps();
        s_steps.at = at;
        s_steps.kill = kill;
        FileSystem::SetFileStepHook([](FileStep step, const std::string& path) {
            ++s_steps.count;
            s_steps.names.push_back(std::string(StepName(step)) + " " + path.substr(path.find_last_of('/') + 1));
            if (s_steps.at == 0)
                return true;
            return s_steps.kill ? s_steps.count < s_steps.at : s_steps.count != s_steps.at;
        });
    }

    /// A new start over what is on disk: everything in memory goes without a save (a kill), then the list is loaded
    /// and the game profile attached, which selects the stored profile; `duringStart` refuses file steps meanwhile.
    void Restart(FileSystem::FileStepHook duringStart = nullptr)
    {
        DropWhatIsInMemory();
        ASSERT_TRUE(ProfileManager::Instance()->Load());
        InstallMomentHooks();
        FileSystem::SetFileStepHook(duringStart);
        Attach();
        FileSystem::SetFileStepHook(nullptr);
    }
    /// Everything in memory goes without a save reaching the disk (as at a kill): the game profile, the profile
    /// manager, the settings and the current location. The file steps refused meanwhile, `after` is the hook then.
    static void DropWhatIsInMemory(FileSystem::FileStepHook after = nullptr)
    {
        FileSystem::SetFileStepHook([](FileStep, const std::string&) { return false; });
        Game::Profile::DestroyInstance();
        Game::ProfilePersistenceController::DestroyInstance();
        ProfileManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
        CLocationController::Instance()->SetCurrentLocation(nullptr);
        FileSystem::SetFileStepHook(std::move(after));
    }
    /// The state the profile stores carries the moment of play, as the inventory stores its things.
    static void InstallMomentHooks()
    {
        Game::StateHooks& hooks = Game::AccessStateHooks();
        hooks.inventory.save = [] {
            CSettingsManager::Instance()->ObtainSection(Name("test"), Settings::USER)->SetInt(Name("moment"), s_moment);
        };
        hooks.inventory.load = [] {
            s_moment = 0;
            if (const Settings::Section* section =
                    CSettingsManager::Instance()->FindSection(Name("test"), Settings::USER))
                section->GetInt(Name("moment"), s_moment);
        };
    }

    /// Play goes on to `moment` in the gallery.
    static void Play(int moment)
    {
        s_moment = moment;
        for (CSceneObject* object : Registry().GetObjects())
            if (auto* marker = dynamic_cast<LocationTest::Marker*>(object))
                if (marker->GetName() == Name("a"))
                    marker->weight = static_cast<float>(moment);
    }
    /// The moment of the gallery's scene as it shows.
    static int SceneMoment()
    {
        for (CSceneObject* object : Registry().GetObjects())
            if (auto* marker = dynamic_cast<LocationTest::Marker*>(object))
                if (marker->GetName() == Name("a"))
                    return static_cast<int>(marker->weight);
        return -1;
    }

    /// From an empty profile folder: the gallery played to moment 10 and left (both saved), entered again and
    /// played to 11, the switch to the cellar about to save both.
    void PlayUpToTheSwitch()
    {
        FileSystem::RemoveAll(m_profile->GetFolder());
        FileSystem::CreateFolders(m_profile->GetFolder());
        Restart();
        SwitchTo("Gallery");
        Play(10);
        SwitchTo("cellar");
        SwitchTo("Gallery");
        ASSERT_EQ(SceneMoment(), 10);
        Play(11);
    }

    /// After a start: the moment of the profile and of the gallery's scene (which is entered).
    std::pair<int, int> Moments()
    {
        const int profile = s_moment;
        SwitchTo("Gallery");
        return {profile, SceneMoment()};
    }

    /// The switch to the cellar saves the gallery's scene and the profile's document, which commits it, but the scene
    /// is not put in place: the one pending scene of the folder, which it returns.
    std::string SwitchLeavingTheSceneToCommit()
    {
        FileSystem::SetFileStepHook([](FileStep step, const std::string& path) {
            return step != FileStep::Rename || !EndsWith(path, "gallery.xml");
        });
        SwitchTo("cellar");
        FileSystem::SetFileStepHook(nullptr);
        const std::vector<std::string> left = Leftovers();
        EXPECT_EQ(left.size(), 1u);
        return left.empty() ? std::string() : left.front();
    }

    std::string Document() const
    {
        return m_profile->GetDocumentPath();
    }
    /// The profile's document `document` with `generation` for the gallery in its record of scenes.
    static std::string WithGalleryGeneration(std::string document, const std::string& generation)
    {
        const std::string attribute = "<scene name=\"gallery\" generation=\"";
        const size_t start = document.find(attribute);
        EXPECT_NE(start, std::string::npos) << document;
        if (start != std::string::npos)
        {
            const size_t value = start + attribute.size();
            document.replace(value, document.find('"', value) - value, generation);
        }
        return document;
    }
    /// The profile's document as the game wrote it before the record of its scenes had a place of its own: a
    /// settings section "scenes", here naming `generation` for the gallery, beside the moment.
    static std::string LegacyDocument(int moment, const std::string& generation)
    {
        return "<profile version=\"3\">\n"
               "    <section name=\"test\" domain=\"user\">\n"
               "        <param name=\"moment\" type=\"int\" value=\"" +
               std::to_string(moment) +
               "\" />\n"
               "    </section>\n"
               "    <section name=\"scenes\" domain=\"user\">\n"
               "        <param name=\"gallery\" type=\"uint\" value=\"" +
               generation +
               "\" />\n"
               "    </section>\n"
               "</profile>\n";
    }

    /// Every entry of the profile's folder with the content of its files, in order of name.
    std::vector<std::string> FolderState() const
    {
        std::vector<std::string> names = FileSystem::ListFolder(m_profile->GetFolder());
        std::sort(names.begin(), names.end());
        for (std::string& name : names)
            name += "=" + ReadFile(m_profile->GetFolder() + name);
        return names;
    }

    /// FolderState of the scenes in place: no pending scene, nor the profile's document.
    std::vector<std::string> CommittedScenes() const
    {
        std::vector<std::string> state = FolderState();
        state.erase(std::remove_if(state.begin(), state.end(),
                                   [](const std::string& entry) {
                                       return entry.find(".pending") < entry.find('=') ||
                                              entry.rfind("profile.xml=", 0) == 0;
                                   }),
                    state.end());
        return state;
    }
    /// The record of scenes the profile's document holds, as written.
    std::string SceneRecord() const
    {
        const std::string document = ReadFile(Document());
        const size_t start = document.find("<scenes>");
        return start == std::string::npos ? std::string() : document.substr(start, document.find("</scenes>") - start);
    }

    /// Every entry below `root`, with the content of its files, in order of name.
    static std::vector<std::string> Snapshot(const std::string& root)
    {
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            entries.push_back(entry.path().string() + "=" + ReadFile(entry.path().string()));
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    /// The files of the profile's folder the last commit left in its way.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> left;
        for (const std::string& name : FileSystem::ListFolder(m_profile->GetFolder()))
            if (name.find(".pending") != std::string::npos)
                left.push_back(name);
        return left;
    }
};

} // namespace SceneCommit
