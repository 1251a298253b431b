#pragma once

// Golden image tests: pictures drawn through the OpenGL driver in a window on the virtual X server (Xvfb with
// Mesa's software rasterizer), compared with golden PNGs kept in the source tree. Set
// BRINDLEMOOR_UPDATE_GOLDEN=1 to write the goldens anew from what is drawn; look at them before committing.
//
//     SetUp:    if (!TestSupport::GoldenWindow::HasDisplay())
//                   GTEST_SKIP() << "no display: run under xvfb-run";
//               window.Open(settings, 200, 150);
//               device = window.MakeActiveDevice();
//               ASSERT_NE(device, nullptr);
//     test:     ... draw a frame ...
//               TestSupport::ExpectGolden(TestSupport::CaptureFrame(*device), "tests/render/golden/x.png", 8, 20);
//     TearDown: window.Close();

#include "tests/support/GoldenImage.h"

#include <cstdint>
#include <memory>
#include <string>

class CSDLDirect3D9Device;
struct GraphicsSettings;

namespace TestSupport
{

class ScopedEnv;

// What a picture drawn through the OpenGL driver needs of the process: Mesa's softpipe (it compiles nothing at
// run time, so its output does not follow the processor's features, and llvmpipe's compiler deadlocks with the
// sanitizer's slow unwinding), the event manager the device listens to, and allocations left unchecked while a
// GL window exists (see UncheckedAllocations). Open it before the device is made, close it once it is gone.
class GoldenWindow
{
  public:
    GoldenWindow();
    ~GoldenWindow(); ///< closes the window if still open
    GoldenWindow(const GoldenWindow&) = delete;
    GoldenWindow& operator=(const GoldenWindow&) = delete;

    /// True when there is an X display to open windows on; golden tests skip without one.
    static bool HasDisplay();

    /// Fills `settings` for a windowed `width` x `height` display of 32-bit pixels and readies the process as
    /// above. `settings` is kept (not owned) for MakeActiveDevice: it must outlive the window.
    void Open(GraphicsSettings& settings, uint32_t width, uint32_t height);

    /// A device drawing through the OpenGL driver with the settings given to Open, made the active device and
    /// keeping each frame it presents; owned by the device registry. Null (and a test failure) when it does not
    /// start.
    CSDLDirect3D9Device* MakeActiveDevice();

    /// Clears the active device and the texture lookup, closes SDL and checks allocations again; nothing when
    /// the window is not open.
    void Close();

    bool IsOpen() const
    {
        return m_open;
    }

  private:
    bool m_open = false;
    GraphicsSettings* m_settings = nullptr; // not owned
    std::unique_ptr<ScopedEnv> m_softpipe;
    std::unique_ptr<UncheckedAllocations> m_unchecked;
};

/// The last frame `device` presented, rows from the top; empty unless its frame capture is on.
Frame CaptureFrame(CSDLDirect3D9Device& device);

/// Compares `frame` with the golden PNG `golden`, a path in the source tree ("tests/render/golden/sheet.png"):
/// it passes when at most `pixelsAllowed` pixels have a colour channel more than `channelTolerance` away from
/// the golden's. A failure names the golden and the count and writes the drawn frame to the test's temporary
/// folder. With BRINDLEMOOR_UPDATE_GOLDEN=1 the frame is written as the golden instead, when `write` (tests
/// running in parallel must not write one file twice: one of them writes it).
void ExpectGolden(const Frame& frame, const std::string& golden, int channelTolerance, int pixelsAllowed,
                  bool write = true);

} // namespace TestSupport
