#pragma once

#include "tests/playthrough/driver/Keys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Playthrough
{

enum class CommandKind
{
    UserFolder,   ///< user-folder empty | user-folder FOLDER
    Seed,         ///< seed N
    Start,        ///< start [timeout S]
    Screen,       ///< screen GOLDEN [tolerance L] [pixels N] [timeout S] [mask X Y W H]...
    Wait,         ///< wait S [clock]
    WaitLog,      ///< wait-log TEXT [times N] [timeout S]
    Move,         ///< move X Y
    Click,        ///< click X Y [left|middle|right] [double]
    Key,          ///< key COMBO
    Press,        ///< press COMBO
    Release,      ///< release COMBO
    Type,         ///< type TEXT
    Close,        ///< close
    Kill,         ///< kill
    Terminate,    ///< terminate
    KillWhenFile, ///< kill-when-file PATH
    ExpectExit,   ///< expect-exit CODE [timeout S]
    FileExists,   ///< file-exists PATH
    FileMissing,  ///< file-missing PATH
    FileContains, ///< file-contains PATH TEXT [times N]
    FileLacks,    ///< file-lacks PATH TEXT
    LogClean,     ///< log-clean [allow TEXT]...
    Random,       ///< random N [seed S] [quit-keys]
    RefuseWrites, ///< refuse-writes PATH
    AllowWrites,  ///< allow-writes PATH
    Unreadable,   ///< unreadable PATH
    Readable,     ///< readable PATH
    Unmount,      ///< unmount PATH
    Mount,        ///< mount PATH
    Focus,        ///< focus away | focus game | focus closed
    FocusCycles,  ///< focus-cycles N [apart MS] [click X Y] [rest S]
    FixedRoot,    ///< fixed-user-root
    Freeze,       ///< freeze
    Thaw,         ///< thaw
};

struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;
};

/// One line of a script. Only the fields its kind names are meaningful.
struct Command
{
    int line = 0;
    CommandKind kind = CommandKind::Wait;
    std::string text;   ///< golden, folder, path, typed text or awaited log text ("" for user-folder empty)
    std::string needle; ///< file-contains: the text looked for
    int x = 0, y = 0;
    int button = 1; ///< X button number: 1 left, 2 middle, 3 right
    bool twice = false;
    int number = 0; ///< exit code, count of random inputs or of focus cycles
    int times = 1;  ///< wait-log: how many lines must hold the text
    int count = -1; ///< file-contains: how many times the file holds the text (-1: at least once)
    int tolerance = 8;
    int pixels = 20;
    double seconds = 0;   ///< wait; focus-cycles: the rest after each cycle (0: none)
    bool onClock = false; ///< wait: the seconds are the clock's, not the game's
    double timeout = 30;
    std::vector<Rect> masks;
    std::vector<std::string> allowed; ///< log-clean: texts of error lines that are excused
    std::optional<uint32_t> seed;     ///< seed: the game's; random: the inputs'
    bool quitKeys = false;
    int apartMs = 0;         ///< focus-cycles: milliseconds after each change of focus (0: all in one request batch)
    bool clickAmong = false; ///< focus-cycles: a click at (x, y) is sent among the changes
    KeyCombo combo;
};

struct Script
{
    std::string folder; ///< goldens and fixtures are named relative to it
    std::vector<Command> commands;
};

/// Parses a script's text: one command per line, words split by blanks, "double quotes" around words with
/// blanks (\" and \\ inside), '#' to the end of the line a comment. False with `error` naming the line.
bool ParseScript(const std::string& text, Script& script, std::string& error);

/// Reads and parses the file at `path`; the script's folder is the file's.
bool LoadScript(const std::string& path, Script& script, std::string& error);

/// The script word of a command's kind ("expect-exit").
const char* CommandName(CommandKind kind);

} // namespace Playthrough
