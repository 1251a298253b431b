#pragma once

#include <cstdint>

class hgeSprite;
class hgeAnimation;

// What an image widget shows: a sprite, an animation (a sprite that steps through frames) or nothing. The image is
// not owned; it usually belongs to a sprite or animation resource and must outlive its use here.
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
        m_image = nullptr;
        m_kind = None;
    }

    int32_t GetKind() const
    {
        return m_kind;
    }
    /// The image drawn (sprite or animation), or null.
    hgeSprite* GetImage() const
    {
        return m_image;
    }
    /// Null unless the picture holds an animation.
    hgeAnimation* GetAnimation() const;

    /// The image's region size; 0 for an empty picture.
    float GetWidth() const;
    float GetHeight() const;

  private:
    hgeSprite* m_image = nullptr; // not owned
    int32_t m_kind = None;
};
