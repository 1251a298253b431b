#include "core/Rotation.h"

#include <algorithm>
#include <cmath>

namespace
{

bool IsNoTurn(float angle)
{
    return angle >= -kFloatEpsilon && angle <= kFloatEpsilon;
}

} // namespace

void RotateVector2(Vector2<float>& vector, float angle)
{
    if (IsNoTurn(angle))
        return;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float x = vector.x * c - vector.y * s;
    const float y = vector.x * s + vector.y * c;
    vector.Set(x, y);
}

void RotateRectAboutPivot(Box2<float>& box, const Vector2<float>& pivot, float angle)
{
    if (IsNoTurn(angle))
    {
        // The corners stay where they are (no rounding through the pivot), but the result is still the box
        // around them: a box given with its corners swapped comes back in order.
        box.Set(std::min(box.min.x, box.max.x), std::min(box.min.y, box.max.y), std::max(box.min.x, box.max.x),
                std::max(box.min.y, box.max.y));
        return;
    }
    const Vector2<float> corners[4] = {
        {box.min.x, box.min.y}, {box.max.x, box.min.y}, {box.max.x, box.max.y}, {box.min.x, box.max.y}};
    Box2<float> result;
    for (int i = 0; i < 4; ++i)
    {
        Vector2<float> offset(corners[i].x - pivot.x, corners[i].y - pivot.y);
        RotateVector2(offset, angle);
        const float x = pivot.x + offset.x;
        const float y = pivot.y + offset.y;
        if (i == 0)
        {
            result.Set(x, y, x, y);
            continue;
        }
        result.min.Set(std::min(result.min.x, x), std::min(result.min.y, y));
        result.max.Set(std::max(result.max.x, x), std::max(result.max.y, y));
    }
    box = result;
}
