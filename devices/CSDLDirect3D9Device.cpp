/*
 * Renders through a GL driver layer shaped after Direct3D 9: Initialize switches the SDL video
 * mode, chooses windowed and full-screen present parameters, creates the device and pushes every
 * setting. Drawing happens between BeginScene and EndScene, with the vertex buffer kept locked;
 * lines, triples and quads of one kind, texture and blend mode are appended until one of those
 * changes or the buffer fills, and then FlushBatch draws them and locks the buffer again. A lost
 * device, or a DisplayChange event whose first word is non-zero, releases the buffers and resets
 * the device. The presentation and rasterizer helpers reach into the device's hardware state and
 * force-apply flag, and push only changed values unless StartDrawing forces all of them.
 */
#include "devices/CSDLDirect3D9Device.h"

#include "core/CQueueEventSource.h"
#include "core/CSystemEventManager.h"
#include "core/Log.h"
#include "core/Profiler.h"
#include "devices/CSDLDirect3D9Texture.h"
#include "devices/CSDLKeyboardDevice.h"
#include "devices/ColorPacking.h"
#include "devices/DisplayModeController.h"
#include "devices/PixelFormat.h"
#include "platform/gl/GLDriver.h"
#include "platform/gl/GLOpenGLDriver.h"
#include "resources/CImage.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{

const char* const kChannel = "core.graphics.d3d9.sdl";
// Equal to the single-precision machine epsilon; SetViewTransform treats scales at or below it as
// zero.
constexpr float kEpsilon = 1.1920929e-7f;

// Primitives one batch holds for each kind; 0 for any other kind, which BeginBatch refuses.
int32_t Capacity(int32_t kind)
{
    switch (kind)
    {
    case Graphics::PrimitiveLines:
        return CSDLDirect3D9Device::kLineCapacity;
    case Graphics::PrimitiveTriples:
        return CSDLDirect3D9Device::kTripleCapacity;
    case Graphics::PrimitiveQuads:
        return CSDLDirect3D9Device::kQuadCapacity;
    default:
        return 0;
    }
}

// Higher ranks are preferred: the two 32-bit formats rank 4 and 5, the 16-bit ones 1 to 3, and
// anything else 0, which can never be chosen.
int FormatRank(GL::Format format)
{
    switch (format)
    {
    case GL::Format::A8R8G8B8:
        return 5;
    case GL::Format::X8R8G8B8:
        return 4;
    case GL::Format::A1R5G5B5:
        return 3;
    case GL::Format::X1R5G5B5:
        return 2;
    case GL::Format::R5G6B5:
        return 1;
    default:
        return 0;
    }
}

const char* FormatName(GL::Format format)
{
    switch (format)
    {
    case GL::Format::A8R8G8B8:
        return "A8R8G8B8";
    case GL::Format::X8R8G8B8:
        return "X8R8G8B8";
    case GL::Format::A1R5G5B5:
        return "A1R5G5B5";
    case GL::Format::X1R5G5B5:
        return "X1R5G5B5";
    case GL::Format::R5G6B5:
        return "R5G6B5";
    default:
        return "UNKNOWN";
    }
}

// Maps predicates 0 to 7 in order; the table has eight entries, so the rasterizer checks the range
// before calling.
GL::Compare ToCompare(Graphics::Predicate predicate)
{
    static const GL::Compare table[] = {GL::Compare::Always,   GL::Compare::Never,       GL::Compare::Equal,
                                        GL::Compare::NotEqual, GL::Compare::Less,        GL::Compare::LessEqual,
                                        GL::Compare::Greater,  GL::Compare::GreaterEqual};
    return table[predicate];
}

/// Vertical sync (interval -1) waits for the retrace: the driver's default when windowed, every retrace
/// in full screen; any other interval presents at once.
void SetPresentIntervals(GL::PresentParameters& windowed, GL::PresentParameters& fullScreen, int32_t interval)
{
    const bool vsync = interval == -1;
    windowed.interval = vsync ? GL::PresentInterval::Default : GL::PresentInterval::Immediate;
    fullScreen.interval = vsync ? GL::PresentInterval::One : GL::PresentInterval::Immediate;
}

} // namespace

struct CSDLDirect3D9Device::Hardware
{
    GL::PresentParameters windowed, fullScreen;
    // Points at windowed or fullScreen once ChoosePresentParameters succeeds.
    GL::PresentParameters* active = nullptr;
    GL::Format fullScreenFormat = GL::Format::Unknown;
    boost::intrusive_ptr<GL::GLBuffer> vertices, indices;
    // Kept so that CreateBuffers can push both transforms again after a reset.
    GL::Matrix projection, view;
};

