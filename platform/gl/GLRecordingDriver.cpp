/*
 * Stands in for the GL backend in tests: each backend call appends one formatted line to the log,
 * and draws also keep a copy of their vertex bytes. Window and adapter queries answer from the
 * public fields the test sets, and the fail flags make video mode, device creation or reset report
 * failure. ClearLog empties the text log and the draw records together, so indices into Draws()
 * restart with the log.
 */
#include "platform/gl/GLRecordingDriver.h"

#include <cstdarg>
#include <cstdio>

namespace GL
{

GLRecordingDriver::GLRecordingDriver() = default;

void GLRecordingDriver::Record(const char* format, ...)
{
    // A line longer than 511 characters is cut short by vsnprintf rather than overflowing the
    // buffer.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    m_log.emplace_back(text);
}

const char* GLRecordingDriver::IntervalName(PresentInterval interval)
{
    // Any interval other than Default and One is logged as "Immediate".
    switch (interval)
    {
    case PresentInterval::Default:
        return "Default";
    case PresentInterval::One:
        return "One";
    default:
        return "Immediate";
    }
}

size_t GLRecordingDriver::Count(const std::string& prefix) const
{
    size_t n = 0;
    // compare() on a line shorter than the prefix compares the shorter text and never matches; an
    // empty prefix matches every line.
    for (const auto& line : m_log)
        if (line.compare(0, prefix.size(), prefix) == 0)
            ++n;
    return n;
}

void GLRecordingDriver::ClearLog()
{
    m_log.clear();
    m_draws.clear();
}

bool GLRecordingDriver::RestartVideo()
{
    Record("RestartVideo");
    return true;
}

void GLRecordingDriver::SetCaption(const std::string& title, const std::string& icon)
{
    Record("SetCaption \"%s\" \"%s\"", title.c_str(), icon.c_str());
}

void GLRecordingDriver::SetIcon(const uint8_t*, int width, int height)
{
    Record("SetIcon %dx%d", width, height);
}

bool GLRecordingDriver::SetVideoMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t flags,
                                     std::string& error)
{
    Record("SetVideoMode %ux%ux%u flags=0x%08X", width, height, bitsPerPixel, flags);
    // The error text is only written on failure; on success the caller's string is left as it was.
    if (failVideoMode)
        error = "video mode refused";
    return !failVideoMode;
}

bool GLRecordingDriver::GetAdapterIdentifier(AdapterIdentifier& id)
{
    id.driver = "recording";
    id.description = "recording driver";
    id.version[0] = 1;
    return true;
}

bool GLRecordingDriver::GetAdapterDisplayMode(DisplayMode& mode)
{
    // The desktop mode is written even when desktopKnown is false, so the test sees the same mode
    // whichever answer it sets.
    mode = desktop;
    return desktopKnown;
}

std::vector<DisplayMode> GLRecordingDriver::EnumAdapterModes(Format format)
{
    std::vector<DisplayMode> result;
    // Modes are returned in the order the test listed them, keeping only those with the requested
    // format; no match gives an empty vector.
    for (const auto& mode : modes)
        if (mode.format == format)
            result.push_back(mode);
    return result;
}

bool GLRecordingDriver::DoCreateDevice(const PresentParameters& p)
{
    Record("CreateDevice %ux%u %s interval=%s depth=%d", p.backBufferWidth, p.backBufferHeight,
           p.windowed ? "windowed" : "fullscreen", IntervalName(p.interval), p.depthBuffer ? 1 : 0);
    return !failCreateDevice;
}

bool GLRecordingDriver::DoReset(const PresentParameters& p)
{
    Record("Reset %ux%u %s interval=%s depth=%d", p.backBufferWidth, p.backBufferHeight,
           p.windowed ? "windowed" : "fullscreen", IntervalName(p.interval), p.depthBuffer ? 1 : 0);
    return !failReset;
}

void GLRecordingDriver::DoReleaseDevice()
{
    Record("ReleaseDevice");
}

DeviceStatus GLRecordingDriver::DoTestCooperativeLevel()
{
    // Each call consumes one queued status, so a test can script a sequence such as Lost, then
    // NotReset, then Ok.
    if (cooperativeLevels.empty())
        return DeviceStatus::Ok;
    DeviceStatus status = cooperativeLevels.front();
    cooperativeLevels.pop_front();
    return status;
}

void GLRecordingDriver::DoRenderState(RenderState state, uint32_t value)
{
    Record("SetRenderState %s %u", RenderStateName(state), value);
}

void GLRecordingDriver::DoTransform(Transform which, const Matrix&)
{
    Record("SetTransform %s", which == Transform::View ? "View" : "Projection");
}

void GLRecordingDriver::DoViewport(const Viewport& v)
{
    Record("SetViewport %d %d %d %d", v.x, v.y, v.width, v.height);
}

void GLRecordingDriver::DoScissorRect(const Rect& r)
{
    Record("SetScissorRect %d %d %d %d", r.left, r.top, r.right, r.bottom);
}

void GLRecordingDriver::DoTexture(GLTexture* texture)
{
    // A null texture is logged as "SetTexture none" instead of its size.
    if (texture)
        Record("SetTexture %dx%d", texture->Width(), texture->Height());
    else
        Record("SetTexture none");
}

void GLRecordingDriver::DoClear(uint32_t flags, uint32_t argb, float z)
{
    Record("Clear %u 0x%08X %g", flags, argb, double(z));
}

bool GLRecordingDriver::DoBeginScene()
{
    Record("BeginScene");
    return true;
}

void GLRecordingDriver::DoEndScene()
{
    Record("EndScene");
}

bool GLRecordingDriver::DoPresent(bool)
{
    Record("Present");
    return true;
}

void GLRecordingDriver::DoDraw(const DrawCall& call)
{
    const char* type = call.type == PrimitiveType::LineList ? "LineList" : "TriangleList";
    Record("Draw %s %u%s", type, call.primitives, call.indices ? " indexed" : "");
    // The texture is the one GetTexture() reports when the draw reaches the backend, not one
    // carried by the call.
    Draw draw{call.type, call.primitives, call.indices != nullptr, GetTexture(), {}};
    // vertexCount times stride bytes are copied, e.g. 6 vertices of stride 24 give 144 bytes, so
    // the record stays valid after the caller's buffer is gone.
    draw.vertices.assign(call.vertices, call.vertices + size_t(call.vertexCount) * call.stride);
    m_draws.push_back(std::move(draw));
}

} // namespace GL
