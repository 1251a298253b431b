#pragma once

#include "core/CSystemEventListener.h"
#include "devices/CGraphicsDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace GL
{
class GLDriver;
}

// What the window takes from the application definition.
struct WindowDefinition
{
    std::string title;               // the caption; "Pellvane Application" when empty
    std::string iconText;            // the icon caption; none when empty
    std::vector<uint8_t> iconPixels; // RGBA, top row first; no icon when empty
    int iconWidth = 0, iconHeight = 0;
};

class CSDLDirect3D9Device;

class CSDLDirect3D9DeviceClient
{
};

class CSDLDirect3D9PresentParams : public Graphics::Presentation, public CSDLDirect3D9DeviceClient
{
  public:
    explicit CSDLDirect3D9PresentParams(CSDLDirect3D9Device& device) : m_device(device)
    {
    }
    void Apply() override;

  private:
    CSDLDirect3D9Device& m_device;
};

class CSDLDirect3D9Rasterizer : public Graphics::Rasterizer, public CSDLDirect3D9DeviceClient
{
  public:
    explicit CSDLDirect3D9Rasterizer(CSDLDirect3D9Device& device) : m_device(device)
    {
    }
    void Apply() override;

  private:
    CSDLDirect3D9Device& m_device;
};

// The graphics device the system normally runs on: the SDL window and our GL layer, drawing every
// frame as batches of lines, triangles and quads from one dynamic vertex buffer.
class CSDLDirect3D9Device : public CGraphicsDevice, public CSystemEventListener
{
  public:
    static constexpr int32_t kVertexCount = 10240;
    static constexpr int32_t kLineCapacity = 5120;
    static constexpr int32_t kTripleCapacity = 3413;
    static constexpr int32_t kQuadCapacity = 2560;

    /// Draws through `driver`; null for the OpenGL driver.
    explicit CSDLDirect3D9Device(std::unique_ptr<GL::GLDriver> driver = nullptr, WindowDefinition window = {});
    ~CSDLDirect3D9Device() override;

    bool BeginScene(int32_t target) override;
    void EndScene() override;
    void Clear(uint32_t argb) override;
    void SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetViewTransform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale) override;
    Graphics::Vertex* BeginBatch(int32_t primitive, int32_t texture, int32_t blend, int32_t& room) override;
    void EndBatch(int32_t primitives) override;
    void DrawTriple(const Graphics::Triple* triple) override;
    void DrawQuad(const Graphics::Quad* quad) override;
    void DrawLineVertices(const Graphics::Line* line) override;
    void CreateTextureFromImage(boost::intrusive_ptr<CTexture>& out, const CImage* image, bool singleLevel) override;
    void CreateTexture(boost::intrusive_ptr<CTexture>& out, const TextureDescription& description) override;
    void CreateTextureLock(boost::intrusive_ptr<CTextureLock>& out, const TextureLockDescription& description) override;
    bool Initialize() override;
    void Shutdown() override;

    /// System event 9 with a non-zero first payload word switches the video mode and resets the device.
    /// The event is never marked handled.
    void OnSystemEvent(SystemEvent& event) override;

    void SwitchVideoMode();
    void ResetDevice();
    void ReleaseVolatileResources();
    bool CreateBuffers();
    void FlushBatch(bool final);
    void ApplyBlendMode();
    void BindTexture();
    void SetProjection();
    /// Window frame and stacking are left to SDL here.
    void AdjustWindow()
    {
    }
    bool ChoosePresentParameters();

    /// The layer under the device; tests read the recording driver through it.
    GL::GLDriver& Driver()
    {
        return *m_driver;
    }
    bool SceneOpen() const
    {
        return m_batch != nullptr;
    }

  protected:
    void OnTextureForgotten() override;

  private:
    friend class CSDLDirect3D9PresentParams;
    friend class CSDLDirect3D9Rasterizer;
    struct Hardware;

    void Queue(int32_t kind, const Graphics::Vertex* vertices, int32_t texture, int32_t blend);
    void SetBatchState(int32_t kind, int32_t texture, int32_t blend);
    void LogAdapter();
    void LogMode();
    /// After the driver made or reset its device: settings, projection, buffers and blending, then the
    /// display mode may change again. False when the buffers cannot be made.
    bool StartDrawing(bool pushAllSettings);

    std::unique_ptr<GL::GLDriver> m_driver;
    std::unique_ptr<Hardware> m_hw;
    WindowDefinition m_window;
    Graphics::Vertex* m_batch = nullptr; // into the locked vertex buffer; null while no scene is open
    int32_t m_queued = 0;
    int32_t m_queueType = Graphics::PrimitiveQuads;
    TrackedValue<int32_t> m_primitive{-1};
    float m_clearDepth = 1.0f;
    bool m_forceApply = false;
};
