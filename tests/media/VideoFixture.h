#pragma once

// Video clips made at test time, in a password-protected pack and in the data folder, played by the video manager
// into textures of a device that keeps their pixels in memory.
#include "media/VideoRecord.h"
#include "media/hgexVideoManager.h"
#include "resources/CImage.h"
#include "resources/ZipWriter.h"
#include "tests/render/ResourceFixture.h"
#include "tools/ClipWriter.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// A texture whose pixels live in memory, on a surface padded to powers of two when asked; every unlock of a
// write lock counts as one upload, numbered in the order of all uploads.
class MemoryTexture : public FakeTexture
{
  public:
    MemoryTexture(int32_t width, int32_t height, int32_t surfaceWidth, int32_t surfaceHeight, int& live)
        : FakeTexture(width, height, surfaceWidth, surfaceHeight), pixels(size_t(surfaceWidth * surfaceHeight) * 4),
          m_live(live)
    {
        ++m_live;
    }
    ~MemoryTexture() override
    {
        --m_live;
    }
    MemoryTexture(const MemoryTexture&) = delete;
    MemoryTexture& operator=(const MemoryTexture&) = delete;

    /// The bytes of the pixel at (x, y).
    const uint8_t* At(int32_t x, int32_t y) const
    {
        return &pixels[(size_t(y) * size_t(GetSurfaceWidth()) + size_t(x)) * 4];
    }

    std::vector<uint8_t> pixels;
    int uploads = 0;
    int lastUpload = 0; // the number of the last upload among all textures

  private:
    int& m_live;
};

class MemoryTextureLock : public CTextureLock
{
  public:
    MemoryTextureLock(const TextureLockDescription& description, int& uploadCounter)
        : CTextureLock(description), m_counter(uploadCounter)
    {
    }
    uint8_t* GetData() override
    {
        auto* texture = static_cast<MemoryTexture*>(m_texture.get());
        return texture ? texture->pixels.data() : nullptr;
    }

  protected:
    bool DoLock() override
    {
        m_pitch = m_texture->GetSurfaceWidth() * 4;
        m_size = uint32_t(m_pitch) * uint32_t(m_texture->GetSurfaceHeight());
        return true;
    }
    bool DoUnlock() override
    {
        if (m_description.mode != TextureLockRead)
        {
            auto* texture = static_cast<MemoryTexture*>(m_texture.get());
            ++texture->uploads;
            texture->lastUpload = ++m_counter;
        }
        return true;
    }
    bool DoUpdate() override
    {
        return true;
    }

  private:
    int& m_counter;
};

class MemoryTextureDevice : public FakeDevice
{
  public:
    void CreateTexture(boost::intrusive_ptr<CTexture>& out, const TextureDescription& description) override
    {
        auto fit = [this](int32_t size) {
            int32_t surface = size;
            if (padSurfaces)
                for (surface = 1; surface < size; surface *= 2)
                {
                }
            return maxSurface > 0 && surface > maxSurface ? maxSurface : surface;
        };
        out = new MemoryTexture(description.width, description.height, fit(description.width), fit(description.height),
                                liveTextures);
    }
    void CreateTextureLock(boost::intrusive_ptr<CTextureLock>& out, const TextureLockDescription& description) override
    {
        out = new MemoryTextureLock(description, uploadCounter);
    }

    int32_t maxSurface = 0; // a limit to the surface size, as devices have; 0 for none
    int liveTextures = 0;
    int uploadCounter = 0;
};

class VideoFixture : public ResourceFixture
{
  protected:
    static constexpr float kFrameTime = 1.0f / 25.0f;
    static constexpr const char* kPassword = "clip-secret";

    void SetUp() override
    {
        ResourceFixture::SetUp();
        device = new MemoryTextureDevice();
        CGraphicsDevice::SetActiveDevice(device); // in place of the recording device, same texture look-up
        m_order = GetPreferredChannelOrder();
        SetPreferredChannelOrder(3); // blue first, as the graphics device asks
    }
    void TearDown() override
    {
        hgexVideoManager::DestroyInstance();
        SetPreferredChannelOrder(m_order);
        ResourceFixture::TearDown();
    }

    /// A clip of one solid colour (0xRRGGBB) per frame.
    static std::string Clip(const std::vector<uint32_t>& colours, int32_t width = 50, int32_t height = 30)
    {
        ClipWriter::Options options;
        options.width = width;
        options.height = height;
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(ClipWriter::Write(options, int32_t(colours.size()),
                                      ClipWriter::SolidColours(colours, width, height), bytes, error))
            << error;
        return std::string(bytes.begin(), bytes.end());
    }

    /// Mounts a password-protected pack holding `files` (name, bytes).
    void MountPack(const std::vector<std::pair<std::string, std::string>>& files)
    {
        FileSystem::ZipWriter pack;
        FileSystem::ZipWriter::EntryOptions secret;
        secret.password = kPassword;
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(pack.AddFile(name, bytes, secret));
        const std::string path = folder.Path() + "/clips.pak";
        ASSERT_TRUE(pack.Save(path));
        ASSERT_TRUE(DataSource::Instance()->MountPack(path.c_str(), kPassword));
    }

    static MemoryTexture* TextureOf(const VideoRecord* record)
    {
        boost::intrusive_ptr<CTexture> texture;
        if (!record || CGraphicsDevice::LookupTexture(record->texture, texture) != TextureLookupResult::Found)
            return nullptr;
        return static_cast<MemoryTexture*>(texture.get());
    }

    /// Runs the video manager (with `seconds` first, then without time) until the record's texture got one
    /// more frame; false when none comes.
    static bool UpdateUntilUploaded(const VideoRecord* record, float seconds)
    {
        MemoryTexture* texture = TextureOf(record);
        const int before = texture ? texture->uploads : 0;
        hgexVideoManager::Instance()->Update(seconds);
        return texture && UpdateUntil([&] { return texture->uploads > before; });
    }

    /// Runs the video manager (with `seconds` first, then without time) until the record's clip has ended and
    /// gone; false when it does not. A clip ends once its decoding thread has found the end of the stream, which on
    /// a busy machine may come some updates after its last frame was uploaded.
    static bool UpdateUntilEnded(const VideoRecord* record, float seconds)
    {
        hgexVideoManager::Instance()->Update(seconds);
        return record && UpdateUntil([&] { return record->clip == nullptr; });
    }

    /// Whether the pixel is `rgb` within `tolerance` per channel, blue first, opaque.
    static ::testing::AssertionResult ShowsColour(const MemoryTexture* texture, int32_t x, int32_t y, uint32_t rgb,
                                                  int tolerance = 10)
    {
        if (!texture)
            return ::testing::AssertionFailure() << "no texture";
        const uint8_t* p = texture->At(x, y);
        const int want[4] = {int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF), 255};
        for (int c = 0; c < 4; ++c)
            if (std::abs(int(p[c]) - want[c]) > tolerance)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") byte " << c << " is "
                                                     << int(p[c]) << ", expected " << want[c];
        return ::testing::AssertionSuccess();
    }

    MemoryTextureDevice* device = nullptr; // owned by the device registry

  private:
    /// Updates without time until `done` holds, or until the decoding thread seems stuck: it takes milliseconds
    /// for one of these clips, however busy the machine.
    template <class Done> static bool UpdateUntil(Done done)
    {
        const auto stuck = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > stuck)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            hgexVideoManager::Instance()->Update(0.0f);
        }
        return true;
    }

    int m_order = 1;
};
