#pragma once

// What the benchmark programs share: their command lines, a window on the graphics device as the game opens it,
// and timing frames. Each program calls KeepFreedHeapMapped (app/HeapSettings.h) first, as the game does, so
// that it measures the same process.

#include "devices/GraphicsSettings.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class CSDLDirect3D9Device;

namespace Bench
{

/// One option of a command line: a count ("--frames 300"), a switch ("--classic") or a text ("--font FILE").
struct Option
{
    const char* name;
    long* count = nullptr;
    long minimum = 0;
    bool* flag = nullptr;
    bool flagValue = true;
    std::string* text = nullptr;
};

/// A whole number of at least `minimum` after the option.
Option Count(const char* name, long& value, long minimum);
/// Sets `value` to `to` when given.
Option Switch(const char* name, bool& value, bool to = true);
/// The text after the option.
Option Text(const char* name, std::string& value);

/// Reads the arguments after the program's name; false on an unknown option, a missing value or a count that is
/// not a whole number of at least its minimum.
bool ParseOptions(int argc, char** argv, std::initializer_list<Option> options);

// A `width` x `height` window with 32-bit pixels on the graphics device drawing through OpenGL, presenting at
// once (no vsync), as the active device until the window goes; then the texture lookup is cleared and SDL closed.
class BenchWindow
{
  public:
    /// On failure prints "`program`: the graphics device did not start (no display?)"; Device() is null then.
    explicit BenchWindow(const char* program, uint32_t width = 800, uint32_t height = 600);
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    /// The active device, owned by the device registry; null when it did not start.
    CSDLDirect3D9Device* Device() const
    {
        return m_device;
    }

    /// A scene cleared to `ground` (ARGB) and drawn by `draw`; nothing when the scene cannot begin.
    void DrawScene(uint32_t ground, const std::function<void()>& draw) const;

  private:
    GraphicsSettings m_settings;             // read by the device while it lives
    CSDLDirect3D9Device* m_device = nullptr; // owned by the device registry
};

/// Runs `warmup` + `frames` frames: each is `frame(index)` followed by the window's events. Returns the
/// milliseconds of each frame after the warm-up; `afterTimed(index)` runs after each of those, outside the timing.
std::vector<double> TimeFrames(long warmup, long frames, const std::function<void(long)>& frame,
                               const std::function<void(long)>& afterTimed = nullptr);

/// The median of `times`; 0 when there are none.
double Median(std::vector<double> times);

} // namespace Bench
