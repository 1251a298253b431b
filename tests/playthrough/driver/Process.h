#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Playthrough
{

struct ProcessOptions
{
    std::string program;
    std::vector<std::string> arguments; ///< after the program name
    std::string folder;                 ///< working folder; empty keeps ours
    /// Added to (or replacing entries of) this process's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    std::string outputFile; ///< standard output and error go here (appended); empty keeps ours
    int inheritedFd = -1;   ///< a descriptor left open for the child, else all of ours close on exec
    int handedFd = -1;      ///< a descriptor the child gets as number `handedAs`, whatever its number here
    int handedAs = -1;
    /// The child runs in a new user namespace of its own (its uid unmapped there): a root driver's child is then
    /// bound by the permissions of the files it does not own.
    bool ownUserNamespace = false;
};

// A child process that dies with the driver: a killed or crashed driver leaves no X server or game behind.
class Process
{
  public:
    Process() = default;
    ~Process(); ///< kills a child still running
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Start(const ProcessOptions& options, std::string& error);
    /// Waits at most `seconds` for the child to end; true when it has (ExitCode() then holds).
    bool Wait(double seconds);
    bool Running();
    /// The exit status, or 128 + the signal that ended it.
    int ExitCode() const
    {
        return m_exitCode;
    }
    int Pid() const
    {
        return m_pid;
    }
    /// SIGTERM, returning at once: the child ends in its own time (Wait for it).
    void Terminate();
    /// SIGKILL, then reaps the child.
    void Kill();
    /// SIGSTOP, and waits until the child has stopped; false when it is not running (or ended meanwhile).
    bool Freeze();
    /// SIGCONT.
    void Thaw();

  private:
    int m_pid = -1;
    bool m_running = false;
    int m_exitCode = -1;
};

/// The full path of `program` found on PATH, or empty.
std::string FindOnPath(const std::string& program);

} // namespace Playthrough
