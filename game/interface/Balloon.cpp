/*
 * Draws a nine-slice balloon frame as 3 by 3 quads cut from the sprite's region by the corner
 * size. SetContentSize turns content plus padding into a frame size held between a minimum and a
 * maximum. Layout hangs the frame above its anchor, shifts it onto the screen and writes the
 * vertex positions, while UpdateTextureCoordinates writes UVs, colour and z. The blend, colour and
 * z hooks patch only their own vertex fields. The corner and padding setters reject non-finite
 * values and re-run the sizing.
 */
#include "game/interface/Balloon.h"

#include "core/Log.h"
#include "devices/CGraphicsDevice.h"
#include "render/RenderCore.h"
#include "render/hgeSprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace UI
{
namespace Balloons
{
namespace
{
constexpr int32_t kSceneLayer = 3;
constexpr const char* kChannel = "ui.balloon";

bool IsZero(float value)
{
    return std::fabs(value) <= Balloon::kEpsilon;
}

bool Same(const Vector2<float>& a, const Vector2<float>& b)
{
    return std::fabs(a.x - b.x) <= Balloon::kEpsilon && std::fabs(a.y - b.y) <= Balloon::kEpsilon;
}

bool IsFinite(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y);
}

// A size that is not a number, or infinite, would carry into every corner of the frame.
bool RefuseNotFinite(const char* what, float x, float y, const Vector2<float>& kept)
{
    if (IsFinite(x, y))
        return false;
    LogPrint(LOG_WARN, kChannel, "Balloon %s %g x %g is not a finite size; %g x %g is kept", what, double(x), double(y),
             double(kept.x), double(kept.y));
    return true;
}

Vector2<float> ScreenSize()
{
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    if (!device)
        return Vector2<float>(0.0f, 0.0f);
    const Graphics::DisplayMode& mode = device->GetPresentation().GetDisplayMode();
    return Vector2<float>(static_cast<float>(mode.width), static_cast<float>(mode.height));
}
} // namespace

Balloon::Balloon() : CDisplayObject(kSceneLayer)
{
}

Balloon::~Balloon() = default;

void Balloon::SetSprite(hgeSprite* sprite)
{
    // The same sprite again does no work.
    if (sprite == m_sprite.Get())
        return;
    m_sprite = sprite;
    UpdateTextureCoordinates();
    Layout();
}

void Balloon::SetCornerSize(float width, float height)
{
    if (RefuseNotFinite("corner size", width, height, m_cornerSize))
        return;
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    // Widths under 1 become 1 and heights under 1 take the width: (0.5, 0) becomes (1, 1) and (20,
    // 0) becomes (20, 20).
    if (width < 1.0f)
        width = 1.0f;
    if (height < 1.0f)
        height = width;
    const Vector2<float> corner(width, height);
    if (Same(corner, m_cornerSize))
        return;
    m_cornerSize = corner;
    UpdateTextureCoordinates();
    // The minimum frame depends on the corner size, so the stored content is sized again.
    SetContentSize(m_content.x, m_content.y);
    Layout();
}

void Balloon::SetPadding(float x, float y)
{
    if (RefuseNotFinite("padding", x, y, m_padding))
        return;
    x = std::max(x, 0.0f);
    // A y of 0 or less follows x: (8, 0) becomes (8, 8).
    if (y < 0.0f || IsZero(y))
        y = x;
    const Vector2<float> padding(x, y);
    if (Same(padding, m_padding))
        return;
    m_padding = padding;
    SetContentSize(m_content.x, m_content.y);
    Layout();
}

void Balloon::SetMaxSize(float width, float height)
{
    // A negative limit would size the frame inside out.
    if (!IsFinite(width, height) || width < -kEpsilon || height < -kEpsilon)
    {
        LogPrint(LOG_WARN, kChannel, "Balloon maximum size %g x %g is negative or not finite; %g x %g is kept",
                 double(width), double(height), double(m_maxSize.x), double(m_maxSize.y));
        return;
    }
    // A 0 on either axis means no limit on that axis, as SetContentSize reads it.
    m_maxSize.Set(width, height);
}

bool Balloon::SetContentSize(float width, float height)
{
    m_content.Set(width, height);
    // Content 100 by 40 with padding 10 by 6 wants 120 by 52. Corners of 12 give a minimum of 29
    // by 27, so nothing is clamped.
    Vector2<float> wanted(width + 2.0f * m_padding.x, height + 2.0f * m_padding.y);
    const Vector2<float> minimum(2.0f * m_cornerSize.x + 0.5f * m_padding.x,
                                 2.0f * m_cornerSize.y + 0.5f * m_padding.y);
    bool clamped = false;
    // A size that is not a number is taken as the smallest.
    if (!(wanted.x >= minimum.x))
        wanted.x = minimum.x, clamped = true;
    if (!(wanted.y >= minimum.y))
        wanted.y = minimum.y, clamped = true;
    // The maximum is applied last, so it wins over the minimum when it is the smaller.
    if (!IsZero(m_maxSize.x) && wanted.x > m_maxSize.x)
        wanted.x = m_maxSize.x, clamped = true;
    if (!IsZero(m_maxSize.y) && wanted.y > m_maxSize.y)
        wanted.y = m_maxSize.y, clamped = true;
    // Layout runs only when the frame size really changes.
    if (!Same(wanted, m_size))
    {
        m_size = wanted;
        Layout();
    }
    // True tells the caller the content was not given the size it asked for.
    return clamped;
}

const Box2<float>& Balloon::GetContentRect()
{
    // Syncing first brings the rect up to date with a transform moved since the last layout.
    SyncTransform();
    return m_contentRect;
}

const Box2<float>& Balloon::GetFrameRect()
{
    SyncTransform();
    return m_frameRect;
}

void Balloon::UpdateTextureCoordinates()
{
    hgeSprite* sprite = m_sprite.Get();
    int32_t textureWidth = 0, textureHeight = 0;
    if (sprite)
        RenderCore::GetTextureImageSize(sprite->GetTexture(), textureWidth, textureHeight);
    // Without a sprite, or with a texture of no size, the quads are zeroed and Render draws
    // nothing, but Layout still sets the rects.
    m_textured = sprite && textureWidth > 0 && textureHeight > 0;
    if (!m_textured)
    {
        m_quads = {};
        return;
    }
    float rx = 0, ry = 0, rw = 0, rh = 0;
    sprite->GetRegion(rx, ry, rw, rh);
    const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
    // A region at x 0 and 64 wide on a 256 texture, with a 16 corner, gives u = 0, 0.0625, 0.1875,
    // 0.25.
    float u[4] = {rx / tw, (rx + m_cornerSize.x) / tw, (rx + rw - m_cornerSize.x) / tw, (rx + rw) / tw};
    float v[4] = {ry / th, (ry + m_cornerSize.y) / th, (ry + rh - m_cornerSize.y) / th, (ry + rh) / th};
    bool flipX = false, flipY = false;
    sprite->GetFlip(flipX, flipY);
    // A flipped axis reverses the UV order, so the corners trade places too.
    if (flipX)
        std::swap(u[0], u[3]), std::swap(u[1], u[2]);
    if (flipY)
        std::swap(v[0], v[3]), std::swap(v[1], v[2]);

    const uint32_t colour = GetColor().ToARGB();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // The quads are stored row-major from the top-left: index row * 3 + column.
            Graphics::Quad& quad = m_quads[size_t(row * 3 + column)];
            quad.texture = sprite->GetTexture();
            quad.blend = GetBlendMode();
            // Corners top-left, top-right, bottom-right, bottom-left.
            const float us[4] = {u[column], u[column + 1], u[column + 1], u[column]};
            const float vs[4] = {v[row], v[row], v[row + 1], v[row + 1]};
            for (int corner = 0; corner < 4; ++corner)
            {
                quad.v[corner].u = us[corner];
                quad.v[corner].v = vs[corner];
                quad.v[corner].color = colour;
                quad.v[corner].z = GetZ();
            }
        }
}

