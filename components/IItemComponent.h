#pragma once

#include "core/ListenerContainer.h"
#include "core/StringEdict.h"

#include <memory>

class IItem;
class IItemComponentListener;
class IItemVariant;

// Holds one inventory item, made from a prototype id, and selects its variant. Every change of the item or of its
// variant is told to the listeners before a replaced item is deleted.
class IItemComponent : public ListenerContainer<IItemComponentListener>
{
  public:
    virtual ~IItemComponent() = default;

    /// Keeps the current item when its id is `id`; otherwise replaces it by a new item of that id (none when the
    /// id has no prototype: the current item is deleted all the same).
    virtual void SelectItem(Name id) = 0;
    /// Replaces the item (the previous one is deleted); true when the new one is not null.
    virtual bool SetItem(std::unique_ptr<IItem> item) = 0;
    /// With an item: selects its variant of that name, then tells the listeners. Nothing without an item.
    virtual void SelectVariant(Name name) = 0;
    /// Owned by the component; null when it holds none.
    virtual IItem* GetItem() const = 0;
    /// The item's current variant; null without an item or before a variant is selected.
    virtual IItemVariant* GetVariant() const = 0;
    /// Gives the item up without deleting it (the component holds none afterwards), then tells the listeners.
    virtual std::unique_ptr<IItem> ReleaseItem() = 0;

    using ListenerContainer<IItemComponentListener>::AddListener;
    using ListenerContainer<IItemComponentListener>::RemoveListener;
};
