#pragma once

#include "core/StringEdict.h"
#include "resources/Lent.h"
#include "scene/CRenderableSceneObject.h"

class CDisplayObject;
class hgeSprite;

// What the sprite, animation and texture-animation objects share: the name of the resource they show and the
// sprite that stands for it, which gives their extent and, as the defparams and deftransform flags say, their blend
// mode, colour, depth and position. By default the sprite is drawn at the world transform with the object's own
// blend mode, colour and depth. Once a resource's sprite is released, the object shows nothing until given a resource
// anew (the same name included).
class CSpriteBasedSceneObject : public CRenderableSceneObject
{
  public:
    ResourceName GetResource() const
    {
        return m_resource;
    }

    void RenderContent() override;
    /// The sprite's box about its hot spot; all zero without a sprite.
    void UpdateDimension() override;
    void ApplyDefaultParams() override;
    /// The sprite's stored position, the node's local scale kept, angle 0.
    void ApplyDefaultTransform() override;

    /// Takes the sprite's blend mode, top-left colour and depth into the display object; nothing without a sprite.
    static void TakeDisplayDefaults(const hgeSprite* sprite, CDisplayObject& display);
    /// The sprite's box about its hot spot; all zero without a sprite.
    static Box2<float> SpriteDimension(const hgeSprite* sprite);
    /// The sprite's stored position becomes the object's local position, its local scale kept, angle 0; nothing
    /// without a sprite.
    static void TakeDefaultTransform(const hgeSprite* sprite, CTransformObject& object);

  protected:
    explicit CSpriteBasedSceneObject(Name type);

    /// Stores the resource's name and the sprite now shown for it (null: none), takes the sprite's defaults as the
    /// flags say and refreshes the extent. The sprite is not owned here.
    void ShowResource(ResourceName name, hgeSprite* sprite);
    /// Null without a sprite, or once it was destroyed.
    hgeSprite* GetShownSprite() const
    {
        return m_shown.Get();
    }
    /// Whether a resource of that name is shown now: false for another name, or once its sprite was destroyed.
    bool IsShowing(ResourceName name) const
    {
        return name == m_resource && !m_shown.IsLost();
    }

  private:
    ResourceName m_resource;
    Resources::Lent<hgeSprite> m_shown; // the resource's, or the derived object's own
};
