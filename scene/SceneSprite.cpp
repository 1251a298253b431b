/*
 * Moves display data both ways between scene objects and HGE sprites. Draw copies the object's
 * blend mode, colour and depth into the sprite, then draws it at the world transform. The Apply
 * functions copy the sprite's stored parameters or position back into an object.
 */
#include "scene/SceneSprite.h"

#include "core/Color.h"
#include "core/Transform.h"
#include "devices/ColorPacking.h"
#include "render/hgeSprite.h"
#include "scene/CRenderableSceneObject.h"

namespace SceneSprite
{

void Draw(hgeSprite& sprite, CRenderableSceneObject& object)
{
    object.SyncTransform();
    sprite.SetBlendMode(object.GetBlendMode());
    sprite.SetColor(PackColor(object.GetColor()));
    sprite.SetZ(object.GetZ());
    const EX::Transform& world = object.GetWorldTransform();
    sprite.DrawTransformed(world.GetX(), world.GetY(), world.GetAngle(), world.GetScaleX(), world.GetScaleY());
}

Box2<float> Dimension(const hgeSprite* sprite)
{
    if (!sprite)
        return Box2<float>();
    const hgeRect bounds = sprite->GetBounds(0.0f, 0.0f);
    return Box2<float>(bounds.x1, bounds.y1, bounds.x2, bounds.y2);
}

void ApplyDefaultParams(const hgeSprite* sprite, CDisplayObject& display)
{
    if (!sprite)
        return;
    display.SetBlendMode(sprite->GetBlendMode());
    // The colours are compared in packed form, so the setter runs only when the packed values
    // differ.
    if (sprite->GetColor(0) != PackColor(display.GetColor()))
    {
        Color color;
        UnpackColor(sprite->GetColor(0), color);
        display.SetColor(color);
    }
    display.SetZ(sprite->GetZ(0));
}

void ApplyDefaultTransform(const hgeSprite* sprite, CSceneObject& object)
{
    if (!sprite)
        return;
    object.SyncTransform();
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(x, y);
    EX::Transform local(x, y);
    // Only the scale carries over from the old local transform; the angle stays at the new
    // transform's default.
    local.SetScale(object.GetTransform().GetScale());
    object.SetTransform(local);
}

} // namespace SceneSprite