CSDLDirect3D9Device::CSDLDirect3D9Device(std::unique_ptr<GL::GLDriver> driver, WindowDefinition window)
    : CSystemEventListener(0), m_driver(std::move(driver)), m_hw(std::make_unique<Hardware>()),
      m_window(std::move(window))
{
    // Without a driver the device falls back to the OpenGL one.
    if (!m_driver)
        m_driver = std::make_unique<GL::GLOpenGLDriver>();
    // The helpers are created after m_hw because their Apply methods reach into it.
    m_presentation = std::make_unique<CSDLDirect3D9PresentParams>(*this);
    m_rasterizer = std::make_unique<CSDLDirect3D9Rasterizer>(*this);
}

CSDLDirect3D9Device::~CSDLDirect3D9Device()
{
    // Textures outlive the device through their references; the driver goes with it.
    m_hw->vertices = nullptr;
    m_hw->indices = nullptr;
    // Released only after the buffers above.
    m_driver->ReleaseDevice();
}

bool CSDLDirect3D9Device::Initialize()
{
    // Colors are packed as ARGB, the layout that Clear takes and that the A8R8G8B8 textures below
    // hold.
    SetColorPacking(ArgbColorPacking());
    SetPreferredChannelOrder(3);
    ReadSettings();
    // The video mode must be switched before the present parameters are chosen; it also sets the
    // viewport that the projection is built from.
    SwitchVideoMode();
    LogAdapter();
    // Fails when the desktop format is unknown in windowed mode, or when no full-screen format
    // fits in full-screen mode.
    if (!ChoosePresentParameters())
        return false;
    AdjustWindow();
    if (!m_driver->CreateDevice(*m_hw->active))
    {
        LogPrint(LOG_FATAL, kChannel, "Can't create D3D device");
        return false;
    }
    // The new device's states are its own defaults, not ours: push every value once.
    return StartDrawing(true);
}

bool CSDLDirect3D9Device::StartDrawing(bool pushAllSettings)
{
    LogMode();
    // Any earlier locked pointer is dropped, because CreateBuffers makes new buffers.
    m_batch = nullptr;
    m_forceApply = pushAllSettings;
    ApplySettings();
    // Cleared again so that later applies push only values that changed.
    m_forceApply = false;
    SetProjection();
    if (!CreateBuffers())
        return false;
    // Runs after CreateBuffers, which sets DestBlend and ColorOp to defaults that the current
    // blend mode must override.
    ApplyBlendMode();
    // After a release has turned the controller off, it comes back only after ApplySettings above,
    // so mode changes applied during the restart post no new DisplayChange request.
    Graphics::DisplayModeController::Instance()->enabled = true;
    return true;
}

void CSDLDirect3D9Device::LogAdapter()
{
    GL::AdapterIdentifier id;
    // A failure only logs; creation goes on without the adapter details.
    if (!m_driver->GetAdapterIdentifier(id))
    {
        LogPrint(LOG_WARN, kChannel, "Unable to obtain D3D adapter info");
        return;
    }
    LogPrint(LOG_INFO, kChannel, "D3D Driver: %s", id.driver.c_str());
    LogPrint(LOG_INFO, kChannel, "Description: %s", id.description.c_str());
    LogPrint(LOG_INFO, kChannel, "Version: %u.%u.%u.%u", unsigned(id.version[0]), unsigned(id.version[1]),
             unsigned(id.version[2]), unsigned(id.version[3]));
}

void CSDLDirect3D9Device::LogMode()
{
    const Graphics::DisplayMode& mode = m_presentation->GetDisplayMode();
    LogPrint(LOG_INFO, kChannel, "Mode: %d x %d x %s", int(mode.width), int(mode.height),
             FormatName(m_hw->fullScreenFormat));
}

