/*
 * Reads variables through getenv, treating a null name as unset.
 */
#include "platform/os/Environment.h"

#include <cstdlib>

namespace Platform
{

std::string GetEnvironmentVariable(const char* name)
{
    const char* value = name ? std::getenv(name) : nullptr;
    return value ? std::string(value) : std::string();
}

bool HasEnvironmentVariable(const char* name)
{
    return name && std::getenv(name) != nullptr;
}

} // namespace Platform
