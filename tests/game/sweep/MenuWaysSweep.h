#pragma once

// A way through the main menu swept: run once as the player takes it, then with each call it makes on the user folder
// failed in turn (with each of a few errors of the system's), with the game told to quit at each of its steps (as the
// closed window and as SIGTERM tell it), and, for the ways that reset or save, with the process killed at each change
// it makes. Right after the way, the saved game's files are looked at; then the player plays on as the game lets them
// (a quit ends the process), and the next start shows what was kept.
#include "tests/game/sweep/MenuWaysFixture.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace MenuWays
{

inline constexpr int kNotKilled = -1;

struct Way
{
    const char* name;
    Begin begin;
    void (*act)(Fixture&);
    /// A kill in the middle of the way leaves the saved game whole or the game of this moment, which the way saves (a
    /// new game's is kNewGame); kNotKilled when the way is not killed.
    int killedInto;
    /// Taken without a fault, the way begins a new game.
    bool newGame;
    /// The way saves the player's own play (the profile's document and the gallery left).
    bool savesPlay;
};

inline void PrintTo(const Way& way, std::ostream* out)
{
    *out << way.name;
}

/// A test's name made of the words of `text`: each word capitalised, all but letters and digits left out.
inline std::string TestName(const std::string& text)
{
    std::string name;
    bool upper = true;
    for (const char c : text)
    {
        const unsigned char letter = static_cast<unsigned char>(c);
        if (!std::isalnum(letter))
        {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(letter)) : c;
        upper = false;
    }
    return name;
}

class Sweeper : public Fixture
{
  protected:
    /// Every fault of the way from the beginning `from` (the template of the saved game when empty), whose saved game
    /// is `saved`: its calls and steps counted first, then each call failed with each of `errors`, then the quits at
    /// each call and each step, then (`killed`) the kills.
    void Sweep(const Way& way, const std::vector<int>& errors, bool quits, bool killed,
               const std::string& from = std::string(), const SavedGame& saved = SavedGame())
    {
        Prepare(way.begin, from);
        FileCallFaults::Count();
        way.act(*this);
        FileCallFaults::Stop();
        const std::vector<FileCallFaults::Seen> calls = FileCallFaults::Calls();
        const std::vector<std::string> waits = m_waits;
        ASSERT_FALSE(calls.empty()) << way.name << " makes no call on the user folder";
        LookRightAfterTheWay(way.savesPlay);
        if (m_run.newGame != way.newGame)
            m_run.faults.push_back(way.newGame ? "no new game began" : "a new game began");
        Report(Check(PlayOnAndStartAgain(std::string(way.name) + ", no fault"), saved));
        if (HasFailure())
            return;
        for (size_t at = 1; at <= calls.size(); ++at)
            for (const int error : errors)
            {
                Prepare(way.begin, from);
                FileCallFaults::FailAt(static_cast<int>(at), error);
                way.act(*this);
                FileCallFaults::Stop();
                LookRightAfterTheWay(way.savesPlay);
                Report(Check(PlayOnAndStartAgain(FaultName(way, calls, at) + " " + std::strerror(error)), saved));
            }
        for (const Quit quit : {Quit::Close, Quit::Terminate})
        {
            if (!quits)
                break;
            for (size_t at = 1; at <= calls.size(); ++at)
            {
                Prepare(way.begin, from);
                FileCallFaults::ActAt(static_cast<int>(at), quit == Quit::Close ? &QuitByClose : &QuitByTerminate);
                const std::string name = FaultName(way, calls, at) + ", " + NameOf(quit);
                Report(Check(QuitAndStartAgain(way, name), saved));
            }
            for (size_t at = 1; at <= waits.size(); ++at)
            {
                Prepare(way.begin, from);
                QuitAtWait(static_cast<int>(at), quit);
                const std::string name = std::string(way.name) + ", " + waits[at - 1] + ", " + NameOf(quit);
                Report(Check(QuitAndStartAgain(way, name), saved));
            }
        }
        if (!killed || way.killedInto == kNotKilled)
            return;
        for (size_t at = 1; at <= calls.size(); ++at)
        {
            if (!FileCallFaults::IsChange(calls[at - 1].call))
                continue;
            Prepare(way.begin, from);
            FileCallFaults::KillAt(static_cast<int>(at));
            way.act(*this);
            StopEverything(); // nothing more reaches the disk
            FileCallFaults::Stop();
            Report(CheckKilled(StartAgainAndLook(FaultName(way, calls, at) + ", killed"), way.killedInto));
        }
    }

    /// The way, with the quit given where it was armed: the game goes on until the quit ends it, the process ends, and
    /// the next start is looked at.
    Outcome QuitAndStartAgain(const Way& way, const std::string& name)
    {
        try
        {
            way.act(*this);
        }
        catch (const GameEnded&)
        {
        }
        FileCallFaults::Stop();
        RunUntilEnded();
        EndTheProcess();
        return StartAgainAndLook(name);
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

  private:
    static void QuitByClose()
    {
        GiveQuit(Quit::Close);
    }
    static void QuitByTerminate()
    {
        GiveQuit(Quit::Terminate);
    }
};

} // namespace MenuWays
