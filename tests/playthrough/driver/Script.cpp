/*
 * Turns a script's text into a list of Command values. Each line is split into words, and its
 * first word is looked up in kCommands to pick the kind. ParseCommand then reads the kind's
 * positional words, and ParseOptions reads the named options after them, both through a Words
 * cursor that stores the first error. ParseScript stops at the first bad line and puts its number
 * in front of the error. LoadScript reads the file and sets the script's folder before parsing,
 * and CommandName reads kCommands the other way, from kind to word.
 */
#include "tests/playthrough/driver/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Playthrough
{
namespace
{

// One entry mapping a script's first word to its kind; words must be unique, since ParseScript
// takes whichever entry matches without stopping early.
struct CommandWord
{
    const char* word;
    CommandKind kind;
};

// A kind left out of this table could not be written in a script, and CommandName would give "?"
// for it.
const CommandWord kCommands[] = {
    {"user-folder", CommandKind::UserFolder},
    {"seed", CommandKind::Seed},
    {"start", CommandKind::Start},
    {"screen", CommandKind::Screen},
    {"wait", CommandKind::Wait},
    {"wait-log", CommandKind::WaitLog},
    {"move", CommandKind::Move},
    {"click", CommandKind::Click},
    {"key", CommandKind::Key},
    {"press", CommandKind::Press},
    {"release", CommandKind::Release},
    {"type", CommandKind::Type},
    {"close", CommandKind::Close},
    {"kill", CommandKind::Kill},
    {"terminate", CommandKind::Terminate},
    {"kill-when-file", CommandKind::KillWhenFile},
    {"expect-exit", CommandKind::ExpectExit},
    {"file-exists", CommandKind::FileExists},
    {"file-missing", CommandKind::FileMissing},
    {"file-contains", CommandKind::FileContains},
    {"file-lacks", CommandKind::FileLacks},
    {"log-clean", CommandKind::LogClean},
    {"random", CommandKind::Random},
    {"refuse-writes", CommandKind::RefuseWrites},
    {"allow-writes", CommandKind::AllowWrites},
    {"unreadable", CommandKind::Unreadable},
    {"readable", CommandKind::Readable},
    {"unmount", CommandKind::Unmount},
    {"mount", CommandKind::Mount},
    {"focus", CommandKind::Focus},
    {"focus-cycles", CommandKind::FocusCycles},
    {"fixed-user-root", CommandKind::FixedRoot},
    {"freeze", CommandKind::Freeze},
    {"thaw", CommandKind::Thaw},
};

// Longest wait or timeout a script may ask for: a typo of a few zeros should not hang a test run for hours.
constexpr double kLongestSeconds = 3600;

bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error)
{
    words.clear();
    size_t i = 0;
    while (i < line.size())
    {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        std::string word;
        if (c == '"')
        {
            ++i;
            bool closed = false;
            while (i < line.size())
            {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                {
                    word += line[i + 1];
                    i += 2;
                }
                else if (line[i] == '"')
                {
                    closed = true;
                    ++i;
                    break;
                }
                else
                    word += line[i++];
            }
            if (!closed)
            {
                error = "unclosed quote";
                return false;
            }
            // A closing quote must end the word: "ab"cd is refused rather than joined.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            {
                error = "text right after a closing quote";
                return false;
            }
        }
        else
        {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            {
                // A quote may only open a word, so ab"cd" is an error.
                if (line[i] == '"')
                {
                    error = "a quote inside a word";
                    return false;
                }
                word += line[i++];
            }
        }
        words.push_back(word);
    }
    return true;
}

// Reads a command's words in order, with named options after the positional ones.
class Words
{
  public:
    Words(const std::vector<std::string>& words, std::string& error) : m_words(words), m_error(error)
    {
    }

    bool AtEnd() const
    {
        return m_next >= m_words.size();
    }
    const std::string& Peek() const
    {
        return m_words[m_next];
    }

    // Takes the next word whole, or fails with "missing <what>" once the line has run out.
    bool Text(const char* what, std::string& out)
    {
        if (AtEnd())
            return Fail(std::string("missing ") + what);
        out = m_words[m_next++];
        return true;
    }

