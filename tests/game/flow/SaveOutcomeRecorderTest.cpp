// When the player is told that a save of their progress failed: at the first failure, then again only after a later
// save succeeded and another failed; a failure that nothing could show is told at the next one.
#include "game/profiles/SaveOutcomeRecorder.h"
#include "core/Log.h"
#include "game/profiles/GameStateHooks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> s_told;
bool s_canTell = true;

bool Tell(const std::string& folder)
{
    if (!s_canTell)
        return false;
    s_told.push_back(folder);
    return true;
}

bool TellUnreadable(const std::string& folder, const std::string& cause)
{
    if (!s_canTell)
        return false;
    s_told.push_back(folder + " unread: " + cause);
    return true;
}

bool TellOptionsUnreadable(const std::string& file, const std::string& cause)
{
    if (!s_canTell)
        return false;
    s_told.push_back("options " + file + " unread: " + cause);
    return true;
}

class SaveOutcomeRecorderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Reset();
        Game::AccessStateHooks().saveNotice = {&Tell, &TellUnreadable, &TellOptionsUnreadable};
    }
    void TearDown() override
    {
        Reset();
    }
    static void Reset()
    {
        Game::SaveOutcomeRecorder::DestroyInstance();
        Game::AccessStateHooks() = Game::StateHooks();
        s_told.clear();
        s_canTell = true;
    }
    static Game::SaveOutcomeRecorder* Recorder()
    {
        return Game::SaveOutcomeRecorder::Instance();
    }

    TestSupport::LogCapture m_log;
};

using Told = std::vector<std::string>;

// A folder is told at its first failure, then again only after a save into that folder succeeded and another failed:
// a save that succeeds elsewhere (the profile list, the options, in the user folder) releases nothing.
TEST_F(SaveOutcomeRecorderTest, AFailureIsToldOnceAndAgainOnlyAfterALaterSaveIntoItsFolderSucceeded)
{
    const struct
    {
        bool failed;
        const char* folder; // of the file that failed, or was saved
        Told told;          // every folder told so far
    } steps[] = {
        {false, "/u/1/", {}},                            // a success before any failure tells nothing
        {true, "/u/1/", {"/u/1/"}},                      // the first failure
        {true, "/u/1/", {"/u/1/"}},                      // the folder still refusing
        {true, "/u/", {"/u/1/", "/u/"}},                 // another folder's first failure
        {false, "/u/", {"/u/1/", "/u/"}},                // successes alone tell nothing
        {true, "/u/1/", {"/u/1/", "/u/"}},               // a save elsewhere releases nothing
        {false, "/u/1/", {"/u/1/", "/u/"}},              //
        {false, "/u/1/", {"/u/1/", "/u/"}},              //
        {true, "/u/1/", {"/u/1/", "/u/", "/u/1/"}},      // a failure after a save into the folder
        {true, "/u/", {"/u/1/", "/u/", "/u/1/", "/u/"}}, //
        {true, "/u/", {"/u/1/", "/u/", "/u/1/", "/u/"}}, //
    };
    int index = 0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(index++);
        const std::string file = std::string(step.folder) + "profile.xml";
        if (step.failed)
            Recorder()->Failed(step.folder, file, "No space left on device");
        else
            Recorder()->Succeeded(step.folder, file);
        EXPECT_EQ(s_told, step.told);
    }
}

