#pragma once

#include <string>

namespace LowLevel
{

/// Makes way for a plain file of ours at `path`, which the caller then opens without following a link: a symbolic
/// link (never followed), a FIFO, a socket or a device node standing there is removed; a plain file, a folder or
/// nothing is left as it is. Returns a sentence for the log saying what stood there and what became of it, naming
/// the file as `role` ("the log file"); empty when nothing or a plain file stood there.
std::string ClearStrayEntry(const std::string& path, const char* role);

} // namespace LowLevel
