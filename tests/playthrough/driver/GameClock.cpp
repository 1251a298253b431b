/*
 * Tracks the game's own time from its logs and bases timeouts on it. Each GameClock::Read opens
 * every followed file again, seeks to the stored offset and adds the new bytes to a partial line.
 * It scans only complete lines for kGameTimeText and keeps the largest time found.
 * GameDeadline::Expired reads the clock on every call. Until a game time appears it counts wall
 * seconds. After that it counts the wall seconds from before the first time plus the game seconds
 * since then, and it calls the game stuck when the time stops advancing.
 */
#include "tests/playthrough/driver/GameClock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Playthrough
{

void GameClock::Follow(std::vector<std::string> paths)
{
    m_files.clear();
    for (std::string& path : paths)
        m_files.push_back({std::move(path), 0, {}});
    // Resetting the latest time stops a previous run's time from being reported for the new run.
    m_latest = -1;
}

double GameClock::Read()
{
    for (Followed& file : m_files)
    {
        std::FILE* stream = std::fopen(file.path.c_str(), "rb");
        // A file that cannot be opened yet keeps its offset and is tried again on the next Read.
        if (!stream)
            continue;
        std::fseek(stream, 0, SEEK_END);
        const long size = std::ftell(stream);
        // A file now shorter than what was already read has been rewritten, so reading starts over
        // from its beginning. m_latest is kept, though, so the clock never goes back.
        if (size >= 0 && static_cast<size_t>(size) < file.offset)
        {
            // Written anew: a new run's log.
            file.offset = 0;
            file.partial.clear();
        }
        std::fseek(stream, static_cast<long>(file.offset), SEEK_SET);
        char buffer[65536];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        {
            file.offset += read;
            file.partial.append(buffer, read);
            // Only whole lines count: the game may be writing the last one.
            const size_t lastEnd = file.partial.rfind('\n');
            if (lastEnd == std::string::npos)
                continue;
            // Only matches that start before the last newline count. For example, "game time 3.5
            // s\ngame ti" has its newline at 15, so it yields 3.5. The erase at the end then keeps
            // "game ti" until the rest of that line arrives.
            for (size_t at = file.partial.find(kGameTimeText); at != std::string::npos && at < lastEnd;
                 at = file.partial.find(kGameTimeText, at + 1))
            {
                const char* number = file.partial.c_str() + at + std::strlen(kGameTimeText);
                char* after = nullptr;
                const double seconds = std::strtod(number, &after);
                // A match with no number after it is skipped. Taking the maximum keeps the clock
                // from moving back when files or lines disagree.
                if (after != number && seconds > m_latest)
                    m_latest = seconds;
            }
            file.partial.erase(0, lastEnd + 1);
        }
        std::fclose(stream);
    }
    return m_latest;
}

GameDeadline::GameDeadline(GameClock& clock, double seconds, double stuckSeconds)
    : m_clock(&clock), m_seconds(seconds), m_stuckSeconds(stuckSeconds), m_wallStart(WallClock::now()),
      m_lastProgress(m_wallStart)
{
}

bool GameDeadline::Expired()
{
    const WallClock::time_point now = WallClock::now();
    const double game = m_clock->Read();
    // With no game time yet, only the wall clock counts, and the game is never called stuck.
    if (game < 0)
    {
        m_counted = std::chrono::duration<double>(now - m_wallStart).count();
        return m_counted >= m_seconds;
    }
    // The first game time seen anchors the count and freezes the wall seconds spent before it.
    if (m_gameStart < 0)
    {
        m_gameStart = m_lastGame = game;
        m_wallBeforeClock = std::chrono::duration<double>(now - m_wallStart).count();
        m_lastProgress = now;
    }
    if (game > m_lastGame)
    {
        m_lastGame = game;
        m_lastProgress = now;
    }
    // For example, 4 wall seconds pass before a first game time of 10.0; once the game reaches
    // 25.0 the count is 4 + 15 = 19.
    m_counted = m_wallBeforeClock + (m_lastGame - m_gameStart);
    // Stuck is measured from the last moment the game time advanced, so a slow but advancing game
    // is never stuck.
    m_stuck = std::chrono::duration<double>(now - m_lastProgress).count() >= m_stuckSeconds;
    return m_counted >= m_seconds || m_stuck;
}

std::string GameDeadline::Describe() const
{
    char text[128];
    // Stuck takes priority in the message, then the case with no game time, so the text matches
    // why Expired held.
    if (m_stuck)
        std::snprintf(text, sizeof text, "(the game's time stood still at %.1f s for %.0f s: the game is stuck)",
                      m_lastGame, m_stuckSeconds);
    else if (m_gameStart < 0)
        std::snprintf(text, sizeof text, "within %g s of the clock (the program logged no game time)", m_seconds);
    else
        std::snprintf(text, sizeof text, "within %g s of the game's time", m_seconds);
    return text;
}

} // namespace Playthrough
