#pragma once

#include "core/StringEdict.h"
#include "scene/CRenderableSceneObject.h"
#include "scene/TextureScroller.h"

class hgeSprite;

// Scrolls the image of a sprite resource endlessly in one direction (TextureScroller) and draws the visible window
// at the object's world position and angle.
class CTextureAnimationSceneObject : public CRenderableSceneObject
{
  public:
    /// "sceneobject/animation/texture".
    static Name TypeKey();

    CTextureAnimationSceneObject();
    ~CTextureAnimationSceneObject() override;

    /// Hands the sprite of the ready resource of that name (or none) to the scroller and takes the resource's
    /// defaults as the flags say. The same name again changes nothing.
    void SetResource(ResourceName name);
    ResourceName GetResource() const
    {
        return m_resource;
    }
    /// The resource's sprite, or null; not owned.
    hgeSprite* GetSprite() const
    {
        return m_sprite;
    }
    TextureScroller& GetScroller()
    {
        return m_scroller;
    }

    void OnUpdate(float dt) override;
    void RenderContent() override;
    void UpdateDimension() override;
    void ApplyDefaultParams() override;
    void ApplyDefaultTransform() override;

  private:
    ResourceName m_resource;
    hgeSprite* m_sprite = nullptr; // the resource's
    TextureScroller m_scroller;
};
