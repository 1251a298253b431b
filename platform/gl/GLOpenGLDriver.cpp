#include "platform/gl/GLOpenGLDriver.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace GL
{

namespace
{

GLenum ToGL(Compare compare)
{
    switch (compare)
    {
    case Compare::Never:
        return GL_NEVER;
    case Compare::Less:
        return GL_LESS;
    case Compare::Equal:
        return GL_EQUAL;
    case Compare::LessEqual:
        return GL_LEQUAL;
    case Compare::Greater:
        return GL_GREATER;
    case Compare::NotEqual:
        return GL_NOTEQUAL;
    case Compare::GreaterEqual:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

GLenum ToGL(Blend blend)
{
    switch (blend)
    {
    case Blend::Zero:
        return GL_ZERO;
    case Blend::SrcAlpha:
        return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    default:
        return GL_ONE;
    }
}

void Enable(GLenum cap, uint32_t on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

// Texture units of a merged draw on a software rasterizer (see AutomaticUnits). Measured with bench-sprites
// on llvmpipe, 5,000 sprites of 32 x 32 pixels from 20 textures in turn, against draws not merged: with 2 units
// a frame took between half and the same time at the default rasterizer threads and up to a quarter more at one
// or two threads; with 4 units half as long again there, and with 16 up to four times as long.
constexpr uint32_t kSoftwareUnits = 2;

Format FormatOfDepth(int bitsPerPixel)
{
    switch (bitsPerPixel)
    {
    case 32:
    case 24:
        return Format::X8R8G8B8;
    case 16:
        return Format::R5G6B5;
    case 15:
        return Format::X1R5G5B5;
    default:
        return Format::Unknown;
    }
}

} // namespace

GLOpenGLDriver::GLOpenGLDriver(uint32_t maxUnits) : m_maxUnits(maxUnits)
{
    std::fill(std::begin(m_applied), std::end(m_applied), ~0u);
}

GLOpenGLDriver::~GLOpenGLDriver()
{
    ReleaseDevice();
}

bool GLOpenGLDriver::RestartVideo()
{
    LoseContext();
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Before a mode is set SDL reports the desktop's own mode.
    m_desktopKnown = false;
    if (const SDL_VideoInfo* info = m_videoStarted ? SDL_GetVideoInfo() : nullptr)
    {
        m_desktop.width = uint32_t(info->current_w);
        m_desktop.height = uint32_t(info->current_h);
        m_desktop.format = FormatOfDepth(info->vfmt ? info->vfmt->BitsPerPixel : 0);
        m_desktopKnown = info->current_w > 0 && info->current_h > 0;
    }
    ApplyWindowLook();
    return m_videoStarted;
}

void GLOpenGLDriver::SetCaption(const std::string& title, const std::string& icon)
{
    m_caption = title;
    m_iconText = icon;
    m_captionSet = true;
    ApplyWindowLook();
}

void GLOpenGLDriver::SetIcon(const uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0)
        return;
    m_iconPixels.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    m_iconWidth = width;
    m_iconHeight = height;
    ApplyWindowLook();
}

void GLOpenGLDriver::ApplyWindowLook()
{
    // SDL's window-manager calls dereference the video device without a check: without one (the display could
    // not be opened) they wait for the next start of the video.
    if (!m_videoStarted)
        return;
    if (m_captionSet)
        SDL_WM_SetCaption(m_caption.c_str(), m_iconText.empty() ? nullptr : m_iconText.c_str());
    if (m_iconPixels.empty())
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(m_iconPixels.data(), m_iconWidth, m_iconHeight, 32, m_iconWidth * 4,
                                                    0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    if (!surface)
        return;
    SDL_WM_SetIcon(surface, nullptr);
    SDL_FreeSurface(surface);
}

uint32_t GLOpenGLDriver::DesktopBitsPerPixel()
{
    if (!m_desktopKnown)
        return 32;
    return m_desktop.format == Format::X8R8G8B8 ? 32 : 16;
}

bool GLOpenGLDriver::SetVideoMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t flags,
                                  std::string& error)
{
    LoseContext();
    if (!m_videoStarted && !RestartVideo())
    {
        error = SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, Parameters().interval == PresentInterval::Immediate ? 0 : 1);
    Uint32 sdlFlags = SDL_OPENGL;
    if (flags & VideoFullScreen)
        sdlFlags |= SDL_FULLSCREEN;
    if (flags & VideoNoFrame)
        sdlFlags |= SDL_NOFRAME;
    SDL_Surface* screen = SDL_SetVideoMode(int(width), int(height), int(bitsPerPixel), sdlFlags);
    if (!screen)
    {
        error = SDL_GetError();
        return false;
    }
    m_windowHeight = uint32_t(screen->h);
    return true;
}

bool GLOpenGLDriver::GetAdapterIdentifier(AdapterIdentifier& id)
{
    if (!SDL_GetVideoSurface())
        return false;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!renderer || !vendor || !version)
        return false;
    id.driver = renderer;
    id.description = std::string(vendor) + ", OpenGL " + version;
    // Up to four numbers of the version text, most significant first.
    int part = 0;
    for (const char* p = version; *p && part < 4;)
    {
        if (std::isdigit(static_cast<unsigned char>(*p)))
        {
            unsigned value = 0;
            while (std::isdigit(static_cast<unsigned char>(*p)))
                value = value * 10 + unsigned(*p++ - '0');
            id.version[part++] = uint16_t(value);
        }
        else
            ++p;
    }
    return true;
}

bool GLOpenGLDriver::GetAdapterDisplayMode(DisplayMode& mode)
{
    if (!m_desktopKnown)
        return false;
    mode = m_desktop;
    return true;
}

std::vector<DisplayMode> GLOpenGLDriver::EnumAdapterModes(Format format)
{
    std::vector<DisplayMode> result;
    if (!m_desktopKnown || format != m_desktop.format)
        return result;
    SDL_Rect** rects = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_OPENGL);
    if (rects == reinterpret_cast<SDL_Rect**>(-1))
        result.push_back(m_desktop); // any size goes: the desktop's stands for them
    else if (rects)
        for (int i = 0; rects[i]; ++i)
            result.push_back({rects[i]->w, rects[i]->h, format});
    return result;
}

uint32_t GLOpenGLDriver::AutomaticUnits()
{
    // A software rasterizer runs every branch of a shader for every pixel: each unit a program may sample
    // costs a texture read per pixel, which soon outweighs the draw calls saved. A graphics processor takes
    // only the branch each primitive needs.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(software) != std::string::npos)
            return kSoftwareUnits;
    return GLMergedDraw::kMaxUnits;
}

bool GLOpenGLDriver::StartContext(const PresentParameters& params)
{
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen || !(screen->flags & SDL_OPENGL))
        return false;
    m_windowHeight = uint32_t(screen->h);
    {
        std::lock_guard<std::mutex> guard(m_graveyard->mutex);
        m_graveyard->names.clear();
        m_graveyard->generation = ++m_generation;
    }
    m_contextLive = true;
    m_bound = nullptr;
    m_projectionDirty = true;
    m_merged.Clear();
    ForgetUnits();
    // Nothing is in effect yet: the first push applies every state.
    std::fill(std::begin(m_applied), std::end(m_applied), ~0u);
    glEnableClientState(GL_VERTEX_ARRAY);
    const uint32_t units =
        m_maxUnits == kAutomaticUnits ? AutomaticUnits() : std::min(m_maxUnits, GLMergedDraw::kMaxUnits);
    if (units > 0 && m_program.Create(units))
    {
        // The program reads colours and texture coordinates from attributes of its own.
        m_fixedReason.clear();
        m_merged.SetUnitCount(m_program.Units());
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    else
    {
        m_fixedReason = units > 0 ? m_program.Status() : "merging is turned off";
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glShadeModel(GL_SMOOTH);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFrontFace(GL_CCW);
    // Swap control of the context, where the GLX extension offers it.
    using SwapInterval = int (*)(int);
    auto swap = reinterpret_cast<SwapInterval>(SDL_GL_GetProcAddress("glXSwapIntervalMESA"));
    if (!swap)
        swap = reinterpret_cast<SwapInterval>(SDL_GL_GetProcAddress("glXSwapIntervalSGI"));
    if (swap)
        swap(params.interval == PresentInterval::Immediate ? 0 : 1);
    return true;
}

void GLOpenGLDriver::LoseContext()
{
    // Whatever the old context held is gone with it; the textures keep their memory copies.
    m_contextLive = false;
    m_bound = nullptr;
    m_program.Forget();
    m_merged.Clear();
    ForgetUnits();
}

bool GLOpenGLDriver::DoCreateDevice(const PresentParameters& params)
{
    return StartContext(params);
}

bool GLOpenGLDriver::DoReset(const PresentParameters& params)
{
    if (m_contextLive)
    {
        m_projectionDirty = true;
        return true;
    }
    return StartContext(params);
}

void GLOpenGLDriver::DoReleaseDevice()
{
    if (m_contextLive)
    {
        DeleteDeadTextures();
        m_program.Release();
    }
    LoseContext();
}

DeviceStatus GLOpenGLDriver::DoTestCooperativeLevel()
{
    return m_contextLive ? DeviceStatus::Ok : DeviceStatus::NotReset;
}

void GLOpenGLDriver::DoRenderState(RenderState state, uint32_t value)
{
    if (!m_contextLive)
        return;
    if (m_program.Ready())
    {
        // A state already in effect changes nothing; any other change ends the merged draw.
        if (m_applied[size_t(state)] == value)
            return;
        FlushMerged();
        m_applied[size_t(state)] = value;
    }
    ApplyRenderState(state, value);
}

void GLOpenGLDriver::ApplyRenderState(RenderState state, uint32_t value)
{
    switch (state)
    {
    case RenderState::ZEnable:
        Enable(GL_DEPTH_TEST, value);
        break;
    case RenderState::ZFunc:
        glDepthFunc(ToGL(Compare(value)));
        break;
    case RenderState::ZWriteEnable:
        glDepthMask(value ? GL_TRUE : GL_FALSE);
        break;
    case RenderState::AlphaTestEnable:
    case RenderState::AlphaFunc:
    case RenderState::AlphaRef:
        if (m_program.Ready())
            m_program.SetAlphaTest(GetRenderState(RenderState::AlphaTestEnable)
                                       ? Compare(GetRenderState(RenderState::AlphaFunc))
                                       : Compare::Always,
                                   GetRenderState(RenderState::AlphaRef));
        else if (state == RenderState::AlphaTestEnable)
            Enable(GL_ALPHA_TEST, value);
        else
            glAlphaFunc(ToGL(Compare(GetRenderState(RenderState::AlphaFunc))),
                        float(GetRenderState(RenderState::AlphaRef) & 0xFF) / 255.0f);
        break;
    case RenderState::AlphaBlendEnable:
        Enable(GL_BLEND, value);
        break;
    case RenderState::SrcBlend:
    case RenderState::DestBlend:
        glBlendFunc(ToGL(Blend(GetRenderState(RenderState::SrcBlend))),
                    ToGL(Blend(GetRenderState(RenderState::DestBlend))));
        break;
    case RenderState::CullMode:
        // GL's front faces are the ones seen counter-clockwise, so culling counter-clockwise faces
        // culls GL's front.
        if (CullMode(value) == CullMode::None)
            glDisable(GL_CULL_FACE);
        else
        {
            glEnable(GL_CULL_FACE);
            glCullFace(CullMode(value) == CullMode::CounterClockwise ? GL_FRONT : GL_BACK);
        }
        break;
    case RenderState::FillMode:
        glPolygonMode(GL_FRONT_AND_BACK, FillMode(value) == FillMode::Wireframe ? GL_LINE : GL_FILL);
        break;
    case RenderState::ScissorTestEnable:
        Enable(GL_SCISSOR_TEST, value);
        break;
    case RenderState::Lighting:
        glDisable(GL_LIGHTING); // vertices carry their own colour
        break;
    case RenderState::ColorOp:
        if (m_program.Ready())
        {
            m_program.SetColorOp(TextureOp(value));
            break;
        }
        // GL_ADD adds the colours and multiplies the alphas, as the stage's ADD with alpha MODULATE.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, TextureOp(value) == TextureOp::Add ? GL_ADD : GL_MODULATE);
        break;
    case RenderState::MagFilter:
    case RenderState::MinFilter:
    case RenderState::MipFilter:
        // With merging, each texture takes the filter when it joins a merged draw.
        if (m_bound && !m_program.Ready())
            ApplyFilter(*m_bound);
        break;
    default:
        break;
    }
}

void GLOpenGLDriver::DoTransform(Transform which, const Matrix& matrix)
{
    if (!m_contextLive)
        return;
    if (which == Transform::View)
    {
        if (!(matrix == m_view))
            FlushMerged();
        m_view = matrix;
        glMatrixMode(GL_MODELVIEW);
        // Row-major matrices for row vectors read as column-major matrices for column vectors.
        glLoadMatrixf(&matrix.m[0][0]);
    }
    else
    {
        if (!(matrix == m_projection))
            FlushMerged();
        m_projection = matrix;
        m_projectionDirty = true;
    }
}

void GLOpenGLDriver::LoadProjection()
{
    // Direct3D maps depth to 0..1 where GL clips at -1..1, and centres pixels on whole coordinates
    // where GL centres them half a pixel further: correct both after the projection.
    Matrix correction = Matrix::Scaling(1.0f, 1.0f, 2.0f);
    correction.m[3][0] = 1.0f / float(m_viewport.width);
    correction.m[3][1] = -1.0f / float(m_viewport.height);
    correction.m[3][2] = -1.0f;
    Matrix full = Matrix::Multiply(m_projection, correction);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&full.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    m_projectionDirty = false;
}

void GLOpenGLDriver::DoViewport(const Viewport& v)
{
    if (!m_contextLive)
        return;
    FlushMerged();
    m_viewport = v;
    glViewport(v.x, int(m_windowHeight) - (v.y + v.height), v.width, v.height);
    glDepthRange(v.minZ, v.maxZ);
    m_projectionDirty = true;
}

void GLOpenGLDriver::DoScissorRect(const Rect& r)
{
    if (!m_contextLive)
        return;
    FlushMerged();
    int width = r.right > r.left ? r.right - r.left : 0, height = r.bottom > r.top ? r.bottom - r.top : 0;
    glScissor(r.left, int(m_windowHeight) - r.bottom, width, height);
}

void GLOpenGLDriver::ApplyFilter(GLTexture& texture)
{
    uint32_t mag = GetRenderState(RenderState::MagFilter), min = GetRenderState(RenderState::MinFilter);
    uint32_t key = mag << 8 | min;
    if (texture.m_glFilter == key)
        return;
    texture.m_glFilter = key;
    // Only level 0 exists, so the mip filter has nothing to choose between.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, Filter(mag) == Filter::Linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, Filter(min) == Filter::Linear ? GL_LINEAR : GL_NEAREST);
}

void GLOpenGLDriver::UploadTexture(GLTexture& texture)
{
    if (texture.m_glName == 0 || texture.m_glGeneration != m_generation)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture.m_glName = name;
        texture.m_glGeneration = m_generation;
        texture.m_glRevision = 0;
        texture.m_glFilter = 0;
    }
    glBindTexture(GL_TEXTURE_2D, texture.m_glName);
    if (texture.m_glRevision != texture.Revision())
    {
        // The two 32-bit layouts with alpha go up as they are; the others through RGBA.
        const void* pixels = texture.Pixels();
        GLenum layout = GL_RGBA;
        if (texture.GetFormat() == Format::A8R8G8B8)
            layout = GL_BGRA;
        else if (texture.GetFormat() != Format::A8B8G8R8)
        {
            texture.ToRGBA(m_scratch);
            pixels = m_scratch.data();
        }
        if (texture.m_glRevision == 0)
        {
            // Unsized, so that the GL may keep the pixels in the order they come in: Mesa then stores BGRA as
            // BGRA and each new picture goes up as a plain copy, where RGBA8 made it reorder every pixel.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.Width(), texture.Height(), 0, layout, GL_UNSIGNED_BYTE,
                         pixels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        }
        else
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), layout, GL_UNSIGNED_BYTE,
                            pixels);
        texture.m_glRevision = texture.Revision();
    }
    ApplyFilter(texture);
}

