#pragma once

#include "core/Box2.h"

namespace EX
{
class Transform;
}

/// Turns the box about its own centre by the placement's angle, then moves it by the placement's position (the
/// placement's scale plays no part).
void TransformBoxByPlacement(Box2<float>& box, const EX::Transform& placement);
