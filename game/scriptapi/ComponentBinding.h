#pragma once

// Binding-only header (pulls in luabind): include it from the component script module's binding units.
//
// Every component class is bound with LuaBinding::ObjectRef: a component is counted, so a script's reference keeps
// it alive. A component reaches scripts as the script class of its most derived engine class that has one (luabind
// looks the dynamic type up), else as Component.
#include "components/CComponent.h"
#include "script/LuaBindingSupport.h"

namespace ComponentBinding
{

using ComponentRef = LuaBinding::ObjectRef<CComponent>;

/// A component for scripts: nil for null.
inline ComponentRef HandOut(const CComponentPtr& component)
{
    return LuaBinding::Borrow(component.get());
}

/// The classes, in registration order: trait interfaces, Component, the aspects, then the concrete classes.
void RegisterComponentClasses(lua_State* state);
/// queryDomain, queryCriterion, queryMatch and the four global functions.
void RegisterComponentFunctions(lua_State* state);

} // namespace ComponentBinding
