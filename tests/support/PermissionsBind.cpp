/*
 * Runs a test body in a forked child and brings the string it returns back through a pipe. When
 * the process is root, the child first enters a fresh user namespace. The parent reads the pipe to
 * its end and then reaps the child. It reports ran=false only when the child exits with the
 * reserved no-namespace code. Any other abnormal ending is appended to the answer as text.
 */
#include "tests/support/PermissionsBind.h"

#include <cerrno>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport
{

namespace
{
// Exit code by which the child tells the parent it could not enter a user namespace; any child
// ending with it is reported as not run.
constexpr int kNoNamespace = 77;
} // namespace

PermissionsBindRun RunWherePermissionsBind(const std::function<std::string()>& body)
{
    PermissionsBindRun run;
    int pipeEnds[2];
    // A failed pipe or fork also returns ran=false, the same as no namespace.
    if (pipe(pipeEnds) != 0)
        return run;
    const pid_t pid = fork();
    if (pid < 0)
    {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return run;
    }
    if (pid == 0)
    {
        // The child has only this thread, as a new user namespace needs. It leaves by _exit: nothing of the test
        // program's (its output buffers, the checks at exit) runs twice.
        close(pipeEnds[0]);
        // A child that is not root runs the body without unsharing.
        if (geteuid() == 0 && unshare(CLONE_NEWUSER) != 0)
            _exit(kNoNamespace);
        const std::string answer = body();
        // Loops over partial writes and retries on EINTR; any other failure exits with 1, which
        // the parent appends as "[the child ended with 1]".
        for (size_t written = 0; written < answer.size();)
        {
            const ssize_t step = write(pipeEnds[1], answer.data() + written, answer.size() - written);
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0)
                _exit(1);
            written += static_cast<size_t>(step);
        }
        _exit(0);
    }
    // The parent closes its write end so that read returns 0 once the child's end closes;
    // otherwise the read loop would never see the end.
    close(pipeEnds[1]);
    char buffer[4096];
    for (;;)
    {
        const ssize_t step = read(pipeEnds[0], buffer, sizeof buffer);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            break;
        run.answer.append(buffer, static_cast<size_t>(step));
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace)
        return run;
    run.ran = true;
    // A child killed by signal 11, for example, adds "[the child ended by signal 11]".
    if (WIFSIGNALED(status))
        run.answer += "[the child ended by signal " + std::to_string(WTERMSIG(status)) + "]";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        run.answer += "[the child ended with " + std::to_string(WEXITSTATUS(status)) + "]";
    return run;
}

} // namespace TestSupport
