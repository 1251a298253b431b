#pragma once

#include <string>

namespace LowLevel
{

/// Makes way for a plain file of ours at `path`, which the caller then opens without following a link: a symbolic
/// link (never followed), a FIFO, a socket, a device node or a file with other names (hard links) standing there is
/// removed, the last only while no lock is held on it; a plain file of one name, a folder or nothing is left as it is.
/// Starts of the game clearing the same name at once take turns, so none removes the file another has just made there.
/// Returns a sentence for the log saying what stood there and what became of it, naming the file as `role` ("the log
/// file"); empty when nothing or a plain file of one name stood there.
std::string ClearStrayEntry(const std::string& path, const char* role);

/// For tests: `hook` is called with the path whenever ClearStrayEntry has found something to remove there, before it
/// goes on; null for none. Lets a test make another start clear the same name at that very moment.
void SetStrayEntryHook(void (*hook)(const std::string& path));

} // namespace LowLevel