    // Parses in base 10 and refuses an empty word, trailing characters (12s), overflow and any
    // value outside [smallest, largest]. The message quotes the bad word, e.g. tolerance must be a
    // whole number from 0 to 255, not "300".
    bool Integer(const char* what, long smallest, long largest, long& out)
    {
        std::string word;
        if (!Text(what, word))
            return false;
        // strtol sets errno only on overflow, so a leftover ERANGE from earlier would refuse a
        // good number.
        errno = 0;
        char* end = nullptr;
        out = std::strtol(word.c_str(), &end, 10);
        if (word.empty() || *end || errno == ERANGE || out < smallest || out > largest)
            return Fail(std::string(what) + " must be a whole number from " + std::to_string(smallest) + " to " +
                        std::to_string(largest) + ", not \"" + word + "\"");
        return true;
    }

    // The bounds are checked on the long before narrowing, so a value that passed keeps its value
    // after the cast.
    bool Int(const char* what, int smallest, int largest, int& out)
    {
        long value = 0;
        if (!Integer(what, smallest, largest, value))
            return false;
        out = static_cast<int>(value);
        return true;
    }

    // Takes the full uint32_t range and sets the optional, so a given seed of 0 is still told
    // apart from no seed at all.
    bool Seed(std::optional<uint32_t>& out)
    {
        long value = 0;
        if (!Integer("seed", 0, 4294967295L, value))
            return false;
        out = static_cast<uint32_t>(value);
        return true;
    }

    // Any finite strtod form from 0 to kLongestSeconds passes, e.g. 0.5 or 1e2, while inf, nan, -1
    // and 7200 fail.
    bool Seconds(const char* what, double& out)
    {
        std::string word;
        if (!Text(what, word))
            return false;
        char* end = nullptr;
        out = std::strtod(word.c_str(), &end);
        if (word.empty() || *end || !std::isfinite(out) || out < 0 || out > kLongestSeconds)
            return Fail(std::string(what) + " must be a number of seconds from 0 to 3600, not \"" + word + "\"");
        return true;
    }

    bool Fail(const std::string& message)
    {
        m_error = message;
        return false;
    }

    bool Unexpected()
    {
        return Fail("unexpected \"" + Peek() + "\"");
    }

  private:
    const std::vector<std::string>& m_words;
    std::string& m_error;
    // Starts at 1 because word 0 is the command's name, already matched by ParseScript.
    size_t m_next = 1;
};

// The path must be non-empty and relative, and no component may be "..". So a/../b is refused even
// though it would end up inside, while a/./b and a name like ..x pass.
bool ParsePath(Words& words, const char* what, std::string& out)
{
    if (!words.Text(what, out))
        return false;
    const std::filesystem::path path(out);
    if (out.empty() || path.is_absolute())
        return words.Fail(std::string(what) + " must be a relative path");
    for (const auto& part : path)
        if (part == "..")
            return words.Fail(std::string(what) + " must not leave its folder (\"..\")");
    return true;
}

// ParseCombo's message is moved into the reader's error, so it gets the same line prefix as any
// other.
bool ReadCombo(Words& words, Command& command)
{
    std::string text, error;
    if (!words.Text("key", text))
        return false;
    if (!ParseCombo(text, command.combo, error))
        return words.Fail(error);
    return true;
}

