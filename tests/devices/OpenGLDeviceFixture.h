#pragma once

// A graphics device drawing through the OpenGL driver under Xvfb with Mesa's software rasterizer, for
// pictures compared with golden PNGs kept in tests/devices/golden/ (see tests/support/gl/GoldenWindow.h).

#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "platform/gl/GLOpenGLDriver.h"
#include "tests/support/gl/GoldenWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <string>

// The ways the OpenGL driver may draw: merging draws with the units it chooses, merging with all 16
// units, and the fixed-function path of a context without GLSL.
struct GLDrawPath
{
    const char* name;
    uint32_t units;
};

inline const GLDrawPath kGLDrawPaths[] = {
    {"Merging", GL::GLOpenGLDriver::kAutomaticUnits}, {"SixteenUnits", 16}, {"FixedFunction", 0}};

inline void PrintTo(const GLDrawPath& path, std::ostream* out)
{
    *out << path.name;
}

inline std::string GLDrawPathName(const ::testing::TestParamInfo<GLDrawPath>& info)
{
    return info.param.name;
}

class OpenGLDeviceTest : public ::testing::Test
{
  protected:
    // Largest difference allowed in any channel of any pixel.
    static constexpr int kTolerance = 6;
    static constexpr uint32_t kWidth = 160, kHeight = 120;

    void SetUp() override
    {
        if (!TestSupport::GoldenWindow::HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        window.Open(settings, kWidth, kHeight);
        CGraphicsDevice::SetTextureLookup([this](int32_t handle, boost::intrusive_ptr<CTexture>& texture) {
            auto it = textures.find(handle);
            if (it == textures.end())
                return TextureLookupResult::Missing;
            texture = it->second;
            return TextureLookupResult::Found;
        });
    }

    void TearDown() override
    {
        if (device)
        {
            device->Shutdown();
            delete device;
        }
        textures.clear();
        window.Close();
    }

    /// Opens the window and the device drawing through an OpenGL driver with `units` (see GLOpenGLDriver).
    void Start(uint32_t units = GL::GLOpenGLDriver::kAutomaticUnits, bool filtering = true)
    {
        auto driver = std::make_unique<GL::GLOpenGLDriver>(units);
        gl = driver.get();
        device = new CSDLDirect3D9Device(std::move(driver));
        device->SetSettings(&settings);
        device->SetTextureFiltering(filtering);
        ASSERT_TRUE(device->Initialize());
        device->Driver().SetFrameCapture(true);
        // Every context of these tests has GLSL: a path asked for must be the path taken.
        ASSERT_EQ(gl->MergesDraws(), units != 0) << gl->FixedFunctionReason();
    }

    /// A texture of `size` x `size` pixels written through a write-only lock; `pixel` gives ARGB.
    template <class F> void MakeTexture(int32_t handle, int32_t size, F pixel)
    {
        boost::intrusive_ptr<CTexture> texture;
        device->CreateTexture(texture, {size, size, 131074, true});
        ASSERT_TRUE(texture);
        textures[handle] = texture;
        boost::intrusive_ptr<CTextureLock> lock;
        ASSERT_TRUE(device->LockTexture(handle, lock, false, true, 0, 0, 0, 0));
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x)
            {
                uint32_t argb = pixel(x, y);
                std::memcpy(lock->GetData() + y * lock->GetPitch() + x * 4, &argb, 4);
            }
        ASSERT_TRUE(device->UnlockTexture(handle));
    }

    static Graphics::Quad Rect(float x, float y, float w, float h, uint32_t argb, int32_t texture, int32_t blend,
                               float z = 0.5f)
    {
        Graphics::Quad q{};
        q.texture = texture;
        q.blend = blend;
        q.v[0] = {x, y, z, argb, 0.0f, 0.0f};
        q.v[1] = {x + w, y, z, argb, 1.0f, 0.0f};
        q.v[2] = {x + w, y + h, z, argb, 1.0f, 1.0f};
        q.v[3] = {x, y + h, z, argb, 0.0f, 1.0f};
        return q;
    }

    TestSupport::Frame Capture()
    {
        return TestSupport::CaptureFrame(*device);
    }

    /// Compares with tests/devices/golden/`name`. `writer`: this test writes the golden when goldens are written
    /// anew (one writer per file, as tests run in parallel).
    static void ExpectGolden(const TestSupport::Frame& frame, const std::string& name, bool writer)
    {
        TestSupport::ExpectGolden(frame, "tests/devices/golden/" + name, kTolerance, 0, writer);
    }

    TestSupport::GoldenWindow window;
    GraphicsSettings settings;
    CSDLDirect3D9Device* device = nullptr;
    GL::GLOpenGLDriver* gl = nullptr; // owned by the device
    std::map<int32_t, boost::intrusive_ptr<CTexture>> textures;
};
