// Each way a player takes through the main menu and the game, with one call on the user folder failed: every call the
// way makes, in turn, with each of five errors of the system's; with the game told to quit (the window closed, a
// SIGTERM) at each call and at each step where it waits on the player; and, for the ways that reset or save, with the
// process killed at each change the way makes. Right after the way the saved game's files are as they were (a new
// game's folder holds nothing of them); after the fault the player plays on as the game lets them, and the next start
// shows what was kept. No saved game is lost unless the player said yes to losing it (a quit never says it), no play
// goes unkept untold, a refused Continue, switch or new game is told, a new game is never the old one, a kill leaves
// one whole game, and nothing is told twice for one folder and cause without a save into it between.
#include "tests/game/sweep/MenuWaysSweep.h"

#include <cerrno>
#include <string>

using namespace MenuWays;

namespace
{

class MenuWaysSweep : public Sweeper, public ::testing::WithParamInterface<Way>
{
};

TEST_P(MenuWaysSweep, NothingIsLostNorLeftUnkeptUntold)
{
    Sweep(GetParam(), {EIO, ENOENT, EACCES, ENOMEM, EINTR}, true, true);
}

// Every way the main menu offers, and the switches of play that save.
const Way kWays[] = {
    {"a start", Begin::Nothing, [](Fixture& sweep) { sweep.Boot(); }, kNotKilled, false, false},
    {"Continue", Begin::Menu, [](Fixture& sweep) { sweep.ClickContinue(); }, kNotKilled, false, false},
    {"New game, Escape", Begin::MenuUnread,
     [](Fixture& sweep) {
         sweep.ClickNewGame();
         sweep.Answer("CANCEL");
     },
     kNotKilled, false, false},
    {"New game, yes", Begin::Menu,
     [](Fixture& sweep) {
         sweep.ClickNewGame();
         sweep.Answer("YES");
     },
     kNewGame, true, false},
    {"New game, no", Begin::Menu,
     [](Fixture& sweep) {
         sweep.ClickNewGame();
         sweep.Answer("NO");
     },
     kNotKilled, true, false},
    {"New game asked again", Begin::AskedUnread, [](Fixture& sweep) { sweep.Answer("YES"); }, kNotKilled, true, false},
    {"New game asked while away", Begin::AskedAway, [](Fixture& sweep) { sweep.Answer("YES"); }, kNotKilled, true,
     false},
    {"the profile chosen again", Begin::MenuUnread, [](Fixture& sweep) { sweep.ChooseProfileAgain(); }, kNotKilled,
     false, false},
    {"a switch in play", Begin::Play, [](Fixture& sweep) { sweep.SwitchInPlay("cellar"); }, kBefore, false, true},
    {"leaving for the main menu", Begin::Play, [](Fixture& sweep) { sweep.SwitchInPlay("mainmenu"); }, kBefore, false,
     true},
};

std::string WayName(const ::testing::TestParamInfo<Way>& info)
{
    return TestName(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuWaysSweep, ::testing::ValuesIn(kWays), WayName);

} // namespace
