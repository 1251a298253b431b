#pragma once

#include "platform/os/FileSystem.h"

#include <cstdio>
#include <string>

// Files opened at a name without following a symbolic link there (what stands at the name itself is GetEntryKind's,
// platform/os/FileSystem.h): what the game writes in the user folder never lands outside it through a link planted at
// a file's name.
namespace Platform
{

/// The target written in the symbolic link at `path`; empty when none stands there or it cannot be read.
std::string ReadLinkTarget(const std::string& path);

/// Opens the plain file at `path` as std::fopen does with `mode` ("r", "w" or "a", with "+" and "b" allowed;
/// "w" and "a" create a missing file), except that a symbolic link at the name is never followed (ELOOP) and
/// nothing but a plain file is opened: a FIFO is not waited on and is not emptied. Null on failure, errno set.
std::FILE* OpenPlainFile(const std::string& path, const char* mode);

/// 0 when the open `descriptor` is a plain file; else the error number its open answers: EISDIR for a folder, EINVAL
/// for anything else that is not a plain file, or the system's when it cannot be examined.
int PlainFileError(int descriptor);

} // namespace Platform