// Reads named options until the line ends, each one valid only for the kinds tested with it; any
// other word ends parsing as unexpected. Once-only options are told apart by their field still
// holding its default: count < 0, apartMs == 0, seconds == 0, !onClock, !clickAmong and
// buttonGiven. So a repeat of one of them is refused. mask and allow add to a list, and timeout,
// tolerance, pixels, times on wait-log and seed overwrite the earlier value.
bool ParseOptions(Words& words, Command& command)
{
    const CommandKind kind = command.kind;
    const bool timed = kind == CommandKind::Start || kind == CommandKind::Screen || kind == CommandKind::WaitLog ||
                       kind == CommandKind::ExpectExit;
    bool buttonGiven = false;
    while (!words.AtEnd())
    {
        const std::string option = words.Peek();
        std::string skipped;
        // Consumes the option word; this can't fail right after the AtEnd check, so its result is
        // ignored.
        words.Text("option", skipped);
        if (option == "timeout" && timed)
        {
            if (!words.Seconds("timeout", command.timeout))
                return false;
        }
        else if (option == "tolerance" && kind == CommandKind::Screen)
        {
            if (!words.Int("tolerance", 0, 255, command.tolerance))
                return false;
        }
        else if (option == "pixels" && kind == CommandKind::Screen)
        {
            // 1 << 26 is 67108864, far above the 786432 pixels of the driver's 1024 x 768 display.
            if (!words.Int("pixels", 0, 1 << 26, command.pixels))
                return false;
        }
        else if (option == "mask" && kind == CommandKind::Screen)
        {
            // Each mask takes four numbers, x y width height; width and height are at least 1,
            // while x and y may be negative.
            Rect mask;
            if (!words.Int("mask x", -65536, 65536, mask.x) || !words.Int("mask y", -65536, 65536, mask.y) ||
                !words.Int("mask width", 1, 65536, mask.width) || !words.Int("mask height", 1, 65536, mask.height))
                return false;
            command.masks.push_back(mask);
        }
        else if (option == "times" && kind == CommandKind::WaitLog)
        {
            if (!words.Int("times", 1, 1 << 20, command.times))
                return false;
        }
        else if (option == "times" && kind == CommandKind::FileContains && command.count < 0)
        {
            if (!words.Int("times", 1, 1 << 20, command.count))
                return false;
        }
        else if (option == "seed" && kind == CommandKind::Random)
        {
            if (!words.Seed(command.seed))
                return false;
        }
        else if (option == "allow" && kind == CommandKind::LogClean)
        {
            std::string text;
            if (!words.Text("allowed text", text))
                return false;
            if (text.empty())
                return words.Fail("the allowed text is empty");
            command.allowed.push_back(text);
        }
        else if (option == "quit-keys" && kind == CommandKind::Random)
            command.quitKeys = true;
        else if (option == "clock" && kind == CommandKind::Wait && !command.onClock)
            command.onClock = true;
        else if (kind == CommandKind::Click && !buttonGiven &&
                 (option == "left" || option == "middle" || option == "right"))
        {
            command.button = option == "left" ? 1 : option == "middle" ? 2 : 3;
            buttonGiven = true;
        }
        else if (option == "double" && kind == CommandKind::Click)
            command.twice = true;
        else if (option == "apart" && kind == CommandKind::FocusCycles && command.apartMs == 0)
        {
            if (!words.Int("apart", 1, 1000, command.apartMs))
                return false;
        }
        else if (option == "rest" && kind == CommandKind::FocusCycles && command.seconds == 0)
        {
            if (!words.Seconds("rest", command.seconds))
                return false;
            // Refusing 0 keeps seconds == 0 meaning no rest given, which the guard above needs to
            // take rest only once.
            if (command.seconds == 0)
                return words.Fail("a rest of 0 s is none: leave it out");
        }
        else if (option == "click" && kind == CommandKind::FocusCycles && !command.clickAmong)
        {
            if (!words.Int("x", 0, 65535, command.x) || !words.Int("y", 0, 65535, command.y))
                return false;
            command.clickAmong = true;
        }
        else
            return words.Fail("unexpected \"" + option + "\"");
    }
    return true;
}

