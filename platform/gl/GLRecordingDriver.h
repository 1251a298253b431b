#pragma once

#include "platform/gl/GLDriver.h"

#include <deque>
#include <string>
#include <vector>

namespace GL
{

// A driver that draws nothing and records what it is asked to do, for tests of the code above it.
// Every call that reaches the backend becomes one line of text in Log(); draws are also kept as
// records. The answers of the window and adapter queries are set by the test.
class GLRecordingDriver : public GLDriver
{
  public:
    struct Draw
    {
        PrimitiveType type;
        uint32_t primitives;
        bool indexed;
        const GLTexture* texture;
        std::vector<uint8_t> vertices; // the vertices the draw read
    };

    GLRecordingDriver();

    bool RestartVideo() override;
    void SetCaption(const std::string& title, const std::string& icon) override;
    void SetIcon(const uint8_t* rgba, int width, int height) override;
    uint32_t DesktopBitsPerPixel() override
    {
        return desktopBitsPerPixel;
    }
    bool SetVideoMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t flags,
                      std::string& error) override;
    bool GetAdapterIdentifier(AdapterIdentifier& id) override;
    bool GetAdapterDisplayMode(DisplayMode& mode) override;
    std::vector<DisplayMode> EnumAdapterModes(Format format) override;

    const std::vector<std::string>& Log() const
    {
        return m_log;
    }
    const std::vector<Draw>& Draws() const
    {
        return m_draws;
    }
    /// Lines of the log that start with `prefix`.
    size_t Count(const std::string& prefix) const;
    void ClearLog();

    // Answers, set by the test.
    DisplayMode desktop{1024, 768, Format::X8R8G8B8};
    bool desktopKnown = true;
    std::vector<DisplayMode> modes{{800, 600, Format::X8R8G8B8}, {1024, 768, Format::X8R8G8B8}};
    uint32_t desktopBitsPerPixel = 32;
    bool failVideoMode = false;
    bool failCreateDevice = false;
    bool failReset = false;
    /// Answered by TestCooperativeLevel, first to last; Ok once empty.
    std::deque<DeviceStatus> cooperativeLevels;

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
    void Record(const char* format, ...) __attribute__((format(printf, 2, 3)));
    static const char* IntervalName(PresentInterval interval);

    std::vector<std::string> m_log;
    std::vector<Draw> m_draws;
};

} // namespace GL
