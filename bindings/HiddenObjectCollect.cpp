/*
 * Implements the script function HiddenObjectCollect in three stages. First the name is resolved
 * to a hidden-object component in the top context. Then the supervisor maps that component to its
 * controller. Finally the controller's status decides whether the object is marked collected. Four
 * overloads share the one Lua name, and all of them end in Collect.
 */
#include "bindings/HiddenObjectCollect.h"

#include "bindings/IHiddenObjectSupervisor.h"
#include "components/CComponent.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentQuery.h"
#include "components/ComponentTypeId.h"
#include "script/LuaBindingSupport.h"

namespace
{

// The overloads without a force flag collect only an object whose status is collectable.
bool CollectName(const Name& name)
{
    return HiddenObjectCollect::Collect(name, false);
}

bool ForceName(const Name& name, bool force)
{
    return HiddenObjectCollect::Collect(name, force);
}

/// A null text is the empty name.
bool CollectText(const char* text)
{
    return HiddenObjectCollect::Collect(Name(text ? text : ""), false);
}

// A null text becomes the empty name, which FindHiddenObjectComponent rejects, so the result is
// false even with force.
bool ForceText(const char* text, bool force)
{
    return HiddenObjectCollect::Collect(Name(text ? text : ""), force);
}

} // namespace

namespace HiddenObjectCollect
{

CComponentPtr FindHiddenObjectComponent(Name name)
{
    // An empty name is rejected before any manager is searched.
    if (name.Empty())
        return nullptr;
    const CGlobalComponentManager* global = CGlobalComponentManager::InstancePointer();
    const CGlobalComponentManager::Context* context = global ? global->GetTopContext() : nullptr;
    if (!context)
        return nullptr;
    // The first lookup matches the name as a path in the hidden-object manager, and a hit there is
    // returned at once.
    const Name hiddenType = ComponentTypes::ItemHiddenObject().GetFull();
    if (const CComponentManager* hidden = context->GetManager(hiddenType))
        if (CComponentPtr found = hidden->FindByPath(name))
            return found;
    const CComponentManager* items = context->GetManager(ComponentTypes::Item().GetFull());
    if (!items)
        return nullptr;
    // Among items, a path match is preferred; the plain name is tried only when no path matches.
    CComponentPtr item = items->FindByPath(name);
    if (!item)
        item = items->FindByName(name);
    if (!item)
        return nullptr;
    // From the item, the parent domain is searched for a component of exactly the hidden-object
    // type.
    return QueryComponent(item, QueryDomain::Parent, QueryMatch::Type, QueryCriterion::Complete, hiddenType);
}

bool Collect(Name name, bool force)
{
    const IHiddenObjectSupervisor* supervisor = IHiddenObjectSupervisor::Get();
    // With no supervisor, or an inactive one, nothing can be collected.
    if (!supervisor || !supervisor->IsActive())
        return false;
    IHiddenObjectControllerPtr controller;
    {
        // The component is let go before the controller is touched.
        const CComponentPtr component = FindHiddenObjectComponent(name);
        if (!component)
            return false;
        controller = supervisor->FindController(component.get());
    }
    if (!controller)
        return false;
    const int32_t status = controller->GetStatus();
    // An object already collected gives true only with force, and its status is not written again.
    // For example, force false gives false and force true gives true.
    if (status == IHiddenObjectController::kCollected)
        return force;
    // Without force, any status other than collectable is refused. With force, every status except
    // collected falls through to be set.
    if (!force && status != IHiddenObjectController::kCollectable)
        return false;
    controller->SetStatus(IHiddenObjectController::kCollected);
    return true;
}

void RegisterHiddenObjectCollectScriptApi(lua_State* state)
{
    // All four functions are registered under one name. luabind chooses among them by the number
    // and types of the Lua arguments, such as a Name or a string, with or without a boolean.
    luabind::module(
        state)[luabind::def("HiddenObjectCollect", &CollectName), luabind::def("HiddenObjectCollect", &ForceName),
               luabind::def("HiddenObjectCollect", &CollectText), luabind::def("HiddenObjectCollect", &ForceText)];
}

} // namespace HiddenObjectCollect
