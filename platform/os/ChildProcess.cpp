/*
 * Starts a program as a child process with a merged environment and an optional working folder,
 * then follows it through the ChildProcess value. StartProcess fills pid and running, WaitProcess
 * polls and records the exit code, and TerminateProcess and KillProcess send signals. A child is
 * reaped only when WaitProcess sees it end, so each started child should be waited for or killed.
 */
#include "platform/os/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Platform
{
ChildProcess StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& folder,
                          const std::vector<std::pair<std::string, std::string>>& environment)
{
    ChildProcess child;
    // The map merges the inherited environment with the given pairs, which replace inherited
    // entries of the same name. Inherited entries without '=' are dropped.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry)
    {
        const char* equals = std::strchr(*entry, '=');
        if (equals)
            variables[std::string(*entry, static_cast<size_t>(equals - *entry))] = equals + 1;
    }
    for (const auto& [name, value] : environment)
        variables[name] = value;

    // The pointer arrays point into these strings, which must live until execve. Everything is
    // built before fork, so the child only calls chdir, execve and _exit.
    std::vector<std::string> environmentTexts;
    for (const auto& [name, value] : variables)
        environmentTexts.push_back(name + "=" + value);
    std::vector<char*> environmentPointers;
    for (std::string& text : environmentTexts)
        environmentPointers.push_back(text.data());
    environmentPointers.push_back(nullptr);

    // The program path itself becomes the first argument.
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argumentPointers;
    for (std::string& text : argumentTexts)
        argumentPointers.push_back(text.data());
    argumentPointers.push_back(nullptr);

    // posix_spawn cannot change the folder before exec on this C library: fork and exec by hand.
    const pid_t pid = fork();
    // A failed fork returns a child whose running is false.
    if (pid < 0)
        return child;
    if (pid == 0)
    {
        // Exit code 127 marks a folder that could not be entered or a failed exec. The parent sees
        // it only through WaitProcess, since a successful fork already reports running.
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            _exit(127);
        execve(program.c_str(), argumentPointers.data(), environmentPointers.data());
        _exit(127);
    }
    child.pid = pid;
    child.running = true;
    return child;
}

bool WaitProcess(ChildProcess& child, int milliseconds)
{
    if (!child.running)
        return true;
    // Polls without blocking every 10 ms until the deadline; zero or a negative limit still checks
    // once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;)
    {
        int status = 0;
        const pid_t result = waitpid(child.pid, &status, WNOHANG);
        if (result == child.pid)
        {
            child.running = false;
            // A child ended by SIGKILL (9) gets 137.
            child.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        // A waitpid error returns false with running left true.
        if (result < 0 || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void TerminateProcess(const ChildProcess& child)
{
    if (child.running)
        kill(child.pid, SIGTERM);
}

void KillProcess(ChildProcess& child)
{
    if (!child.running)
        return;
    kill(child.pid, SIGKILL);
    // Reaps the killed child, waiting up to five seconds.
    WaitProcess(child, 5000);
}
} // namespace Platform