void Balloon::Layout()
{
    // A moved position lays out through the hook.
    if (SyncTransform())
        return;
    const Vector2<float> screen = ScreenSize();
    const Vector2<float> position = GetWorldTransform().GetPosition();
    if (IsFinite(position.x, position.y))
        m_anchor = position;
    else
        LogPrint(LOG_WARN, kChannel, "Balloon anchor (%g, %g) is not a finite position; (%g, %g) is kept",
                 double(position.x), double(position.y), double(m_anchor.x), double(m_anchor.y));
    const Vector2<float> anchor = m_anchor;

    // The anchor is the bottom middle. At (100, 50) a frame of 120 by 52 spans 40 to 160 and -2 to
    // 50, so dy = 2 moves it to 0 to 52.
    float left = anchor.x - 0.5f * m_size.x, right = anchor.x + 0.5f * m_size.x;
    float top = anchor.y - m_size.y, bottom = anchor.y;
    float dx = 0.0f, dy = 0.0f;
    if (left < 0.0f)
        dx = -left;
    // For a frame wider than the screen, the right-edge shift replaces the left one; the same
    // holds for bottom over top.
    if (right > screen.x)
        dx = screen.x - right;
    if (top < 0.0f)
        dy = -top;
    if (bottom > screen.y)
        dy = screen.y - bottom;
    if (!IsZero(dx) || !IsZero(dy))
        left += dx, right += dx, top += dy, bottom += dy;
    // The edges are floored to whole pixels.
    left = std::floor(left), right = std::floor(right), top = std::floor(top), bottom = std::floor(bottom);

    m_frameRect.Set(left, top, right, bottom);
    m_contentRect = m_frameRect;
    m_contentRect.SetSize(m_frameRect.GetWidth() - 2.0f * m_padding.x, m_frameRect.GetHeight() - 2.0f * m_padding.y);

    if (!m_textured)
        return;
    const float cornerX = std::floor(m_cornerSize.x), cornerY = std::floor(m_cornerSize.y);
    // Left 40, right 160 and corner 12 give x = 40.5, 52.5, 148.5, 160.5.
    const float xs[4] = {left + 0.5f, left + 0.5f + cornerX, right + 0.5f - cornerX, right + 0.5f};
    const float ys[4] = {top + 0.5f, top + 0.5f + cornerY, bottom + 0.5f - cornerY, bottom + 0.5f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            Graphics::Quad& quad = m_quads[size_t(row * 3 + column)];
            const float px[4] = {xs[column], xs[column + 1], xs[column + 1], xs[column]};
            const float py[4] = {ys[row], ys[row], ys[row + 1], ys[row + 1]};
            for (int corner = 0; corner < 4; ++corner)
            {
                quad.v[corner].x = px[corner];
                quad.v[corner].y = py[corner];
            }
        }
}

void Balloon::OnTransformChanged()
{
    Layout();
}

void Balloon::Render()
{
    // A move since the last layout is applied before drawing.
    SyncTransform();
    // A released sprite's texture may be gone with it.
    if (!m_textured || !m_sprite.Get())
        return;
    for (const Graphics::Quad& quad : m_quads)
        RenderCore::DrawQuad(quad);
}

void Balloon::OnBlendModeChanged()
{
    // Only the blend changes; positions and UVs stay.
    for (Graphics::Quad& quad : m_quads)
        quad.blend = GetBlendMode();
}

void Balloon::OnColorChanged()
{
    // Every vertex takes the one ARGB colour; UVs and positions stay.
    const uint32_t colour = GetColor().ToARGB();
    for (Graphics::Quad& quad : m_quads)
        for (Graphics::Vertex& vertex : quad.v)
            vertex.color = colour;
}

void Balloon::OnZChanged()
{
    for (Graphics::Quad& quad : m_quads)
        for (Graphics::Vertex& vertex : quad.v)
            vertex.z = GetZ();
}

} // namespace Balloons
} // namespace UI