bool CSDLDirect3D9Device::ChoosePresentParameters()
{
    // A copy, because its bitsPerPixel is rewritten from the chosen format and stored at the end.
    Graphics::DisplayMode mode = m_presentation->GetDisplayMode();
    const Graphics::RasterizerState& state = m_rasterizer->GetState();

    GL::DisplayMode desktop;
    if (!m_driver->GetAdapterDisplayMode(desktop) || desktop.format == GL::Format::Unknown)
    {
        LogPrint(LOG_ERROR, kChannel, "Can't determine desktop video mode");
        // The windowed back buffer takes the desktop format, so only windowed mode fails without
        // it.
        if (mode.windowed)
            return false;
    }

    GL::PresentParameters& w = m_hw->windowed;
    w.backBufferWidth = mode.width;
    w.backBufferHeight = mode.height;
    w.backBufferFormat = desktop.format;
    w.windowed = true;
    w.depthBuffer = state.zbuffer.enabled;
    SetPresentIntervals(w, m_hw->fullScreen, m_presentation->GetPresentInterval());

    GL::Format best = GL::Format::Unknown;
    int bestRank = 0;
    // Among the adapter's modes of the requested size, the highest-ranked format wins. A 16 bpp
    // request skips ranks above 3: if 800x600 offers X8R8G8B8 and R5G6B5, a 32 bpp request picks
    // X8R8G8B8 and a 16 bpp request picks R5G6B5.
    for (const GL::DisplayMode& m : m_driver->EnumAdapterModes(desktop.format))
    {
        if (m.width != mode.width || m.height != mode.height)
            continue;
        int rank = FormatRank(m.format);
        if (mode.bitsPerPixel == 16 && rank > 3)
            continue;
        if (rank > bestRank)
            best = m.format, bestRank = rank;
    }
    m_hw->fullScreenFormat = best;
    if (best == GL::Format::Unknown)
    {
        LogPrint(LOG_ERROR, kChannel, "Can't find appropriate full screen video mode");
        // The full-screen format matters only in full-screen mode, so windowed mode carries on
        // with Unknown.
        if (!mode.windowed)
            return false;
    }

    GL::PresentParameters& f = m_hw->fullScreen;
    f.backBufferWidth = mode.width;
    f.backBufferHeight = mode.height;
    f.backBufferFormat = best;
    f.windowed = false;
    f.depthBuffer = state.zbuffer.enabled;

    m_hw->active = mode.windowed ? &w : &f;
    GL::Format format = m_hw->active->backBufferFormat;
    // The depth is taken back from the format actually used: 32 for the two 8-bit-channel formats,
    // 16 for the rest, Unknown included.
    mode.bitsPerPixel = (format == GL::Format::A8R8G8B8 || format == GL::Format::X8R8G8B8) ? 32 : 16;
    m_presentation->SetDisplayMode(mode);
    return true;
}

void CSDLDirect3D9Device::SwitchVideoMode()
{
    m_driver->RestartVideo();
    // Called only so that the controller instance exists before the restart event is dispatched.
    Graphics::DisplayModeController::Instance();
    SystemEvent restarted;
    restarted.type = SystemEventType::VideoRestarted;
    CSystemEventManager::Instance()->Dispatch(restarted);
    // SDL 1.2 reads this variable when it sets the video mode, so it must be set before
    // SetVideoMode below.
    SDL_putenv(const_cast<char*>("SDL_VIDEO_CENTERED=center"));
    m_driver->SetCaption(m_window.title.empty() ? "Pellvane Application" : m_window.title, m_window.iconText);
    // The icon needs 4 bytes per pixel, so a 32x32 icon needs at least 4096 bytes; shorter buffers
    // are left unused.
    if (!m_window.iconPixels.empty() &&
        m_window.iconPixels.size() >= size_t(m_window.iconWidth) * size_t(m_window.iconHeight) * 4)
        m_driver->SetIcon(m_window.iconPixels.data(), m_window.iconWidth, m_window.iconHeight);

    const Graphics::DisplayMode& mode = m_presentation->GetDisplayMode();
    // A windowed surface takes the desktop's depth, and a full-screen one the requested depth.
    uint32_t depth = mode.windowed ? m_driver->DesktopBitsPerPixel() : mode.bitsPerPixel;
    uint32_t flags = mode.windowed ? uint32_t(GL::VideoDoubleBuffer)
                                   : uint32_t(GL::VideoFullScreen | GL::VideoDoubleBuffer | GL::VideoNoFrame);
    std::string error;
    // A failure is only logged; the steps below still run.
    if (m_driver->SetVideoMode(mode.width, mode.height, depth, flags, error))
        LogPrint(LOG_INFO, kChannel, "Successfully set video mode: %ux%u, %ubpp, flags = 0x%08X", mode.width,
                 mode.height, depth, flags);
    else
        LogPrint(LOG_ERROR, kChannel, "Failed to switch video mode: %ux%u, %ubpp, flags = 0x%08X. SDL: %s", mode.width,
                 mode.height, depth, flags, error.c_str());
    SDL_EnableUNICODE(1);
    // Keys repeat after 500 ms and then every 30 ms; the keyboard is asked afterwards how those
    // repeats arrive.
    SDL_EnableKeyRepeat(500, 30);
    CSDLKeyboardDevice::AskForRepeatsAsPressesAlone();
    // Covers the whole window; the rasterizer clamps the depth range to 0..1 when it pushes it.
    m_rasterizer->SetViewport({0, 0, int32_t(mode.width), int32_t(mode.height), -1.0, 1.0});
}

