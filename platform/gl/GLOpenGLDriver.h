#pragma once

#include "platform/gl/GLDriver.h"

namespace GL
{

// The driver that draws with OpenGL 1.x fixed-function calls in SDL 1.2's OpenGL video mode.
// Setting the video mode again destroys the GL context: textures are uploaded again from their
// memory copies when next bound, and Reset pushes the whole state to the new context.
class GLOpenGLDriver : public GLDriver
{
  public:
    GLOpenGLDriver();
    ~GLOpenGLDriver() override;

    bool RestartVideo() override;
    void SetCaption(const std::string& title, const std::string& icon) override;
    void SetIcon(const uint8_t* rgba, int width, int height) override;
    uint32_t DesktopBitsPerPixel() override;
    bool SetVideoMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t flags,
                      std::string& error) override;
    bool GetAdapterIdentifier(AdapterIdentifier& id) override;
    bool GetAdapterDisplayMode(DisplayMode& mode) override;
    std::vector<DisplayMode> EnumAdapterModes(Format format) override;

  protected:
    bool DoCreateDevice(const PresentParameters& params) override;
    bool DoReset(const PresentParameters& params) override;
    void DoReleaseDevice() override;
    DeviceStatus DoTestCooperativeLevel() override;
    void DoRenderState(RenderState state, uint32_t value) override;
    void DoTransform(Transform which, const Matrix& matrix) override;
    void DoViewport(const Viewport& viewport) override;
    void DoScissorRect(const Rect& rect) override;
    void DoTexture(GLTexture* texture) override;
    void DoClear(uint32_t flags, uint32_t argb, float z) override;
    bool DoBeginScene() override;
    void DoEndScene() override;
    bool DoPresent(bool capture) override;
    void DoDraw(const DrawCall& call) override;

  private:
    bool StartContext(const PresentParameters& params);
    void LoseContext();
    void DeleteDeadTextures();
    void UploadTexture(GLTexture& texture);
    void ApplyFilter(GLTexture& texture);
    void LoadProjection();

    bool m_videoStarted = false;
    bool m_contextLive = false;
    uint32_t m_generation = 1;
    uint32_t m_windowHeight = 0;
    DisplayMode m_desktop;
    bool m_desktopKnown = false;
    Matrix m_projection;
    Viewport m_viewport;
    bool m_projectionDirty = true;
    GLTexture* m_bound = nullptr; // not owned: the base keeps the reference
    std::vector<uint8_t> m_scratch;
    std::vector<uint8_t> m_colors;
    std::vector<uint8_t> m_iconPixels;
};

} // namespace GL
