#include "resources/MoveAside.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace FileSystem
{

namespace
{

// Moves `from` to the first free name of `path`.bad, .bad.2 ... .bad.1000.
std::string MoveToFreeName(const std::string& from, const std::string& path)
{
    // A later copy never replaces an earlier one: the player may still want the first.
    constexpr int kMostCopies = 1000;
    for (int copy = 1; copy <= kMostCopies; ++copy)
    {
        const std::string aside = path + ".bad" + (copy == 1 ? std::string() : "." + std::to_string(copy));
        std::error_code error;
        try
        {
            // A dangling link counts as taken, so it is not replaced either.
            const fs::file_type type = fs::symlink_status(aside, error).type();
            if (type != fs::file_type::not_found)
            {
                if (error)
                    return std::string(); // cannot tell whether the name is free
                continue;
            }
            fs::rename(from, aside, error);
            return error ? std::string() : aside;
        }
        catch (...)
        {
            return std::string();
        }
    }
    return std::string();
}

} // namespace

std::string MoveAside(const std::string& path)
{
    return MoveToFreeName(path, path);
}

std::string MoveAsideFrom(const std::string& from, const std::string& path)
{
    return MoveToFreeName(from, path);
}

} // namespace FileSystem