bool CSDLDirect3D9Device::CreateBuffers()
{
    m_hw->vertices = m_driver->CreateBuffer(kVertexCount * sizeof(Graphics::Vertex));
    if (!m_hw->vertices)
    {
        LogPrint(LOG_FATAL, kChannel, "Can't create D3D vertex buffer");
        return false;
    }
    m_driver->SetStreamSource(m_hw->vertices.get(), sizeof(Graphics::Vertex));
    // Six indices per quad, filled once here, since each quad uses the same pattern shifted by
    // four vertices.
    m_hw->indices = m_driver->CreateBuffer(kQuadCapacity * 6 * sizeof(uint16_t));
    if (!m_hw->indices)
    {
        LogPrint(LOG_FATAL, kChannel, "Can't create D3D index buffer");
        return false;
    }
    void* locked = nullptr;
    if (!m_hw->indices->Lock(0, 0, &locked))
    {
        LogPrint(LOG_FATAL, kChannel, "Can't lock D3D index buffer");
        return false;
    }
    auto* index = static_cast<uint16_t*>(locked);
    // Quad q uses vertices 4q to 4q+3 as the triangles (n, n+1, n+2) and (n+2, n+3, n); for q = 1
    // that gives 4,5,6,6,7,4. Indices are 16-bit, so 4 * kQuadCapacity has to stay within 65536.
    for (int32_t q = 0; q < kQuadCapacity; ++q)
    {
        auto n = uint16_t(q * 4);
        *index++ = n;
        *index++ = uint16_t(n + 1);
        *index++ = uint16_t(n + 2);
        *index++ = uint16_t(n + 2);
        *index++ = uint16_t(n + 3);
        *index++ = n;
    }
    m_hw->indices->Unlock();
    m_driver->SetIndices(m_hw->indices.get());

    // Magnification and minification follow the filtering setting; mip levels always use point
    // filtering.
    GL::Filter filter = m_textureFiltering ? GL::Filter::Linear : GL::Filter::Point;
    m_driver->SetRenderState(GL::RenderState::Lighting, 0);
    m_driver->SetRenderState(GL::RenderState::SrcBlend, uint32_t(GL::Blend::SrcAlpha));
    m_driver->SetRenderState(GL::RenderState::DestBlend, uint32_t(GL::Blend::InvSrcAlpha));
    m_driver->SetRenderState(GL::RenderState::ColorOp, uint32_t(GL::TextureOp::Modulate));
    m_driver->SetRenderState(GL::RenderState::AlphaOp, uint32_t(GL::TextureOp::Modulate));
    m_driver->SetRenderState(GL::RenderState::MipFilter, uint32_t(GL::Filter::Point));
    m_driver->SetRenderState(GL::RenderState::MagFilter, uint32_t(filter));
    m_driver->SetRenderState(GL::RenderState::MinFilter, uint32_t(filter));
    // Restores the stored transforms, which a reset device would otherwise not have.
    m_driver->SetTransform(GL::Transform::Projection, m_hw->projection);
    m_driver->SetTransform(GL::Transform::View, m_hw->view);
    return true;
}

void CSDLDirect3D9Device::SetProjection()
{
    const Graphics::ViewportState& v = m_rasterizer->GetViewport();
    // Flips y so that screen rows grow downward and shifts half a pixel, then maps the viewport
    // rectangle, with its y negated to match the flip, onto clip space.
    GL::Matrix m =
        GL::Matrix::Multiply(GL::Matrix::Scaling(1.0f, -1.0f, 1.0f), GL::Matrix::Translation(-0.5f, 0.5f, 0.0f));
    m = GL::Matrix::Multiply(m, GL::Matrix::OrthoOffCenterLH(float(v.x), float(v.x + v.width), -float(v.y + v.height),
                                                             -float(v.y), float(v.minZ), float(v.maxZ)));
    m_hw->projection = m;
    m_driver->SetTransform(GL::Transform::Projection, m);
}

bool CSDLDirect3D9Device::BeginScene(int32_t target)
{
    // A lost or unreset device has its buffers released and is reset before the scene starts; an
    // internal driver error aborts the process.
    switch (m_driver->TestCooperativeLevel())
    {
    case GL::DeviceStatus::Ok:
        break;
    case GL::DeviceStatus::DriverInternalError:
        LogPrint(LOG_FATAL, kChannel, "Internal driver error");
        std::abort();
    case GL::DeviceStatus::Lost:
        LogPrint(LOG_ERROR, kChannel, "Device lost");
        ReleaseVolatileResources();
        ResetDevice();
        break;
    case GL::DeviceStatus::NotReset:
        LogPrint(LOG_WARN, kChannel, "Device not reset");
        ReleaseVolatileResources();
        ResetDevice();
        break;
    default:
        LogPrint(LOG_ERROR, kChannel, "Unknown error: 0x%08X", 0x80004005u);
        return false;
    }
    // Scenes do not nest: a locked batch means one is already open.
    if (m_batch)
    {
        LogPrint(LOG_ERROR, kChannel, "Scene is already being rendered");
        return false;
    }
    m_target.Set(target);
    if (m_target.Changed())
    {
        // Only the screen can be drawn to, so a change of target is the way back to it.
        m_target.Commit();
        m_rasterizer->PopState();
    }
    // Pushes settings changed since the last scene, including the rasterizer state popped above.
    ApplySettings();
    // Vertices are null when a reset failed after the buffers were released.
    if (!m_hw->vertices || !m_driver->BeginScene())
        return false;
    void* locked = nullptr;
    if (!m_hw->vertices->Lock(0, 0, &locked))
    {
        // Closes the driver scene opened just above, so its begin and end stay paired.
        m_driver->EndScene();
        return false;
    }
    // The buffer stays locked for the whole scene; m_queued counts primitives, not vertices.
    m_batch = static_cast<Graphics::Vertex*>(locked);
    m_queued = 0;
    return true;
}

