#pragma once

#include <chrono>
#include <string>

namespace LowLevel
{

/// How long ClearStrayEntry waits for its turn at a folder (its lock, which any program may hold) before it leaves
/// what stands at the name as it is: in all, for every name a start clears, so that a start waits no longer than this.
/// Other starts of the game hold it for a few file operations only.
constexpr std::chrono::milliseconds kFolderTurnLimit{3000};

/// Makes way for a plain file of ours at `path`, which the caller then opens without following a link: a symbolic
/// link (never followed), a FIFO, a socket, a device node or a file with other names (hard links) standing there is
/// removed, the last only while no lock is held on it; a plain file of one name, a folder or nothing is left as it is.
/// Starts of the game clearing the same name at once take turns, so none removes the file another has just made there;
/// when the turn does not come within what is left of kFolderTurnLimit (once it ran out, the turn is asked for without
/// waiting), nothing is removed.
/// Returns a sentence for the log saying what stood there and what became of it, naming the file as `role` ("the log
/// file"); empty when nothing or a plain file of one name stood there. `standing`, when given, is set true when
/// something not ours is left at the name (a folder, or what was not removed): a log must not open it then, as a
/// file of several names would open and be written through.
std::string ClearStrayEntry(const std::string& path, const char* role, bool* standing = nullptr);

/// The moments of ClearStrayEntry at which its test hook is called.
enum class StrayEntryMoment
{
    Found,   ///< something to remove was seen at the name; the folder's turn is not yet asked for
    Removing ///< within the folder's turn, a second look saw it still there; it is removed next
};

/// For tests: `hook` is called with the path and the moment whenever ClearStrayEntry reaches one; null for none. Lets a
/// test make another start clear the same name at that very moment.
void SetStrayEntryHook(void (*hook)(const std::string& path, StrayEntryMoment moment));
/// For tests: the wait for the folder's turn, kFolderTurnLimit unless set otherwise; nothing of it is spent yet.
void SetFolderTurnLimit(std::chrono::milliseconds limit);

} // namespace LowLevel
