#pragma once

#include "tests/playthrough/driver/FileTrigger.h"
#include "tests/playthrough/driver/GameClock.h"
#include "tests/playthrough/driver/GameLogs.h"
#include "tests/playthrough/driver/Process.h"
#include "tests/playthrough/driver/RandomInput.h"
#include "tests/playthrough/driver/Script.h"
#include "tests/playthrough/driver/VirtualDisplay.h"
#include "tests/playthrough/driver/WindowDriver.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Playthrough
{

struct RunnerOptions
{
    std::string program;              ///< the game's executable
    std::string gameFolder;           ///< its working folder, holding system/logconfig.xml
    std::string outputFolder;         ///< the user folder, the program's output and failed captures go here
    bool updateGolden = false;        ///< write goldens anew instead of comparing
    bool writeMissingGoldens = false; ///< write the goldens that do not exist yet, compare the others
    /// Write each golden anew from the picture that holds still once it is near the old one (1 % of the pixels
    /// off at most): for a change that moves a few pixels everywhere, such as another renderer.
    bool rewriteSimilarGoldens = false;
    std::optional<uint32_t> inputSeed; ///< for random steps that name no seed
    /// Wall-clock seconds for which the game's own time may stand still before the game counts as stuck: timeouts
    /// count the game's time, so that a slow machine makes a play-through slower, never makes it fail.
    double stuckSeconds = 300;
};

// Plays scripts against the real program on the driver's own X server. One runner keeps one user folder
// ("appdata" in the output folder, emptied when prepared) across the program's starts.
class Runner
{
  public:
    explicit Runner(RunnerOptions options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    /// Starts the X server, empties the user folder and reads the log configuration.
    bool Prepare(std::string& error);

    /// Runs every command in order; at the first failure prints it with the program's last output and log
    /// lines, ends the program and returns false.
    bool Run(const Script& script);

    /// Runs one command; `folder` is where its goldens and fixtures are named from.
    bool Execute(const Command& command, const std::string& folder, std::string& error);

    /// Sends one random input; false when it could not be sent (`error` says why; the game may have ended).
    bool SendRandom(const RandomInput& input, std::string& error);

    /// The next random input for the game's window as it is now.
    RandomInput NextRandom(RandomInputs& inputs);

    bool GameRunning();
    /// The exit code of the last run once it has ended.
    int LastExitCode() const
    {
        return m_game.ExitCode();
    }
    int Starts() const
    {
        return m_starts;
    }
    /// "$APPDATA/Brindlemoor Ledgerwyn".
    std::string UserFolder() const;
    /// Standard output and error of the current (or last) run.
    std::string RunOutput() const;
    const std::vector<LogFile>& Logs() const
    {
        return m_logs;
    }
    /// Prints the last lines of the run's output and of each log.
    void PrintContext(size_t lines);
    /// Seconds since Prepare.
    double Elapsed() const;

  private:
    bool StartGame(const Command& command, std::string& error);
    bool GameWindow(WindowId& window, std::string& error);
    bool Screen(const Command& command, const std::string& folder, std::string& error);
    bool WaitForLog(const Command& command, std::string& error);
    bool ExpectExit(const Command& command, std::string& error);
    bool CheckFile(const Command& command, std::string& error);
    bool LogClean(const Command& command, std::string& error);
    bool Random(const Command& command, std::string& error);
    bool FillUserFolder(const Command& command, const std::string& folder, std::string& error);
    /// refuse-writes and allow-writes.
    bool SetWritesRefused(const Command& command, std::string& error);
    /// unreadable and readable.
    bool SetUnreadable(const Command& command, std::string& error);
    /// unmount and mount.
    bool SetMounted(const Command& command, std::string& error);
    /// Where unmount keeps a folder of the user folder: a disk of its own beside it, outside the user folder.
    std::string DiskFolder() const;
    /// The disk and what it holds gone, there or away.
    void RemoveDisk() const;
    bool Rest(const Command& command, std::string& error);
    /// Lets the game play on for `seconds` of its own time; false once its time stands still.
    bool RestInGame(double seconds, std::string& error);
    bool FocusCycles(const Command& command, std::string& error);
    GameDeadline Deadline(double seconds)
    {
        return GameDeadline(m_clock, seconds, m_options.stuckSeconds);
    }

    RunnerOptions m_options;
    VirtualDisplay m_display;
    std::unique_ptr<WindowDriver> m_driver;
    Process m_game;
    KillOnFile m_killOnFile; ///< armed by kill-when-file until the program ends or starts again
    std::string m_killFile;  ///< the file it waits for
    std::vector<LogFile> m_logs;
    GameClock m_clock;
    std::map<std::string, TestSupport::Frame> m_oldGoldens; ///< rewriting similar goldens: each as it was first read
    std::optional<uint32_t> m_gameSeed;
    bool m_fixedUserRoot = false; ///< fixed-user-root: the game reaches its user root through a descriptor
    std::map<std::string, std::filesystem::perms> m_unreadable; ///< the files made unreadable, with their permissions
    bool m_permissionsBind = false; ///< since the first `unreadable`: permissions bind the game also when run by root
    int m_starts = 0;
    bool m_endedDuringRandom = false;
    bool m_focusAway = false; ///< since `focus away`: input goes where the focus is, the game's window keeps none
    bool m_frozen = false;    ///< between `freeze` and `thaw`: the program is stopped
    std::chrono::steady_clock::time_point m_begin;
};

} // namespace Playthrough