void CSDLDirect3D9Device::EndScene()
{
    if (!m_batch)
        return;
    // A final flush unlocks without locking again, so m_batch is null afterwards.
    FlushBatch(true);
    m_driver->EndScene();
    static const Name kPresent("Present");
    Profiler::ProfileScope sample(kPresent);
    m_driver->Present();
}

void CSDLDirect3D9Device::FlushBatch(bool final)
{
    if (!m_batch)
        return;
    // The buffer is unlocked before it is drawn from.
    m_hw->vertices->Unlock();
    if (m_queued > 0)
    {
        // Lines and triples are drawn straight from the buffer; quads go through the index buffer
        // with 4 vertices and 2 triangles each, so 10 quads draw 40 vertices as 20 triangles.
        switch (m_queueType)
        {
        case Graphics::PrimitiveLines:
            m_driver->DrawPrimitive(GL::PrimitiveType::LineList, 0, uint32_t(m_queued));
            break;
        case Graphics::PrimitiveTriples:
            m_driver->DrawPrimitive(GL::PrimitiveType::TriangleList, 0, uint32_t(m_queued));
            break;
        case Graphics::PrimitiveQuads:
            m_driver->DrawIndexedPrimitive(GL::PrimitiveType::TriangleList, 0, uint32_t(m_queued) * 4, 0,
                                           uint32_t(m_queued) * 2);
            break;
        default:
            break;
        }
        m_queued = 0;
    }
    // With m_batch null, Queue and EndBatch do nothing until the next BeginScene.
    if (final)
    {
        m_batch = nullptr;
        return;
    }
    void* locked = nullptr;
    // Writing starts again at vertex 0 over data already drawn; a failed lock leaves m_batch null.
    m_batch = m_hw->vertices->Lock(0, 0, &locked) ? static_cast<Graphics::Vertex*>(locked) : nullptr;
}

// Kind, blend mode and texture are checked in turn, and each one that differs from its committed
// value flushes what was queued under the old value before it is switched.
void CSDLDirect3D9Device::SetBatchState(int32_t kind, int32_t texture, int32_t blend)
{
    m_primitive.Set(kind);
    if (m_primitive.Changed())
    {
        m_primitive.Commit();
        FlushBatch(false);
        // Set after the flush, so that queued primitives are still drawn as the old kind.
        m_queueType = kind;
    }
    m_blendMode.Set(blend);
    if (m_blendMode.Changed())
    {
        m_blendMode.Commit();
        FlushBatch(false);
        ApplyBlendMode();
    }
    m_texture.Set(texture);
    if (m_texture.Changed())
    {
        m_texture.Commit();
        FlushBatch(false);
        BindTexture();
    }
}

void CSDLDirect3D9Device::Queue(int32_t kind, const Graphics::Vertex* vertices, int32_t texture, int32_t blend)
{
    if (!m_batch)
        return;
    // A full batch is drawn first, so writing always has room.
    if (m_queued >= Capacity(kind))
        FlushBatch(false);
    SetBatchState(kind, texture, blend);
    // A flush that could not lock the buffer again leaves nothing to write to.
    if (!m_batch)
        return;
    // The kind's value is used as its vertex count, so primitive n starts at vertex n times kind.
    int32_t perPrimitive = kind;
    std::memcpy(m_batch + m_queued * perPrimitive, vertices, sizeof(Graphics::Vertex) * size_t(perPrimitive));
    ++m_queued;
}

void CSDLDirect3D9Device::DrawLineVertices(const Graphics::Line* line)
{
    if (line)
        Queue(Graphics::PrimitiveLines, line->v, -1, line->blend);
}

void CSDLDirect3D9Device::DrawTriple(const Graphics::Triple* triple)
{
    if (triple)
        Queue(Graphics::PrimitiveTriples, triple->v, triple->texture, triple->blend);
}