// Reads a command's positional words by kind, then its options. Start, wait-log and expect-exit
// get a 60 s timeout here, before the options, so a timeout option still overrides it; screen
// keeps Command's default of 30.
bool ParseCommand(const std::vector<std::string>& list, Command& command, std::string& error)
{
    Words words(list, error);
    if (command.kind == CommandKind::Start || command.kind == CommandKind::WaitLog ||
        command.kind == CommandKind::ExpectExit)
        command.timeout = 60;
    switch (command.kind)
    {
    case CommandKind::UserFolder:
        if (!ParsePath(words, "folder (or \"empty\")", command.text))
            return false;
        // The word empty stands for no folder and becomes an empty text.
        if (command.text == "empty")
            command.text.clear();
        break;
    case CommandKind::Seed:
        if (!words.Seed(command.seed))
            return false;
        break;
    case CommandKind::Screen:
        if (!ParsePath(words, "golden picture", command.text))
            return false;
        break;
    case CommandKind::Wait:
        if (!words.Seconds("seconds", command.seconds))
            return false;
        break;
    case CommandKind::WaitLog:
        if (!words.Text("text", command.text))
            return false;
        if (command.text.empty())
            return words.Fail("the awaited text is empty");
        break;
    case CommandKind::Move:
    case CommandKind::Click:
        if (!words.Int("x", 0, 65535, command.x) || !words.Int("y", 0, 65535, command.y))
            return false;
        break;
    case CommandKind::Key:
    case CommandKind::Press:
    case CommandKind::Release:
        if (!ReadCombo(words, command))
            return false;
        break;
    case CommandKind::Type: {
        if (!words.Text("text", command.text))
            return false;
        std::vector<uint32_t> codePoints;
        // Uses the same checks as WindowDriver::Type, so a text that could not be typed fails when
        // the script is parsed, not when it is typed.
        if (!DecodeUtf8(command.text, codePoints))
            return words.Fail("the text is not UTF-8");
        for (uint32_t c : codePoints)
            if (!KeysymForCharacter(c))
                return words.Fail("the text holds a control character");
        break;
    }
    case CommandKind::ExpectExit:
        if (!words.Int("exit code", 0, 255, command.number))
            return false;
        break;
    case CommandKind::FileExists:
    case CommandKind::FileMissing:
    case CommandKind::KillWhenFile:
    case CommandKind::RefuseWrites:
    case CommandKind::AllowWrites:
    case CommandKind::Unreadable:
    case CommandKind::Readable:
    case CommandKind::Unmount:
    case CommandKind::Mount:
        if (!ParsePath(words, "path", command.text))
            return false;
        break;
    case CommandKind::FileContains:
    case CommandKind::FileLacks:
        if (!ParsePath(words, "path", command.text) || !words.Text("text", command.needle))
            return false;
        if (command.needle.empty())
            return words.Fail("the text looked for is empty");
        break;
    case CommandKind::Random:
        // A count of 0 is accepted here, unlike focus-cycles, which needs at least 1.
        if (!words.Int("count", 0, 10000000, command.number))
            return false;
        break;
    case CommandKind::Focus:
        if (!words.Text("where (away, game or closed)", command.text))
            return false;
        if (command.text != "away" && command.text != "game" && command.text != "closed")
            return words.Fail("the focus goes \"away\", to the \"game\" or back from a window \"closed\", not \"" +
                              command.text + "\"");
        break;
    case CommandKind::FocusCycles:
        if (!words.Int("count", 1, 10000, command.number))
            return false;
        break;
    // These take no positional words; anything after them must be an option their kind accepts.
    case CommandKind::Start:
    case CommandKind::Close:
    case CommandKind::Kill:
    case CommandKind::Terminate:
    case CommandKind::LogClean:
    case CommandKind::FixedRoot:
    case CommandKind::Freeze:
    case CommandKind::Thaw:
        break;
    }
    return ParseOptions(words, command);
}

} // namespace

bool ParseScript(const std::string& text, Script& script, std::string& error)
{
    script.commands.clear();
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> words;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        std::string problem;
        if (!SplitWords(line, words, problem))
        {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        if (words.empty())
            continue;
        Command command;
        command.line = number;
        bool known = false;
        for (const CommandWord& entry : kCommands)
            if (words[0] == entry.word)
            {
                command.kind = entry.kind;
                known = true;
            }
        if (!known)
        {
            error = "line " + std::to_string(number) + ": unknown command \"" + words[0] + "\"";
            return false;
        }
        if (!ParseCommand(words, command, problem))
        {
            error = "line " + std::to_string(number) + ": " + words[0] + ": " + problem;
            return false;
        }
        script.commands.push_back(std::move(command));
    }
    return true;
}

// Reads the whole file in binary, so bytes reach ParseScript unchanged and SplitWords handles any
// \r. The folder is the file's parent, or "." for a bare name such as smoke.txt.
bool LoadScript(const std::string& path, Script& script, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script.folder = std::filesystem::path(path).parent_path().string();
    if (script.folder.empty())
        script.folder = ".";
    if (!ParseScript(text.str(), script, error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// The reverse of ParseScript's lookup, so names in messages match the words written in scripts.
const char* CommandName(CommandKind kind)
{
    for (const CommandWord& entry : kCommands)
        if (entry.kind == kind)
            return entry.word;
    return "?";
}

} // namespace Playthrough
