#pragma once

#include "scene/CSpriteBasedSceneObject.h"
#include "scene/TextureScroller.h"

class hgeSprite;

// Scrolls the image of a sprite resource endlessly in one direction (TextureScroller) and draws the visible window
// at the object's world position and angle.
class CTextureAnimationSceneObject : public CSpriteBasedSceneObject
{
  public:
    /// "sceneobject/animation/texture".
    static Name TypeKey();

    CTextureAnimationSceneObject();
    ~CTextureAnimationSceneObject() override;

    /// Hands the sprite of the ready resource of that name (or none) to the scroller and takes the resource's
    /// defaults as the flags say. The same name again changes nothing.
    void SetResource(ResourceName name);
    /// The resource's sprite, or null; not owned.
    hgeSprite* GetSprite() const
    {
        return GetShownSprite();
    }
    TextureScroller& GetScroller()
    {
        return m_scroller;
    }

    void OnUpdate(float dt) override;
    /// The scroller's window, not the sprite itself.
    void RenderContent() override;

  private:
    TextureScroller m_scroller;
};
