#pragma once

// The recipe files of the content generator: plain text, one statement a line. See README (Packing content) for
// the format; the kinds and their steps are listed in Recipe.cpp.

#include <string>
#include <vector>

namespace ContentGen
{

struct Colour
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f; // 0..1, straight alpha
};

// One argument as its step's table entry reads it: a number, a colour or a word.
struct Arg
{
    double number = 0.0;
    Colour colour;
    std::string word;
};

struct Step
{
    std::string name;
    std::vector<Arg> args; // optional arguments left out are not here
    std::string file;
    int line = 0;
};

// One file to write: its kind ("image", "sound", "clip", "font"), its path under the staging folder, the numbers its
// header gives (an image's width and height, a sound's sample rate, a clip's width, height and frames), the file it
// copies (a font's) and its steps in order.
struct Output
{
    std::string kind;
    std::string path;
    std::vector<double> header;
    std::string source;
    std::vector<Step> steps;
    std::string file;
    int line = 0;
};

struct Error
{
    std::string file;
    int line = 0;
    std::string message;
};

/// Appends the outputs of the recipe file `path`. False, with `error` set to the file and line of the first
/// fault, for a file that cannot be read, an unknown keyword, a wrong argument count, a bad number, colour or word,
/// a value out of its range, a step before any output, or a bad path.
bool ReadRecipe(const std::string& path, std::vector<Output>& outputs, Error& error);

/// The folder of the system fonts a "font" output copies from (Debian's fonts-dejavu-core).
extern const char* const kSystemFontFolder;

/// False, with `error` set to the second statement, when two outputs name the same path.
bool CheckDistinctPaths(const std::vector<Output>& outputs, Error& error);

} // namespace ContentGen
