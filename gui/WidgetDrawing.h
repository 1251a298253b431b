#pragma once

#include "core/Box2.h"
#include "render/hgeSprite.h"

#include <cstdint>

class CTransformObject;

// Drawing steps shared by the widget classes and the cursors.
namespace WidgetDrawing
{

/// The box as a drawing rectangle (left, top, right, bottom).
hgeRect ToRect(const Box2<float>& box);

/// After the object's lazy transform check, draws the sprite with its hot spot on the object's world position
/// moved by (dx, dy), turned by the world angle and scaled by the world scales.
void DrawAtObject(hgeSprite& sprite, CTransformObject& object, float dx, float dy);

/// After the object's lazy transform check, draws the sprite stretched to width x height (the object's own size),
/// turned and scaled with the object; nothing for a sprite without a size.
void DrawStretched(hgeSprite& sprite, CTransformObject& object, float width, float height);

/// One untextured quad from (x0, y0) to (x1, y1) with every vertex of colour `argb` at depth `z`, blend mode 18,
/// through the active graphics device.
void DrawPlainQuad(float x0, float y0, float x1, float y1, uint32_t argb, float z);

} // namespace WidgetDrawing