void CSDLDirect3D9Device::DrawQuad(const Graphics::Quad* quad)
{
    if (quad)
        Queue(Graphics::PrimitiveQuads, quad->v, quad->texture, quad->blend);
}

// Hands the caller the locked buffer to fill directly, with room set to the primitives that still
// fit: with 5 queued, room is capacity minus 5 and the pointer sits at vertex 5 times primitive. A
// full batch of another kind is flushed by SetBatchState instead.
Graphics::Vertex* CSDLDirect3D9Device::BeginBatch(int32_t primitive, int32_t texture, int32_t blend, int32_t& room)
{
    room = 0;
    int32_t capacity = Capacity(primitive);
    if (capacity == 0)
        return nullptr;
    if (m_queueType == primitive && m_queued >= capacity)
        FlushBatch(false);
    SetBatchState(primitive, texture, blend);
    // Null when no scene is open or a flush could not lock the buffer again.
    if (!m_batch)
        return nullptr;
    room = capacity - m_queued;
    return m_batch + m_queued * primitive;
}

void CSDLDirect3D9Device::EndBatch(int32_t primitives)
{
    // The caller writes at most the room it was given; counting more would draw past the queue.
    if (primitives > 0 && m_batch)
        m_queued = std::min(m_queued + primitives, Capacity(m_queueType));
}

// Turns the blend flags into driver states: the z test only when the z buffer is on and
// BlendNoZTest is clear; BlendAlphaBlend picks InvSrcAlpha as destination blend, otherwise One,
// over the SrcAlpha source that CreateBuffers set; BlendColorAdd adds texture color instead of
// modulating it.
void CSDLDirect3D9Device::ApplyBlendMode()
{
    int32_t blend = m_blendMode.Get();
    bool ztest = !(blend & Graphics::BlendNoZTest) && m_rasterizer->GetState().zbuffer.enabled;
    m_driver->SetRenderState(GL::RenderState::ZEnable, ztest ? 1 : 0);
    m_driver->SetRenderState(GL::RenderState::AlphaBlendEnable, (blend & Graphics::BlendTranslucent) ? 1 : 0);
    m_driver->SetRenderState(GL::RenderState::DestBlend,
                             uint32_t((blend & Graphics::BlendAlphaBlend) ? GL::Blend::InvSrcAlpha : GL::Blend::One));
    m_driver->SetRenderState(GL::RenderState::ZWriteEnable, (blend & Graphics::BlendZWrite) ? 1 : 0);
    m_driver->SetRenderState(
        GL::RenderState::ColorOp,
        uint32_t((blend & Graphics::BlendColorAdd) ? GL::TextureOp::Add : GL::TextureOp::Modulate));
}

// A texture id that is not found, or a texture of another kind, binds null; lines pass -1.
void CSDLDirect3D9Device::BindTexture()
{
    boost::intrusive_ptr<CTexture> texture;
    GL::GLTexture* bound = nullptr;
    if (LookupTexture(m_texture.Get(), texture) == TextureLookupResult::Found)
        if (auto* own = dynamic_cast<CSDLDirect3D9Texture*>(texture.get()))
            bound = own->Texture();
    m_driver->SetTexture(bound);
}

void CSDLDirect3D9Device::OnTextureForgotten()
{
    // What is queued was meant for the old texture, which the driver keeps alive until it is drawn.
    FlushBatch(false);
    m_driver->SetTexture(nullptr);
}

void CSDLDirect3D9Device::Clear(uint32_t argb)
{
    // Depth is cleared only while the z buffer is on, to the value the rasterizer took from
    // zbuffer.ref.
    uint32_t flags = GL::ClearTarget;
    if (m_rasterizer->GetState().zbuffer.enabled)
        flags |= GL::ClearZBuffer;
    m_driver->Clear(flags, argb, m_clearDepth);
}

void CSDLDirect3D9Device::SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Queued primitives are drawn under the old clip before it changes; a zero width or height
    // turns clipping off.
    FlushBatch(false);
    Graphics::RasterizerState state = m_rasterizer->GetState();
    if (width != 0 && height != 0)
    {
        state.scissor = true;
        m_rasterizer->SetScissorRect({x, y, width, height});
    }
    else
        state.scissor = false;
    m_rasterizer->SetState(state);
    ApplySettings();
}

