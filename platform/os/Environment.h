#pragma once

#include <string>

namespace Platform
{
/// The value of an environment variable; empty when it is unset.
std::string GetEnvironmentVariable(const char* name);
/// True when the variable is set, even to an empty value.
bool HasEnvironmentVariable(const char* name);
} // namespace Platform
