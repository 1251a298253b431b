#include "platform/os/ChildProcess.h"
#include "resources/DocumentIO.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>

using TestSupport::Exists;
using TestSupport::ReadFile;

namespace
{

constexpr int kKilled = 128 + 9;
const std::string kNamePrefix = "\xC3\x86r\xC3\xB8 ";

// The "value" of the first "param" named `name` among the children of `element` that are named `tag`, searched
// one level deep; null when there is none.
const char* FindValue(const TiXmlElement* parent, const char* name)
{
    for (const TiXmlElement* e = parent ? parent->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
    {
        if (std::strcmp(e->Value(), "param") == 0 && e->Attribute("name") &&
            std::strcmp(e->Attribute("name"), name) == 0)
            return e->Attribute("value");
        if (const char* inner = FindValue(e, name))
            return inner;
    }
    return nullptr;
}

// Reads one file the save loop writes: absent, or a whole document of one version. A file that is empty or torn
// fails the test.
struct Snapshot
{
    std::map<std::string, unsigned> versions; // by file, for the files present
    std::string profileFolder;
};

bool Parse(const std::string& path, TiXmlDocument& document)
{
    std::string text = ReadFile(path);
    if (text.empty())
    {
        ADD_FAILURE() << path << " is empty";
        return false;
    }
    text.append(4, '\0');
    ParseDocumentText(document, text.c_str());
    if (document.Error() || !document.RootElement())
    {
        ADD_FAILURE() << path << " does not parse: " << document.ErrorDesc();
        return false;
    }
    return true;
}

Snapshot Take(const std::string& user)
{
    Snapshot snapshot;
    TiXmlDocument list;
    if (Exists(user + "profiles.xml") && Parse(user + "profiles.xml", list))
    {
        const TiXmlElement* profile = list.RootElement()->FirstChildElement("profile");
        const char* name = profile ? FindValue(profile, "name") : nullptr;
        EXPECT_TRUE(name && std::string(name).rfind(kNamePrefix, 0) == 0);
        if (name && std::string(name).rfind(kNamePrefix, 0) == 0)
            snapshot.versions["profiles.xml"] = unsigned(std::stoul(name + kNamePrefix.size()));
        if (profile)
            snapshot.profileFolder = user + profile->Attribute("id") + "/";
    }
    TiXmlDocument settings;
    if (Exists(user + "settings.xml") && Parse(user + "settings.xml", settings))
        snapshot.versions["settings.xml"] = unsigned(std::stoul(FindValue(settings.RootElement(), "version")));
    if (snapshot.profileFolder.empty())
        return snapshot;
    TiXmlDocument profile;
    if (Exists(snapshot.profileFolder + "profile.xml") && Parse(snapshot.profileFolder + "profile.xml", profile))
        snapshot.versions["profile.xml"] = unsigned(std::stoul(FindValue(profile.RootElement(), "version")));
    TiXmlDocument scene;
    if (Exists(snapshot.profileFolder + "hall.xml") && Parse(snapshot.profileFolder + "hall.xml", scene))
        snapshot.versions["hall.xml"] = unsigned(std::stoul(scene.RootElement()->Attribute("version")));
    return snapshot;
}

// The save loop is killed a hundred times at seeded random moments, in the middle of starting, loading or any of its
// saves. After each kill every file is absent or one whole version, all of them within one round of each other and
// none older than after the kill before; each next start loads them all.
TEST(ProfileKillTest, EverySaveSurvivesSigkillWholeAndLoadsAgain)
{
    TestSupport::TempFolder root;
    const std::string user = root.Path() + "/Brindlemoor Ledgerwyn/";
    const std::vector<std::pair<std::string, std::string>> environment{{"APPDATA", root.Path()}};
    std::mt19937 random(41);
    // From before the first save to several rounds in: the program starts in about half a second under the
    // sanitizers and saves a round of four files in a tenth.
    std::uniform_int_distribution<int> delay(100, 900);
    std::map<std::string, unsigned> previous;
    for (int round = 0; round < 100; ++round)
    {
        SCOPED_TRACE("kill " + std::to_string(round));
        Platform::ChildProcess child =
            Platform::StartProcess(BRINDLEMOOR_PROFILE_SAVE_LOOP, {}, root.Path(), environment);
        ASSERT_TRUE(child.running);
        // The last rounds first wait for a new round of saves, so that on a busy machine, where starting alone can
        // outlast every delay, the run still ends with all four files saved.
        if (round >= 95)
        {
            const unsigned hall = previous["hall.xml"];
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (Take(user).versions["hall.xml"] <= hall && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        Platform::KillProcess(child);
        ASSERT_EQ(child.exitCode, kKilled) << "the loop ended by itself: it found what it left unloadable (3), its "
                                              "versions apart (4) or a save failed (5)";

        const Snapshot snapshot = Take(user);
        if (::testing::Test::HasFailure())
            return;
        unsigned low = ~0u, high = 0;
        for (const auto& [file, version] : snapshot.versions)
        {
            low = std::min(low, version);
            high = std::max(high, version);
            EXPECT_GE(version, previous[file]) << file;
        }
        EXPECT_LE(high - std::min(low, high), 1u);
        previous = snapshot.versions;
    }
    EXPECT_EQ(previous.size(), 4u);
    EXPECT_GT(previous["hall.xml"], 1u);

    Platform::ChildProcess check =
        Platform::StartProcess(BRINDLEMOOR_PROFILE_SAVE_LOOP, {"check"}, root.Path(), environment);
    ASSERT_TRUE(Platform::WaitProcess(check, 60000));
    EXPECT_EQ(check.exitCode, 0);
}

} // namespace
