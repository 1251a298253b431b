#pragma once

#include <string>

// The single-instance guard: an exclusive lock on a file in the user folder, held for the whole run.
/// The name of the lock file (also its content).
constexpr const char* kInstanceLockName = "9A6DAE90-CFBE-4069-A40A-8A6CC908D032";

/// What taking the lock came to.
enum class InstanceLockResult
{
    Taken,         ///< this process holds the lock now
    HeldElsewhere, ///< another process holds it
    Unusable       ///< the lock file cannot be made or opened (its folder cannot be written), or locking failed
};

/// Takes the exclusive lock on the file `name` (in the user folder unless absolute), made by EnsureInstanceLockFile.
/// Never waits for another process's lock. Of starts at one moment, at most one takes it, and that on the file that
/// stands at the name.
InstanceLockResult TakeInstanceLock(const std::string& name);
/// True when TakeInstanceLock took the lock.
bool AcquireInstanceLock(const std::string& name);
/// Gives the lock up and closes the file; harmless when no lock is held.
void ReleaseInstanceLock();

/// The lock file's path: `name` itself when absolute, else in the user folder; empty on failure.
std::string ResolveInstanceLockPath(const std::string& name);
/// Makes sure a plain file of ours stands at the lock file's path, making it holding `name` when missing; false when
/// it cannot be made. A symbolic link there is never followed: it is removed (as is a FIFO, a socket, a device node or
/// a file with other names, unless its lock is held) with a line in the start-up log, and the lock file made afresh.
/// While another program holds the user folder's lock past LowLevel::kFolderTurnLimit, it stays (the line says so)
/// and the lock is tried on what stands there, which fails for all but a file with other names.
bool EnsureInstanceLockFile(const std::string& name);
