#pragma once

#include "platform/gl/GLBatchProgram.h"
#include "platform/gl/GLDriver.h"
#include "platform/gl/GLMergedDraw.h"

namespace GL
{

// The driver that draws with OpenGL in SDL 1.2's OpenGL video mode.
// Where the context has GLSL, consecutive draws that differ only in their texture become one draw call:
// their textures are bound to several units at once and a small program picks each vertex's unit (see
// GLBatchProgram, GLMergedDraw). Any other change of state issues the draws gathered so far first. A
// context without GLSL draws each draw at once through the fixed-function stage.
// Setting the video mode again destroys the GL context: textures are uploaded again from their
// memory copies when next bound, and Reset pushes the whole state to the new context.
class GLOpenGLDriver : public GLDriver
{
  public:
    /// Draw calls of one frame.
    struct FrameDraws
    {
        uint32_t requested = 0; // draws the device asked for
        uint32_t issued = 0;    // OpenGL draw calls made for them
    };

    /// As many units as the context offers, up to 16; two on a software rasterizer (see AutomaticUnits).
    static constexpr uint32_t kAutomaticUnits = ~0u;

    /// `maxUnits`: the texture units a merged draw may use, at most 16; 0 keeps the fixed-function path
    /// even where the context has GLSL.
    explicit GLOpenGLDriver(uint32_t maxUnits = kAutomaticUnits);
    ~GLOpenGLDriver() override;

    /// Whether draws go through the merging program in the current context.
    bool MergesDraws() const
    {
        return m_program.Ready();
    }
    /// Why the current context draws through the fixed-function stage; empty when it merges draws.
    const std::string& FixedFunctionReason() const
    {
        return m_fixedReason;
    }
    /// The draws of the last presented frame.
    const FrameDraws& LastFrameDraws() const
    {
        return m_lastFrameDraws;
    }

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
    uint32_t AutomaticUnits();
    void LoseContext();
    void DeleteDeadTextures();
    void UploadTexture(GLTexture& texture);
    void ApplyFilter(GLTexture& texture);
    void LoadProjection();
    /// Gives the window the caption and icon set last, once the video has started.
    void ApplyWindowLook();
    void ApplyRenderState(RenderState state, uint32_t value);
    // The merging path.
    void MergeDraw(const DrawCall& call);
    /// Binds `texture` to `unit`, uploading it when its memory copy changed.
    void BindToUnit(GLTexture& texture, int unit);
    /// The unit `texture` is bound to in GL; -1 when none.
    int UnitHolding(const GLTexture& texture) const;
    /// Issues the gathered draws as one draw call.
    void FlushMerged();
    void ForgetUnits();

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
    uint32_t m_maxUnits;
    GLBatchProgram m_program;
    std::string m_fixedReason;
    GLMergedDraw m_merged;
    uint32_t m_unitNames[GLMergedDraw::kMaxUnits] = {}; // GL texture names bound to the units
    uint32_t m_applied[size_t(RenderState::Count)];     // render states in effect, with merging
    Matrix m_view;
    FrameDraws m_frameDraws, m_lastFrameDraws;
    std::vector<uint8_t> m_scratch;
    std::vector<uint8_t> m_colors;
    std::string m_caption, m_iconText;
    bool m_captionSet = false;
    std::vector<uint8_t> m_iconPixels; // RGBA rows of m_iconWidth x m_iconHeight
    int m_iconWidth = 0, m_iconHeight = 0;
};

} // namespace GL
