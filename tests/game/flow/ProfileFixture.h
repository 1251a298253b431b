#pragma once

#include "core/CLog.h"
#include "core/CSettingsManager.h"
#include "core/DataPath.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/GameProfilePersistenceController.h"
#include "game/profiles/GameStateHooks.h"
#include "game/profiles/SaveOutcomeRecorder.h"
#include "game/profiles/UserProfilesProfileManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GameFlowTest
{

/// Every profile singleton, the game state table, the settings and the data path gone, as at a fresh start.
inline void ResetProfileSingletons()
{
    Game::Profile::DestroyInstance();
    Game::ProfilePersistenceController::DestroyInstance();
    UserProfiles::ProfileManager::DestroyInstance();
    Game::SaveOutcomeRecorder::DestroyInstance();
    Game::AccessStateHooks() = Game::StateHooks();
    CSettingsManager::DestroyInstance();
    LowLevel::DataPath::DestroyInstance();
}

/// The folders the player was told of, in order, by the double RecordToldFolders installs.
inline std::vector<std::string>& ToldFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

/// Puts doubles that record the folder in the save notice's row of the game state table, with nothing told yet; a
/// file that could not be read is recorded as "<folder> unread: <cause>", the options' file as "options <file> unread:
/// <cause>", a save whose folder could not be put on disk as "<folder> not on disk: <cause>", a new game that could
/// not be begun as "<folder> not reset: <cause>", or, its saved game unread, "<folder> not reset, unread: <cause>".
inline void RecordToldFolders()
{
    ToldFolders().clear();
    Game::AccessStateHooks().saveNotice.tell = [](const std::string& folder) {
        ToldFolders().push_back(folder);
        return true;
    };
    Game::AccessStateHooks().saveNotice.tellUnreadable = [](const std::string& folder, const std::string& cause) {
        ToldFolders().push_back(folder + " unread: " + cause);
        return true;
    };
    Game::AccessStateHooks().saveNotice.tellOptionsUnreadable = [](const std::string& file, const std::string& cause) {
        ToldFolders().push_back("options " + file + " unread: " + cause);
        return true;
    };
    Game::AccessStateHooks().saveNotice.tellNotOnDisk = [](const std::string& folder, const std::string& cause) {
        ToldFolders().push_back(folder + " not on disk: " + cause);
        return true;
    };
    Game::AccessStateHooks().saveNotice.tellNotReset = [](const std::string& folder, const std::string& cause) {
        ToldFolders().push_back(folder + " not reset: " + cause);
        return true;
    };
    Game::AccessStateHooks().saveNotice.tellNotResetUnread = [](const std::string& folder, const std::string& cause) {
        ToldFolders().push_back(folder + " not reset, unread: " + cause);
        return true;
    };
}

// A user folder of its own under a temporary root, fresh settings and profile singletons, every log record captured.
class ProfileFixture : public ::testing::Test
{
  protected:
    static constexpr const char* kChannel = "userprofiles.manager";

    void SetUp() override
    {
        Reset();
        LowLevel::SetApplicationName("Brindlemoor Ledgerwyn");
        m_user = LowLevel::DataPath::Instance()->UserFolder;
    }
    void TearDown() override
    {
        Reset();
    }

    static void Reset()
    {
        ResetProfileSingletons();
    }

    static UserProfiles::ProfileManager* Manager()
    {
        return UserProfiles::ProfileManager::Instance();
    }

    /// The records of `channel` as "level|text".
    std::vector<std::string> Records(const char* channel = kChannel) const
    {
        std::vector<std::string> records;
        for (const auto& entry : m_log.Entries())
            if (entry.channel == channel)
                records.push_back(std::to_string(entry.level) + "|" + entry.text);
        return records;
    }

    std::string ListPath() const
    {
        return m_user + "profiles.xml";
    }
    std::string Folder(unsigned id) const
    {
        return m_user + std::to_string(id) + "/";
    }

    TestSupport::TempFolder m_root;
    TestSupport::ScopedEnv m_appData{"APPDATA", m_root.Path()};
    std::string m_user;
    TestSupport::LogCapture m_log;
};

} // namespace GameFlowTest
