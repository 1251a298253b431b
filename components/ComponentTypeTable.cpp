/*
 * Keeps one static array of built-in type entries, looks entries up by full name and fills their
 * creators at registration. An entry holds its id's accessor rather than the id itself, and both
 * Find and SetCreators compare against the accessor's GetFull entry by entry, so a lookup costs up
 * to 24 accessor calls.
 */
#include "components/ComponentTypeTable.h"

#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentTypeId.h"

std::array<ComponentTypeTable::Entry, ComponentTypeTable::kSize>& ComponentTypeTable::MutableEntries()
{
    using namespace ComponentTypes;
    // Creators start empty. HiddenObjectEffectPlayer has no entry, so Find gives null for it and
    // SetCreators refuses it.
    static std::array<Entry, kSize> entries = {{
        {&Object, {}, {}},
        {&Destructor, {}, {}},
        {&GraphicsSprite, {}, {}},
        {&GraphicsAnimation, {}, {}},
        {&GraphicsSpriteItem, {}, {}},
        {&EntityZone, {}, {}},
        {&EntityItem, {}, {}},
        {&DebugViewEntity, {}, {}},
        {&Item, {}, {}},
        {&ItemHiddenObject, {}, {}},
        {&AggregateHiddenObject, {}, {}},
        {&AggregatePuzzlePiece, {}, {}},
        {&ProxySceneObject, {}, {}},
        {&Effect, {}, {}},
        {&EffectSprite, {}, {}},
        {&EffectSound, {}, {}},
        {&EffectPlayer, {}, {}},
        {&ActiveObject, {}, {}},
        {&ActiveObjectCallback, {}, {}},
        {&ActiveObjectController, {}, {}},
        {&BehaviorClickable, {}, {}},
        {&BehaviorDragable, {}, {}},
        {&BehaviorPickable, {}, {}},
        {&BehaviorCursorAttachable, {}, {}},
    }};
    return entries;
}

const std::array<ComponentTypeTable::Entry, ComponentTypeTable::kSize>& ComponentTypeTable::Entries()
{
    return MutableEntries();
}

const ComponentTypeTable::Entry* ComponentTypeTable::Find(Name type)
{
    // An empty name matches no entry, so the loop runs to its end and null comes back.
    for (const Entry& entry : Entries())
        if (!type.Empty() && entry.type().GetFull() == type)
            return &entry;
    return nullptr;
}

bool ComponentTypeTable::SetCreators(const ComponentTypeId& type, ComponentCreator componentCreator,
                                     ManagerCreator managerCreator)
{
    // A missing creator leaves the entry untouched.
    if (!componentCreator || !managerCreator)
        return false;
    const Name name = type.GetFull();
    for (Entry& entry : MutableEntries())
    {
        if (name.Empty() || entry.type().GetFull() != name)
            continue;
        entry.componentCreator = std::move(componentCreator);
        entry.managerCreator = std::move(managerCreator);
        // The factory and the global manager get the creators after they were moved into the
        // entry. Where InstancePointer gives null, the creators stay only in the table and true is
        // still returned.
        if (CComponentFactory* factory = CComponentFactory::InstancePointer())
            factory->RegisterCreator(name, entry.componentCreator);
        if (CGlobalComponentManager* global = CGlobalComponentManager::InstancePointer())
            global->RegisterType(name, entry.managerCreator);
        return true;
    }
    return false;
}
