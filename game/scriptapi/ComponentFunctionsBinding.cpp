// The component functions and query constants: CreateComponent, GetComponent, QueryComponent and IsComponent, and
// the constant classes queryDomain, queryCriterion and queryMatch. Every name comes as a script string (nil and ""
// give the empty name) or as a Name; one call takes names of one kind only, so a mix fits no overload.
#include "bindings/LuaParamValueMap.h"
#include "bindings/LuaParams.h"
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentQuery.h"
#include "core/CParamValue.h"
#include "game/scriptapi/ComponentBinding.h"
#include "game/scriptapi/ComponentScriptApi.h"

namespace LuaComponents
{

// Holder types of the constant classes: classes without instances.
struct Domain
{
};
struct Criterion
{
};
struct Match
{
};

} // namespace LuaComponents

namespace
{

using ComponentBinding::ComponentRef;
using ComponentBinding::HandOut;

Name Intern(const char* text)
{
    return Name(text);
}

ParamMap MapOf(const LuaParams& params)
{
    const ParamMap* found = params.Find();
    return found ? *found : ParamMap();
}

ParamMap MapOf(const LuaParamValueMap& params)
{
    ParamMap map;
    params.CopyTo(map);
    return map;
}

// ---------------------------------------------------------------------------------------------------------------
// CreateComponent: the factory's four operations, for Name and string names, with Params or ParamValueMap.

ComponentRef Create(const Name& type)
{
    return HandOut(CComponentFactory::Instance()->Create(type));
}

ComponentRef CreateNamed(const Name& type, const Name& name)
{
    return HandOut(CComponentFactory::Instance()->CreateNamed(type, name));
}

template <class P> ComponentRef CreateWithParams(const Name& type, const P& params)
{
    return HandOut(CComponentFactory::Instance()->CreateWithParams(type, MapOf(params)));
}

template <class P> ComponentRef CreateNamedWithParams(const Name& type, const Name& name, const P& params)
{
    return HandOut(CComponentFactory::Instance()->CreateNamedWithParams(type, name, MapOf(params)));
}

ComponentRef CreateText(const char* type)
{
    return Create(Intern(type));
}

ComponentRef CreateNamedText(const char* type, const char* name)
{
    return CreateNamed(Intern(type), Intern(name));
}

template <class P> ComponentRef CreateWithParamsText(const char* type, const P& params)
{
    return CreateWithParams(Intern(type), params);
}

template <class P> ComponentRef CreateNamedWithParamsText(const char* type, const char* name, const P& params)
{
    return CreateNamedWithParams(Intern(type), Intern(name), params);
}

// ---------------------------------------------------------------------------------------------------------------
// GetComponent: the topmost context only; the empty name is not looked up.

ComponentRef Find(const Name& path)
{
    if (path.Empty())
        return ComponentRef();
    return HandOut(CGlobalComponentManager::Instance()->FindComponent(path, 1));
}

ComponentRef FindText(const char* path)
{
    return Find(Intern(path));
}

// ---------------------------------------------------------------------------------------------------------------
// QueryComponent. The script's criterion (type or path names) is the search's QueryMatch and the script's match
// (which of base, leaf and full name) its QueryCriterion. Values outside the enumerations find nothing.

ComponentRef Query(CComponent* origin, int domain, int criterion, int match, const Name& name)
{
    if (!origin || name.Empty())
        return ComponentRef();
    return HandOut(QueryComponentGeneric(origin, static_cast<QueryDomain>(domain), static_cast<QueryMatch>(criterion),
                                         static_cast<QueryCriterion>(match), name));
}

ComponentRef QueryParent(CComponent* origin, int criterion, int match, const Name& name)
{
    return Query(origin, static_cast<int>(QueryDomain::Parent), criterion, match, name);
}

ComponentRef QuerySelf(CComponent* origin, const Name& name)
{
    return Query(origin, static_cast<int>(QueryDomain::Self), static_cast<int>(QueryMatch::Path),
                 static_cast<int>(QueryCriterion::LeafOrComplete), name);
}

ComponentRef QueryText(CComponent* origin, int domain, int criterion, int match, const char* name)
{
    return Query(origin, domain, criterion, match, Intern(name));
}

ComponentRef QueryParentText(CComponent* origin, int criterion, int match, const char* name)
{
    return QueryParent(origin, criterion, match, Intern(name));
}

ComponentRef QuerySelfText(CComponent* origin, const char* name)
{
    return QuerySelf(origin, Intern(name));
}

// ---------------------------------------------------------------------------------------------------------------
// IsComponent: one function over any value. An overload for components beside one for any value would tie in
// luabind's scoring for an exact class and lose for a derived one, so the value is looked at here instead.

bool IsComponent(const luabind::object& value)
{
    if (luabind::type(value) != LUA_TUSERDATA)
        return false;
    return LuaBinding::ObjectPointer<CComponent>(value) != nullptr;
}

} // namespace

