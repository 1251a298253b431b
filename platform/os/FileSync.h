#pragma once

#include <cstdio>

namespace Platform
{
/// Flushes the C stream and asks the system to put its data on disk; true when both succeeded.
bool SyncFile(std::FILE* file);
} // namespace Platform
