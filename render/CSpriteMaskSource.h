#pragma once

#include "render/CTextureMaskSource.h"

// The region of a sprite's texture as mask source, with the sprite's flips. The hot spot plays no part.
class CSpriteMaskSource : public CTextureMaskSource
{
  public:
    MaskSourceType GetType() const override
    {
        return MaskSourceType::Sprite;
    }
    /// Binds the ready sprite resource `handle` (0 or -1: none); a sprite that is not loaded and ready leaves
    /// the source without pixels. Called once, right after construction.
    void SetSprite(int32_t handle);
    int32_t GetSprite() const
    {
        return m_sprite;
    }

  private:
    int32_t m_sprite = 0;
};
