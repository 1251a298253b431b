// Plays thousands of seeded random clicks and keys against the built game, optionally killing it (SIGKILL) at
// seeded random moments and starting it again; see the README's play-through. Not run by the test command.
#include "tests/playthrough/driver/Runner.h"
#include "tests/playthrough/programs/Options.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <set>

namespace
{

using namespace Playthrough;

// Reads each log from where the last look stopped (from the top again when the program wrote it anew).
class LogWatch
{
  public:
    /// Error lines holding one of `allowed` are excused.
    LogWatch(Runner& runner, std::vector<std::string> allowed)
        : m_runner(runner), m_allowed(std::move(allowed)), m_offsets(runner.Logs().size(), 0)
    {
    }

    /// Prints each new line at error level with the lines before it; the number of such lines.
    int Report()
    {
        // Reads each log whole but keeps only the part after the stored offset. The offset then
        // moves to the file's current end, so a line already reported is not reported again by the
        // next call.
        int found = 0;
        for (size_t i = 0; i < m_runner.Logs().size(); ++i)
        {
            const std::string text = ReadText(m_runner.UserFolder() + "/" + m_runner.Logs()[i].name);
            if (text.size() < m_offsets[i])
                m_offsets[i] = 0;
            const std::string fresh = text.substr(m_offsets[i]);
            m_offsets[i] = text.size();
            const std::vector<std::string> all = LastLines(fresh, static_cast<size_t>(-1));
            for (size_t line = 0; line < all.size(); ++line)
                if (IsErrorLine(all[line]) && !Excused(all[line]))
                {
                    ++found;
                    std::printf("FAILURE: %s logged at error level:\n", m_runner.Logs()[i].name.c_str());
                    for (const std::string& before : LastLines(fresh, 15, line + 1))
                        std::printf("    %s\n", before.c_str());
                }
        }
        return found;
    }

    // Sets every offset back to 0 before a new start, so the next Report reads each log from its
    // top. Otherwise a new log that grew past the old offset would be cut: with an old offset of
    // 800 and a new 1000-byte log, only its last 200 bytes would be read.
    void Forget()
    {
        std::fill(m_offsets.begin(), m_offsets.end(), 0);
    }

  private:
    // This is a plain substring match, so an empty allowance excuses every line.
    bool Excused(const std::string& line) const
    {
        for (const std::string& allowed : m_allowed)
            if (line.find(allowed) != std::string::npos)
                return true;
        return false;
    }

