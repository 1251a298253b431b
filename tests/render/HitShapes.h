#pragma once

#include "core/Transform.h"
#include "render/CHitBodyCircleShape.h"
#include "render/CHitBodyRectShape.h"

#include <memory>

// Hit shapes placed at a point, as the hit body and debug view tests build them.
namespace HitShapes
{

constexpr float kQuarterTurn = 1.5707964f;

inline std::unique_ptr<CHitBodyCircleShape> Circle(float radius, float x = 0.0f, float y = 0.0f)
{
    auto circle = std::make_unique<CHitBodyCircleShape>();
    circle->SetRadius(radius);
    circle->SetTransform(EX::Transform(x, y));
    return circle;
}

inline std::unique_ptr<CHitBodyRectShape> Rect(float width, float height, float x = 0.0f, float y = 0.0f)
{
    auto rect = std::make_unique<CHitBodyRectShape>();
    rect->SetSize(width, height);
    rect->SetTransform(EX::Transform(x, y));
    return rect;
}

} // namespace HitShapes
