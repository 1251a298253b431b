/*
 * Holds small drawing helpers: a box turned into an HGE rectangle, sprites placed by a transform
 * object's world transform, and untextured quads sent straight to the render core.
 */
#include "gui/WidgetDrawing.h"

#include "core/CTransformObject.h"
#include "render/RenderCore.h"

namespace WidgetDrawing
{

hgeRect ToRect(const Box2<float>& box)
{
    hgeRect rect;
    rect.x1 = box.min.x;
    rect.y1 = box.min.y;
    rect.x2 = box.max.x;
    rect.y2 = box.max.y;
    // Setting bClean to false marks the rectangle as holding real coordinates.
    rect.bClean = false;
    return rect;
}

void DrawAtObject(hgeSprite& sprite, CTransformObject& object, float dx, float dy)
{
    object.SyncTransform();
    const EX::Transform& world = object.GetWorldTransform();
    sprite.DrawTransformed(world.GetX() + dx, world.GetY() + dy, world.GetAngle(), world.GetScaleX(),
                           world.GetScaleY());
}

void DrawStretched(hgeSprite& sprite, CTransformObject& object, float width, float height)
{
    // A zero or negative sprite size would make the divisions below meaningless.
    if (sprite.GetWidth() <= 0.0f || sprite.GetHeight() <= 0.0f)
        return;
    object.SyncTransform();
    const EX::Transform& world = object.GetWorldTransform();
    float hotX = 0.0f;
    float hotY = 0.0f;
    sprite.GetHotSpot(hotX, hotY);
    // Example: a 32 x 16 sprite drawn at 64 x 64 with world scale 1 gets scales of 2 and 4, and a
    // hot spot of (16, 8) moves the drawing point by (32, 32).
    const float scaleX = world.GetScaleX() * width / sprite.GetWidth();
    const float scaleY = world.GetScaleY() * height / sprite.GetHeight();
    sprite.DrawTransformed(world.GetX() + hotX * scaleX, world.GetY() + hotY * scaleY, world.GetAngle(), scaleX,
                           scaleY);
}

void DrawPlainQuad(float x0, float y0, float x1, float y1, uint32_t argb, float z)
{
    Graphics::Quad quad{};
    quad.texture = -1; // untextured
    quad.blend = Graphics::BlendDefault;
    // The corners go around the rectangle in order: (x0, y0), (x1, y0), (x1, y1), (x0, y1).
    const float xs[4] = {x0, x1, x1, x0};
    const float ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i)
        quad.v[i] = Graphics::Vertex{xs[i], ys[i], z, argb, 0.0f, 0.0f};
    RenderCore::DrawQuad(quad);
}

} // namespace WidgetDrawing
