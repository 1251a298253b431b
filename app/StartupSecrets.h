#pragma once

#include <string>

// The key of the system-files pack "system.dat" and the password of the data pack "zr0.pak". They are read
// at start-up from the environment (BRINDLEMOOR_STORAGE_KEY, BRINDLEMOOR_PACK_PASSWORD); when a variable is
// unset the default is the value the sample game's packs are built with. Never logged.
namespace StartupSecrets
{
constexpr const char* kStorageKeyVariable = "BRINDLEMOOR_STORAGE_KEY";
constexpr const char* kPackPasswordVariable = "BRINDLEMOOR_PACK_PASSWORD";
constexpr const char* kDefaultStorageKey = "Lw7#qB2m!Rt9zKd4";
constexpr const char* kDefaultPackPassword = "bR1ndl3m00r-L3dg3rwyn!";

std::string StorageKey();
std::string PackPassword();
} // namespace StartupSecrets
