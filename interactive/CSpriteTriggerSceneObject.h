#pragma once

#include "core/StringEdict.h"
#include "interactive/CTriggerSceneObject.h"
#include "scene/CRenderableSceneObjectBase.h"

class CRenderSpriteComponent;
class hgeSprite;

// "sceneobject/active/sprite": a trigger that is also drawn. It shows a sprite resource through a sprite
// component "sprite" in its tree, drawn by the trigger itself (in the trigger's render layer or the layer object
// holding it, in the trigger's colour, blend mode and depth), and its hit area is a pixel mask made from the
// sprite's alpha channel (a pixel hits when its alpha is at least 32). Everything else is the trigger's. The
// sprite's default transform is taken into the trigger's own transform ("deftransform"), never into the
// component's. Main thread only.
class CSpriteTriggerSceneObject : public CTriggerSceneObject, public CRenderableSceneObjectBase
{
  public:
    /// "sceneobject/active/sprite".
    static Name TypeKey();
    static constexpr uint8_t kMaskThreshold = 32;

    CSpriteTriggerSceneObject();
    ~CSpriteTriggerSceneObject() override;

    /// Shows the sprite resource `name`. When that changes the sprite shown, the hit body is rebuilt from the
    /// new sprite's mask (an unknown sprite gives an empty mask), the defaults apply as the flags say and the
    /// bounds are recomputed; the same sprite again rebuilds nothing. Ignored once the tree was released.
    void SetResource(ResourceName name);
    /// The sprite resource shown (as its component has it).
    ResourceName GetResource();
    /// The sprite component; null once the tree was released.
    CRenderSpriteComponent* GetSpriteComponent() const;

    /// Draws the sprite component.
    void Render() override;
    void OnBlendModeChanged() override;
    void OnColorChanged() override;
    void OnZChanged() override;
    /// The flag goes to the sprite component too; when on, both take the sprite's defaults.
    void SetDefParams(bool on) override;
    /// The sprite's box about its hot spot; all zero without a sprite.
    void UpdateDimension() override;
    /// The dimension turned about its centre by the world angle, moved to the world position.
    void UpdateBounds() override;
    const Box2<float>& GetBounds() override;
    /// The sprite's blend mode, colour and depth, each only when it differs (its hook runs).
    void ApplyDefaultParams() override;
    /// The sprite's stored position; the node's local scale kept, angle 0.
    void ApplyDefaultTransform() override;

    /// As the trigger, then the display part joins its render layer (a slave's is held by its layer object).
    void OnRegistered() override;
    /// The display part leaves its container, then as the trigger.
    void OnUnregistered() override;

  protected:
    void OnTransformChanged() override;

  private:
    /// The sprite the component draws; null without one.
    hgeSprite* GetSprite() const;
    /// A new hit body masking the current sprite's solid pixels, centred on the drawn picture.
    void RebuildHitBody();

    ResourceName m_sprite;
};
