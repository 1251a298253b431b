/*
 * The graphics device that draws nothing, with presentation and rasterizer classes whose Apply is
 * empty. Each drawing call is ignored, each texture or lock factory hands back null, and
 * Initialize answers true, so SetActiveDevice succeeds with it.
 */
#pragma once

#include "devices/CGraphicsDevice.h"

class CDummyPresentParams : public Graphics::Presentation
{
  public:
    void Apply() override
    {
    }
};

class CDummyRasterizer : public Graphics::Rasterizer
{
  public:
    void Apply() override
    {
    }
};

// The device that draws nothing; it stands in when the real device cannot be made or initialised.
class CDummyGraphicsDevice : public CGraphicsDevice
{
  public:
    CDummyGraphicsDevice();

    // Answering true lets callers carry on with the frame as if drawing.
    bool BeginScene(int32_t) override
    {
        return true;
    }
    void EndScene() override
    {
    }
    void Clear(uint32_t) override
    {
    }
    void SetClipRect(int32_t, int32_t, int32_t, int32_t) override
    {
    }
    void SetViewTransform(float, float, float, float, float, float, float) override
    {
    }
    Graphics::Vertex* BeginBatch(int32_t, int32_t, int32_t, int32_t& room) override
    {
        // Zero room together with a null pointer tells the caller that no vertex may be written.
        room = 0;
        return nullptr;
    }
    void EndBatch(int32_t) override
    {
    }
    void DrawTriple(const Graphics::Triple*) override
    {
    }
    void DrawQuad(const Graphics::Quad*) override
    {
    }
    void DrawLine(float, float, float, float, uint32_t, float) override
    {
    }
    void DrawLineVertices(const Graphics::Line*) override
    {
    }
    // A null output makes every texture creation look failed, so callers must cope with missing
    // textures.
    void CreateTextureFromImage(boost::intrusive_ptr<CTexture>& out, const CImage*, bool) override
    {
        out = nullptr;
    }
    void CreateTextureFromMemory(boost::intrusive_ptr<CTexture>& out, const void*, size_t, bool) override
    {
        out = nullptr;
    }
    void CreateTexture(boost::intrusive_ptr<CTexture>& out, const TextureDescription&) override
    {
        out = nullptr;
    }
    // No locks are made, so LockTexture on this device logs and answers false at the lock-creation
    // step.
    void CreateTextureLock(boost::intrusive_ptr<CTextureLock>& out, const TextureLockDescription&) override
    {
        out = nullptr;
    }
    bool Initialize() override
    {
        return true;
    }
    void Shutdown() override
    {
    }
};