namespace ComponentBinding
{

void RegisterComponentFunctions(lua_State* state)
{
    using luabind::class_;
    using luabind::def;
    using luabind::value;
    luabind::module(state)[class_<LuaComponents::Domain>("queryDomain")
                               .enum_("constants")[value("parent", static_cast<int>(QueryDomain::Parent)),
                                                   value("default", static_cast<int>(QueryDomain::Default)),
                                                   value("self", static_cast<int>(QueryDomain::Self)),
                                                   value("children", static_cast<int>(QueryDomain::Children))]];
    luabind::module(state)[class_<LuaComponents::Criterion>("queryCriterion")
                               .enum_("constants")[value("type", static_cast<int>(QueryMatch::Type)),
                                                   value("path", static_cast<int>(QueryMatch::Path))]];
    luabind::module(
        state)[class_<LuaComponents::Match>("queryMatch")
                   .enum_("constants")[value("base", static_cast<int>(QueryCriterion::Base)),
                                       value("leaf", static_cast<int>(QueryCriterion::Leaf)),
                                       value("complete", static_cast<int>(QueryCriterion::Complete)),
                                       value("baseOrLeaf", static_cast<int>(QueryCriterion::BaseOrLeaf)),
                                       value("baseOrComplete", static_cast<int>(QueryCriterion::BaseOrComplete)),
                                       value("leafOrComplete", static_cast<int>(QueryCriterion::LeafOrComplete))]];
    LuaBinding::RemoveConstructors(state, typeid(LuaComponents::Domain));
    LuaBinding::RemoveConstructors(state, typeid(LuaComponents::Criterion));
    LuaBinding::RemoveConstructors(state, typeid(LuaComponents::Match));

    luabind::module(
        state)[def("CreateComponent", &Create), def("CreateComponent", &CreateNamed),
               def("CreateComponent", &CreateWithParams<LuaParams>),
               def("CreateComponent", &CreateWithParams<LuaParamValueMap>),
               def("CreateComponent", &CreateNamedWithParams<LuaParams>),
               def("CreateComponent", &CreateNamedWithParams<LuaParamValueMap>), def("CreateComponent", &CreateText),
               def("CreateComponent", &CreateNamedText), def("CreateComponent", &CreateWithParamsText<LuaParams>),
               def("CreateComponent", &CreateWithParamsText<LuaParamValueMap>),
               def("CreateComponent", &CreateNamedWithParamsText<LuaParams>),
               def("CreateComponent", &CreateNamedWithParamsText<LuaParamValueMap>), def("GetComponent", &Find),
               def("GetComponent", &FindText), def("QueryComponent", &QuerySelf), def("QueryComponent", &QueryParent),
               def("QueryComponent", &Query), def("QueryComponent", &QuerySelfText),
               def("QueryComponent", &QueryParentText), def("QueryComponent", &QueryText),
               def("IsComponent", &IsComponent)];
}

} // namespace ComponentBinding

void RegisterComponentScriptApi(lua_State* state)
{
    ComponentBinding::RegisterComponentClasses(state);
    ComponentBinding::RegisterComponentFunctions(state);
}