    Runner& m_runner;
    std::vector<std::string> m_allowed;
    std::vector<size_t> m_offsets;
};

bool RunCommands(Runner& runner, const Script& script, std::string& error)
{
    for (const Command& command : script.commands)
        if (!runner.Execute(command, script.folder, error))
        {
            error = "line " + std::to_string(command.line) + " (" + CommandName(command.kind) + "): " + error;
            return false;
        }
    return true;
}

// Returns 2, as a script that fails to load does, while failures found during the run give 1.
int Usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s --program GAME --game GAME_FOLDER --output FOLDER [--seed N] [--inputs N] [--kills N]\n"
                 "          [--start SCRIPT] [--quit SCRIPT]\n",
                 program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    RunnerOptions options;
    // The environment's seed comes first; a --seed argument overrides it, and the clock supplies
    // one only when neither is given.
    std::optional<uint32_t> seed = SeedFromEnvironment("BRINDLEMOOR_PLAYTHROUGH_SEED");
    long inputCount = 10000, killCount = 0;
    std::string startPath = BRINDLEMOOR_PLAYTHROUGH_DIR "/stress-start.txt";
    std::string quitPath = BRINDLEMOOR_PLAYTHROUGH_DIR "/stress-quit.txt";
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // Every option takes a value, so an argument with nothing after it ends in usage; the
        // value is consumed by advancing i.
        if (i + 1 >= argc)
            return Usage(argv[0]);
        const std::string value = argv[++i];
        char* end = nullptr;
        if (argument == "--program")
            options.program = value;
        else if (argument == "--game")
            options.gameFolder = value;
        else if (argument == "--output")
            options.outputFolder = value;
        else if (argument == "--start")
            startPath = value;
        else if (argument == "--quit")
            quitPath = value;
        else if (argument == "--seed")
        {
            const unsigned long long number = std::strtoull(value.c_str(), &end, 10);
            // The empty check is needed because strtoull on "" leaves end at the terminating zero,
            // so *end alone would accept "" as 0. "-1" comes back as the largest value and fails
            // the range check.
            if (*end || value.empty() || number > 0xffffffffull)
                return Usage(argv[0]);
            seed = static_cast<uint32_t>(number);
        }
        else if (argument == "--inputs" || argument == "--kills")
        {
            const long number = std::strtol(value.c_str(), &end, 10);
            // Counts from 0 to 100000000 are accepted, with the same empty-string guard as the
            // seed.
            if (*end || value.empty() || number < 0 || number > 100000000)
                return Usage(argv[0]);
            (argument == "--inputs" ? inputCount : killCount) = number;
        }
        else
            return Usage(argv[0]);
    }
    if (options.program.empty() || options.gameFolder.empty() || options.outputFolder.empty())
        return Usage(argv[0]);
    // The clock count is cut to 32 bits; the seed is printed below, so the same run can be
    // repeated with --seed.
    if (!seed)
        seed = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());

    Script startScript, quitScript;
    std::string error;
    if (!LoadScript(startPath, startScript, error) || !LoadScript(quitPath, quitScript, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Runner runner(options);
    if (!runner.Prepare(error))
    {
        std::printf("FAILED to prepare: %s\n", error.c_str());
        return 1;
    }

    // The kill moments come from a generator of their own, so that the inputs stay those of the seed alone.
    std::mt19937 killDraws(*seed ^ 0x5bd1e995u);
    std::set<long> killAt;
    // Draws distinct input indices in [0, inputCount) until min(killCount, inputCount) are held.
    // The set drops duplicates, and the cap keeps the loop finite; for example, 5 inputs and 9
    // kills give 5 kills, one before each input. The inputCount > 0 guard avoids a modulo by zero.
    while (inputCount > 0 && static_cast<long>(killAt.size()) < std::min(killCount, inputCount))
        killAt.insert(static_cast<long>(killDraws() % static_cast<uint32_t>(inputCount)));
    std::printf("stress: seed %u, %ld inputs, %zu kills\n", *seed, inputCount, killAt.size());

    // Every run's logs are watched with the allowances of the scripts' log-clean steps.
    std::vector<std::string> allowed;
    // Each command's allowances from both scripts are gathered; commands without any add nothing.
    for (const Script* script : {&startScript, &quitScript})
        for (const Command& command : script->commands)
            allowed.insert(allowed.end(), command.allowed.begin(), command.allowed.end());
    LogWatch logs(runner, allowed);
    // The game draws from the same seed, so that a failing run can be played again.
    Command seedCommand;
    seedCommand.kind = CommandKind::Seed;
    seedCommand.seed = seed;
    // The seed command's result is not checked; error may be left set by it.
    runner.Execute(seedCommand, startScript.folder, error);
    int failures = 0, kills = 0;
    bool gaveUp = false;
    // Counts the sanitizer reports in the run's output plus new error lines in the logs. It is
    // called before each kill or restart and once at the end.
    auto checkRun = [&]() {
        const std::vector<std::string> reports = SanitizerLines(ReadText(runner.RunOutput()));
        for (const std::string& report : reports)
            std::printf("FAILURE: a sanitizer reported in run %d: %s\n", runner.Starts(), report.c_str());
        failures += static_cast<int>(reports.size()) + logs.Report();
    };
    // Starts the game and checks that it reaches its first picture; false when it did not.
    auto start = [&]() {
        logs.Forget();
        if (RunCommands(runner, startScript, error))
        {
            std::printf("[%8.2f s] start %d reached its first picture\n", runner.Elapsed(), runner.Starts());
            return true;
        }
        ++failures;
        std::printf("FAILURE: start %d: %s\n", runner.Starts(), error.c_str());
        runner.PrintContext(20);
        // A failed start kills whatever game it may have left running and checks that run's output
        // before startAgain tries again.
        Command kill;
        kill.kind = CommandKind::Kill;
        runner.Execute(kill, startScript.folder, error);
        checkRun();
        return false;
    };

    // Three failed starts in a row end the run: the rest would only repeat them.
    auto startAgain = [&]() {
        // When none of three attempts works, gaveUp is set, which also ends the main loop's
        // condition.
        for (int attempt = 0; attempt < 3; ++attempt)
            if (start())
                return true;
        std::printf("FAILURE: three starts in a row failed; stopping\n");
        gaveUp = true;
        return false;
    };

    RandomInputs inputs(*seed, false);
    startAgain();
    for (long i = 0; i < inputCount && !gaveUp; ++i)
    {
        // i counts from 0, so a kill drawn as 0 comes before the input printed as #1.
        if (killAt.count(i))
        {
            // Checks the run before killing it, so its output and logs up to now are counted for
            // that run.
            checkRun();
            Command kill;
            kill.kind = CommandKind::Kill;
            runner.Execute(kill, startScript.folder, error);
            ++kills;
            std::printf("[%8.2f s] kill %d before input #%ld\n", runner.Elapsed(), kills, i + 1);
            if (!startAgain())
                break;
        }
        // The game may have ended on its own after an earlier input; only a nonzero exit code
        // counts as a failure.
        if (!runner.GameRunning())
        {
            const int code = runner.LastExitCode();
            std::printf("[%8.2f s] the game ended with exit code %d before input #%ld\n", runner.Elapsed(), code,
                        i + 1);
            if (code != 0)
            {
                ++failures;
                std::printf("FAILURE: exit code %d\n", code);
                runner.PrintContext(20);
            }
            checkRun();
            if (!startAgain())
                break;
        }
        // The input is printed before it is sent, so a failure that follows is seen with the input
        // that caused it.
        const RandomInput input = runner.NextRandom(inputs);
        std::printf("#%ld %s\n", i + 1, Describe(input).c_str());
        // A failed send counts only while the game still runs; a game that ended is handled by the
        // check at the top of the next step.
        if (!runner.SendRandom(input, error) && runner.GameRunning())
        {
            ++failures;
            std::printf("FAILURE: input #%ld: %s\n", i + 1, error.c_str());
            runner.PrintContext(20);
        }
    }
    // The quit script runs only when the game is still up and the run did not give up.
    if (!gaveUp && runner.GameRunning() && !RunCommands(runner, quitScript, error))
    {
        ++failures;
        std::printf("FAILURE: the clean quit: %s\n", error.c_str());
        runner.PrintContext(20);
    }
    // This final check covers the last run, which no kill or restart checked.
    checkRun();
    std::printf("stress: seed %u, %ld inputs, %d starts, %d kills, %d failures, %.1f s\n", *seed, inputCount,
                runner.Starts(), kills, failures, runner.Elapsed());
    return failures == 0 ? 0 : 1;
}
