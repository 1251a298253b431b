/*
 * Starts a child with fork and execve under a merged environment. Options can send its output to
 * an appended file, read its input from /dev/null, pass on a descriptor under a chosen number, set
 * its working folder and give it its own user namespace. A Process tracks one child through m_pid
 * and m_running. Wait reaps the child by polling waitpid and records its exit code; Running, Kill
 * and the destructor all go through it. Start kills any earlier child first, so one object never
 * holds two. Terminate, Freeze and Thaw only signal while m_running is set.
 */
#include "tests/playthrough/driver/Process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Playthrough
{

Process::~Process()
{
    Kill();
}

bool Process::Start(const ProcessOptions& options, std::string& error)
{
    Kill();
    m_exitCode = -1;
    // Copies this process's environment into a sorted map, and the option entries then override it
    // by name.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry)
        if (const char* equals = std::strchr(*entry, '='))
            variables[std::string(*entry, static_cast<size_t>(equals - *entry))] = equals + 1;
    for (const auto& [name, value] : options.environment)
        variables[name] = value;
    std::vector<std::string> environmentTexts;
    for (const auto& [name, value] : variables)
        environmentTexts.push_back(name + "=" + value);
    // The argument and environment arrays are built before the fork, so the child allocates
    // nothing. Their strings must not change until execve.
    std::vector<char*> environmentPointers;
    for (std::string& text : environmentTexts)
        environmentPointers.push_back(text.data());
    environmentPointers.push_back(nullptr);

    std::vector<std::string> argumentTexts{options.program};
    argumentTexts.insert(argumentTexts.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argumentPointers;
    for (std::string& text : argumentTexts)
        argumentPointers.push_back(text.data());
    argumentPointers.push_back(nullptr);

    int output = -1;
    if (!options.outputFile.empty())
    {
        // O_CLOEXEC keeps the parent's copy out of other children. The dup2 copies in the child do
        // not carry the flag, so descriptors 1 and 2 survive exec.
        output = open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (output < 0)
        {
            error = options.outputFile + ": " + std::strerror(errno);
            return false;
        }
    }
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
    {
        // Only async-signal-safe calls from here to exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        if (input >= 0)
            dup2(input, 0);
        if (output >= 0)
        {
            dup2(output, 1);
            dup2(output, 2);
        }
        if (options.inheritedFd >= 0)
            fcntl(options.inheritedFd, F_SETFD, 0);
        // handedAs must be above 2 so it cannot replace standard input, output or error. When the
        // two numbers are equal, dup2 would do nothing and leave close-on-exec set, so the flag is
        // cleared instead.
        if (options.handedFd >= 0 && options.handedAs > 2)
        {
            if (options.handedFd == options.handedAs)
                fcntl(options.handedAs, F_SETFD, 0);
            else if (dup2(options.handedFd, options.handedAs) < 0)
                _exit(127);
        }
        if (!options.folder.empty() && chdir(options.folder.c_str()) != 0)
            _exit(127);
        // Exit code 126 tells a failed unshare apart from the 127 of other setup failures and a
        // failed exec.
        if (options.ownUserNamespace && unshare(CLONE_NEWUSER) != 0)
            _exit(126);
        execve(argumentPointers[0], argumentPointers.data(), environmentPointers.data());
        _exit(127);
    }
    // The parent closes its copies whether or not the fork succeeded.
    if (output >= 0)
        close(output);
    if (input >= 0)
        close(input);
    if (pid < 0)
    {
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    m_pid = pid;
    m_running = true;
    return true;
}

bool Process::Wait(double seconds)
{
    if (!m_running)
        return true;
    // Polls every 10 ms until the deadline. Wait(0) checks once and returns false if the child
    // still runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;)
    {
        int status = 0;
        const pid_t result = waitpid(m_pid, &status, WNOHANG);
        if (result == m_pid)
        {
            m_running = false;
            // A normal exit gives its status. A signal gives 128 plus its number, so SIGKILL gives
            // 137.
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        // A waitpid error counts as ended and keeps the exit code from before, -1 after Start.
        if (result < 0)
        {
            m_running = false;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Reaps a child that has ended, as a side effect, through Wait.
bool Process::Running()
{
    return !Wait(0);
}

void Process::Terminate()
{
    if (m_running)
        kill(m_pid, SIGTERM);
}

void Process::Kill()
{
    if (!m_running)
        return;
    kill(m_pid, SIGKILL);
    // If the child is not reaped within 30 s, m_running stays true.
    Wait(30);
}

bool Process::Freeze()
{
    if (!m_running || kill(m_pid, SIGSTOP) != 0)
        return false;
    // Stopped once waitpid says so: whatever is sent from now on waits for it, all of it read in its next pass.
    int status = 0;
    pid_t result;
    // Blocks until the child stops or ends, and retries a wait interrupted by a signal.
    do
        result = waitpid(m_pid, &status, WUNTRACED);
    while (result < 0 && errno == EINTR);
    if (result == m_pid && WIFSTOPPED(status))
        return true;
    // The child ended instead of stopping, so its code is recorded. A failed waitpid leaves the
    // code unchanged.
    m_running = false;
    if (result == m_pid)
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

void Process::Thaw()
{
    if (m_running)
        kill(m_pid, SIGCONT);
}

// Falls back to a fixed path list when PATH is unset.
std::string FindOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size())
    {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        // Empty entries are skipped, as in "/a::/b" or after a trailing ':' (the loop condition
        // allows that last empty entry). They never mean the current folder.
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

} // namespace Playthrough
