#pragma once

#include "interactive/CInventoryListener.h"
#include "scene/CSceneObject.h"

#include <array>
#include <string>

// "sceneobject/inventory/events": connects the inventory's events to the game's scripts without code. It holds
// one global script function name per inventory event and, while registered, listens to the inventory and calls
// the named function with the item's prototype id as text (the empty text for an entry without item; both ids
// for a combination). The two queries answer what their function returns, which must be a boolean; an empty
// name or a failing function answers false. Main thread only.
class CInventoryEventsSceneObject : public CSceneObject, public CInventoryListener
{
  public:
    /// The events in the order of their keys and listener operations.
    enum class Event
    {
        ItemAdd,
        ItemRemove,
        ItemPick,
        ItemDrop,
        ItemCombine,
        ItemAssembleQuery,
        ItemAssemble,
        ItemDisassembleQuery,
        ItemDisassemble
    };
    static constexpr size_t kEventCount = 9;

    /// "sceneobject/inventory/events".
    static Name TypeKey();
    /// The document key of an event ("item-add" ... "item-disassemble").
    static Name EventKey(Event event);

    CInventoryEventsSceneObject();
    ~CInventoryEventsSceneObject() override;

    const std::string& GetCallback(Event event) const
    {
        return m_callbacks[static_cast<size_t>(event)];
    }
    void SetCallback(Event event, const std::string& function)
    {
        m_callbacks[static_cast<size_t>(event)] = function;
    }

    /// Joins the inventory's listeners.
    void OnRegistered() override;
    /// Leaves them.
    void OnUnregistered() override;

    void OnItemAdded(const IInventoryEntryPtr& entry) override;
    void OnItemRemoved(const IInventoryEntryPtr& entry) override;
    void OnItemPicked(const IInventoryEntryPtr& entry) override;
    void OnItemDropped(const IInventoryEntryPtr& entry) override;
    void OnItemCombine(const IInventoryEntryPtr& first, const IInventoryEntryPtr& second) override;
    void OnItemAssembleQuery(const IInventoryEntryPtr& entry, bool* allow) override;
    void OnItemAssemble(const IInventoryEntryPtr& entry) override;
    void OnItemDisassembleQuery(const IInventoryEntryPtr& entry, bool* allow) override;
    void OnItemDisassemble(const IInventoryEntryPtr& entry) override;

  private:
    void Run(Event event, const IInventoryEntryPtr& entry);
    void Ask(Event event, const IInventoryEntryPtr& entry, bool* allow);

    std::array<std::string, kEventCount> m_callbacks;
};
