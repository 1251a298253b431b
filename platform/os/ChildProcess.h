#pragma once

#include <string>
#include <utility>
#include <vector>

// Starting and watching another program, for tools and tests that drive the game's executable.
namespace Platform
{
struct ChildProcess
{
    int pid = -1;
    bool running = false;
    int exitCode = -1; ///< valid once the child has ended; 128 + signal number when a signal ended it
};

/// Starts `program` with `arguments` (after the program name) in `folder`, with `environment` added to
/// (or replacing entries of) this process's environment. `running` is false when it could not start.
ChildProcess StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& folder,
                          const std::vector<std::pair<std::string, std::string>>& environment);
/// Waits at most `milliseconds` for the child to end; true (and the exit code filled in) when it has.
bool WaitProcess(ChildProcess& child, int milliseconds);
/// Asks the child to end (SIGTERM).
void TerminateProcess(const ChildProcess& child);
/// Ends the child at once (SIGKILL) and reaps it.
void KillProcess(ChildProcess& child);
} // namespace Platform
