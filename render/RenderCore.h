#pragma once

#include "devices/GraphicsPrimitives.h"

#include <cstdint>

// What the render layer needs of the engine: textures by handle (made, locked, unlocked and freed here,
// for the core object and for everything drawn from generated pixels) and the active device's quads.
namespace RenderCore
{

/// A new empty texture (RGBA bytes) held by a ready texture resource; its handle, or -1 when no device
/// or resource could hold it. `singleLevel` asks the device for one mip level.
int32_t CreateTexture(int32_t width, int32_t height, bool singleLevel);
/// As above, with the device's texture-filtering setting as the single-level flag.
int32_t CreateTexture(int32_t width, int32_t height);
/// Unlocks and deletes the texture resource `handle`; nothing for -1 or an unknown handle.
void FreeTexture(int32_t handle);
/// Locks a region (all of it when width or height is 0) for reading only or for reading and writing;
/// the first pixel of the locked region, or null. Main thread only.
uint8_t* LockTexture(int32_t handle, bool readOnly, int32_t left, int32_t top, int32_t width, int32_t height);
/// Locks a region with separate read and write access; the first pixel or null.
uint8_t* LockTextureEx(int32_t handle, bool read, bool write, int32_t left, int32_t top, int32_t width, int32_t height);
/// Ends the lock (`finish`), or only hands the written pixels to the device and keeps the lock.
void UnlockTexture(int32_t handle, bool finish);
/// Pitch in bytes of the current lock of `handle`; 0 when it is not locked.
int32_t GetLockPitch(int32_t handle);

/// Allocated (surface) size of the texture `handle`; false, leaving the outputs, when there is none.
bool GetTextureSize(int32_t handle, int32_t& width, int32_t& height);
/// The image's own size before padding; 0 and 0 when there is no texture.
void GetTextureImageSize(int32_t handle, int32_t& width, int32_t& height);
/// Hands a quad to the active graphics device; nothing without one.
void DrawQuad(const Graphics::Quad& quad);

} // namespace RenderCore
