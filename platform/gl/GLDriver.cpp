/*
 * Keeps a device-independent copy of the render states, transforms, viewport, scissor and bound
 * resources, and passes each change to the matching Do... method only while a device exists.
 * CreateDevice and a successful Reset replay the whole copy through PushAllState, so settings made
 * without a device, or lost with the context, take effect again. Draw calls check their ranges
 * against the in-memory buffers before handing a DrawCall to DoDraw. The last captured frame can
 * be copied out or saved as a PNG.
 */
#include "platform/gl/GLDriver.h"

namespace GL
{

// The texture graveyard is shared with every texture this driver creates.
GLDriver::GLDriver() : m_graveyard(std::make_shared<TextureGraveyard>())
{
    // The states a new device starts with.
    auto set = [this](RenderState state, auto value) { m_states[size_t(state)] = uint32_t(value); };
    set(RenderState::ZEnable, 1);
    set(RenderState::ZFunc, Compare::LessEqual);
    set(RenderState::ZWriteEnable, 1);
    set(RenderState::AlphaTestEnable, 0);
    set(RenderState::AlphaFunc, Compare::Always);
    set(RenderState::AlphaRef, 0);
    set(RenderState::AlphaBlendEnable, 0);
    set(RenderState::SrcBlend, Blend::One);
    set(RenderState::DestBlend, Blend::Zero);
    set(RenderState::CullMode, CullMode::CounterClockwise);
    set(RenderState::FillMode, FillMode::Solid);
    set(RenderState::ScissorTestEnable, 0);
    set(RenderState::Lighting, 1);
    set(RenderState::ColorOp, TextureOp::Modulate);
    set(RenderState::AlphaOp, TextureOp::Modulate);
    set(RenderState::MagFilter, Filter::Point);
    set(RenderState::MinFilter, Filter::Point);
    set(RenderState::MipFilter, Filter::None);
}

GLDriver::~GLDriver() = default;

bool GLDriver::CreateDevice(const PresentParameters& params)
{
    if (m_hasDevice)
        return false;
    m_params = params;
    // The viewport covers the whole back buffer before DoCreateDevice runs. If that call fails, no
    // device exists, but the parameters stay recorded.
    m_viewport = {0, 0, int32_t(params.backBufferWidth), int32_t(params.backBufferHeight), 0.0f, 1.0f};
    if (!DoCreateDevice(params))
        return false;
    m_hasDevice = true;
    m_inScene = false;
    // Replays every stored setting into the new context.
    PushAllState();
    return true;
}

void GLDriver::ReleaseDevice()
{
    if (!m_hasDevice)
        return;
    DoReleaseDevice();
    m_hasDevice = false;
    m_inScene = false;
    m_resetFailed = false;
    // Dropping these references lets textures and buffers be freed once nothing else holds them,
    // and a later PushAllState binds no old texture.
    m_texture = nullptr;
    m_stream = nullptr;
    m_indices = nullptr;
}

DeviceStatus GLDriver::TestCooperativeLevel()
{
    if (!m_hasDevice)
        return DeviceStatus::Failed;
    // A device whose reset failed stays unusable until a reset succeeds.
    return m_resetFailed ? DeviceStatus::NotReset : DoTestCooperativeLevel();
}

bool GLDriver::Reset(const PresentParameters& params)
{
    if (!m_hasDevice)
        return false;
    m_params = params;
    m_inScene = false;
    // A reset restores the default viewport, as it does in Direct3D.
    m_viewport = {0, 0, int32_t(params.backBufferWidth), int32_t(params.backBufferHeight), 0.0f, 1.0f};
    // On failure the device stays unusable, and TestCooperativeLevel reports NotReset until a
    // later Reset succeeds.
    m_resetFailed = !DoReset(params);
    if (m_resetFailed)
        return false;
    PushAllState();
    return true;
}

boost::intrusive_ptr<GLTexture> GLDriver::CreateTexture(int32_t width, int32_t height, uint32_t levels, Format format)
{
    // Each side must be 1..16384 and the format must have a known pixel size; anything else yields
    // null.
    if (width <= 0 || height <= 0 || BytesPerPixel(format) == 0 || width > 16384 || height > 16384)
        return nullptr;
    return new GLTexture(width, height, levels, format, m_graveyard);
}

boost::intrusive_ptr<GLBuffer> GLDriver::CreateBuffer(uint32_t size)
{
    if (size == 0)
        return nullptr;
    return new GLBuffer(size);
}

bool GLDriver::BeginScene()
{
    // A nested BeginScene is refused, as is one that DoBeginScene declines.
    if (!m_hasDevice || m_inScene || !DoBeginScene())
        return false;
    m_inScene = true;
    return true;
}

bool GLDriver::EndScene()
{
    if (!m_inScene)
        return false;
    DoEndScene();
    m_inScene = false;
    return true;
}

bool GLDriver::Present()
{
    if (!m_hasDevice)
        return false;
    return DoPresent(m_capture);
}

bool GLDriver::Clear(uint32_t flags, uint32_t argb, float z)
{
    if (!m_hasDevice)
        return false;
    DoClear(flags, argb, z);
    return true;
}

void GLDriver::SetRenderState(RenderState state, uint32_t value)
{
    // Out-of-range states are ignored, so m_states is never indexed past its end.
    if (state >= RenderState::Count)
        return;
    // Stored even without a device, so that PushAllState can apply it later.
    m_states[size_t(state)] = value;
    if (m_hasDevice)
        DoRenderState(state, value);
}

void GLDriver::SetTransform(Transform which, const Matrix& matrix)
{
    m_transforms[size_t(which)] = matrix;
    if (m_hasDevice)
        DoTransform(which, matrix);
}

bool GLDriver::SetViewport(const Viewport& viewport)
{
    // Direct3D refuses a depth range outside 0..1 and keeps the previous viewport.
    if (viewport.width <= 0 || viewport.height <= 0 || viewport.minZ < 0.0f || viewport.maxZ > 1.0f ||
        viewport.minZ > viewport.maxZ)
        return false;
    m_viewport = viewport;
    if (m_hasDevice)
        DoViewport(viewport);
    return true;
}

void GLDriver::SetScissorRect(const Rect& rect)
{
    m_scissor = rect;
    if (m_hasDevice)
        DoScissorRect(rect);
}

void GLDriver::SetTexture(GLTexture* texture)
{
    m_texture = texture;
    if (m_hasDevice)
        DoTexture(texture);
}

void GLDriver::SetStreamSource(GLBuffer* buffer, uint32_t stride)
{
    // No device call is made here: the buffer and stride are read only when a draw is issued.
    m_stream = buffer;
    m_stride = stride;
}

void GLDriver::SetIndices(GLBuffer* buffer)
{
    m_indices = buffer;
}

bool GLDriver::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitives)
{
    if (!m_inScene || !m_stream || m_stream->IsLocked() || m_stride == 0 || primitives == 0)
        return false;
    uint32_t perPrimitive = type == PrimitiveType::LineList ? 2 : 3;
    // 4 triangles from vertex 10 with stride 24 need (10 + 12) x 24 = 528 bytes. The 64-bit
    // arithmetic keeps large counts from wrapping.
    uint64_t end = (uint64_t(startVertex) + uint64_t(primitives) * perPrimitive) * m_stride;
    if (end > m_stream->Size())
        return false;
    DrawCall call;
    call.type = type;
    call.primitives = primitives;
    call.vertices = m_stream->Data() + size_t(startVertex) * m_stride;
    call.vertexCount = primitives * perPrimitive;
    call.stride = m_stride;
    DoDraw(call);
    return true;
}

