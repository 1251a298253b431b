#pragma once

#include "devices/CSDLDirect3D9Device.h"
#include "devices/CSDLDirect3D9Texture.h"
#include "devices/GraphicsSettings.h"
#include "platform/gl/GLRecordingDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

// A device on the recording driver, initialised, with a table of texture handles standing in for
// the texture resources.
class RecordingDeviceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        auto driver = std::make_unique<GL::GLRecordingDriver>();
        recorder = driver.get();
        device = std::make_unique<CSDLDirect3D9Device>(std::move(driver));
        device->SetSettings(&settings);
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
        CGraphicsDevice::SetTextureLookup(nullptr);
        device.reset();
    }

    void Initialize()
    {
        ASSERT_TRUE(device->Initialize());
        recorder->ClearLog();
    }

    /// A 4x4 texture under `handle`.
    void AddTexture(int32_t handle, int32_t size = 4)
    {
        boost::intrusive_ptr<CTexture> texture;
        device->CreateTexture(texture, {size, size, 131074, true});
        textures[handle] = texture;
    }

    static Graphics::Quad MakeQuad(int32_t texture, int32_t blend = Graphics::BlendDefault)
    {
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
