/*
 * Parses the command line with Boost.Program_options into a record and applies it through the game
 * hooks.
 */
#include "app/CommandLine.h"

#include "app/GameHooks.h"

#include <boost/program_options.hpp>

namespace po = boost::program_options;

bool ReadCommandLine(const std::vector<std::string>& arguments, CommandLineOptions& options)
{
    try
    {
        po::options_description description("Allowed options");
        description.add_options()("location", po::value<std::string>(),
                                  "specify start location. overrides locations.xml value.")(
            "no-persistence", "disable save-restore facility.");
        // No positional words are allowed: a stray word rejects the whole line.
        const po::positional_options_description noPositionals;
        po::variables_map values;
        // store throws on a rejected line, for example an unknown option or a missing value, and
        // the catch returns false.
        po::store(po::command_line_parser(arguments).options(description).positional(noPositionals).run(), values);
        po::notify(values);
        CommandLineOptions read;
        if (values.count("location"))
            read.location = values["location"].as<std::string>();
        read.noPersistence = values.count("no-persistence") != 0;
        // The result is assigned only after a complete parse, so a rejected line leaves the
        // caller's options unchanged.
        options = read;
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

void ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLineOptions options;
    if (!ReadCommandLine(arguments, options))
        return;
    // An empty location means none was given, so no override is set.
    if (!options.location.empty())
        GameHooks::SetStartLocationOverride(Name(options.location));
    if (options.noPersistence)
        GameHooks::DisableProfilePersistence();
}