void CSDLDirect3D9Device::SetViewTransform(float x, float y, float dx, float dy, float rotation, float hscale,
                                           float vscale)
{
    // Queued primitives are drawn with the old view before it is replaced.
    FlushBatch(false);
    if (std::fabs(vscale) <= kEpsilon)
        vscale = hscale;
    GL::Matrix view;
    // Scales and rotates about (x, y) and then offsets by (dx, dy): with x = 100, y = 50, hscale
    // 2, no rotation and no offset, the point (110, 50) goes to (10, 0), then (20, 0), then (120,
    // 50). Below epsilon, view keeps its default-constructed value.
    if (std::fabs(hscale) > kEpsilon)
    {
        view = GL::Matrix::Multiply(GL::Matrix::Translation(-x, -y, 0.0f), GL::Matrix::Scaling(hscale, vscale, 1.0f));
        view = GL::Matrix::Multiply(view, GL::Matrix::RotationZ(-rotation));
        view = GL::Matrix::Multiply(view, GL::Matrix::Translation(x + dx, y + dy, 0.0f));
    }
    // Stored so that CreateBuffers can restore it after a reset.
    m_hw->view = view;
    m_driver->SetTransform(GL::Transform::View, view);
}

void CSDLDirect3D9Device::CreateTexture(boost::intrusive_ptr<CTexture>& out, const TextureDescription& description)
{
    out = nullptr;
    // One level only when filtering is on and the description asks for a single level; otherwise 0
    // is passed.
    uint32_t levels = (m_textureFiltering && description.singleLevel) ? 1 : 0;
    boost::intrusive_ptr<GL::GLTexture> texture =
        m_driver->CreateTexture(description.width, description.height, levels, GL::Format::A8R8G8B8);
    if (texture)
        out = new CSDLDirect3D9Texture(texture, description.width, description.height, description.format,
                                       description.singleLevel);
}

void CSDLDirect3D9Device::CreateTextureFromImage(boost::intrusive_ptr<CTexture>& out, const CImage* image,
                                                 bool singleLevel)
{
    out = nullptr;
    const CImageData* data = image ? image->GetData().get() : nullptr;
    uint32_t d3dFormat = 0;
    // Missing pixels, or a format with no D3D counterpart, leave out null.
    if (!data || !data->GetData() || !PixelFormatToD3D(data->GetFormat(), d3dFormat))
        return;
    auto format = GL::Format(d3dFormat);
    auto width = int32_t(data->GetWidth()), height = int32_t(data->GetHeight()), pitch = int32_t(data->GetPitch());
    // Rows shorter than the width, or fewer bytes than the rows, would be read past their end.
    if (width <= 0 || height <= 0 || pitch < width * GL::BytesPerPixel(format) ||
        uint64_t(pitch) * uint64_t(height - 1) + uint64_t(width) * uint64_t(GL::BytesPerPixel(format)) >
            data->GetSize())
        return;
    uint32_t levels = (m_textureFiltering && singleLevel) ? 1 : 0;
    boost::intrusive_ptr<GL::GLTexture> texture = m_driver->CreateTexture(width, height, levels, format);
    // Pixels are taken as they are: the image loader already gave them the device's byte order.
    if (!texture || !texture->LoadFromMemory(nullptr, data->GetData(), format, pitch, {0, 0, width, height}))
        return;
    out = new CSDLDirect3D9Texture(texture, width, height, data->GetFormat(), singleLevel);
}

void CSDLDirect3D9Device::CreateTextureLock(boost::intrusive_ptr<CTextureLock>& out,
                                            const TextureLockDescription& description)
{
    out = new CSDLDirect3D9TextureLock(description);
}

void CSDLDirect3D9Device::OnSystemEvent(SystemEvent& event)
{
    // Only display change requests with a non-zero first word rebuild the device, such as those
    // the presentation helper posts with w0 = 1.
    if (event.type != SystemEventType::DisplayChange || event.w0 == 0)
        return;
    // Buffers go first, then the SDL mode changes, and only then is the device reset for it.
    ReleaseVolatileResources();
    SwitchVideoMode();
    ResetDevice();
}

void CSDLDirect3D9Device::ReleaseVolatileResources()
{
    // Off while restarting, so settings applied before StartDrawing post no DisplayChange.
    Graphics::DisplayModeController::Instance()->enabled = false;
    // A scene still open is flushed and presented before its buffer is dropped.
    EndScene();
    // The driver's bindings are cleared before the buffers themselves are released.
    m_driver->SetStreamSource(nullptr, 0);
    m_driver->SetIndices(nullptr);
    m_hw->vertices = nullptr;
    m_hw->indices = nullptr;
}

void CSDLDirect3D9Device::ResetDevice()
{
    LogAdapter();
    // On failure the buffers stay null, so BeginScene returns false until a later reset succeeds.
    if (!ChoosePresentParameters())
        return;
    AdjustWindow();
    if (!m_driver->Reset(*m_hw->active))
    {
        LogPrint(LOG_FATAL, kChannel, "Can't reset D3D device [0x%08X]", 0x88760869u);
        return;
    }
    // A reset device gets back the states the driver recorded: only changed settings need pushing.
    StartDrawing(false);
}

