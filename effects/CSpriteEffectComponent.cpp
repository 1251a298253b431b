/*
 * Follows the entity's sprite component through a query reference, hangs its transform under that
 * component's node, and hands the component's drawn sprite to the current effect. OnAttach and
 * OnDetach mirror each other: attach refreshes the sprite and then applies the attach action,
 * while detach applies its action before the component is dropped.
 */
#include "effects/CSpriteEffectComponent.h"

#include "components/ComponentTypeId.h"
#include "effects/CSpriteGraphicsEffect.h"
#include "render/hgeSprite.h"

namespace
{
// Only sprite graphics effects take a sprite; other kinds and null are left alone.
void GiveSprite(CEffect* effect, const hgeSprite* sprite)
{
    if (auto* spriteEffect = dynamic_cast<CSpriteGraphicsEffect*>(effect))
        spriteEffect->SetSprite(sprite);
}
} // namespace

const ComponentTypeId& CSpriteEffectComponent::StaticType()
{
    return ComponentTypes::EffectSprite();
}

CSpriteEffectComponent::CSpriteEffectComponent()
{
    // The query matches a graphics sprite component or one derived from it.
    m_spriteComponent.SetQuery(this, ComponentTypes::GraphicsSprite().GetFull(), QueryCriterion::BaseOrComplete);
}

CSpriteEffectComponent::~CSpriteEffectComponent()
{
    m_spriteComponent.Clear();
    m_sprite = {};
}

void CSpriteEffectComponent::SetEffect(CEffect* previous, CEffect* next)
{
    CEffectComponent::SetEffect(previous, next);
    if (next)
        GiveSprite(next, m_sprite.Get());
}

void CSpriteEffectComponent::OnAttach()
{
    // The sprite is refreshed before the attach action, since ApplyAction needs the followed
    // component and does nothing without one.
    CEffectComponent::OnAttach();
    RefreshSprite(true);
    ApplyAction(m_attachAction);
}

void CSpriteEffectComponent::OnDetach()
{
    // Runs before RefreshSprite(false) drops the followed component; afterwards there would be no
    // component to show again.
    ApplyAction(m_detachAction);
    RefreshSprite(false);
    CEffectComponent::OnDetach();
}

void CSpriteEffectComponent::RefreshSprite(bool attached)
{
    m_spriteComponent.Follow(attached);
    CRenderSpriteComponent* sprite = m_spriteComponent.GetInterface();
    if (sprite)
    {
        SetTransformParent(sprite->GetTransformNode());
        m_sprite = sprite->GetDrawnObject();
    }
    else
    {
        SetTransformParent(nullptr);
        m_sprite = {};
    }
    // The current effect gets the new sprite, or null when no sprite component is followed.
    if (CEffect* effect = GetEffect())
        GiveSprite(effect, m_sprite.Get());
}

void CSpriteEffectComponent::ApplyAction(int action)
{
    CRenderSpriteComponent* sprite = m_spriteComponent.GetInterface();
    if (!sprite)
        return;
    if (action == kHide)
        sprite->SetVisible(false);
    else if (action == kShow)
        sprite->SetVisible(true);
}
