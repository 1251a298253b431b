#pragma once

#include "tests/playthrough/driver/Process.h"

#include <string>

struct _XDisplay;

namespace Playthrough
{

// An X server of the driver's own (Xvfb with GLX, 1024 x 768 x 24), so that no other window overlaps the
// game's while it is read back, and the driver's connection to it.
class VirtualDisplay
{
  public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// Starts the server, its messages going to `logFile`, and connects; false with `error` on failure.
    bool Start(const std::string& logFile, std::string& error);
    void Stop();

    /// ":N", for the DISPLAY of the programs run on it.
    const std::string& Name() const
    {
        return m_name;
    }
    _XDisplay* Connection() const
    {
        return m_connection;
    }

  private:
    Process m_server;
    std::string m_name;
    _XDisplay* m_connection = nullptr;
};

} // namespace Playthrough