bool GLDriver::DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t numVertices, uint32_t startIndex,
                                    uint32_t primitives)
{
    if (!m_inScene || !m_stream || !m_indices || m_stream->IsLocked() || m_indices->IsLocked() || m_stride == 0 ||
        primitives == 0 || baseVertex < 0)
        return false;
    uint32_t perPrimitive = type == PrimitiveType::LineList ? 2 : 3;
    // Indices are 16-bit, two bytes each, so 2 triangles from index 6 need (6 + 6) x 2 = 24 bytes.
    // The vertices are counted from baseVertex, so numVertices of them must fit after it.
    uint64_t indexEnd = (uint64_t(startIndex) + uint64_t(primitives) * perPrimitive) * 2;
    uint64_t vertexEnd = (uint64_t(baseVertex) + numVertices) * m_stride;
    if (indexEnd > m_indices->Size() || vertexEnd > m_stream->Size())
        return false;
    DrawCall call;
    call.type = type;
    call.primitives = primitives;
    call.vertices = m_stream->Data() + size_t(baseVertex) * m_stride;
    call.vertexCount = numVertices;
    call.stride = m_stride;
    // startIndex counts indices, not bytes.
    call.indices = reinterpret_cast<const uint16_t*>(m_indices->Data()) + startIndex;
    call.indexCount = primitives * perPrimitive;
    // An index past the vertices the caller named would read outside the buffer.
    for (uint32_t i = 0; i < call.indexCount; ++i)
        if (call.indices[i] >= numVertices)
            return false;
    DoDraw(call);
    return true;
}

void GLDriver::PushAllState()
{
    // Applies render states first, then the view and projection transforms, the viewport, the
    // scissor rectangle and the bound texture.
    for (size_t i = 0; i < size_t(RenderState::Count); ++i)
        DoRenderState(RenderState(i), m_states[i]);
    DoTransform(Transform::View, m_transforms[size_t(Transform::View)]);
    DoTransform(Transform::Projection, m_transforms[size_t(Transform::Projection)]);
    DoViewport(m_viewport);
    DoScissorRect(m_scissor);
    DoTexture(m_texture.get());
}

bool GLDriver::LastFrame(std::vector<uint8_t>& rgba, int& width, int& height) const
{
    // With no captured frame the method returns false and leaves the outputs untouched.
    if (m_frame.empty())
        return false;
    rgba = m_frame;
    width = m_frameWidth;
    height = m_frameHeight;
    return true;
}

bool GLDriver::SaveLastFrame(const std::string& path) const
{
    if (m_frame.empty())
        return false;
    return WritePng(path, m_frame.data(), m_frameWidth, m_frameHeight);
}

} // namespace GL
