// The ways a start takes up what a fault left, swept: the user folder as the sweep's own faulted and killed runs leave
// it (a saved game moved aside by a New game that could make no new folder nor put it back, one beside the new game
// that replaced it, two moved aside, a pending scene of a save a kill broke off, a leftover the start could not
// remove), and the saved game read where it was moved to. From each, a start, "Continue" and "New game" with yes, each
// call they make on the user folder failed once; the same checks as the main menu's sweep.
#include "tests/game/sweep/MenuWaysSweep.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

using namespace MenuWays;

namespace
{

bool Below(const std::string& path, const std::string& folder)
{
    return path.find("/" + folder + "/") != std::string::npos || EndsWith(path, "/" + folder);
}

// Nothing in the first folder moved aside can be removed (a folder that may not be written).
int FirstAsideStays(FileCallFaults::Call call, const std::string& path)
{
    const bool removal = call == FileCallFaults::Call::Remove || call == FileCallFaults::Call::RemoveFolder;
    return removal && Below(path, "1.discarded") ? EACCES : 0;
}

// Both: a second New game over the first one's leftover.
int SecondAsideAndNoFolder(FileCallFaults::Call call, const std::string& path)
{
    if (const int error = FirstAsideStays(call, path))
        return error;
    return NoFolderNorPutBack(call, path);
}

// A scene written but not put in place.
int PendingStays(FileCallFaults::Call call, const std::string& path)
{
    return call == FileCallFaults::Call::Rename && EndsWith(path, ".pending") ? EIO : 0;
}

// The profile's document not written, so that the scene written before it is never committed.
int DocumentNotWritten(FileCallFaults::Call call, const std::string& path)
{
    return call == FileCallFaults::Call::Create && path.find("/1/profile.xml") != std::string::npos ? EIO : 0;
}

// A pending scene cannot be removed.
int PendingNotRemoved(FileCallFaults::Call call, const std::string& path)
{
    return call == FileCallFaults::Call::Remove && EndsWith(path, ".pending") ? EACCES : 0;
}

enum class Left
{
    MovedAside,      ///< the saved game in "1.discarded", no "1"
    ReadWhereItLies, ///< as MovedAside, and the start that takes it up cannot rename it back
    BesideNewGame,   ///< the new game played in "1", the old game it replaced in "1.discarded"
    TwoAside,        ///< the old game in "1.discarded", the saved game (written last) in "1.discarded.2", no "1"
    PendingScene,    ///< the gallery played on, its scene committed but not put in place
    LeftoverPending  ///< a scene whose save was broken off before its document, which the start could not remove
};

const char* NameOf(Left left)
{
    switch (left)
    {
    case Left::MovedAside:
        return "moved aside";
    case Left::ReadWhereItLies:
        return "read where it lies";
    case Left::BesideNewGame:
        return "beside the new game";
    case Left::TwoAside:
        return "two moved aside";
    case Left::PendingScene:
        return "a pending scene";
    case Left::LeftoverPending:
        return "a leftover";
    }
    return "?";
}

constexpr int kNewPlayed = 5; // the new game that replaced the old one, played and left

struct Case
{
    Left left;
    Way way;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << NameOf(c.left) << ", " << c.way.name;
}

class BeginningsSweep : public Sweeper, public ::testing::WithParamInterface<Case>
{
  protected:
    /// Makes the user folder the fault left, from the saved game, as the game's own runs leave it; the template of it,
    /// the folder that keeps the saved game, and what its next start must show.
    void Leave(Left left)
    {
        switch (left)
        {
        case Left::MovedAside:
        case Left::ReadWhereItLies:
            MovedAside();
            m_keeper = UserFolder() + "/1.discarded/";
            break;
        case Left::BesideNewGame:
            BesideNewGame();
            m_keeper = ProfileFolder();
            m_saved = {kNewPlayed, kNewPlayed, kStock, true};
            break;
        case Left::TwoAside: {
            BesideNewGame();
            KeepAsTemplate("beside");
            // A start that cannot remove the leftover either, then New game on a disk turned read-only.
            Prepare(Begin::Nothing, m_templateRoot.Path() + "/beside");
            FileCallFaults::FailWhere(&SecondAsideAndNoFolder);
            Start();
            NewGameYesUnder(&SecondAsideAndNoFolder);
            StopEverything();
            ASSERT_TRUE(TestSupport::Exists(UserFolder() + "/1.discarded.2/profile.xml"));
            ASSERT_FALSE(TestSupport::Exists(ProfileFolder()));
            // The leftover is an earlier game's: written well before.
            const std::string older = UserFolder() + "/1.discarded/profile.xml";
            std::filesystem::last_write_time(older, std::filesystem::last_write_time(older) - std::chrono::hours(1));
            m_keeper = UserFolder() + "/1.discarded.2/";
            m_saved = {kNewPlayed, kNewPlayed, kStock, true};
            break;
        }
        case Left::PendingScene:
            SwitchFromPlayUnder(&PendingStays);
            StopEverything();
            m_keeper = ProfileFolder();
            m_saved = {kBefore, kBefore, kSaved, true};
            break;
        case Left::LeftoverPending:
            SwitchFromPlayUnder(&DocumentNotWritten);
            FileCallFaults::FailWhere(&PendingNotRemoved);
            Start();
            FileCallFaults::Stop();
            StopEverything();
            m_keeper = ProfileFolder();
            break;
        }
        ASSERT_FALSE(HasFailure()) << "leaving " << NameOf(left);
        m_left = KeepAsTemplate("left");
    }

