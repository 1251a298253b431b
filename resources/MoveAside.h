#pragma once

#include <string>

namespace FileSystem
{

/// Renames the file at `path` (an operating-system path) to the first free name of `path`.bad, `path`.bad.2,
/// `path`.bad.3 ... up to .bad.1000, never over an earlier copy; the new path, or "" when no name is free or the
/// rename fails.
std::string MoveAside(const std::string& path);

/// As MoveAside, for a copy of `path` made first at `from` (a temporary file beside it): `from` takes the free name.
std::string MoveAsideFrom(const std::string& from, const std::string& path);

} // namespace FileSystem
