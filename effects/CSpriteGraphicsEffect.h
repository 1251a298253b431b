#pragma once

#include "effects/CGraphicsEffect.h"

class hgeSprite;

// A graphics effect that works on a sprite it is given (a shaken or swallowed object's picture).
class CSpriteGraphicsEffect : public CGraphicsEffect
{
  public:
    using CGraphicsEffect::CGraphicsEffect;

    /// Starts the effect on `sprite` (not owned; may be null), which the effect reads or copies at once.
    virtual void SetSprite(const hgeSprite* sprite) = 0;
};
