#pragma once

#include "devices/CTexture.h"
#include "devices/CTextureLock.h"
#include "devices/GraphicsPrimitives.h"
#include "devices/Presentation.h"
#include "devices/Rasterizer.h"
#include "devices/TrackedValue.h"

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct GraphicsSettings;
class CImage;
class CStudioModel; // the scene's mesh model, drawn by DrawModel

// What the texture resources answer for a texture handle.
enum class TextureLookupResult
{
    Missing,   // no resource of that handle
    NotLoaded, // the resource is not loaded
    NoTexture, // loaded, without a texture
    Found
};

// The one object through which the system draws and makes textures. Exactly one device is active.
class CGraphicsDevice
{
  public:
    using TextureLookup = std::function<TextureLookupResult(int32_t handle, boost::intrusive_ptr<CTexture>& texture)>;

    virtual ~CGraphicsDevice();
    CGraphicsDevice(const CGraphicsDevice&) = delete;
    CGraphicsDevice& operator=(const CGraphicsDevice&) = delete;

    /// Starts a frame on the screen (no render target can exist); false when it cannot start.
    virtual bool BeginScene(int32_t target) = 0;
    /// Draws what is queued, ends the frame and shows it.
    virtual void EndScene() = 0;
    virtual void Clear(uint32_t argb) = 0;
    /// A zero width or height turns clipping off.
    virtual void SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    /// `rotation` in radians.
    virtual void SetViewTransform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale) = 0;
    virtual void ReservedFloatHook(float)
    {
    }
    /// Opens direct writing of vertices; `room` gets the number of primitives that still fit; null when none.
    virtual Graphics::Vertex* BeginBatch(int32_t primitive, int32_t texture, int32_t blend, int32_t& room) = 0;
    virtual void EndBatch(int32_t primitives) = 0;
    virtual void DrawTriple(const Graphics::Triple* triple) = 0;
    virtual void DrawQuad(const Graphics::Quad* quad) = 0;
    /// An untextured line with the default blend mode.
    virtual void DrawLine(float x1, float y1, float x2, float y2, uint32_t argb, float z);
    virtual void DrawLineVertices(const Graphics::Line* line) = 0;
    /// Draws a studio model; no device here draws models, so it does nothing.
    virtual void DrawModel(CStudioModel*)
    {
    }
    /// Null for a null image or one whose format has no device equivalent.
    virtual void CreateTextureFromImage(boost::intrusive_ptr<CTexture>& out, const CImage* image, bool singleLevel) = 0;
    /// Decodes an image file held in memory; null for a null pointer, size 0 or bytes that do not decode.
    virtual void CreateTextureFromMemory(boost::intrusive_ptr<CTexture>& out, const void* data, size_t size,
                                         bool singleLevel);
    virtual void CreateTexture(boost::intrusive_ptr<CTexture>& out, const TextureDescription& description) = 0;
    virtual void CreateTextureLock(boost::intrusive_ptr<CTextureLock>& out,
                                   const TextureLockDescription& description) = 0;
    /// Always null: render targets cannot be made.
    virtual void CreateRenderTarget(boost::intrusive_ptr<CRenderTarget>& out, const RenderTargetDescription&)
    {
        out = nullptr;
    }
    virtual bool Initialize()
    {
        return false;
    }
    /// Releases the hardware; the base empties the lock registry.
    virtual void Shutdown();
    void ReadSettings();
    void WriteSettings();
    void ApplySettings();
    virtual bool ReservedQueryA(int32_t, int32_t)
    {
        return false;
    }
    virtual bool ReservedQueryB(int32_t)
    {
        return false;
    }
    virtual void ReservedHookA()
    {
    }
    virtual void ReservedHookB()
    {
    }

    /// Makes `device` the active one (taking ownership), shutting down and deleting the previous one.
    /// False when its Initialize fails; it stays active until the next call replaces it.
    static bool SetActiveDevice(CGraphicsDevice* device);
    static CGraphicsDevice* GetActiveDevice();

    // Lock registry: at most one lock per texture handle.
    bool LockTexture(int32_t handle, bool readOnly, int32_t x, int32_t y, int32_t width, int32_t height,
                     boost::intrusive_ptr<CTextureLock>& lock);
    bool LockTexture(int32_t handle, boost::intrusive_ptr<CTextureLock>& lock, bool read, bool write, int32_t x,
                     int32_t y, int32_t width, int32_t height);
    bool UnlockTexture(int32_t handle);
    bool UpdateTexture(int32_t handle);
    /// The texture behind `handle` went away or was replaced (the handle may come back for another texture): a
    /// lock still held on it is released, and when it is the texture drawn with last, what is queued is drawn and
    /// the next draw with that handle binds whatever the handle then holds. Main thread.
    void ForgetTexture(int32_t handle);
    size_t LockedTextureCount() const
    {
        return m_locks.size();
    }
    /// The current lock of `handle`, or null when it is not locked.
    CTextureLock* FindLock(int32_t handle) const
    {
        auto it = m_locks.find(handle);
        return it == m_locks.end() ? nullptr : it->second.get();
    }

    Graphics::Presentation& GetPresentation()
    {
        return *m_presentation;
    }
    Graphics::Rasterizer& GetRasterizer()
    {
        return *m_rasterizer;
    }

    /// Whether textures are sampled with linear filtering (and single-level ones get one level).
    bool GetTextureFiltering() const
    {
        return m_textureFiltering;
    }
    void SetTextureFiltering(bool on)
    {
        m_textureFiltering = on;
    }

    /// The settings the device reads and writes; not owned, null for none.
    void SetSettings(GraphicsSettings* settings)
    {
        m_settings = settings;
    }

    /// How texture handles reach textures; set by the texture resources.
    static void SetTextureLookup(TextureLookup lookup);
    /// `texture` is set exactly when the result is Found (a found handle without a texture is NoTexture).
    static TextureLookupResult LookupTexture(int32_t handle, boost::intrusive_ptr<CTexture>& texture);

  protected:
    CGraphicsDevice();
    /// The tracked texture is about to be forgotten: draw what is queued with it and drop the binding.
    virtual void OnTextureForgotten()
    {
    }
    bool LockTextureWithMode(int32_t handle, int32_t mode, int32_t x, int32_t y, int32_t width, int32_t height,
                             boost::intrusive_ptr<CTextureLock>& lock);

    bool m_textureFiltering = true;
    std::unique_ptr<Graphics::Presentation> m_presentation;
    std::unique_ptr<Graphics::Rasterizer> m_rasterizer;
    boost::intrusive_ptr<CRenderTarget> m_renderTarget;
    std::map<int32_t, boost::intrusive_ptr<CTextureLock>> m_locks;
    TrackedValue<int32_t> m_blendMode{Graphics::BlendDefault};
    TrackedValue<int32_t> m_texture{-1};
    TrackedValue<int32_t> m_target{-1};
    GraphicsSettings* m_settings = nullptr; // not owned
};
