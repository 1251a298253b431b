// Each way a player takes through the main menu and the game, with one call on the user folder failed: every call the
// way makes, in turn, with each of five errors of the system's; and, for the ways that reset or save, with the process
// killed at each change the way makes. After the fault the player plays on as the game lets them, and the next start
// shows what was kept. No saved game is lost unless the player said yes to losing it, no play goes unkept untold, a new
// game is never the old one, a kill leaves one whole game, and nothing is told twice for one folder and cause without a
// save into it between.
#include "tests/game/sweep/MenuWaysFixture.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

using namespace MenuWays;

namespace
{

constexpr int kNotKilled = -1;
const int kErrors[] = {EIO, ENOENT, EACCES, ENOMEM, EINTR};

class MenuWaysSweep;

struct Way
{
    const char* name;
    Begin begin;
    void (*act)(Fixture&);
    /// A kill in the middle of the way leaves the saved game whole or the game of this moment, which the way saves (a
    /// new game's is kNewGame); kNotKilled when the way is not killed.
    int killedInto;
};

void PrintTo(const Way& way, std::ostream* out)
{
    *out << way.name;
}

class MenuWaysSweep : public Fixture, public ::testing::WithParamInterface<Way>
{
  protected:
    /// Every fault of the way: its calls counted first, then each failed with each error, then the kills.
    void Sweep(const Way& way)
    {
        Prepare(way.begin);
        FileCallFaults::Count();
        way.act(*this);
        FileCallFaults::Stop();
        const std::vector<FileCallFaults::Seen> calls = FileCallFaults::Calls();
        ASSERT_FALSE(calls.empty()) << way.name << " makes no call on the user folder";
        Report(Check(PlayOnAndStartAgain("no fault")));
        if (HasFailure())
            return;
        for (size_t at = 1; at <= calls.size(); ++at)
            for (const int error : kErrors)
            {
                Prepare(way.begin);
                FileCallFaults::FailAt(static_cast<int>(at), error);
                way.act(*this);
                FileCallFaults::Stop();
                Report(Check(PlayOnAndStartAgain(FaultName(way, calls, at) + " " + std::strerror(error))));
            }
        if (way.killedInto == kNotKilled)
            return;
        for (size_t at = 1; at <= calls.size(); ++at)
        {
            if (!FileCallFaults::IsChange(calls[at - 1].call))
                continue;
            Prepare(way.begin);
            FileCallFaults::KillAt(static_cast<int>(at));
            way.act(*this);
            StopEverything(); // nothing more reaches the disk
            FileCallFaults::Stop();
            Report(CheckKilled(StartAgainAndLook(FaultName(way, calls, at) + ", killed"), way.killedInto));
        }
    }

    std::string FaultName(const Way& way, const std::vector<FileCallFaults::Seen>& calls, size_t at) const
    {
        const std::string user = UserFolder() + "/";
        std::string path = calls[at - 1].path;
        if (path.compare(0, user.size(), user) == 0)
            path = path.substr(user.size());
        return std::string(way.name) + ", call " + std::to_string(at) + " (" +
               FileCallFaults::NameOf(calls[at - 1].call) + " " + path + ")";
    }
};

TEST_P(MenuWaysSweep, NothingIsLostNorLeftUnkeptUntold)
{
    Sweep(GetParam());
}

// Every way the main menu offers, and the switches of play that save.
const Way kWays[] = {
    {"a start", Begin::Nothing, [](Fixture& sweep) { sweep.Boot(); }, kNotKilled},
    {"Continue", Begin::Menu, [](Fixture& sweep) { sweep.ClickContinue(); }, kNotKilled},
    {"New game, Escape", Begin::MenuUnread,
     [](Fixture& sweep) {
         sweep.ClickNewGame();
         sweep.Answer("CANCEL");
     },
     kNotKilled},
    {"New game, yes", Begin::Menu,
     [](Fixture& sweep) {
         sweep.ClickNewGame();
         sweep.Answer("YES");
     },
     kNewGame},
    {"New game, no", Begin::Menu,
     [](Fixture& sweep) {
         sweep.ClickNewGame();
         sweep.Answer("NO");
     },
     kNotKilled},
    {"New game asked again", Begin::AskedUnread, [](Fixture& sweep) { sweep.Answer("YES"); }, kNotKilled},
    {"the profile chosen again", Begin::MenuUnread, [](Fixture& sweep) { sweep.ChooseProfileAgain(); }, kNotKilled},
    {"a switch in play", Begin::Play, [](Fixture& sweep) { sweep.SwitchInPlay("cellar"); }, kBefore},
    {"leaving for the main menu", Begin::Play, [](Fixture& sweep) { sweep.SwitchInPlay("mainmenu"); }, kBefore},
};

std::string WayName(const ::testing::TestParamInfo<Way>& info)
{
    std::string name;
    bool upper = true;
    for (const char* c = info.param.name; *c; ++c)
    {
        const unsigned char letter = static_cast<unsigned char>(*c);
        if (!std::isalnum(letter))
        {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(letter)) : *c;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuWaysSweep, ::testing::ValuesIn(kWays), WayName);

} // namespace
