#pragma once

// PixelFixture on the real OpenGL driver, for pictures compared with golden PNGs: a 200 x 150 window on the virtual
// X server (the test is skipped without a display) drawn by Mesa's softpipe whatever the processor, with frame
// capture on. Allocations are not checked while the window exists (see TestSupport::UncheckedAllocations).
#include "PixelFixture.h"
#include "core/CSystemEventManager.h"
#include "platform/gl/GLDriver.h"
#include "render/CRenderManager.h"
#include "tests/support/GoldenImage.h"

#include <SDL/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

class GoldenPixelFixture : public PixelFixture
{
  public:
    static constexpr uint32_t kWidth = 200, kHeight = 150;

  protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display: run under xvfb-run";
        softpipe = std::make_unique<TestSupport::ScopedEnv>("GALLIUM_DRIVER", "softpipe");
        settings.windowed = true;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.bitsPerPixel = 32u;
        CSystemEventManager::Instance();
        unchecked = std::make_unique<TestSupport::UncheckedAllocations>();
        PixelFixture::SetUp();
        device->Driver().SetFrameCapture(true);
    }

    /// A subclass lets go of what it drew first, then calls this (which does nothing for a skipped test).
    void TearDown() override
    {
        if (!IsDrawing())
            return;
        CRenderManager::DestroyInstance();
        PixelFixture::TearDown();
        CGraphicsDevice::SetTextureLookup(nullptr);
        SDL_Quit();
        unchecked.reset();
        softpipe.reset();
    }

    CSDLDirect3D9Device* MakeDevice() override
    {
        return new CSDLDirect3D9Device();
    }

    /// Whether SetUp opened the window (false for a skipped test).
    bool IsDrawing() const
    {
        return unchecked != nullptr;
    }

    /// The last frame presented.
    TestSupport::Frame Capture()
    {
        TestSupport::Frame frame;
        device->Driver().LastFrame(frame.rgba, frame.width, frame.height);
        return frame;
    }

    /// Compares the last frame with the golden at `relativePath` (below the source folder): a pixel differs when a
    /// colour channel is more than `channelTolerance` away, and at most `pixelsAllowed` may differ; the drawn frame
    /// is written to the test's temporary folder when any does. With BRINDLEMOOR_UPDATE_GOLDEN set, the frame is
    /// written as the golden instead.
    void ExpectFrameMatchesGolden(const std::string& relativePath, int channelTolerance, int pixelsAllowed)
    {
        const TestSupport::Frame frame = Capture();
        ASSERT_EQ(frame.width, int(kWidth));
        const char* source = std::getenv("BRINDLEMOOR_SOURCE_DIR");
        const std::string path = std::string(source ? source : ".") + "/" + relativePath;
        if (std::getenv("BRINDLEMOOR_UPDATE_GOLDEN"))
        {
            ASSERT_TRUE(GL::WritePng(path, frame.rgba.data(), frame.width, frame.height));
            return;
        }
        TestSupport::Frame golden;
        ASSERT_TRUE(TestSupport::LoadPng(path, golden)) << path;
        const int differing = TestSupport::CountDifferences(frame, golden, channelTolerance);
        const std::string drawn = std::string(::testing::TempDir()) + relativePath.substr(relativePath.rfind('/') + 1);
        if (differing != 0)
            GL::WritePng(drawn, frame.rgba.data(), frame.width, frame.height);
        EXPECT_GE(differing, 0) << "the drawn frame's size differs from the golden's";
        EXPECT_LE(differing, pixelsAllowed)
            << "pixels off by more than " << channelTolerance << "; drawn frame written to " << drawn;
    }

    std::unique_ptr<TestSupport::ScopedEnv> softpipe;
    std::unique_ptr<TestSupport::UncheckedAllocations> unchecked;
};
