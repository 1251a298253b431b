#pragma once

#include "platform/gl/GLBuffer.h"
#include "platform/gl/GLTexture.h"
#include "platform/gl/GLTypes.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace GL
{

// One draw as the backend receives it: vertices resolved from the stream source, indices (when
// indexed) from the index buffer, already offset by the base vertex.
struct DrawCall
{
    PrimitiveType type = PrimitiveType::TriangleList;
    uint32_t primitives = 0;
    const uint8_t* vertices = nullptr; // first vertex the draw may use
    uint32_t vertexCount = 0;
    uint32_t stride = 0;
    const uint16_t* indices = nullptr; // null for a non-indexed draw
    uint32_t indexCount = 0;
};

// The graphics layer under the graphics device: the window's video mode, the adapter, and one device
// with textures, buffers, render states, transforms and presentation, in the manner of Direct3D 9.
// The driver keeps every state it was given and pushes all of it to the backend when the device is
// created or reset, so a new GL context starts from the same state as the old one.
// Main thread only, except that textures may be released on any thread.
class GLDriver
{
  public:
    GLDriver();
    virtual ~GLDriver();
    GLDriver(const GLDriver&) = delete;
    GLDriver& operator=(const GLDriver&) = delete;

    // Window (SDL video).
    /// Quits and starts the video subsystem again.
    virtual bool RestartVideo() = 0;
    /// `icon` is the icon caption; empty for none.
    virtual void SetCaption(const std::string& title, const std::string& icon) = 0;
    /// Window icon from RGBA pixels, top row first.
    virtual void SetIcon(const uint8_t* rgba, int width, int height) = 0;
    virtual uint32_t DesktopBitsPerPixel() = 0;
    /// Sets the video mode (VideoFlags); the GL context and every GL object are lost. `error` gets the reason.
    virtual bool SetVideoMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t flags,
                              std::string& error) = 0;

    // Adapter.
    virtual bool GetAdapterIdentifier(AdapterIdentifier& id) = 0;
    /// The desktop mode; false when it cannot be told.
    virtual bool GetAdapterDisplayMode(DisplayMode& mode) = 0;
    /// The full-screen modes of `format`.
    virtual std::vector<DisplayMode> EnumAdapterModes(Format format) = 0;

    // Device.
    bool CreateDevice(const PresentParameters& params);
    void ReleaseDevice();
    bool HasDevice() const
    {
        return m_hasDevice;
    }
    /// NotReset after a failed Reset, until a Reset succeeds.
    DeviceStatus TestCooperativeLevel();
    bool Reset(const PresentParameters& params);
    const PresentParameters& Parameters() const
    {
        return m_params;
    }

    boost::intrusive_ptr<GLTexture> CreateTexture(int32_t width, int32_t height, uint32_t levels, Format format);
    boost::intrusive_ptr<GLBuffer> CreateBuffer(uint32_t size);

    bool BeginScene();
    bool EndScene();
    bool Present();
    bool Clear(uint32_t flags, uint32_t argb, float z);

    void SetRenderState(RenderState state, uint32_t value);
    uint32_t GetRenderState(RenderState state) const
    {
        return m_states[size_t(state)];
    }
    void SetTransform(Transform which, const Matrix& matrix);
    const Matrix& GetTransform(Transform which) const
    {
        return m_transforms[size_t(which)];
    }
    bool SetViewport(const Viewport& viewport);
    const Viewport& GetViewport() const
    {
        return m_viewport;
    }
    void SetScissorRect(const Rect& rect);
    void SetTexture(GLTexture* texture);
    GLTexture* GetTexture() const
    {
        return m_texture.get();
    }
    void SetStreamSource(GLBuffer* buffer, uint32_t stride);
    void SetIndices(GLBuffer* buffer);

    bool DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitives);
    bool DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t numVertices, uint32_t startIndex,
                              uint32_t primitives);

    /// When on, each Present keeps a copy of the frame it shows.
    void SetFrameCapture(bool on)
    {
        m_capture = on;
    }
    /// The frame kept by the last Present as RGBA bytes, top row first; false when none was kept.
    bool LastFrame(std::vector<uint8_t>& rgba, int& width, int& height) const;
    /// Writes the frame kept by the last Present to a PNG file.
    bool SaveLastFrame(const std::string& path) const;

  protected:
    // Backend operations; called only while a device exists.
    virtual bool DoCreateDevice(const PresentParameters& params) = 0;
    virtual bool DoReset(const PresentParameters& params) = 0;
    virtual void DoReleaseDevice() = 0;
    virtual DeviceStatus DoTestCooperativeLevel() = 0;
    virtual void DoRenderState(RenderState state, uint32_t value) = 0;
    virtual void DoTransform(Transform which, const Matrix& matrix) = 0;
    virtual void DoViewport(const Viewport& viewport) = 0;
    virtual void DoScissorRect(const Rect& rect) = 0;
    virtual void DoTexture(GLTexture* texture) = 0;
    virtual void DoClear(uint32_t flags, uint32_t argb, float z) = 0;
    virtual bool DoBeginScene() = 0;
    virtual void DoEndScene() = 0;
    /// Shows the frame; with `capture` it first fills m_frame.
    virtual bool DoPresent(bool capture) = 0;
    virtual void DoDraw(const DrawCall& call) = 0;

    /// Sends every kept state to the backend.
    void PushAllState();

    std::shared_ptr<TextureGraveyard> m_graveyard;
    std::vector<uint8_t> m_frame;
    int m_frameWidth = 0, m_frameHeight = 0;

  private:
    bool m_hasDevice = false;
    bool m_inScene = false;
    bool m_resetFailed = false;
    bool m_capture = false;
    PresentParameters m_params;
    uint32_t m_states[size_t(RenderState::Count)];
    Matrix m_transforms[2];
    Viewport m_viewport;
    Rect m_scissor;
    boost::intrusive_ptr<GLTexture> m_texture;
    boost::intrusive_ptr<GLBuffer> m_stream;
    uint32_t m_stride = 0;
    boost::intrusive_ptr<GLBuffer> m_indices;
};

/// Writes RGBA pixels (top row first) as an 8-bit RGBA PNG file.
bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height);

} // namespace GL
