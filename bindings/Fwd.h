/*
 * These declarations let headers name the script-binding classes, the Lua state, and the attribute
 * and tween types by pointer or reference without including their definitions.
 */
#pragma once

// Forward declarations of the script bindings library.
struct lua_State;

class LuaParams;
class LuaParamValue;
class LuaParamValueArray;
class LuaParamValueMap;

class CLuaScriptTask;
class CLuaScriptTaskWrapper;
class CLuaScriptTaskTrace;
class CLuaScriptTaskTraceWrapper;
class ScriptTaskLink;
class IHiddenObjectController;
class IHiddenObjectSupervisor;

namespace LuaAttributes
{
// An opaque enum declaration with int as its fixed underlying type, so the type can be stored and
// passed by value before its enumerators are visible.
enum class AttributeClassType : int;
class Attribute;
class NamedAttribute;
class IndexedAttribute;
class Collection;
class NamedAttributeCollection;
class IndexedAttributeCollection;
class StandaloneNamedAttributeCollection;
class StandaloneIndexedAttributeCollection;
class CollectionIterator;
class NamedAttributeIterator;
class IndexedAttributeIterator;
} // namespace LuaAttributes

namespace LuaTween
{
struct Dummy;
}
