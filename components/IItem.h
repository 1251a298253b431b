#pragma once

#include "core/StringEdict.h"

class IItemVariant;

// An inventory item made from a prototype, as the item components see it: its prototype id and its current
// variant. The game's item class implements this; whoever holds the item owns it (a std::unique_ptr).
class IItem
{
  public:
    virtual ~IItem() = default;
    /// The id of the prototype the item was made from.
    virtual Name GetId() const = 0;
    /// Selects the variant of that name among the prototype's variants; false when there is none of that name
    /// (the game's items are then left without a variant).
    virtual bool SetVariant(Name name) = 0;
    /// The current variant, owned by the item; null until one is selected.
    virtual IItemVariant* GetVariant() const = 0;
};
