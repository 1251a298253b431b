#pragma once

#include "devices/GraphicsPrimitives.h"

#include <cstdint>

// What sprites and primitives need of the engine: texture sizes by handle and the active device's quads.
namespace RenderCore
{

/// Allocated (surface) size of the texture `handle`; false, leaving the outputs, when there is none.
bool GetTextureSize(int32_t handle, int32_t& width, int32_t& height);
/// The image's own size before padding; 0 and 0 when there is no texture.
void GetTextureImageSize(int32_t handle, int32_t& width, int32_t& height);
/// Hands a quad to the active graphics device; nothing without one.
void DrawQuad(const Graphics::Quad& quad);

} // namespace RenderCore
