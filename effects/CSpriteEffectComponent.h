#pragma once

#include "components/CRenderSpriteComponent.h"
#include "components/QueryComponentReference.h"
#include "effects/CEffectComponent.h"
#include "resources/Lent.h"

class hgeSprite;

// "effect.sprite": an effect component that plays a sprite effect on its entity's sprite. While attached it
// follows the entity's first sprite component (a "graphics.sprite" or one derived from it, or the one its path
// names): its node hangs under that component's, the effect is given that component's drawn sprite, and that
// component is hidden, so that only the effect's own copy of the sprite is seen; leaving the parent shows it
// again. An effect of another kind is played without a sprite.
class CSpriteEffectComponent : public CEffectComponent
{
  public:
    /// The actions on the sprite component when attaching and detaching.
    static constexpr int kHide = 1;
    static constexpr int kShow = 2;

    static const ComponentTypeId& StaticType();
    const ComponentTypeId& GetStaticType() const override
    {
        return StaticType();
    }

    CSpriteEffectComponent();
    ~CSpriteEffectComponent() override;

    /// The effect component's transition, then a sprite effect `next` is given the current sprite.
    void SetEffect(CEffect* previous, CEffect* next) override;
    void OnAttach() override;
    void OnDetach() override;

    /// The sprite component followed, or null.
    CRenderSpriteComponent* GetSpriteComponent() const
    {
        return m_spriteComponent.GetInterface();
    }
    /// The sprite given to effects (the sprite component's drawn object, not owned), or null; null too once its
    /// resource was released.
    const hgeSprite* GetSprite() const
    {
        return m_sprite.Get();
    }

  private:
    /// Follows the entity's sprite component while attached, drops it otherwise, and hands the sprite on.
    void RefreshSprite(bool attached);
    /// Hides or shows the followed sprite component.
    void ApplyAction(int action);

    QueryComponentInterfaceReference<CRenderSpriteComponent> m_spriteComponent;
    Resources::Lent<const hgeSprite> m_sprite; // the sprite component's drawn object, a resource's
    int m_attachAction = kHide;
    int m_detachAction = kShow;
};
