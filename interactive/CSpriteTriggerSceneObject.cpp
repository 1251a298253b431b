/*
 * A trigger that draws a sprite component from its own component tree and takes its hit body from
 * that sprite's alpha mask. The sprite resource is cached in m_sprite and re-read from the
 * component on each change or query. A new resource rebuilds the hit body and reapplies the
 * defaults. Colour, blend mode and depth changes are pushed to the component. Bounds are the
 * sprite's dimension placed at the world transform. Registration takes the component out of its
 * own render layer, so only the trigger draws it.
 */
#include "interactive/CSpriteTriggerSceneObject.h"

#include "components/CRenderSpriteComponent.h"
#include "components/ComponentTypeId.h"
#include "core/Transform.h"
#include "render/CHitBody.h"
#include "render/CHitBodyMask.h"
#include "render/CMaskGenerator.h"
#include "render/hgeSprite.h"
#include "scene/CSpriteBasedSceneObject.h"

#include <memory>

namespace
{
Name SpritePartName()
{
    static const Name s_name("sprite");
    return s_name;
}
} // namespace

Name CSpriteTriggerSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/active/sprite");
    return s_key;
}

// The extra tree part "sprite" is created by the trigger base's constructor, so the component
// exists here unless its creation failed.
CSpriteTriggerSceneObject::CSpriteTriggerSceneObject()
    : CTriggerSceneObject(TypeKey(), {{"sprite", &ComponentTypes::GraphicsSprite}})
{
    // The trigger takes the sprite's stored position into its own transform; the component stays at its origin.
    if (CRenderSpriteComponent* sprite = GetSpriteComponent())
        sprite->SetDefTransform(false);
}

CSpriteTriggerSceneObject::~CSpriteTriggerSceneObject() = default;

CRenderSpriteComponent* CSpriteTriggerSceneObject::GetSpriteComponent() const
{
    return FindPart<CRenderSpriteComponent>(SpritePartName());
}

hgeSprite* CSpriteTriggerSceneObject::GetSprite() const
{
    const CRenderSpriteComponent* sprite = GetSpriteComponent();
    return sprite ? sprite->GetDrawnObject() : nullptr;
}

// The name is read back from the component rather than taken as given, so m_sprite holds what the
// component actually shows. The hit body is rebuilt before the defaults are applied, and those
// defaults read the new sprite.
void CSpriteTriggerSceneObject::SetResource(ResourceName name)
{
    CRenderSpriteComponent* sprite = GetSpriteComponent();
    if (!sprite)
        return;
    const ResourceName old = sprite->GetResource();
    sprite->SetResource(name);
    m_sprite = sprite->GetResource();
    if (m_sprite == old)
        return;
    RebuildHitBody();
    if (m_defParams)
        ApplyDefaultParams();
    if (m_defTransform)
        ApplyDefaultTransform();
    Refresh();
}

// Without a component, the last cached name is returned.
ResourceName CSpriteTriggerSceneObject::GetResource()
{
    if (const CRenderSpriteComponent* sprite = GetSpriteComponent())
        m_sprite = sprite->GetResource();
    return m_sprite;
}

void CSpriteTriggerSceneObject::RebuildHitBody()
{
    auto mask = std::make_unique<CHitBodyMask>();
    if (!m_sprite.Empty()) // no sprite, nothing solid (and nothing to report)
        CMaskGenerator::Instance()->FindSource(*mask, m_sprite, kMaskThreshold);
    auto body = std::make_unique<CHitBody>();
    body->SetMask(std::move(mask));
    // The mask is centred on its own origin; moved so, it covers the picture as drawn at the object's position.
    if (const hgeSprite* drawn = GetSprite())
    {
        float hotX = 0.0f, hotY = 0.0f;
        drawn->GetHotSpot(hotX, hotY);
        // Example: a 64×32 sprite with its hot spot at (0,0) shifts the mask by (32,16); with the
        // hot spot at the centre (32,16), the shift is zero.
        body->SetTransform(EX::Transform(drawn->GetWidth() * 0.5f - hotX, drawn->GetHeight() * 0.5f - hotY));
    }
    // release() gives up the unique_ptr's ownership, and the body is handed to SetHitBody as a
    // plain pointer.
    SetHitBody(body.release());
}

void CSpriteTriggerSceneObject::Render()
{
    if (CRenderSpriteComponent* sprite = GetSpriteComponent())
        sprite->Render();
}

void CSpriteTriggerSceneObject::OnBlendModeChanged()
{
    if (CRenderSpriteComponent* sprite = GetSpriteComponent())
        sprite->SetBlendMode(GetBlendMode());
}

void CSpriteTriggerSceneObject::OnColorChanged()
{
    if (CRenderSpriteComponent* sprite = GetSpriteComponent())
        sprite->SetColor(GetColor());
}

void CSpriteTriggerSceneObject::OnZChanged()
{
    if (CRenderSpriteComponent* sprite = GetSpriteComponent())
        sprite->SetZ(GetZ());
}

void CSpriteTriggerSceneObject::SetDefParams(bool on)
{
    CRenderableSceneObjectBase::SetDefParams(on);
    if (CRenderSpriteComponent* sprite = GetSpriteComponent())
        sprite->SetDefParams(on);
}

void CSpriteTriggerSceneObject::UpdateDimension()
{
    m_dimension = CSpriteBasedSceneObject::SpriteDimension(GetSprite());
}

void CSpriteTriggerSceneObject::UpdateBounds()
{
    // SyncTransform runs first, so the world transform used here is current.
    SyncTransform();
    m_bounds = PlaceDimension(m_dimension, GetWorldTransform());
}

const Box2<float>& CSpriteTriggerSceneObject::GetBounds()
{
    SyncTransform();
    return m_bounds;
}

void CSpriteTriggerSceneObject::ApplyDefaultParams()
{
    CSpriteBasedSceneObject::TakeDisplayDefaults(GetSprite(), *this);
}

void CSpriteTriggerSceneObject::ApplyDefaultTransform()
{
    CSpriteBasedSceneObject::TakeDefaultTransform(GetSprite(), *this);
}

void CSpriteTriggerSceneObject::OnRegistered()
{
    CTriggerSceneObject::OnRegistered();
    // The sprite's manager put it into its render layer; the trigger draws it itself, so it would be drawn twice.
    if (CRenderSpriteComponent* sprite = GetSpriteComponent())
        static_cast<CDisplayObject&>(*sprite).Detach();
    if (!IsSlave())
        CRenderableSceneObjectBase::Attach();
}

void CSpriteTriggerSceneObject::OnUnregistered()
{
    CRenderableSceneObjectBase::Detach();
    CTriggerSceneObject::OnUnregistered();
}

void CSpriteTriggerSceneObject::OnTransformChanged()
{
    RefreshBounds();
}
