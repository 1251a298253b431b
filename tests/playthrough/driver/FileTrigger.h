#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace Playthrough
{

// Kills a process with SIGKILL the moment a file appears, created in its folder or renamed into it, as a player's
// power cut would catch a save: a thread waits on the folder's inotify events, so the kill follows within the time
// the system takes to wake it, not a polling period. Linux only.
class KillOnFile
{
  public:
    KillOnFile() = default;
    ~KillOnFile(); ///< disarms
    KillOnFile(const KillOnFile&) = delete;
    KillOnFile& operator=(const KillOnFile&) = delete;

    /// Watches for `path` on behalf of the process `pid`; false (`error` says why) when its folder does not exist, the
    /// file is already there or the watch cannot be set up. Replaces a watch armed before.
    bool Arm(const std::string& path, int pid, std::string& error);
    /// Stops watching and forgets whether it fired; a kill already sent stays sent.
    void Disarm();
    /// Whether the file appeared and the kill was sent.
    bool Fired() const
    {
        return m_fired;
    }

  private:
    void Watch(std::string name, int pid);

    std::thread m_thread;
    int m_inotify = -1;
    int m_stop[2] = {-1, -1}; // a pipe: a byte written to it ends the thread
    std::atomic<bool> m_fired{false};
};

} // namespace Playthrough
