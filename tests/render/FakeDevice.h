#pragma once

#include "devices/CDummyGraphicsDevice.h"
#include "resources/CImage.h"

#include <map>
#include <string>
#include <vector>

// A graphics device that records what it is asked to draw, with textures of chosen sizes by handle.
class FakeDevice : public CDummyGraphicsDevice
{
  public:
    struct Batch
    {
        int32_t type, texture, blend;
        std::vector<Graphics::Vertex> vertices;
    };

    bool BeginScene(int32_t target) override
    {
        calls.push_back("begin " + std::to_string(target));
        return beginSucceeds;
    }
    void EndScene() override
    {
        calls.push_back("end");
    }
    void Clear(uint32_t argb) override
    {
        calls.push_back("clear " + std::to_string(argb));
    }
    void DrawQuad(const Graphics::Quad* quad) override
    {
        quads.push_back(*quad);
    }
    Graphics::Vertex* BeginBatch(int32_t type, int32_t texture, int32_t blend, int32_t& room) override
    {
        m_open = {type, texture, blend, {}};
        m_buffer.assign(size_t(capacity) * size_t(type), Graphics::Vertex{});
        room = capacity;
        return m_buffer.data();
    }
    void EndBatch(int32_t primitives) override
    {
        m_open.vertices.assign(m_buffer.begin(), m_buffer.begin() + primitives * m_open.type);
        batches.push_back(m_open);
    }

    /// A texture of the image's size, on a surface padded to powers of two when `padSurfaces` is set.
    void CreateTextureFromImage(boost::intrusive_ptr<CTexture>& out, const CImage* image, bool) override;

    bool beginSucceeds = true;
    bool makesTextures = true;
    bool padSurfaces = false;
    int32_t capacity = 1000;
    std::vector<std::string> calls;
    std::vector<Graphics::Quad> quads;
    std::vector<Batch> batches;

  private:
    Batch m_open{};
    std::vector<Graphics::Vertex> m_buffer;
};

// A texture of a chosen image and surface size.
class FakeTexture : public CTexture
{
  public:
    FakeTexture(int32_t width, int32_t height, int32_t surfaceWidth, int32_t surfaceHeight)
    {
        m_width = width, m_height = height;
        m_surfaceWidth = surfaceWidth, m_surfaceHeight = surfaceHeight;
    }
};

inline void FakeDevice::CreateTextureFromImage(boost::intrusive_ptr<CTexture>& out, const CImage* image, bool)
{
    out = nullptr;
    const CImageData* data = image ? image->GetData().get() : nullptr;
    if (!data || !makesTextures)
        return;
    auto pad = [this](int32_t size) {
        int32_t padded = 1;
        while (padSurfaces && padded < size)
            padded *= 2;
        return padSurfaces ? padded : size;
    };
    const auto width = int32_t(data->GetWidth()), height = int32_t(data->GetHeight());
    out = new FakeTexture(width, height, pad(width), pad(height));
}

// Makes a FakeDevice active and answers texture look-ups from a table, for the life of the object.
class FakeGraphics
{
  public:
    /// Without `ownLookup` texture handles are left to whoever set the look-up (the texture resources).
    explicit FakeGraphics(bool ownLookup = true) : device(new FakeDevice())
    {
        CGraphicsDevice::SetActiveDevice(device);
        if (ownLookup)
            CGraphicsDevice::SetTextureLookup([this](int32_t handle, boost::intrusive_ptr<CTexture>& texture) {
                auto it = textures.find(handle);
                if (it == textures.end())
                    return TextureLookupResult::Missing;
                texture = it->second;
                return TextureLookupResult::Found;
            });
    }
    ~FakeGraphics()
    {
        CGraphicsDevice::SetTextureLookup(nullptr);
        CGraphicsDevice::SetActiveDevice(nullptr);
    }
    FakeGraphics(const FakeGraphics&) = delete;
    FakeGraphics& operator=(const FakeGraphics&) = delete;

    /// A texture whose image is `width` x `height` on a surface of the given size (the same by default).
    void AddTexture(int32_t handle, int32_t width, int32_t height, int32_t surfaceWidth = 0, int32_t surfaceHeight = 0)
    {
        textures[handle] =
            new FakeTexture(width, height, surfaceWidth ? surfaceWidth : width, surfaceHeight ? surfaceHeight : height);
    }

    FakeDevice* device; // owned by the device registry
    std::map<int32_t, boost::intrusive_ptr<CTexture>> textures;
};
