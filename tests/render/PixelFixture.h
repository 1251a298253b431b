#pragma once

// ResourceFixture on a device whose textures keep their pixels and can be locked (the Direct3D 9 device over
// the recording driver), for masks and everything drawn from generated pixels. The recording FakeDevice of the
// base fixture is replaced in SetUp: `graphics.device` must not be used here.
#include "ResourceFixture.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/ColorPacking.h"
#include "devices/GraphicsSettings.h"
#include "platform/gl/GLRecordingDriver.h"
#include "tests/devices/DeviceFixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

class PixelFixture : public ResourceFixture
{
  public:
    struct Pixel
    {
        uint8_t r, g, b, a;
    };

  protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        ClearGraphicsSettings();
        device = MakeDevice();
        device->SetSettings(&settings);
        ASSERT_TRUE(CGraphicsDevice::SetActiveDevice(device));
    }
    void TearDown() override
    {
        ResourceFixture::TearDown();
        CGraphicsDevice::SetActiveDevice(nullptr);
        SetColorPacking(StartupColorPacking());
    }

    /// The device of the test, made active in SetUp; the recording driver unless a picture test draws for real.
    virtual CSDLDirect3D9Device* MakeDevice()
    {
        return new CSDLDirect3D9Device(std::make_unique<GL::GLRecordingDriver>());
    }

    /// An RGBA PNG of `width` x `height` pixels (rows top first) in the data folder.
    void WritePicture(const std::string& name, uint32_t width, uint32_t height, const std::vector<Pixel>& pixels)
    {
        std::vector<uint8_t> bytes;
        for (const Pixel& p : pixels)
            bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        TestSupport::WriteFile(folder.Path() + "/" + name, TestPng::Encode(width, height, 6, bytes));
    }

    /// A 16 x 16 white disc that fades out toward its rim: a particle.
    static std::vector<Pixel> SoftDisc()
    {
        std::vector<Pixel> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
                const float r = std::sqrt(dx * dx + dy * dy) / 8.0f;
                pixels.push_back({255, 255, 255, uint8_t(r >= 1.0f ? 0 : 255.0f * (1.0f - r * r))});
            }
        return pixels;
    }

    /// A library holding the texture `name` of that picture, and `more` entries.
    void LoadPicture(const char* name, uint32_t width, uint32_t height, const std::vector<Pixel>& pixels,
                     const std::string& more = "")
    {
        const std::string file = std::string(name) + ".png";
        WritePicture(file, width, height, pixels);
        LoadLibrary("lib.xml", Entry("texture", name, Param("filename", file.c_str())) + more);
    }

    GraphicsSettings settings;
    CSDLDirect3D9Device* device = nullptr; // owned by the device registry
};
