/*
 * Gives the storage key and the pack password. Each comes from its environment variable when that
 * is set, and from the built-in default otherwise, through one shared helper.
 */
#include "app/StartupSecrets.h"

#include "platform/os/Environment.h"

namespace
{
std::string FromEnvironment(const char* variable, const char* fallback)
{
    return Platform::HasEnvironmentVariable(variable) ? Platform::GetEnvironmentVariable(variable)
                                                      : std::string(fallback);
}
} // namespace

namespace StartupSecrets
{
std::string StorageKey()
{
    return FromEnvironment(kStorageKeyVariable, kDefaultStorageKey);
}

std::string PackPassword()
{
    return FromEnvironment(kPackPasswordVariable, kDefaultPackPassword);
}
} // namespace StartupSecrets
