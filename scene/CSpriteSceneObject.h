#pragma once

#include "scene/CSpriteBasedSceneObject.h"

#include <memory>

class hgeSprite;

// Draws a sprite resource at the object's world transform: the resource's own sprite, shared with every other
// user, or with the instance flag a private copy that the object may flip or re-anchor on its own.
class CSpriteSceneObject : public CSpriteBasedSceneObject
{
  public:
    /// "sceneobject/sprite".
    static Name TypeKey();

    CSpriteSceneObject();
    ~CSpriteSceneObject() override;

    /// Takes the sprite of the ready resource of that name (none when it is not ready), a copy of it with the
    /// instance flag, then the resource's defaults as the flags say. The same name again changes nothing.
    void SetResource(ResourceName name);
    /// Takes effect at the next resource change.
    void SetInstance(bool instance)
    {
        m_instance = instance;
    }
    bool IsInstance() const
    {
        return m_instance;
    }
    /// The drawn sprite (the private copy with the instance flag), or null; owned by the resource or the object.
    hgeSprite* GetSprite() const
    {
        return GetShownSprite();
    }

  private:
    std::unique_ptr<hgeSprite> m_copy;
    bool m_instance = false;
};
