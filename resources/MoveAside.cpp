#include "resources/MoveAside.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace FileSystem
{

std::string MoveAside(const std::string& path)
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
            fs::rename(path, aside, error);
            return error ? std::string() : aside;
        }
        catch (...)
        {
            return std::string();
        }
    }
    return std::string();
}

} // namespace FileSystem
