/*
 * Keeps the resource name and the lent sprite shared by sprite-like objects, and draws that sprite
 * with the object's own display state. ShowResource is where both change: it takes the sprite's
 * defaults as the flags say, then refreshes. The static helpers do the same default-taking and
 * sizing for any sprite and object.
 */
#include "scene/CSpriteBasedSceneObject.h"

#include "core/Color.h"
#include "core/Transform.h"
#include "devices/ColorPacking.h"
#include "render/hgeSprite.h"

CSpriteBasedSceneObject::CSpriteBasedSceneObject(Name type) : CRenderableSceneObject(type)
{
}

void CSpriteBasedSceneObject::ShowResource(ResourceName name, hgeSprite* sprite)
{
    m_resource = name;
    m_shown = sprite;
    if (sprite)
    {
        if (m_defTransform)
            ApplyDefaultTransform();
        if (m_defParams)
            ApplyDefaultParams();
    }
    Refresh();
}

void CSpriteBasedSceneObject::RenderContent()
{
    hgeSprite* shown = GetShownSprite();
    if (!shown)
        return;
    // The world transform is synced before it is read. Blend mode, colour and depth are pushed
    // into the sprite every frame because the sprite may be shared with other users.
    SyncTransform();
    shown->SetBlendMode(GetBlendMode());
    shown->SetColor(PackColor(GetColor()));
    shown->SetZ(GetZ());
    const EX::Transform& world = GetWorldTransform();
    shown->DrawTransformed(world.GetX(), world.GetY(), world.GetAngle(), world.GetScaleX(), world.GetScaleY());
}

void CSpriteBasedSceneObject::UpdateDimension()
{
    m_dimension = SpriteDimension(GetShownSprite());
}

void CSpriteBasedSceneObject::ApplyDefaultParams()
{
    TakeDisplayDefaults(GetShownSprite(), *this);
}

void CSpriteBasedSceneObject::ApplyDefaultTransform()
{
    TakeDefaultTransform(GetShownSprite(), *this);
}

void CSpriteBasedSceneObject::TakeDisplayDefaults(const hgeSprite* sprite, CDisplayObject& display)
{
    if (!sprite)
        return;
    display.SetBlendMode(sprite->GetBlendMode());
    // Compared packed: a colour that packs to the same value keeps its unpacked components instead
    // of taking the rounded sprite colour.
    if (sprite->GetColor(0) != PackColor(display.GetColor()))
    {
        Color color;
        UnpackColor(sprite->GetColor(0), color);
        display.SetColor(color);
    }
    display.SetZ(sprite->GetZ(0));
}

Box2<float> CSpriteBasedSceneObject::SpriteDimension(const hgeSprite* sprite)
{
    if (!sprite)
        return Box2<float>();
    const hgeRect bounds = sprite->GetBounds(0.0f, 0.0f);
    return Box2<float>(bounds.x1, bounds.y1, bounds.x2, bounds.y2);
}

void CSpriteBasedSceneObject::TakeDefaultTransform(const hgeSprite* sprite, CTransformObject& object)
{
    if (!sprite)
        return;
    object.SyncTransform();
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(x, y);
    EX::Transform local(x, y);
    local.SetScale(object.GetTransform().GetScale());
    object.SetTransform(local);
}
