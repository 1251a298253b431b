#pragma once

#include "core/Box2.h"
#include "core/Vector2.h"

// Rotations of plain geometry values by an angle in radians; x to the right, y downwards, as on the screen.

/// Rotates the vector in place: (x cos a - y sin a, x sin a + y cos a). Angles within 2^-23 of zero change nothing.
void RotateVector2(Vector2<float>& vector, float angle);
/// Replaces the box by the axis-aligned box around its four corners rotated about the pivot. Angles within
/// 2^-23 of zero turn nothing, so the box only gets its corners in order.
void RotateRectAboutPivot(Box2<float>& box, const Vector2<float>& pivot, float angle);