TEST_F(SaveOutcomeRecorderTest, AFailureNothingCouldShowIsToldAtTheNextOneAndEveryFailureIsLogged)
{
    s_canTell = false;
    Recorder()->Failed("/u/1/", "/u/1/profile.xml", "Read-only file system");
    Game::AccessStateHooks().saveNotice.tell = nullptr;
    Recorder()->Failed("/u/1/", "/u/1/hall.xml", "Read-only file system");
    EXPECT_TRUE(s_told.empty());

    Game::AccessStateHooks().saveNotice.tell = &Tell;
    s_canTell = true;
    Recorder()->Failed("/u/", "/u/profiles.xml", "Not a directory");
    EXPECT_EQ(s_told, Told{"/u/"}) << "told, as nothing could tell the failures before";
    Recorder()->Failed("/u/", "/u/settings.xml", "Not a directory");
    EXPECT_EQ(s_told, Told{"/u/"}) << "told once";

    std::vector<std::string> lines;
    for (const auto& entry : m_log.Entries())
        if (entry.channel == "game.saves")
            lines.push_back(std::to_string(entry.level) + "|" + entry.text);
    const std::string warn = std::to_string(LOG_WARN) + "|";
    const std::string info = std::to_string(LOG_INFO) + "|";
    EXPECT_EQ(lines, (std::vector<std::string>{
                         warn + "Progress not kept: \"/u/1/profile.xml\" was not saved (Read-only file system)",
                         warn + "Nothing could tell the player that progress cannot be kept in \"/u/1/\"",
                         warn + "Progress not kept: \"/u/1/hall.xml\" was not saved (Read-only file system)",
                         warn + "Nothing could tell the player that progress cannot be kept in \"/u/1/\"",
                         warn + "Progress not kept: \"/u/profiles.xml\" was not saved (Not a directory)",
                         info + "The player is told that progress cannot be kept in \"/u/\"",
                         warn + "Progress not kept: \"/u/settings.xml\" was not saved (Not a directory)",
                     }));
}

// A saved file that could not be read is told with its cause as soon as something can show it, once; the saves it then
// refuses are not told again until one succeeded.
TEST_F(SaveOutcomeRecorderTest, AFileThatCouldNotBeReadIsToldWhenTheInterfaceCan)
{
    s_canTell = false;
    Recorder()->Unreadable("/u/", "/u/profiles.xml", "Permission denied");
    Recorder()->TellUntold();
    EXPECT_TRUE(s_told.empty());
    s_canTell = true;
    Recorder()->TellUntold();
    Recorder()->TellUntold();
    EXPECT_EQ(s_told, Told{"/u/ unread: Permission denied"});
    Recorder()->Failed("/u/", "/u/profiles.xml", "could not be read (Permission denied)");
    EXPECT_EQ(s_told, Told{"/u/ unread: Permission denied"});
    Recorder()->Succeeded("/u/", "/u/settings.xml");
    Recorder()->Failed("/u/", "/u/profiles.xml", "could not be read (Permission denied)");
    EXPECT_EQ(s_told, (Told{"/u/ unread: Permission denied", "/u/"}));
}

// Every file that could not be read while nothing could show it is told when something can, each in turn and in its own
// words; another file of a folder told already for the same cause adds nothing, and what still cannot be told waits.
TEST_F(SaveOutcomeRecorderTest, EveryFileThatCouldNotBeReadIsToldInTurn)
{
    s_canTell = false;
    Recorder()->UnreadableOptions("/u/settings.xml", "Permission denied");
    Recorder()->Unreadable("/u/", "/u/profiles.xml", "Input/output error");
    Recorder()->Unreadable("/u/1/", "/u/1/profile.xml", "Permission denied");
    Recorder()->Unreadable("/u/1/", "/u/1/hall.xml", "Permission denied");
    Recorder()->TellUntold();
    EXPECT_TRUE(s_told.empty());

    // Only the options can be told at first; the saved game waits for the next chance.
    Game::AccessStateHooks().saveNotice.tellUnreadable = nullptr;
    s_canTell = true;
    Recorder()->TellUntold();
    EXPECT_EQ(s_told, Told{"options /u/settings.xml unread: Permission denied"});
    Game::AccessStateHooks().saveNotice.tellUnreadable = &TellUnreadable;
    Recorder()->TellUntold();
    Recorder()->TellUntold();
    EXPECT_EQ(s_told, (Told{"options /u/settings.xml unread: Permission denied", "/u/ unread: Input/output error",
                            "/u/1/ unread: Permission denied"}));
}

