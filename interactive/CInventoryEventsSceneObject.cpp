/*
 * Routes each inventory listener operation to the script function stored for its event: plain
 * events go through Run, the two queries go through Ask, and a combination calls its function with
 * both item ids. The object joins the inventory's listener list on registration and leaves it on
 * unregistration and on destruction.
 */
#include "interactive/CInventoryEventsSceneObject.h"

#include "interactive/CInventoryListenerList.h"
#include "interactive/SceneScriptCalls.h"

namespace
{
// A null entry gives the empty text instead of an id.
std::string ItemText(const IInventoryEntryPtr& entry)
{
    return entry ? entry->GetItemId().str() : std::string();
}
} // namespace

Name CInventoryEventsSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/inventory/events");
    return s_key;
}

Name CInventoryEventsSceneObject::EventKey(Event event)
{
    // Keys are listed in the order of Event, so the enum value indexes them directly; for example
    // ItemCombine, value 4, gives "item-combine".
    static const Name s_keys[kEventCount] = {
        Name("item-add"),        Name("item-remove"),         Name("item-pick"),     Name("item-drop"),
        Name("item-combine"),    Name("item-assemble-query"), Name("item-assemble"), Name("item-disassemble-query"),
        Name("item-disassemble")};
    return s_keys[static_cast<size_t>(event)];
}

CInventoryEventsSceneObject::CInventoryEventsSceneObject() : CSceneObject(TypeKey())
{
}

CInventoryEventsSceneObject::~CInventoryEventsSceneObject()
{
    // The list is looked up through InstancePointer rather than Instance(), and a missing list
    // means there is nothing to leave.
    if (CInventoryListenerList* list = CInventoryListenerList::InstancePointer())
        list->RemoveListener(this);
}

void CInventoryEventsSceneObject::OnRegistered()
{
    CInventoryListenerList::Instance()->AddListener(this);
}

void CInventoryEventsSceneObject::OnUnregistered()
{
    if (CInventoryListenerList* list = CInventoryListenerList::InstancePointer())
        list->RemoveListener(this);
}

void CInventoryEventsSceneObject::Run(Event event, const IInventoryEntryPtr& entry)
{
    const std::string function = GetCallback(event); // the function may remove this object
    SceneScriptCalls::Call(function, ItemText(entry));
}

void CInventoryEventsSceneObject::Ask(Event event, const IInventoryEntryPtr& entry, bool* allow)
{
    const std::string function = GetCallback(event);
    bool answer = false; // also for an empty name, and kept by a failing call
    SceneScriptCalls::CallForBool(function, ItemText(entry), answer);
    // A null allow pointer still runs the function; only the answer is dropped.
    if (allow)
        *allow = answer;
}

void CInventoryEventsSceneObject::OnItemAdded(const IInventoryEntryPtr& entry)
{
    Run(Event::ItemAdd, entry);
}

void CInventoryEventsSceneObject::OnItemRemoved(const IInventoryEntryPtr& entry)
{
    Run(Event::ItemRemove, entry);
}

void CInventoryEventsSceneObject::OnItemPicked(const IInventoryEntryPtr& entry)
{
    Run(Event::ItemPick, entry);
}

void CInventoryEventsSceneObject::OnItemDropped(const IInventoryEntryPtr& entry)
{
    Run(Event::ItemDrop, entry);
}

void CInventoryEventsSceneObject::OnItemCombine(const IInventoryEntryPtr& first, const IInventoryEntryPtr& second)
{
    const std::string function = GetCallback(Event::ItemCombine);
    // The arguments follow the listener call's order: the first item's id, then the second's.
    SceneScriptCalls::Call(function, ItemText(first), ItemText(second));
}

void CInventoryEventsSceneObject::OnItemAssembleQuery(const IInventoryEntryPtr& entry, bool* allow)
{
    // This object overwrites allow with its own answer, whatever an earlier listener set.
    Ask(Event::ItemAssembleQuery, entry, allow);
}

void CInventoryEventsSceneObject::OnItemAssemble(const IInventoryEntryPtr& entry)
{
    Run(Event::ItemAssemble, entry);
}

void CInventoryEventsSceneObject::OnItemDisassembleQuery(const IInventoryEntryPtr& entry, bool* allow)
{
    Ask(Event::ItemDisassembleQuery, entry, allow);
}

void CInventoryEventsSceneObject::OnItemDisassemble(const IInventoryEntryPtr& entry)
{
    Run(Event::ItemDisassemble, entry);
}
