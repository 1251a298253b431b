/*
 * Starts a private Xvfb server and opens the driver's connection to it. The server reports the
 * display number it picks over a pipe, and the number is read against a deadline. The connection
 * is then checked for the XTEST extension used to fake input. Stop closes the connection and ends
 * the server; it runs on each failure once the server has started, and in the destructor.
 */
#include "tests/playthrough/driver/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace Playthrough
{
namespace
{
// Thirty seconds for the server to write its display number.
constexpr int kServerStartMs = 30000;
}

VirtualDisplay::~VirtualDisplay()
{
    Stop();
}

bool VirtualDisplay::Start(const std::string& logFile, std::string& error)
{
    // Stopping first lets Start be called again on a display that is already running.
    Stop();
    const std::string program = FindOnPath("Xvfb");
    if (program.empty())
    {
        error = "Xvfb is not on the PATH (Debian's xvfb package)";
        return false;
    }
    // The server writes the display number it chose to this pipe once it accepts connections.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
    {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    ProcessOptions options;
    options.program = program;
    options.arguments = {"-displayfd",  std::to_string(fds[1]),
                         "-screen",     "0",
                         "1024x768x24", "+extension",
                         "GLX",         "-noreset",
                         "-nolisten",   "tcp"};
    options.outputFile = logFile;
    options.inheritedFd = fds[1];
    const bool started = m_server.Start(options, error);
    // The driver's copy of the write end is closed at once, so the read end sees end of file if
    // the server exits without writing.
    close(fds[1]);
    if (!started)
    {
        close(fds[0]);
        return false;
    }

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kServerStartMs);
    // Reads one byte at a time up to the newline that ends the number, e.g. 1 then \n. A spent
    // deadline, a poll error or end of file ends the loop early.
    while (number.empty() || number.back() != '\n')
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd wanted{fds[0], POLLIN, 0};
        if (left <= 0 || poll(&wanted, 1, static_cast<int>(left)) <= 0)
            break;
        char c = 0;
        if (read(fds[0], &c, 1) != 1)
            break;
        number += c;
    }
    close(fds[0]);
    // At least one digit plus the newline are needed; anything less counts as a failed start.
    if (number.size() < 2 || number.back() != '\n')
    {
        error = "Xvfb did not report its display (see " + logFile + ")";
        Stop();
        return false;
    }
    number.pop_back();
    m_name = ":" + number;
    m_connection = XOpenDisplay(m_name.c_str());
    if (!m_connection)
    {
        error = "cannot connect to the driver's Xvfb at " + m_name;
        Stop();
        return false;
    }
    int event = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_connection, &event, &errorBase, &major, &minor))
    {
        error = "the X server has no XTEST extension";
        Stop();
        return false;
    }
    return true;
}

void VirtualDisplay::Stop()
{
    if (m_connection)
        XCloseDisplay(m_connection);
    m_connection = nullptr;
    m_name.clear();
    m_server.Terminate();
    // Asks the server to end, and kills it if Wait(5) reports it has not ended.
    if (!m_server.Wait(5))
        m_server.Kill();
}

} // namespace Playthrough
