// Plays an input script against the built game on an X server of its own; see the README's play-through.
#include "tests/playthrough/driver/Runner.h"
#include "tests/playthrough/programs/Options.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    Playthrough::RunnerOptions options;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (i + 1 < argc && argument == "--program")
            options.program = argv[++i];
        else if (i + 1 < argc && argument == "--game")
            options.gameFolder = argv[++i];
        else if (i + 1 < argc && argument == "--output")
            options.outputFolder = argv[++i];
        else if (scriptPath.empty() && argument.rfind("--", 0) != 0)
            scriptPath = argument;
        else
        {
            scriptPath.clear();
            break;
        }
    }
    if (scriptPath.empty() || options.program.empty() || options.gameFolder.empty() || options.outputFolder.empty())
    {
        std::fprintf(stderr, "usage: %s --program GAME --game GAME_FOLDER --output FOLDER SCRIPT\n", argv[0]);
        return 2;
    }
    const char* update = std::getenv("BRINDLEMOOR_UPDATE_GOLDEN");
    // "missing" writes only the goldens that do not exist yet: the others keep the script in step with the game.
    options.writeMissingGoldens = update && std::strcmp(update, "missing") == 0;
    options.rewriteSimilarGoldens = update && std::strcmp(update, "similar") == 0;
    options.updateGolden = update && *update && std::strcmp(update, "0") != 0 && !options.writeMissingGoldens &&
                           !options.rewriteSimilarGoldens;
    options.inputSeed = Playthrough::SeedFromEnvironment("BRINDLEMOOR_PLAYTHROUGH_SEED");

    Playthrough::Script script;
    std::string error;
    if (!Playthrough::LoadScript(scriptPath, script, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Playthrough::Runner runner(options);
    if (!runner.Prepare(error))
    {
        std::printf("FAILED to prepare: %s\n", error.c_str());
        return 1;
    }
    return runner.Run(script) ? 0 : 1;
}
