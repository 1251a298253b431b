/*
 * Sets up and tears down what a golden-image test needs to draw through the OpenGL driver, and
 * compares a captured frame with a PNG. Open selects softpipe through GALLIUM_DRIVER, fills the
 * settings, makes sure the event manager exists and suspends allocation checks. MakeActiveDevice
 * builds a device on those settings with frame capture turned on. Close undoes Open in reverse.
 * ExpectGolden either rewrites the golden or loads it and counts the differing pixels, writing the
 * drawn frame out on failure.
 */
#include "tests/support/gl/GoldenWindow.h"

#include "core/CSystemEventManager.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "platform/gl/GLDriver.h"
#include "tests/support/TempFolder.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace TestSupport
{

GoldenWindow::GoldenWindow() = default;

GoldenWindow::~GoldenWindow()
{
    Close();
}

bool GoldenWindow::HasDisplay()
{
    return std::getenv("DISPLAY") != nullptr;
}

void GoldenWindow::Open(GraphicsSettings& settings, uint32_t width, uint32_t height)
{
    // Set here, before MakeActiveDevice, so the GL context is created with it; the previous value
    // comes back when Close resets this.
    m_softpipe = std::make_unique<ScopedEnv>("GALLIUM_DRIVER", "softpipe");
    settings.windowed = true;
    settings.width = width;
    settings.height = height;
    settings.bitsPerPixel = 32u;
    m_settings = &settings;
    // Called only so that the event manager exists before any device does.
    CSystemEventManager::Instance();
    m_unchecked = std::make_unique<UncheckedAllocations>();
    m_open = true;
}

CSDLDirect3D9Device* GoldenWindow::MakeActiveDevice()
{
    if (!m_open)
    {
        ADD_FAILURE() << "the golden window is not open";
        return nullptr;
    }
    auto* device = new CSDLDirect3D9Device();
    device->SetSettings(m_settings);
    if (!CGraphicsDevice::SetActiveDevice(device))
    {
        ADD_FAILURE() << "the OpenGL device did not start";
        return nullptr;
    }
    // Without capture, CaptureFrame would return an empty frame and ExpectGolden would fail.
    device->Driver().SetFrameCapture(true);
    return device;
}

void GoldenWindow::Close()
{
    if (!m_open)
        return;
    // The device goes before SDL_Quit, and allocation checks resume only after both, so GL
    // teardown still runs unchecked.
    CGraphicsDevice::SetActiveDevice(nullptr);
    CGraphicsDevice::SetTextureLookup(nullptr);
    SDL_Quit();
    m_unchecked.reset();
    m_softpipe.reset();
    m_settings = nullptr;
    m_open = false;
}

Frame CaptureFrame(CSDLDirect3D9Device& device)
{
    Frame frame;
    device.Driver().LastFrame(frame.rgba, frame.width, frame.height);
    return frame;
}

void ExpectGolden(const Frame& frame, const std::string& golden, int channelTolerance, int pixelsAllowed, bool write)
{
    ASSERT_FALSE(frame.rgba.empty()) << golden << ": no frame was captured";
    const char* source = std::getenv("BRINDLEMOOR_SOURCE_DIR");
    // The golden is found under BRINDLEMOOR_SOURCE_DIR, or under the working folder when that is
    // unset: /src with tests/render/golden/x.png gives /src/tests/render/golden/x.png.
    const std::string path = std::string(source ? source : ".") + "/" + golden;
    // In update mode the comparison is skipped altogether, so the test passes whatever was drawn.
    if (std::getenv("BRINDLEMOOR_UPDATE_GOLDEN"))
    {
        if (write)
        {
            ASSERT_TRUE(GL::WritePng(path, frame.rgba.data(), frame.width, frame.height)) << path;
        }
        return;
    }
    Frame expected;
    ASSERT_TRUE(LoadPng(path, expected)) << path << " cannot be read";
    const int differing = CountDifferences(frame, expected, channelTolerance);
    // A negative count means the sizes differ, which the message below reports.
    if (differing >= 0 && differing <= pixelsAllowed)
        return;
    // Named after the test as well: parameterised tests compare with one golden in parallel.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A '/' in a parameterised name would make a subfolder: "Draw/2" with golden
    // tests/render/golden/x.png becomes "Draw-2-x.png"; a golden without '/' keeps its whole name,
    // since npos + 1 is 0.
    std::replace(test.begin(), test.end(), '/', '-');
    const std::string drawn =
        std::string(::testing::TempDir()) + test + "-" + golden.substr(golden.find_last_of('/') + 1);
    GL::WritePng(drawn, frame.rgba.data(), frame.width, frame.height);
    if (differing < 0)
        ADD_FAILURE() << golden << ": the drawn frame is " << frame.width << " x " << frame.height << ", the golden "
                      << expected.width << " x " << expected.height << "; drawn frame written to " << drawn;
    else
        ADD_FAILURE() << golden << ": " << differing << " pixels off by more than " << channelTolerance << " ("
                      << pixelsAllowed << " allowed); drawn frame written to " << drawn;
}

} // namespace TestSupport
