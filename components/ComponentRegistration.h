#pragma once

#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentTypeId.h"
#include "components/ComponentTypeTable.h"
#include "components/IComponentManager.h"

// Start-up registration of a component class T (default-constructible, with IComponent<T> among its bases) and
// of its manager, under T::StaticType(). A type of the component type table fills its entry; any other type
// (the game's own) goes straight to the factory and the global manager. Register before the first component
// context exists (before the first component is created or a tree registered): a type registered later has no
// manager, and the factory refuses its components.
template <class T, class Manager = IComponentManager<T>> bool RegisterComponentType()
{
    auto componentCreator = []() -> CComponent* { return new T(); };
    auto managerCreator = []() -> CComponentManager* { return new Manager(); };
    const ComponentTypeId& type = T::StaticType();
    if (ComponentTypeTable::Find(type.GetFull()))
        return ComponentTypeTable::SetCreators(type, componentCreator, managerCreator);
    return CComponentFactory::Instance()->RegisterCreator(type.GetFull(), componentCreator) &&
           CGlobalComponentManager::Instance()->RegisterType(type.GetFull(), managerCreator);
}
