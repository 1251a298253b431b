#pragma once

// PixelFixture drawing for real, for golden image tests: the Direct3D 9 device over the OpenGL driver in a
// `width` x `height` window on the virtual X server, keeping each frame it presents (see
// tests/support/gl/GoldenWindow.h). A test's own TearDown returns at once when the window is not open (the test
// was skipped), releases what it made and then calls this one's.
#include "PixelFixture.h"

#include "tests/support/gl/GoldenWindow.h"

#include <gtest/gtest.h>

class GoldenPixelFixture : public PixelFixture
{
  protected:
    explicit GoldenPixelFixture(uint32_t width = 200, uint32_t height = 150) : m_width(width), m_height(height)
    {
    }

    void SetUp() override
    {
        if (!TestSupport::GoldenWindow::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        window.Open(settings, m_width, m_height);
        PixelFixture::SetUp();
        if (!HasFatalFailure())
            device->Driver().SetFrameCapture(true);
    }

    void TearDown() override
    {
        if (!window.IsOpen())
            return;
        PixelFixture::TearDown();
        window.Close();
    }

    CSDLDirect3D9Device* MakeDevice() override
    {
        return new CSDLDirect3D9Device();
    }

    TestSupport::Frame Capture()
    {
        return TestSupport::CaptureFrame(*device);
    }

    TestSupport::GoldenWindow window;

  private:
    uint32_t m_width, m_height;
};
