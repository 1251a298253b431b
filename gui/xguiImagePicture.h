#pragma once

#include "resources/Lent.h"

#include <cstdint>

class hgeSprite;
class hgeAnimation;

// What an image widget shows: a sprite, an animation (a sprite that steps through frames) or nothing. The image is
// not owned; it usually belongs to a sprite or animation resource, and once that is released the picture shows
// nothing (its kind stays).
class xguiImagePicture
{
  public:
    enum Kind : int32_t
    {
        None = 0,
        Sprite = 1,
        Animation = 2
    };

    /// Null empties the picture.
    void SetSprite(hgeSprite* sprite);
    void SetAnimation(hgeAnimation* animation);
    void Clear()
    {
        m_image = {};
        m_kind = None;
    }

    int32_t GetKind() const
    {
        return m_kind;
    }
    /// The image drawn (sprite or animation), or null.
    hgeSprite* GetImage() const
    {
        return m_image.Get();
    }
    /// Null unless the picture holds an animation.
    hgeAnimation* GetAnimation() const;

    /// The image's region size; 0 for an empty picture.
    float GetWidth() const;
    float GetHeight() const;

  private:
    Resources::Lent<hgeSprite> m_image;
    int32_t m_kind = None;
};