void CSDLDirect3D9Device::Shutdown()
{
    // Buffers are released before the driver device, and the settings are written in between.
    ReleaseVolatileResources();
    WriteSettings();
    m_driver->ReleaseDevice();
    m_locks.clear();
}

void CSDLDirect3D9PresentParams::Apply()
{
    // The interval decides both present parameter sets, which take effect at the next create or
    // reset.
    bool intervalChanged = PresentIntervalValue().Changed();
    auto& hw = *m_device.m_hw;
    if (intervalChanged || m_device.m_forceApply)
        SetPresentIntervals(hw.windowed, hw.fullScreen, GetPresentInterval());
    // A change is not applied here but posted as a DisplayChange request, which OnSystemEvent
    // later turns into a full release, mode switch and reset.
    if ((intervalChanged || DisplayModeValue().Changed()) && Graphics::DisplayModeController::Instance()->enabled)
    {
        SystemEvent request;
        request.type = SystemEventType::DisplayChange;
        request.w0 = 1;
        CCommonQueueEventSource::Instance()->Push(request);
    }
}

void CSDLDirect3D9Rasterizer::Apply()
{
    GL::GLDriver& d = *m_device.m_driver;
    bool force = m_device.m_forceApply;
    const Graphics::RasterizerState& s = GetState();
    // A forced apply pushes the whole state block even when nothing changed.
    bool stateChanged = StateValue().Changed() || force;
    if (stateChanged)
    {
        d.SetRenderState(GL::RenderState::FillMode,
                         uint32_t(s.fillMode == 1 ? GL::FillMode::Wireframe : GL::FillMode::Solid));
        // A cull order other than 0 or 1 while culling is on leaves CullMode as it was.
        if (s.culling == 0)
            d.SetRenderState(GL::RenderState::CullMode, uint32_t(GL::CullMode::None));
        else if (s.cullOrder == 0)
            d.SetRenderState(GL::RenderState::CullMode, uint32_t(GL::CullMode::CounterClockwise));
        else if (s.cullOrder == 1)
            d.SetRenderState(GL::RenderState::CullMode, uint32_t(GL::CullMode::Clockwise));
        if (s.zbuffer.enabled)
        {
            // The blend mode in force may have the z test off; a state change must not turn it back on.
            bool noZTest = (m_device.m_blendMode.Get() & Graphics::BlendNoZTest) != 0;
            d.SetRenderState(GL::RenderState::ZEnable, noZTest ? 0 : 1);
            // Predicates outside 0..7 leave the comparison as it was, since the table holds eight
            // entries.
            if (s.zbuffer.predicate >= 0 && s.zbuffer.predicate <= 7)
                d.SetRenderState(GL::RenderState::ZFunc, uint32_t(ToCompare(s.zbuffer.predicate)));
            // Kept for Clear, which clears depth to this value.
            m_device.m_clearDepth = s.zbuffer.ref;
        }
        else
            d.SetRenderState(GL::RenderState::ZEnable, 0);
        if (s.alphatest.enabled)
        {
            d.SetRenderState(GL::RenderState::AlphaTestEnable, 1);
            if (s.alphatest.predicate >= 0 && s.alphatest.predicate <= 7)
                d.SetRenderState(GL::RenderState::AlphaFunc, uint32_t(ToCompare(s.alphatest.predicate)));
            // NaN becomes 0; other values are floored and clamped, so 127.8 gives 127, 300 gives
            // 255 and -4 gives 0.
            float ref = std::isnan(s.alphatest.ref) ? 0.0f : std::clamp(std::floor(s.alphatest.ref), 0.0f, 255.0f);
            d.SetRenderState(GL::RenderState::AlphaRef, uint32_t(ref));
        }
        else
            d.SetRenderState(GL::RenderState::AlphaTestEnable, 0);
    }
    // The scissor flag lives in the state block, so a state change pushes the rectangle again too.
    if (stateChanged || ScissorValue().Changed())
    {
        if (s.scissor)
        {
            const Graphics::ScissorRect& r = GetScissorRect();
            // The driver takes left, top, right and bottom: x 10 and width 100 give right 110.
            d.SetScissorRect({r.x, r.y, r.x + r.width, r.y + r.height});
            d.SetRenderState(GL::RenderState::ScissorTestEnable, 1);
        }
        else
            d.SetRenderState(GL::RenderState::ScissorTestEnable, 0);
    }
    if (ViewportValue().Changed() || force)
    {
        const Graphics::ViewportState& v = GetViewport();
        // Our layer takes depth ranges within 0..1 only.
        d.SetViewport(
            {v.x, v.y, v.width, v.height, float(std::clamp(v.minZ, 0.0, 1.0)), float(std::clamp(v.maxZ, 0.0, 1.0))});
        // The projection is rebuilt from the new viewport.
        m_device.SetProjection();
    }
}
