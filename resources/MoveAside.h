#pragma once

#include <string>

namespace FileSystem
{

/// Renames the file at `path` (an operating-system path) to the first free name of `path`.bad, `path`.bad.2,
/// `path`.bad.3 ... up to .bad.1000, never over an earlier copy; the new path, or "" when no name is free or the
/// rename fails.
std::string MoveAside(const std::string& path);

} // namespace FileSystem
