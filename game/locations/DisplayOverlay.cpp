/*
 * Builds the full-display overlay quad from the active graphics device's display mode. Opacity is
 * kept in the top byte of each packed ARGB vertex colour, so SetAlpha can change a quad's opacity
 * without rebuilding it.
 */
#include "game/locations/DisplayOverlay.h"

#include "devices/CGraphicsDevice.h"

#include <algorithm>

namespace DisplayOverlay
{
namespace
{
uint32_t AlphaByte(float alpha)
{
    // Clamping before scaling keeps the byte in 0..255; 0.5 gives 127, because 127.5 is truncated.
    return uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
}
} // namespace

bool GetDisplaySize(float& width, float& height)
{
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    if (!device)
        return false;
    const Graphics::DisplayMode& mode = device->GetPresentation().GetDisplayMode();
    width = float(mode.width);
    height = float(mode.height);
    return true;
}

void SetUpOverlay(Graphics::Quad& quad, float alpha, float z)
{
    float width = 0.0f, height = 0.0f;
    // The result is ignored: without a device, width and height stay 0 and every vertex sits at
    // the origin.
    GetDisplaySize(width, height);
    quad = Graphics::Quad{};
    quad.texture = -1;
    quad.blend = Graphics::BlendDefault;
    const float xs[4] = {0.0f, width, width, 0.0f};
    const float ys[4] = {0.0f, 0.0f, height, height};
    const float us[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
        quad.v[i] = Graphics::Vertex{xs[i], ys[i], z, 0u, us[i], vs[i]};
    SetAlpha(quad, alpha);
}

void SetAlpha(Graphics::Quad& quad, float alpha)
{
    const uint32_t a = AlphaByte(alpha) << 24;
    for (Graphics::Vertex& vertex : quad.v)
        vertex.color = (vertex.color & 0x00FFFFFFu) | a;
}

uint32_t WhiteWithAlpha(float alpha)
{
    return (AlphaByte(alpha) << 24) | 0x00FFFFFFu;
}

} // namespace DisplayOverlay
