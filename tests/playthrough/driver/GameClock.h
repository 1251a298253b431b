#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Playthrough
{

/// The text of the debug line through which the game reports its own time ("game time 12.4 s"), written by its
/// update service a few times a second of game time.
constexpr const char* kGameTimeText = "game time ";

/// The game's own time as its logs tell it. The files are read from where the last reading stopped, so a poll
/// costs only what the game wrote since.
class GameClock
{
  public:
    /// Follows the files at `paths` (the run's logs); starts over, as for a new run.
    void Follow(std::vector<std::string> paths);

    /// The latest game time logged, in seconds; negative while the program has logged none.
    double Read();

  private:
    struct Followed
    {
        std::string path;
        size_t offset = 0;
        std::string partial; ///< the start of a line not yet ended
    };
    std::vector<Followed> m_files;
    double m_latest = -1;
};

/// A timeout counted in the game's own seconds, so that a slow machine makes a wait longer, never makes it fail.
/// While the program has logged no game time (before its update service runs, or a program that never logs it)
/// the wall clock counts. A game whose time stands still for `stuckSeconds` of the wall clock is stuck.
class GameDeadline
{
  public:
    GameDeadline(GameClock& clock, double seconds, double stuckSeconds);

    /// Reads the clock; true once the timeout has passed or the game is stuck.
    bool Expired();
    /// True when Expired held because the game's time stood still.
    bool Stuck() const
    {
        return m_stuck;
    }
    /// Seconds counted so far (the game's, plus the wall clock's while there was no game time).
    double Counted() const
    {
        return m_counted;
    }
    /// "within 30 s of the game's time", "within 30 s of the clock (the program logged no game time)" or "(the
    /// game's time stood still at 12.0 s for 300 s: the game is stuck)", for a failure's message.
    std::string Describe() const;

  private:
    using WallClock = std::chrono::steady_clock;
    GameClock* m_clock; // not owned
    double m_seconds;
    double m_stuckSeconds;
    WallClock::time_point m_wallStart;
    WallClock::time_point m_lastProgress;
    double m_wallBeforeClock = 0; ///< wall seconds counted before the first game time
    double m_gameStart = -1;
    double m_lastGame = -1;
    double m_counted = 0;
    bool m_stuck = false;
};

} // namespace Playthrough