    /// New game, yes, on a disk that turned read-only: the saved game stays moved aside.
    void MovedAside()
    {
        Prepare(Begin::Menu);
        NewGameYesUnder(&NoFolderNorPutBack);
        StopEverything();
        ASSERT_TRUE(TestSupport::Exists(UserFolder() + "/1.discarded/profile.xml"));
        ASSERT_FALSE(TestSupport::Exists(ProfileFolder()));
    }
    /// New game, yes, whose old folder could not be removed, played to kNewPlayed and left for the main menu.
    void BesideNewGame()
    {
        Prepare(Begin::Menu);
        NewGameYesUnder(&FirstAsideStays);
        ASSERT_TRUE(m_run.newGame);
        SwitchTo("Gallery");
        Play(kNewPlayed);
        SwitchTo("cellar");
        SwitchTo("mainmenu");
        StopEverything();
        ASSERT_TRUE(TestSupport::Exists(UserFolder() + "/1.discarded/profile.xml"));
        ASSERT_TRUE(TestSupport::Exists(ProfileFolder() + "profile.xml"));
    }

    /// "New game" answered yes while every call `fault` names fails.
    void NewGameYesUnder(FileCallFaults::Fault fault)
    {
        FileCallFaults::FailWhere(fault);
        ClickNewGame();
        Answer("YES");
        FileCallFaults::Stop();
    }
    /// Continued and played on in the gallery to kBefore, then the switch to the cellar while every call `fault` names
    /// fails.
    void SwitchFromPlayUnder(FileCallFaults::Fault fault)
    {
        Prepare(Begin::Play);
        FileCallFaults::FailWhere(fault);
        SwitchTo("cellar");
        FileCallFaults::Stop();
    }

    std::string m_left;
    SavedGame m_saved;
};

TEST_P(BeginningsSweep, NothingIsLostNorLeftUnkeptUntold)
{
    const Case& c = GetParam();
    Leave(c.left);
    if (HasFailure())
        return;
    Way way = c.way;
    if (c.left == Left::ReadWhereItLies && way.begin == Begin::Menu)
        way.begin = Begin::MenuAside;
    Sweep(way, {EIO, ENOENT, EACCES, ENOMEM, EINTR}, false, false, m_left, m_saved);
}

const Way kStart = {"a start", Begin::Nothing, [](Fixture& sweep) { sweep.Boot(); }, kNotKilled, false, false};
const Way kContinue = {"Continue", Begin::Menu, [](Fixture& sweep) { sweep.ClickContinue(); },
                       kNotKilled, false,       false};
const Way kNewGameYes = {"New game, yes",
                         Begin::Menu,
                         [](Fixture& sweep) {
                             sweep.ClickNewGame();
                             sweep.Answer("YES");
                         },
                         kNotKilled,
                         true,
                         false};

// Every beginning with each of the three ways, but the start of the saved game read where it lies, which is the start
// of the one moved aside.
const Case kCases[] = {
    {Left::MovedAside, kStart},         {Left::MovedAside, kContinue},        {Left::MovedAside, kNewGameYes},
    {Left::ReadWhereItLies, kContinue}, {Left::ReadWhereItLies, kNewGameYes}, {Left::BesideNewGame, kStart},
    {Left::BesideNewGame, kContinue},   {Left::BesideNewGame, kNewGameYes},   {Left::TwoAside, kStart},
    {Left::TwoAside, kContinue},        {Left::TwoAside, kNewGameYes},        {Left::PendingScene, kStart},
    {Left::PendingScene, kContinue},    {Left::PendingScene, kNewGameYes},    {Left::LeftoverPending, kStart},
    {Left::LeftoverPending, kContinue}, {Left::LeftoverPending, kNewGameYes},
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return TestName(std::string(NameOf(info.param.left)) + " " + info.param.way.name);
}

INSTANTIATE_TEST_SUITE_P(Left, BeginningsSweep, ::testing::ValuesIn(kCases), CaseName);

} // namespace