// Telling that a file could not be read stands for the saves that file refuses, not for a failure of another file: the
// options' file refuses no progress save, and a saved file's folder may refuse the writes of the others.
TEST_F(SaveOutcomeRecorderTest, AFailureOfAnotherFileIsToldAfterAFileWasToldUnread)
{
    const char* const reason = "Permission denied";
    const std::string refused = "could not be read (Permission denied)";
    const struct
    {
        const char* name;
        bool options;        // the unread file is the options' file, else a saved file of "/u/1/"
        const char* unread;  // the file told unread
        const char* failing; // the file whose save then fails
        Told told;
    } cases[] = {
        {"the options, then a profile's document",
         true,
         "/u/settings.xml",
         "/u/1/profile.xml",
         {"options /u/settings.xml unread: Permission denied", "/u/1/"}},
        {"a scene, then the profile's document",
         false,
         "/u/1/hall.xml",
         "/u/1/profile.xml",
         {"/u/1/ unread: Permission denied", "/u/1/"}},
        {"a scene, then its own refused save",
         false,
         "/u/1/hall.xml",
         "/u/1/hall.xml",
         {"/u/1/ unread: Permission denied"}},
        {"the options, then their own refused save",
         true,
         "/u/settings.xml",
         "/u/settings.xml",
         {"options /u/settings.xml unread: Permission denied"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        Game::AccessStateHooks().saveNotice = {&Tell, &TellUnreadable, &TellOptionsUnreadable};
        if (c.options)
            Recorder()->UnreadableOptions(c.unread, reason);
        else
            Recorder()->Unreadable("/u/1/", c.unread, reason);
        // The options are kept in the user folder, the saved files in the profile's.
        const std::string folder = std::string(c.failing) == "/u/settings.xml" ? "/u/" : "/u/1/";
        Recorder()->Failed(folder, c.failing, std::string(c.failing) == c.unread ? refused : reason);
        EXPECT_EQ(s_told, c.told);
    }
}

// Another file of a folder found unread for a cause the player was told adds nothing to tell, and its refused saves are
// not told either; a failure of a file told nothing of is, until the folder keeps refusing after that.
TEST_F(SaveOutcomeRecorderTest, TheRefusedSavesOfEveryFileToldUnreadGoUntold)
{
    s_canTell = false;
    Recorder()->Unreadable("/u/1/", "/u/1/hall.xml", "Input/output error");
    Recorder()->Unreadable("/u/1/", "/u/1/door.xml", "Input/output error");
    s_canTell = true;
    Recorder()->TellUntold();
    Recorder()->Failed("/u/1/", "/u/1/door.xml", "could not be read (Input/output error)");
    Recorder()->Failed("/u/1/", "/u/1/hall.xml", "could not be read (Input/output error)");
    EXPECT_EQ(s_told, Told{"/u/1/ unread: Input/output error"});
    Recorder()->Failed("/u/1/", "/u/1/profile.xml", "No space left on device");
    Recorder()->Failed("/u/1/", "/u/1/profile.xml", "No space left on device");
    EXPECT_EQ(s_told, (Told{"/u/1/ unread: Input/output error", "/u/1/"}));
}

// A place told unread for a cause is not told again when it is found so again (the game taken up anew reads the same
// folder) until a save into it succeeded; its files' refused saves go untold meanwhile. Another cause is told.
TEST_F(SaveOutcomeRecorderTest, AFolderFoundUnreadAgainIsToldOnceUntilASaveSucceeds)
{
    Recorder()->Unreadable("/u/1/", "/u/1/profile.xml", "Input/output error");
    Recorder()->Unreadable("/u/1/", "/u/1/profile.xml", "Input/output error");
    Recorder()->Unreadable("/u/1/", "/u/1/", "Input/output error");
    Recorder()->Failed("/u/1/", "/u/1/", "could not be read (Input/output error)");
    EXPECT_EQ(s_told, Told{"/u/1/ unread: Input/output error"});
    Recorder()->Unreadable("/u/1/", "/u/1/hall.xml", "Permission denied");
    Recorder()->Succeeded("/u/1/", "/u/1/profile.xml");
    Recorder()->Unreadable("/u/1/", "/u/1/profile.xml", "Input/output error");
    EXPECT_EQ(s_told, (Told{"/u/1/ unread: Input/output error", "/u/1/ unread: Permission denied",
                            "/u/1/ unread: Input/output error"}));
}

// What the player was told of a place is released only by a save that succeeds into that place: not by a save of
// another folder's file, nor by reading a file of it again, so that nothing is told twice for one folder and cause with
// nothing kept there between. Released, the place found unread again is told again. The file told unread, read again,
// has failures of its own: its refused save is told as one, while its place is not told unread again.
TEST_F(SaveOutcomeRecorderTest, WhatWasToldOfAPlaceIsReleasedOnlyByASaveIntoIt)
{
    const struct
    {
        const char* name;
        std::function<void()> act;
        bool released;
        bool readAgain; // the file told unread was read again
    } cases[] = {
        {"the profile list saved", [] { Recorder()->Succeeded("/u/", "/u/profiles.xml"); }, false, false},
        {"the options saved", [] { Recorder()->Succeeded("/u/", "/u/settings.xml"); }, false, false},
        {"another profile's document saved", [] { Recorder()->Succeeded("/u/2/", "/u/2/profile.xml"); }, false, false},
        {"another file of the folder read", [] { Recorder()->Readable("/u/1/hall.xml"); }, false, false},
        {"the list read", [] { Recorder()->Readable("/u/profiles.xml"); }, false, false},
        {"a save into the folder", [] { Recorder()->Succeeded("/u/1/", "/u/1/hall.xml"); }, true, false},
        {"the file told unread read again", [] { Recorder()->Readable("/u/1/profile.xml"); }, false, true},
    };
    const std::string unread = "/u/1/ unread: No such file or directory";
    const std::string refused = "could not be read (No such file or directory)";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        Game::AccessStateHooks().saveNotice = {&Tell, &TellUnreadable, &TellOptionsUnreadable};
        Recorder()->Unreadable("/u/1/", "/u/1/profile.xml", "No such file or directory");
        c.act();
        if (c.readAgain)
        {
            Recorder()->Failed("/u/1/", "/u/1/profile.xml", "No space left on device");
            Recorder()->Unreadable("/u/1/", "/u/1/profile.xml", "No such file or directory");
            EXPECT_EQ(s_told, (Told{unread, "/u/1/"})) << "its own failure, and its place not told unread again";
            continue;
        }
        Recorder()->Unreadable("/u/1/", "/u/1/profile.xml", "No such file or directory");
        Recorder()->Failed("/u/1/", "/u/1/profile.xml", refused);
        EXPECT_EQ(s_told, c.released ? (Told{unread, unread}) : (Told{unread}));
        if (c.released)
            continue;
        Recorder()->Failed("/u/1/", "/u/1/profile.xml", "No space left on device");
        EXPECT_EQ(s_told, Told{unread}) << "still the cause told";
    }

    // The options told unread stay told over a save of the profile list beside them.
    Reset();
    Game::AccessStateHooks().saveNotice = {&Tell, &TellUnreadable, &TellOptionsUnreadable};
    Recorder()->UnreadableOptions("/u/settings.xml", "Permission denied");
    Recorder()->Succeeded("/u/", "/u/profiles.xml");
    Recorder()->Failed("/u/", "/u/settings.xml", "could not be read (Permission denied)");
    EXPECT_EQ(s_told, Told{"options /u/settings.xml unread: Permission denied"});
}

} // namespace
