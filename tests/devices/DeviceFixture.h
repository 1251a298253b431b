/*
 * Test scaffolding for graphics-device tests. ClearGraphicsSettings resets the stored graphics
 * sections, and MakeImage wraps bytes supplied by a test in a CImage through TestImageData.
 * RecordingDeviceTest builds a CSDLDirect3D9Device over a GL::GLRecordingDriver and installs a
 * process-wide texture lookup that answers from the fixture's own handle-to-texture map, so
 * AddTexture must run before a draw refers to that handle. Tests call Initialize themselves, and
 * it empties the recorder's log so expectations see only later calls.
 */
#pragma once

#include "core/CSettingsManager.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/CSDLDirect3D9Texture.h"
#include "devices/GraphicsSettings.h"
#include "platform/gl/GLRecordingDriver.h"
#include "resources/CImage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

// Image data over bytes the test gives.
class TestImageData : public CReferenceImageData
{
  public:
    TestImageData(uint32_t format, uint32_t width, uint32_t height, uint32_t pitch, std::vector<uint8_t> bytes)
        : m_format(format), m_width(width), m_height(height), m_pitch(pitch), m_bytes(std::move(bytes))
    {
    }
    uint32_t GetFormat() const override
    {
        return m_format;
    }
    uint32_t GetWidth() const override
    {
        return m_width;
    }
    uint32_t GetHeight() const override
    {
        return m_height;
    }
    uint32_t GetSize() const override
    {
        // The size comes from the byte vector, not from pitch times height, so a test can pass
        // fewer or more bytes than the dimensions imply.
        return uint32_t(m_bytes.size());
    }
    uint32_t GetPitch() const override
    {
        return m_pitch;
    }
    const uint8_t* GetData() const override
    {
        return m_bytes.data();
    }

  private:
    uint32_t m_format, m_width, m_height, m_pitch;
    std::vector<uint8_t> m_bytes;
};

/// Empties the graphics sections of every stored domain, so that each test starts from the defaults.
inline void ClearGraphicsSettings()
{
    const char* sections[] = {"graphics/presentParams/displayMode", "graphics/presentParams",
                              "graphics/rasterizer/zbuffer", "graphics/rasterizer/alphatest"};
    // Covers every domain from SYSTEM through USER inclusive, relying on those constants being
    // numbered in that order.
    for (int32_t domain = Settings::SYSTEM; domain <= Settings::USER; ++domain)
        for (const char* name : sections)
            if (Settings::Section* section = CSettingsManager::Instance()->FindSection(Name(name), domain))
                section->Reset();
}

inline CImagePtr MakeImage(uint32_t format, uint32_t width, uint32_t height, uint32_t pitch, std::vector<uint8_t> bytes)
{
    CImagePtr image(new CImage);
    image->SetData(CImageDataPtr(new TestImageData(format, width, height, pitch, std::move(bytes))));
    return image;
}

// A device on the recording driver, initialised, with a table of texture handles standing in for
// the texture resources.
class RecordingDeviceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ClearGraphicsSettings();
        auto driver = std::make_unique<GL::GLRecordingDriver>();
        // The raw pointer is taken before the move, because afterwards the unique_ptr is empty; it
        // stays valid only while device lives.
        recorder = driver.get();
        device = std::make_unique<CSDLDirect3D9Device>(std::move(driver));
        device->SetSettings(&settings);
        // There are three outcomes: a handle not in the map gives Missing, a handle mapped to a
        // null pointer gives NoTexture, and anything else writes the texture out and gives Found.
        CGraphicsDevice::SetTextureLookup([this](int32_t handle, boost::intrusive_ptr<CTexture>& texture) {
            auto it = textures.find(handle);
            if (it == textures.end())
                return TextureLookupResult::Missing;
            texture = it->second;
            return texture ? TextureLookupResult::Found : TextureLookupResult::NoTexture;
        });
    }

    void TearDown() override
    {
        // The lookup is removed before the device goes, because the lambda captures this and would
        // otherwise point into a destroyed fixture for later tests.
        CGraphicsDevice::SetTextureLookup(nullptr);
        device.reset();
    }

    void Initialize()
    {
        // An ASSERT in a helper returns only from Initialize, so the calling test carries on after
        // a failure unless it checks for one.
        ASSERT_TRUE(device->Initialize());
        recorder->ClearLog();
    }

    /// A 4x4 texture under `handle`.
    void AddTexture(int32_t handle, int32_t size = 4)
    {
        boost::intrusive_ptr<CTexture> texture;
        // If CreateTexture leaves texture empty, the handle is still entered, and the lookup then
        // answers NoTexture for it.
        device->CreateTexture(texture, {size, size, 131074, true});
        textures[handle] = texture;
    }

    static Graphics::Quad MakeQuad(int32_t texture, int32_t blend = Graphics::BlendDefault)
    {
        // Value-initialised so every field other than the two set below is zero.
        Graphics::Quad quad{};
        quad.texture = texture;
        quad.blend = blend;
        return quad;
    }

    GraphicsSettings settings;
    GL::GLRecordingDriver* recorder = nullptr; // owned by the device
    std::unique_ptr<CSDLDirect3D9Device> device;
    std::map<int32_t, boost::intrusive_ptr<CTexture>> textures;
};
