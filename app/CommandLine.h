#pragma once

#include <string>
#include <vector>

// The options of the command line: "--location NAME" (a start location overriding the game's own) and
// "--no-persistence" (no saving or restoring of progress). A command line the parser rejects (an unknown
// option, a missing value, a stray word, a repeated option) is ignored as a whole, silently.
struct CommandLineOptions
{
    std::string location;
    bool noPersistence = false;
};

/// Parses the arguments after the program name; false (and `options` untouched) when rejected.
bool ReadCommandLine(const std::vector<std::string>& arguments, CommandLineOptions& options);
/// Parses the arguments and applies what they ask for to the game.
void ParseCommandLine(const std::vector<std::string>& arguments);
