#pragma once

#include "core/StringEdict.h"

class CHitBody;

// One variant of an inventory item, as the entity and render components see it: the sprite resource that shows
// it and the hit body it is clicked on. The item that owns the variant owns both; the game's item prototypes
// implement this.
class IItemVariant
{
  public:
    virtual ~IItemVariant() = default;
    /// The name of the sprite resource of the variant's view; empty when it has none.
    virtual ResourceName GetViewSpriteName() const = 0;
    /// The variant's hit body, owned by the variant (so by its item); null when it has none.
    virtual CHitBody* GetHitBody() const = 0;
};
