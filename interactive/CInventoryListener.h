#pragma once

#include "interactive/IInventoryEntry.h"

// Told by the inventory about its changes, through the inventory's listener list (CInventoryListenerList). Every
// operation does nothing here. A listener is a raw pointer: it leaves the list before it goes.
class CInventoryListener
{
  public:
    /// The visible window or the scroll lock changed.
    virtual void OnInventoryChanged()
    {
    }
    /// An item was added to a slot, or a stack grew.
    virtual void OnItemAdded(const IInventoryEntryPtr&)
    {
    }
    /// An item, or part of a stack, left its slot.
    virtual void OnItemRemoved(const IInventoryEntryPtr&)
    {
    }
    /// An item was put into the hand.
    virtual void OnItemPicked(const IInventoryEntryPtr&)
    {
    }
    /// The hand was emptied.
    virtual void OnItemDropped(const IInventoryEntryPtr&)
    {
    }
    /// Two items were combined.
    virtual void OnItemCombine(const IInventoryEntryPtr&, const IInventoryEntryPtr&)
    {
    }
    /// Before assembling: a listener sets `allow` to permit it.
    virtual void OnItemAssembleQuery(const IInventoryEntryPtr&, bool* allow)
    {
        (void)allow;
    }
    /// The item is to be assembled.
    virtual void OnItemAssemble(const IInventoryEntryPtr&)
    {
    }
    /// Before disassembling: a listener sets `allow` to permit it.
    virtual void OnItemDisassembleQuery(const IInventoryEntryPtr&, bool* allow)
    {
        (void)allow;
    }
    /// The item is to be disassembled.
    virtual void OnItemDisassemble(const IInventoryEntryPtr&)
    {
    }

  protected:
    virtual ~CInventoryListener() = default;
};
