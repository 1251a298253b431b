#pragma once

#include "render/CMaskSource.h"

// A whole texture as mask source.
class CTextureMaskSource : public CMaskSource
{
  public:
    MaskSourceType GetType() const override
    {
        return MaskSourceType::Texture;
    }
    /// Binds the texture resource `handle` (0 or -1: none); called once, right after construction.
    void SetTexture(int32_t handle)
    {
        BindTexture(handle);
    }
};