void GLOpenGLDriver::DoTexture(GLTexture* texture)
{
    if (!m_contextLive)
        return;
    m_bound = texture;
    // With merging, the texture goes to a unit of its own when it is drawn.
    if (m_program.Ready())
        return;
    if (texture)
    {
        glEnable(GL_TEXTURE_2D);
        UploadTexture(*texture);
    }
    else
    {
        // No texture: the vertex colour alone, as a stage without a texture gives.
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void GLOpenGLDriver::DoClear(uint32_t flags, uint32_t argb, float z)
{
    if (!m_contextLive)
        return;
    FlushMerged();
    // A clear covers the whole target whatever the scissor and the depth mask say.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    GLbitfield mask = 0;
    if (flags & ClearTarget)
    {
        glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                     float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & ClearZBuffer)
    {
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & ClearStencil)
        mask |= GL_STENCIL_BUFFER_BIT;
    glClear(mask);
    Enable(GL_SCISSOR_TEST, GetRenderState(RenderState::ScissorTestEnable));
    glDepthMask(GetRenderState(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
}

bool GLOpenGLDriver::DoBeginScene()
{
    if (!m_contextLive)
        return false;
    DeleteDeadTextures();
    return true;
}

void GLOpenGLDriver::DoEndScene()
{
    if (!m_contextLive)
        return;
    FlushMerged();
    glFlush();
}

bool GLOpenGLDriver::DoPresent(bool capture)
{
    if (!m_contextLive)
        return false;
    FlushMerged();
    m_lastFrameDraws = m_frameDraws;
    m_frameDraws = FrameDraws();
    if (capture)
    {
        SDL_Surface* screen = SDL_GetVideoSurface();
        int width = screen ? screen->w : 0, height = screen ? screen->h : 0;
        std::vector<uint8_t> bottomUp(size_t(width) * size_t(height) * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        m_frame.resize(bottomUp.size());
        size_t row = size_t(width) * 4;
        for (int y = 0; y < height; ++y)
            std::memcpy(m_frame.data() + size_t(y) * row, bottomUp.data() + size_t(height - 1 - y) * row, row);
        m_frameWidth = width;
        m_frameHeight = height;
    }
    SDL_GL_SwapBuffers();
    return true;
}

void GLOpenGLDriver::DoDraw(const DrawCall& call)
{
    if (!m_contextLive)
        return;
    ++m_frameDraws.requested;
    if (m_program.Ready())
    {
        MergeDraw(call);
        return;
    }
    if (m_projectionDirty)
        LoadProjection();
    if (m_bound && m_bound->m_glRevision != m_bound->Revision())
        UploadTexture(*m_bound);
    // Vertex colours are ARGB words, bytes B, G, R, A in memory; GL wants R, G, B, A.
    m_colors.resize(size_t(call.vertexCount) * 4);
    for (uint32_t i = 0; i < call.vertexCount; ++i)
    {
        const uint8_t* c = call.vertices + size_t(i) * call.stride + 12;
        uint8_t* d = m_colors.data() + size_t(i) * 4;
        d[0] = c[2], d[1] = c[1], d[2] = c[0], d[3] = c[3];
    }
    glVertexPointer(3, GL_FLOAT, GLsizei(call.stride), call.vertices);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_colors.data());
    glTexCoordPointer(2, GL_FLOAT, GLsizei(call.stride), call.vertices + 16);
    GLenum mode = call.type == PrimitiveType::LineList ? GL_LINES : GL_TRIANGLES;
    if (call.indices)
        glDrawElements(mode, GLsizei(call.indexCount), GL_UNSIGNED_SHORT, call.indices);
    else
        glDrawArrays(mode, 0, GLsizei(call.vertexCount));
    ++m_frameDraws.issued;
}

void GLOpenGLDriver::MergeDraw(const DrawCall& call)
{
    if (!m_merged.Fits(call))
        FlushMerged();
    uint8_t unit = GLMergedDraw::kNoTexture;
    if (GLTexture* texture = m_bound)
    {
        int claimed = m_merged.UnitOf(texture);
        // Draws gathered earlier show the texture as it was: new pixels wait until they are issued.
        if (claimed >= 0 && texture->m_glRevision != texture->Revision())
        {
            FlushMerged();
            claimed = -1;
        }
        if (claimed < 0)
        {
            claimed = m_merged.FreeUnit();
            if (claimed < 0)
            {
                FlushMerged();
                claimed = m_merged.FreeUnit();
            }
            BindToUnit(*texture, claimed);
            m_merged.Claim(claimed, texture);
        }
        unit = uint8_t(claimed);
    }
    m_merged.Append(call, unit);
}

int GLOpenGLDriver::UnitHolding(const GLTexture& texture) const
{
    if (texture.m_glName == 0 || texture.m_glGeneration != m_generation)
        return -1;
    for (uint32_t unit = 0; unit < m_merged.UnitCount(); ++unit)
        if (m_unitNames[unit] == texture.m_glName)
            return int(unit);
    return -1;
}

void GLOpenGLDriver::BindToUnit(GLTexture& texture, int unit)
{
    m_program.SelectUnit(uint32_t(unit));
    if (UnitHolding(texture) == unit && texture.m_glRevision == texture.Revision())
        ApplyFilter(texture);
    else
        UploadTexture(texture);
    m_unitNames[unit] = texture.m_glName;
}

void GLOpenGLDriver::FlushMerged()
{
    if (m_merged.Empty())
        return;
    if (m_projectionDirty)
        LoadProjection();
    m_program.Use(m_merged.UnitsUsed());
    m_program.SetArrays(m_merged.Vertices(), m_merged.Stride(), m_merged.Units());
    GLenum mode = m_merged.Type() == PrimitiveType::LineList ? GL_LINES : GL_TRIANGLES;
    if (m_merged.Indexed())
        glDrawElements(mode, GLsizei(m_merged.Indices().size()), GL_UNSIGNED_SHORT, m_merged.Indices().data());
    else
        glDrawArrays(mode, 0, GLsizei(m_merged.VertexCount()));
    ++m_frameDraws.issued;
    m_merged.Clear();
}

void GLOpenGLDriver::ForgetUnits()
{
    std::fill(std::begin(m_unitNames), std::end(m_unitNames), 0u);
}

void GLOpenGLDriver::DeleteDeadTextures()
{
    std::vector<uint32_t> names;
    {
        std::lock_guard<std::mutex> guard(m_graveyard->mutex);
        names.swap(m_graveyard->names);
    }
    if (names.empty())
        return;
    glDeleteTextures(GLsizei(names.size()), names.data());
    // Deleting a bound texture unbinds it, and its name may come back for another texture.
    ForgetUnits();
}

} // namespace GL
