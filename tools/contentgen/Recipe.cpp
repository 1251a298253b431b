/*
 * Parses recipe text into Output records with their Step lists, checking each line against a
 * static table of kinds. Each line is split into whitespace tokens up to a comment. A line
 * starting with a kind keyword opens a new output once its path and header pass their checks. Any
 * other line is a step of the most recent output, read by ReadArgs against that step's argument
 * letters, allowed words and range check. Clip outputs use the image step table. The first fault
 * stops reading and reports the file, line and message, and CheckDistinctPaths is a separate pass
 * over the finished list.
 */
#include "Recipe.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace ContentGen
{
namespace
{

// Argument kinds: 'n' a finite number, 'c' a colour (#RRGGBB or #RRGGBBAA), 'w' one of the entry's words; an
// upper-case letter marks an optional last argument.
struct StepForm
{
    // One letter per argument, in order. The string's length is the most arguments the step takes.
    const char* args;
    // The words accepted by a 'w' or 'W' argument. The same list serves every word argument of the
    // step.
    std::vector<std::string> words;
    /// A range fault of the read arguments as a message, or the empty string.
    std::function<std::string(const std::vector<Arg>&)> check;
};

struct KindForm
{
    // The ending the output path must have, dot included.
    const char* extension;
    const char* header; // argument kinds after the path: 'n' a number, 'f' a system font's file name
    // Runs after every header token has parsed. It sees only the numbers, because font names are
    // not stored in the header.
    std::function<std::string(const std::vector<double>&)> checkHeader;
    // Empty for kinds without steps of their own; a clip reaches the image steps through StepsOf.
    std::map<std::string, StepForm> steps;
};

std::string Range(bool ok, const char* message)
{
    // An empty string means no fault, which is how every caller tells success from failure.
    return ok ? std::string() : std::string(message);
}

const std::map<std::string, KindForm>& Kinds()
{
    using A = const std::vector<Arg>&;
    // Captured by value into each range check below, so that args[i].number reads briefly.
    auto n = [](A args, size_t i) { return args[i].number; };
    // The table is a function-local static, built once on the first call to Kinds.
    static const std::map<std::string, KindForm> kinds = {
        {"image",
         {".png",
          "nn",
          [](const std::vector<double>& h) {
              // Sizes must be whole: 100.5 is in range but fails the floor test.
              return Range(h[0] >= 1 && h[0] <= 4096 && h[1] >= 1 && h[1] <= 4096 && h[0] == std::floor(h[0]) &&
                               h[1] == std::floor(h[1]),
                           "the size must be whole pixels from 1 to 4096");
          },
          {
              {"fill", {"c", {}, nullptr}},
              {"gradient", {"wcc", {"horizontal", "vertical"}, nullptr}},
              {"circle", {"nnnc", {}, [n](A a) { return Range(n(a, 2) > 0, "the radius must be above 0"); }}},
              {"radial", {"nnncc", {}, [n](A a) { return Range(n(a, 2) > 0, "the radius must be above 0"); }}},
              {"ring",
               {"nnnnc",
                {},
                [n](A a) { return Range(n(a, 2) >= 0 && n(a, 3) > n(a, 2), "the radii must be 0 <= inner < outer"); }}},
              {"line", {"nnnnnc", {}, [n](A a) { return Range(n(a, 4) > 0, "the width must be above 0"); }}},
              {"arc",
               {"nnnnnnc",
                {},
                [n](A a) { return Range(n(a, 2) > 0 && n(a, 3) > 0, "the radius and the width must be above 0"); }}},
              {"noise",
               {"nn",
                {},
                [n](A a) {
                    // The seed's upper bound is the largest uint32_t value, so a whole seed in
                    // range fits the uint32_t it is converted to when drawn.
                    return Range(n(a, 0) >= 0 && n(a, 0) <= 4294967295.0 && n(a, 0) == std::floor(n(a, 0)) &&
                                     n(a, 1) >= 0 && n(a, 1) <= 255,
                                 "the seed must be a whole number from 0 to 4294967295, the amount 0 to 255");
                }}},
          }}},
        {"sound",
         {".wav",
          "n",
          [](const std::vector<double>& h) {
              // The sample rate must also be whole, because the sound code converts it to int.
              return Range(h[0] >= 8000 && h[0] <= 96000 && h[0] == std::floor(h[0]),
                           "the sample rate must be a whole number from 8000 to 96000");
          },
          {
              // START DURATION FREQ_FROM FREQ_TO VOLUME ATTACK RELEASE [WAVE]
              {"tone",
               {"nnnnnnnW",
                {"sine", "square", "triangle", "saw"},
                [n](A a) {
                    // Start and duration are each capped at 60 s, so a tone ends at most 120 s in.
                    // At 96000 Hz, that is at most 11,520,000 samples.
                    return Range(n(a, 0) >= 0 && n(a, 0) <= 60 && n(a, 1) > 0 && n(a, 1) <= 60 && n(a, 2) > 0 &&
                                     n(a, 3) > 0 && n(a, 2) <= 48000 && n(a, 3) <= 48000 && n(a, 4) >= 0 &&
                                     n(a, 4) <= 1 && n(a, 5) >= 0 && n(a, 6) >= 0,
                                 "start 0..60 s, duration above 0 up to 60 s, frequencies above 0 up to 48000 Hz, "
                                 "volume 0..1, attack and release at least 0");
                }}},
              // START DURATION SEED VOLUME ATTACK RELEASE
              {"hiss",
               {"nnnnnn",
                {},
                [n](A a) {
                    return Range(n(a, 0) >= 0 && n(a, 0) <= 60 && n(a, 1) > 0 && n(a, 1) <= 60 && n(a, 2) >= 0 &&
                                     n(a, 2) <= 4294967295.0 && n(a, 2) == std::floor(n(a, 2)) && n(a, 3) >= 0 &&
                                     n(a, 3) <= 1 && n(a, 4) >= 0 && n(a, 5) >= 0,
                                 "start 0..60 s, duration above 0 up to 60 s, a whole seed, volume 0..1, attack "
                                 "and release at least 0");
                }}},
          }}},
        // A Theora clip: the image steps draw its picture, which the frames fade in from black, the last frame
        // showing it whole. WIDTH HEIGHT FRAMES, at 25 frames a second.
        {"clip",
         {".ogv",
          "nnn",
          [](const std::vector<double>& h) {
              // At most 250 frames, which is 10 seconds at 25 frames a second.
              return Range(h[0] >= 16 && h[0] <= 1024 && h[1] >= 16 && h[1] <= 1024 && h[2] >= 1 && h[2] <= 250 &&
                               h[0] == std::floor(h[0]) && h[1] == std::floor(h[1]) && h[2] == std::floor(h[2]),
                           "the size must be whole pixels from 16 to 1024, the frames a whole number from 1 to 250");
          },
          {}}},
        // A font copied from the system's font folder: no steps.
        {"font", {".ttf", "f", [](const std::vector<double>&) { return std::string(); }, {}}},
    };
    return kinds;
}

/// The steps of a kind: a clip draws its picture with the image steps.
const std::map<std::string, StepForm>& StepsOf(const std::string& kind)
{
    // Clip maps to image. For any other kind, at throws std::out_of_range if the name is missing,
    // and ReadRecipe passes only kinds that came from this table.
    return Kinds().at(kind == "clip" ? std::string("image") : kind).steps;
}

/// A plain file name of letters, digits, ".", "_" and "-" ending in ".ttf", not starting with ".".
bool IsFontFileName(const std::string& name)
{
    // At least five characters, so the name is more than ".ttf" alone. A leading dot is refused,
    // for example ".x.ttf".
    if (name.size() < 5 || name[0] == '.' || name.compare(name.size() - 4, 4, ".ttf") != 0)
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    return true;
}

bool ParseNumber(const std::string& text, double& out)
{
    // With an empty string, the end-pointer test below would pass at position 0, so the empty
    // string is refused here.
    if (text.empty())
        return false;
    // errno is cleared first so that a leftover value cannot fail this parse. strtod sets ERANGE
    // for out-of-range values.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole token must be consumed, so "12px" fails. "inf" and "nan" parse but are refused
    // because they are not finite.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool ParseColour(const std::string& text, Colour& out)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    // Alpha defaults to 255, fully opaque, for the seven-character form.
    unsigned channels[4] = {0, 0, 0, 255};
    // Reads pairs of hex digits after the '#': three pairs for #RRGGBB and four for #RRGGBBAA. For
    // example, #FF8000 gives 255, 128, 0 and alpha 255.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i)
    {
        unsigned value = 0;
        for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k)
        {
            const char c = text[k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return false;
            value = value * 16 + unsigned(digit);
        }
        channels[i] = value;
    }
    // Each byte becomes 0..1; for example, 128 gives about 0.502.
    out = Colour{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
    return true;
}

/// Relative, "/"-separated, of letters, digits, ".", "_" and "-", without empty, "." or ".." components.
bool IsSafePath(const std::string& path)
{
    // Slashes at either end are refused here. The loop below catches empty parts between slashes,
    // such as "a//b".
    if (path.empty() || path.front() == '/' || path.back() == '/')
        return false;
    for (char c : path)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-' || c == '/'))
            return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..")
            return false;
    return true;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Join(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : "|") + word;
    return out;
}

/// The arguments of a step after its keyword; the empty string or the fault.
std::string ReadArgs(const StepForm& form, const std::vector<std::string>& tokens, std::vector<Arg>& args)
{
    const std::string kinds = form.args;
    size_t required = 0;
    // Lower-case letters are required arguments, and upper-case ones may be left off at the end.
    for (char kind : kinds)
        required += std::isupper(static_cast<unsigned char>(kind)) ? 0 : 1;
    // tokens[0] is the step keyword, and the caller only reaches this with a non-empty token list,
    // so the subtraction cannot wrap.
    const size_t given = tokens.size() - 1;
    // tone's letters "nnnnnnnW" need 7 arguments and allow 8, so a wrong count reads "expects 7 to
    // 8 arguments".
    if (given < required || given > kinds.size())
        return "expects " + std::to_string(required) +
               (required == kinds.size() ? "" : " to " + std::to_string(kinds.size())) + " arguments, got " +
               std::to_string(given);
    for (size_t i = 0; i < given; ++i)
    {
        const std::string& token = tokens[i + 1];
        Arg arg;
        // Lower-casing lets an optional argument parse like a required one. Any letter other than
        // n or c is treated as a word.
        switch (std::tolower(static_cast<unsigned char>(kinds[i])))
        {
        case 'n':
            if (!ParseNumber(token, arg.number))
                return "bad number \"" + token + "\"";
            break;
        case 'c':
            if (!ParseColour(token, arg.colour))
                return "bad colour \"" + token + "\" (#RRGGBB or #RRGGBBAA)";
            break;
        default:
            if (std::find(form.words.begin(), form.words.end(), token) == form.words.end())
                return "bad word \"" + token + "\" (" + Join(form.words) + ")";
            arg.word = token;
            break;
        }
        args.push_back(arg);
    }
    // The range check runs only once every given argument has parsed, and it sees only those
    // arguments, so optional ones may be absent from args.
    return form.check ? form.check(args) : std::string();
}

} // namespace

const char* const kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";

bool ReadRecipe(const std::string& path, std::vector<Output>& outputs, Error& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = {path, 0, "cannot read the recipe"};
        return false;
    }
    // Starts null, so a step before this file's first output is refused even when outputs already
    // holds entries from earlier files.
    Output* current = nullptr;
    std::string text;
    // Lines are numbered from 1 for messages.
    for (int number = 1; std::getline(in, text); ++number)
    {
        auto fail = [&](const std::string& message) {
            error = {path, number, message};
            return false;
        };
        std::istringstream words(text);
        std::vector<std::string> tokens;
        // "fill #102030 # sky" keeps "fill" and the colour; the lone "#" starts the comment, as
        // would "#sky".
        for (std::string token; words >> token;)
        {
            // A colour is "#" and hexadecimal digits; any other word starting with "#" begins a comment.
            if (token[0] == '#' && (token.size() == 1 || !std::isxdigit(static_cast<unsigned char>(token[1]))))
                break;
            tokens.push_back(token);
        }
        // Blank and comment-only lines are skipped.
        if (tokens.empty())
            continue;

        // A kind keyword always opens a new output, even while another output is current.
        auto kind = Kinds().find(tokens[0]);
        if (kind != Kinds().end())
        {
            const KindForm& form = kind->second;
            const std::string header = form.header;
            // The count includes the keyword and the path: image needs 4 tokens, sound 4, clip 5
            // and font 3.
            if (tokens.size() != 2 + header.size())
                return fail(tokens[0] + " expects a path and " + std::to_string(header.size()) +
                            (header == "f" ? " font file name" : " numbers"));
            if (!IsSafePath(tokens[1]))
                return fail("bad path \"" + tokens[1] + "\" (relative, \"/\" between parts, no \".\" or \"..\")");
            if (!EndsWith(tokens[1], form.extension))
                return fail("the path of " + tokens[0] + " must end in " + form.extension);
            Output output;
            output.kind = tokens[0];
            output.path = tokens[1];
            output.file = path;
            output.line = number;
            for (size_t i = 2; i < tokens.size(); ++i)
            {
                // Header letters line up with the tokens after the path, hence i - 2.
                if (header[i - 2] == 'f')
                {
                    if (!IsFontFileName(tokens[i]))
                        return fail("bad font file name \"" + tokens[i] + "\" (a plain name ending in .ttf)");
                    const std::string source = std::string(kSystemFontFolder) + "/" + tokens[i];
                    // The file is opened only to see that it exists; source keeps the path.
                    if (!std::ifstream(source, std::ios::binary))
                        return fail("no font " + source + " (Debian's fonts-dejavu-core installs it)");
                    output.source = source;
                    continue;
                }
                double value = 0.0;
                if (!ParseNumber(tokens[i], value))
                    return fail("bad number \"" + tokens[i] + "\"");
                output.header.push_back(value);
            }
            // Header range checks run only after every header token has parsed.
            if (const std::string fault = form.checkHeader(output.header); !fault.empty())
                return fail(tokens[0] + ": " + fault);
            outputs.push_back(output);
            // push_back may move the stored outputs, so current is taken afresh from back() after
            // each append.
            current = &outputs.back();
            continue;
        }

        if (!current)
            return fail("\"" + tokens[0] + "\" before any image, sound or clip");
        // Fonts have no step table, so any step line under a font is refused before the lookup.
        if (current->kind == "font")
            return fail("a font takes no steps (\"" + tokens[0] + "\")");
        // For a clip this is the image table.
        const std::map<std::string, StepForm>& steps = StepsOf(current->kind);
        auto step = steps.find(tokens[0]);
        if (step == steps.end())
            return fail("unknown step \"" + tokens[0] + "\" in " + current->kind + " " + current->path);
        Step made;
        made.name = tokens[0];
        made.file = path;
        made.line = number;
        if (const std::string fault = ReadArgs(step->second, tokens, made.args); !fault.empty())
            return fail(tokens[0] + ": " + fault);
        current->steps.push_back(made);
    }
    // bad() tells a read error apart from the normal end of file, which also stops getline.
    if (in.bad())
    {
        error = {path, 0, "cannot read the recipe"};
        return false;
    }
    return true;
}

bool CheckDistinctPaths(const std::vector<Output>& outputs, Error& error)
{
    // Paths are compared as exact strings, so paths that differ only in letter case count as
    // distinct.
    std::map<std::string, const Output*> seen;
    for (const Output& output : outputs)
    {
        // emplace keeps the first output for each path. The error therefore names the later
        // statement and points back to the first one's file and line.
        auto [it, added] = seen.emplace(output.path, &output);
        if (!added)
        {
            error = {output.file, output.line,
                     "\"" + output.path + "\" is written already by " + it->second->file + ":" +
                         std::to_string(it->second->line)};
            return false;
        }
    }
    return true;
}

} // namespace ContentGen
