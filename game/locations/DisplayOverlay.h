#pragma once

#include "devices/GraphicsPrimitives.h"

// What the transition effects and the splash draw with: the untextured black quad over the display, and the
// display's size.
namespace DisplayOverlay
{

/// The width and height of the active device's display mode; false, leaving them, without a device.
bool GetDisplaySize(float& width, float& height);
/// `quad` becomes an untextured black quad (blend mode 18) at depth `z` from (0, 0) to the display's size, of
/// opacity `alpha` clamped to 0..1.
void SetUpOverlay(Graphics::Quad& quad, float alpha, float z);
/// The opacity of all four vertices, clamped to 0..1; the colour stays.
void SetAlpha(Graphics::Quad& quad, float alpha);
/// Opaque white of opacity `alpha` clamped to 0..1, packed ARGB.
uint32_t WhiteWithAlpha(float alpha);

} // namespace DisplayOverlay
