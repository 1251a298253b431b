/*
 * Kills a process the moment a named file appears in a watched folder. Arm sets an inotify watch
 * on the folder for creations and renames into it, opens a stop pipe, and starts a thread running
 * Watch. The thread polls both descriptors; when an event names the file, it sends SIGKILL to the
 * pid and sets m_fired. Disarm writes a byte to the pipe, joins the thread and closes the
 * descriptors. Arm calls Disarm first, so arming again replaces the old watch.
 */
#include "tests/playthrough/driver/FileTrigger.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Playthrough
{

KillOnFile::~KillOnFile()
{
    Disarm();
}

bool KillOnFile::Arm(const std::string& path, int pid, std::string& error)
{
    Disarm();
    const fs::path file(path);
    const std::string folder = file.parent_path().string();
    std::error_code code;
    if (!fs::is_directory(folder, code))
    {
        error = "no folder " + folder + " to watch";
        return false;
    }
    m_inotify = inotify_init1(IN_CLOEXEC);
    if (m_inotify < 0 || pipe2(m_stop, O_CLOEXEC) != 0 ||
        inotify_add_watch(m_inotify, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
    {
        error = std::string("cannot watch ") + folder + ": " + std::strerror(errno);
        // The thread has not started yet, so this only closes whichever descriptors were opened
        // before the failure.
        Disarm();
        return false;
    }
    // Looked for once the watch is set: a file made from now on is an event.
    if (fs::exists(file, code))
    {
        error = path + " is there already";
        Disarm();
        return false;
    }
    // Only the file name is passed, because inotify reports names relative to the watched folder.
    // The thread uses this object's members, which is why the destructor disarms before they go
    // away.
    m_thread = std::thread(&KillOnFile::Watch, this, file.filename().string(), pid);
    return true;
}

void KillOnFile::Disarm()
{
    if (m_thread.joinable())
    {
        const char stop = 1;
        // The byte wakes the thread's poll through the stop descriptor; without it, join would
        // wait for a file that may never come.
        if (write(m_stop[1], &stop, 1) != 1)
            std::perror("KillOnFile");
        m_thread.join();
    }
    // This reset runs after the join, so the thread can no longer set the flag again afterwards.
    m_fired = false;
    for (int* fd : {&m_inotify, &m_stop[0], &m_stop[1]})
        if (*fd >= 0)
        {
            close(*fd);
            *fd = -1;
        }
}

void KillOnFile::Watch(std::string name, int pid)
{
    // The buffer holds at least one event with a name of the longest length. A single read may
    // return several events, and the loop walks them by header size plus len.
    alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
    pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
    for (;;)
    {
        // A poll interrupted by a signal is retried. Any other poll error ends the thread without
        // a kill.
        if (poll(fds, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        // Any activity on the stop pipe ends the thread, even if an inotify event is waiting at
        // the same moment.
        if (fds[1].revents != 0)
            return;
        const ssize_t length = read(m_inotify, buffer, sizeof buffer);
        if (length <= 0)
            continue;
        for (ssize_t at = 0; at < length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // An event about the folder itself has a len of 0 and carries no name, so it is
            // skipped.
            if (event->len > 0 && name == event->name)
            {
                kill(pid, SIGKILL);
                m_fired = true;
                return;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace Playthrough
