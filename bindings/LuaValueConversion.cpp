// Conversions between Lua values and parameter values. Index: number rule and texts, protected helpers (table
// snapshot, tostring), the class table of script objects, Lua to value, value to Lua, containers to tables.
#include "bindings/LuaValueConversion.h"

#include "bindings/LuaAttribute.h"
#include "bindings/LuaAttributeCollection.h"
#include "bindings/LuaParamValue.h"
#include "bindings/LuaParamValueArray.h"
#include "bindings/LuaParamValueMap.h"
#include "bindings/ParamPlace.h"
#include "script/LuaBindingSupport.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <locale>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace LuaValues
{

namespace
{

// Magnitude limit for NumberToValue: a number beyond it, infinity included, is stored as this
// value with its sign, e.g. 1e39 becomes 3.4028235e38.
constexpr double kLargestFloat = 3.4028234663852886e+38;
// A number with a fractional part and a magnitude below this is stored as 0.0f, e.g. 1e-40 becomes
// 0.
constexpr double kSmallestNormalFloat = 1.1754943508222875e-38;
// A number whose part above its floor is at most this counts as whole and is stored as an integer
// when it fits.
constexpr double kWholeTolerance = 2.220446049250313e-16;

// ---------------------------------------------------------------------------------------------------------------
// Protected helpers: everything that can run script code or raise a Lua error runs inside lua_pcall without a
// message handler, so nothing is logged and no error crosses C++ frames.

/// Argument 1: a table. Returns a new sequence key1, value1, key2, value2... in the order of next().
int SnapshotTable(lua_State* state)
{
    // Stack during the loop: 1 the source table, 2 the new sequence, then the lua_next key and
    // value. Example: {a = 1} gives {"a", 1}, raw length 2, which OnSnapshot and WithSnapshot read
    // as one pair.
    lua_createtable(state, 0, 0);
    int count = 0;
    lua_pushnil(state);
    // The walk ends before any conversion runs, so later code reads pairs by position with
    // lua_rawgeti instead of keeping a lua_next cursor open while key tostring calls or finalizers
    // run script code.
    while (lua_next(state, 1) != 0)
    {
        lua_pushvalue(state, -2);
        lua_rawseti(state, 2, ++count); // the key
        lua_rawseti(state, 2, ++count); // the value; the key stays for next()
    }
    return 1;
}

/// Argument 1: any value. Returns tostring(value), tostring being the global of that name.
int CallToString(lua_State* state)
{
    // The global is looked up on each call, so a script that replaces tostring changes how map
    // keys become text.
    lua_getglobal(state, "tostring");
    // Moves the function below its argument, the order lua_call needs.
    lua_insert(state, 1);
    // Unprotected on its own, but it runs only inside ProtectedCall's lua_pcall, which catches
    // errors from __tostring metamethods.
    lua_call(state, 1, 1);
    return 1;
}

/// Runs `function` on the value at `index` with one result left on the stack; false (stack as before) on error.
bool ProtectedCall(lua_State* state, lua_CFunction function, int index)
{
    // Makes room for the pushes below; a stack that cannot grow gives false instead of
    // overflowing.
    if (!lua_checkstack(state, 4))
        return false;
    // Taken before any push, since a relative index such as -1 would point at the pushed function
    // once it is on the stack.
    const int absolute = lua_absindex(state, index);
    LuaBinding::CallScope scope;
    lua_pushcfunction(state, function);
    lua_pushvalue(state, absolute);
    // No message handler (0), so the error value is the only thing left and is popped below.
    if (lua_pcall(state, 1, 1, 0) != LUA_OK)
    {
        lua_pop(state, 1); // the error is discarded
        return false;
    }
    return true;
}

// On success `text` holds the key's tostring result; on any failure it is left as it was and false
// is returned. A string is copied by its length, so embedded zero bytes survive.
bool KeyTextAt(lua_State* state, int index, std::string& text)
{
    if (!ProtectedCall(state, &CallToString, index))
        return false;
    bool ok = true;
    if (lua_type(state, -1) == LUA_TSTRING)
    {
        size_t length = 0;
        const char* data = lua_tolstring(state, -1, &length);
        text.assign(data, length);
    }
    else if (lua_type(state, -1) == LUA_TNUMBER)
    {
        // A number result is formatted with NumberText, as number keys are elsewhere.
        text = NumberText(lua_tonumber(state, -1));
    }
    else
    {
        ok = false;
    }
    lua_pop(state, 1);
    return ok;
}

/// Every key of the snapshot at `snapshot` (pairs 1..count) is a number.
bool OnlyNumberKeysIn(lua_State* state, int snapshot, int count)
{
    for (int i = 1; i <= count; ++i)
    {
        // Keys sit at odd positions 2i - 1 of the snapshot.
        lua_rawgeti(state, snapshot, 2 * i - 1);
        const bool number = lua_type(state, -1) == LUA_TNUMBER;
        lua_pop(state, 1);
        // Stops at the first key that is not a number; float keys such as 1.5 count as numbers, so
        // {[1.5] = "a"} is still treated as an array.
        if (!number)
            return false;
    }
    return true;
}

/// Pushes the object (which must belong to a state); false for an object without one.
lua_State* Push(const luabind::object& value)
{
    // A luabind::object with no state gives null and pushes nothing; callers pop only when the
    // result is not null.
    lua_State* state = value.interpreter();
    if (state)
        value.push(state);
    return state;
}

/// Runs `use(state, index)` on the object when it is a table; false otherwise.
template <class Use> bool OnTable(const luabind::object& table, Use&& use)
{
    lua_State* state = Push(table);
    if (!state)
        return false;
    // `use` is called only for tables (short circuit); the pushed object is popped on both paths,
    // so `use` must leave the stack as it found it.
    const bool ok = lua_type(state, -1) == LUA_TTABLE && use(state, lua_gettop(state));
    lua_pop(state, 1);
    return ok;
}

/// Runs `use(state, snapshot, count)` on a snapshot of the table (see SnapshotTable); false when the object is no
/// table or the snapshot fails.
template <class Use> bool OnSnapshot(const luabind::object& table, Use&& use)
{
    return OnTable(table, [&](lua_State* state, int index) {
        if (!ProtectedCall(state, &SnapshotTable, index))
            return false;
        const int snapshot = lua_gettop(state);
        // count is the number of pairs, half the snapshot's raw length.
        const bool ok = use(state, snapshot, static_cast<int>(lua_rawlen(state, snapshot) / 2));
        lua_pop(state, 1);
        return ok;
    });
}

luabind::object PopObject(lua_State* state)
{
    // The object keeps its own reference to the value, so the stack slot can be freed.
    luabind::object object(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return object;
}

luabind::object Nil(lua_State* state)
{
    lua_pushnil(state);
    return PopObject(state);
}

// ---------------------------------------------------------------------------------------------------------------
// The class table: script objects are stored by the exact class they were registered as.

using ObjectReader = bool (*)(const void* instance, CParamValue& target);

template <class T> bool StorePayload(const void* instance, CParamValue& target)
{
    // T must be one of the variant's alternatives; the payload is copied, so later changes to the
    // script object do not reach `target`.
    target.GetVariant() = *static_cast<const T*>(instance);
    return true;
}

bool StoreParamValue(const void* instance, CParamValue& target)
{
    // A null Find() stores an empty value and still succeeds.
    const CParamValue* value = static_cast<const LuaParamValue*>(instance)->Find();
    target = value ? *value : CParamValue();
    return true;
}

template <class Handle, class Container> bool StoreContainer(const void* instance, CParamValue& target)
{
    Container copy;
    // The copy goes into a fresh container, so a failed CopyTo leaves `target` untouched.
    if (!static_cast<const Handle*>(instance)->CopyTo(copy))
        return false;
    target.GetVariant() = std::move(copy);
    return true;
}

template <class Attribute> bool StoreAttribute(const void* instance, CParamValue& target)
{
    // An attribute with no value fails and leaves `target` untouched.
    const CParamValue* value = static_cast<const Attribute*>(instance)->Get();
    if (!value)
        return false;
    target = *value;
    return true;
}

template <class Collection, class Container> bool StoreCollection(const void* instance, CParamValue& target)
{
    // Reads the collection's container with Read access and stores a copy of it, not a view.
    const Container* container =
        static_cast<const Collection*>(instance)->GetContainer()->Find(ParamPlaces::Access::Read);
    if (!container)
        return false;
    target.GetVariant() = Container(*container);
    return true;
}

// Pairs the luabind class id used to cast an instance to the registered class with the function
// that reads it into a parameter value.
struct ClassEntry
{
    luabind::detail::class_id id;
    ObjectReader read;
};

template <class T> std::pair<luabind::type_id, ClassEntry> Entry(ObjectReader read)
{
    return {luabind::type_id(typeid(T)), ClassEntry{luabind::detail::registered_class<T>::id, read}};
}

const std::map<luabind::type_id, ClassEntry>& ClassTable()
{
    using namespace LuaAttributes;
    // Built once, on the first call; instances whose class is not among these 16 entries do not
    // convert.
    static const std::map<luabind::type_id, ClassEntry> s_table = {
        Entry<Name>(&StorePayload<Name>),
        Entry<ResourceName>(&StorePayload<ResourceName>),
        Entry<Vector2<float>>(&StorePayload<Vector2<float>>),
        Entry<Vector2<int32_t>>(&StorePayload<Vector2<int32_t>>),
        Entry<Box2<float>>(&StorePayload<Box2<float>>),
        Entry<Box2<int32_t>>(&StorePayload<Box2<int32_t>>),
        Entry<EX::Transform>(&StorePayload<EX::Transform>),
        Entry<Color>(&StorePayload<Color>),
        Entry<Guid>(&StorePayload<Guid>),
        Entry<LuaParamValue>(&StoreParamValue),
        Entry<LuaParamValueArray>(&StoreContainer<LuaParamValueArray, ParamValueArray>),
        Entry<LuaParamValueMap>(&StoreContainer<LuaParamValueMap, ParamMap>),
        Entry<NamedAttribute>(&StoreAttribute<NamedAttribute>),
        Entry<IndexedAttribute>(&StoreAttribute<IndexedAttribute>),
        Entry<NamedAttributeCollection>(&StoreCollection<NamedAttributeCollection, ParamMap>),
        Entry<IndexedAttributeCollection>(&StoreCollection<IndexedAttributeCollection, ParamValueArray>),
    };
    return s_table;
}

// ---------------------------------------------------------------------------------------------------------------
// Lua to value.

class Converter
{
  public:
    // Each top-level conversion builds its own Converter, so m_path starts empty.
    explicit Converter(lua_State* state) : m_state(state)
    {
    }

    /// Converts the value at `index` into `target`.
    bool Assign(CParamValue& target, int index)
    {
        switch (lua_type(m_state, index))
        {
        case LUA_TNIL:
            target.Clear();
            return true;
        case LUA_TBOOLEAN:
            target.SetBool(lua_toboolean(m_state, index) != 0);
            return true;
        case LUA_TNUMBER:
            // Numbers go through NumberToValue, e.g. 3 becomes unsigned 3 and 2.5 the float 2.5.
            target = NumberToValue(lua_tonumber(m_state, index));
            return true;
        case LUA_TSTRING: {
            size_t length = 0;
            const char* data = lua_tolstring(m_state, index, &length);
            target.SetString(std::string(data, length));
            return true;
        }
        case LUA_TTABLE:
            // A table becomes an array or a map (see AssignTable).
            return AssignTable(target, index);
        case LUA_TUSERDATA:
            // Userdata convert only when they are luabind instances of a class in the class table.
            return AssignObject(target, index);
        default:
            return false; // light userdata, functions, threads
        }
    }

    // Entry points for a table already on the stack; an empty table gives false, since
    // WithSnapshot needs at least one pair.
    bool FillArray(ParamValueArray& array, int index)
    {
        return WithSnapshot(index, [&](int snapshot, int count) { return FillArrayFrom(array, snapshot, count); });
    }

    bool FillMap(ParamMap& map, int index)
    {
        return WithSnapshot(index, [&](int snapshot, int count) { return FillMapFrom(map, snapshot, count); });
    }

  private:
    /// Runs `fill` over a snapshot of the table at `index` (pairs at 2i - 1, 2i for i in 1..count), guarding
    /// against tables that hold themselves and against deep nesting.
    template <class Fill> bool WithSnapshot(int index, Fill&& fill)
    {
        const int table = lua_absindex(m_state, index);
        // The table's address identifies it in m_path, which is how a table that holds itself is
        // recognized.
        const void* identity = lua_topointer(m_state, table);
        // A table already on the path fails here, e.g. t = {a = 1}; t.self = t converts to {a =
        // 1}, because the failed "self" entry is dropped by FillMapFrom; the same happens once
        // kMaxTableDepth tables are open.
        if (static_cast<int>(m_path.size()) >= kMaxTableDepth ||
            std::find(m_path.begin(), m_path.end(), identity) != m_path.end())
            return false;
        if (!ProtectedCall(m_state, &SnapshotTable, table))
            return false;
        const int snapshot = lua_gettop(m_state);
        const int count = static_cast<int>(lua_rawlen(m_state, snapshot) / 2);
        m_path.push_back(identity);
        // Empty tables fail without calling `fill`; the table is on the path only while its own
        // entries are converted.
        const bool ok = count > 0 && fill(snapshot, count);
        m_path.pop_back();
        // Drops the snapshot and anything `fill` left above it.
        lua_settop(m_state, snapshot - 1);
        return ok;
    }

    bool AssignTable(CParamValue& target, int index)
    {
        return WithSnapshot(index, [&](int snapshot, int count) {
            // All number keys give an array; one other key gives a map.
            if (OnlyNumberKeysIn(m_state, snapshot, count))
            {
                ParamValueArray array;
                if (!FillArrayFrom(array, snapshot, count))
                    return false;
                target.GetVariant() = std::move(array);
                return true;
            }
            // A map the target holds already is added to.
            ParamMap map;
            // Keys of an existing map that the table does not name are kept: target {a = 1, b = 2}
            // with table {b = 5} becomes {a = 1, b = 5}.
            if (ParamMap* existing = target.TryGet<ParamMap>())
                map.swap(*existing);
            if (!FillMapFrom(map, snapshot, count))
                return false;
            target.GetVariant() = std::move(map);
            return true;
        });
    }

    bool FillArrayFrom(ParamValueArray& array, int snapshot, int count)
    {
        // Element values are taken in next() order and keys are ignored, so {[3] = "c", [1] = "a"}
        // may come out in either order and holes close up. An element that does not convert is
        // skipped: {1, print, 3} gives [1, 3].
        array.clear();
        for (int i = 1; i <= count; ++i)
        {
            lua_rawgeti(m_state, snapshot, 2 * i);
            CParamValue element;
            if (Assign(element, lua_gettop(m_state)))
                array.push_back(std::move(element));
            lua_pop(m_state, 1);
        }
        return !array.empty();
    }

    bool FillMapFrom(ParamMap& map, int snapshot, int count)
    {
        std::string text;
        for (int i = 1; i <= count; ++i)
        {
            lua_rawgeti(m_state, snapshot, 2 * i - 1);
            // Keys become text through tostring: {[1] = "a", x = "b"} gives the names "1" and "x".
            const bool named = KeyTextAt(m_state, -1, text);
            lua_pop(m_state, 1);
            const Name name = named ? Name(text.data(), text.size()) : Name();
            // Keys that fail or give an empty Name are skipped along with their values.
            if (name.Empty())
                continue;
            lua_rawgeti(m_state, snapshot, 2 * i);
            CParamValue& value = map[name];
            CParamValue converted;
            // The old value moves into `converted` so that a nested table assigned over an
            // existing map merges into it, as in AssignTable.
            converted.GetVariant().swap(value.GetVariant()); // a nested map merges too
            if (Assign(converted, lua_gettop(m_state)))
                map[name] = std::move(converted);
            else
                map.erase(name);
            lua_pop(m_state, 1);
        }
        return !map.empty();
    }

    bool AssignObject(CParamValue& target, int index)
    {
        try
        {
            // Null for userdata that are not luabind instances.
            luabind::detail::object_rep* instance = luabind::detail::get_instance(m_state, index);
            if (!instance || !instance->crep())
                return false;
            const auto& table = ClassTable();
            // Looks up the instance's dynamic class in the class table.
            const auto found = table.find(instance->crep()->type());
            if (found == table.end())
                return false;
            // The pointer cast to the class the entry was registered for; null fails.
            const std::pair<void*, int> pointer = instance->get_instance(found->second.id);
            // The tables around the object hold it that much deeper.
            return pointer.first && found->second.read(pointer.first, target) &&
                   static_cast<int>(m_path.size()) + ParamPlaces::NestingOf(target) <= ParamPlaces::kMaxNesting;
        }
        catch (const std::exception&)
        {
            return false; // a destroyed engine object behind the instance
        }
    }

    lua_State* m_state;
    std::vector<const void*> m_path; // the tables being converted, outermost first
};

// ---------------------------------------------------------------------------------------------------------------
// Values to tables.

luabind::object ValueToTableEntry(const CParamValue& value, lua_State* state);

// Entries with an empty name are skipped, and nested maps and arrays become plain tables rather
// than collection objects.
luabind::object BuildMapTable(const ParamMap& map, lua_State* state)
{
    luabind::object table = luabind::newtable(state);
    for (const auto& entry : map)
    {
        if (entry.first.Empty())
            continue;
        luabind::object result = ValueToTableEntry(entry.second, state);
        // nil and false results are left out, so a false entry reads back as nil, still falsy in
        // Lua.
        if (result.is_valid() && luabind::type(result) != LUA_TNIL &&
            !(luabind::type(result) == LUA_TBOOLEAN && !luabind::object_cast<bool>(result)))
            table[entry.first.str()] = result;
    }
    return table;
}

luabind::object BuildArrayTable(const ParamValueArray& array, lua_State* state)
{
    luabind::object table = luabind::newtable(state);
    for (size_t i = 0; i < array.size(); ++i)
    {
        luabind::object result = ValueToTableEntry(array[i], state);
        if (result.is_valid() && luabind::type(result) != LUA_TNIL &&
            !(luabind::type(result) == LUA_TBOOLEAN && !luabind::object_cast<bool>(result)))
            table[static_cast<lua_Integer>(i) + 1] = result;
    }
    return table;
}

// Recurses for containers; every other value goes through CopyToLua.
luabind::object ValueToTableEntry(const CParamValue& value, lua_State* state)
{
    if (const ParamMap* map = value.TryGet<ParamMap>())
        return BuildMapTable(*map, state);
    if (const ParamValueArray* array = value.TryGet<ParamValueArray>())
        return BuildArrayTable(*array, state);
    return CopyToLua(value, state);
}

} // namespace

CParamValue NumberToValue(double number)
{
    CParamValue value;
    if (std::fabs(number) > kLargestFloat)
    {
        value.SetFloat(static_cast<float>(number >= 0 ? kLargestFloat : -kLargestFloat));
        return value;
    }
    const double whole = std::floor(number);
    if (number - whole <= kWholeTolerance)
    {
        if (number >= 0 && number <= 4294967295.0)
            value.SetUnsigned(static_cast<uint32_t>(whole));
        else if (number >= -2147483648.0 && number < 0)
            value.SetInt(static_cast<int32_t>(whole));
        else
            value.SetFloat(static_cast<float>(whole));
        return value;
    }
    // NaN lands here too and is stored as it is.
    value.SetFloat(std::fabs(number) < kSmallestNormalFloat ? 0.0f : static_cast<float>(number));
    return value;
}

// 14 significant digits in the classic locale, so the decimal point is always '.': 0.1 gives
// "0.1", 3 gives "3" and 1e20 gives "1e+20".
std::string NumberText(double number)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(14);
    out << number;
    return out.str();
}

// Arrays and maps come back as live collection objects over the attribute's place instead of
// copies; a missing value is treated as empty and gives nil.
luabind::object ToLuaValue(const LuaAttributes::Attribute& attribute, lua_State* state)
{
    const CParamValue* value = attribute.Get();
    const int kind = value ? value->GetType() : typeEmpty;
    if (kind == typeArray)
        return luabind::object(
            state, LuaAttributes::IndexedAttributeCollection(ParamPlaces::ArrayIn(attribute.GetValuePlace())));
    if (kind == typeParams)
        return luabind::object(state,
                               LuaAttributes::NamedAttributeCollection(ParamPlaces::MapIn(attribute.GetValuePlace())));
    const CParamValue copy = value ? *value : CParamValue();
    return CopyToLua(copy, state);
}

// Numbers all become lua_Number; the 32-bit integers fit it exactly. Vector, box, transform and
// color values become new script objects holding copies.
luabind::object CopyToLua(const CParamValue& value, lua_State* state)
{
    switch (value.GetType())
    {
    case typeInt:
        return luabind::object(state, static_cast<lua_Number>(value.GetInt()));
    case typeUnsigned:
        return luabind::object(state, static_cast<lua_Number>(value.GetUnsigned()));
    case typeBool:
        return luabind::object(state, value.GetBool());
    case typeFloat:
        return luabind::object(state, static_cast<lua_Number>(value.GetFloat()));
    case typeString: {
        const std::string& text = value.GetStdString();
        // Pushed with its length, so embedded zero bytes survive.
        lua_pushlstring(state, text.data(), text.size());
        return PopObject(state);
    }
    case typeName:
        return luabind::object(state, value.GetName());
    case typeResource:
        return luabind::object(state, value.GetResource());
    case typeVector2f:
        return luabind::object(state, *value.TryGet<Vector2<float>>());
    case typeVector2i:
        return luabind::object(state, *value.TryGet<Vector2<int32_t>>());
    case typeBox2f:
        return luabind::object(state, *value.TryGet<Box2<float>>());
    case typeBox2i:
        return luabind::object(state, *value.TryGet<Box2<int32_t>>());
    case typeTransform:
        return luabind::object(state, *value.TryGet<EX::Transform>());
    case typeColor:
        return luabind::object(state, *value.TryGet<Color>());
    case typeGUID:
        return luabind::object(state, value.GetGUID());
    default:
        return Nil(state); // empty, references, and containers (which need a place to be viewed)
    }
}

bool AssignFromLua(CParamValue& target, const luabind::object& value)
{
    // An object with no state gives false and leaves `target` as it was.
    lua_State* state = Push(value);
    if (!state)
        return false;
    Converter converter(state);
    const bool ok = converter.Assign(target, -1);
    lua_pop(state, 1);
    return ok;
}

bool FillArrayFromTable(ParamValueArray& array, const luabind::object& table)
{
    // FillArrayFrom clears the array first; clearing again on failure means a caller never sees a
    // partial array, even when the value was no table.
    const bool ok =
        OnTable(table, [&](lua_State* state, int index) { return Converter(state).FillArray(array, index); });
    if (!ok)
        array.clear();
    return ok;
}

bool FillParamsFromTable(ParamMap& map, const luabind::object& table)
{
    // Unlike FillArrayFromTable, the map is added to and never cleared, so entries merged before a
    // failure stay.
    return OnTable(table, [&](lua_State* state, int index) { return Converter(state).FillMap(map, index); });
}

bool IsEmptyTable(const luabind::object& table)
{
    // False for a non-table or a failed snapshot, so false does not by itself mean the table has
    // entries.
    return OnSnapshot(table, [](lua_State*, int, int count) { return count == 0; });
}

bool HasOnlyNumberKeys(const luabind::object& table)
{
    // An empty table gives true, since the key loop has nothing to reject.
    return OnSnapshot(table, &OnlyNumberKeysIn);
}

bool KeyToText(const luabind::object& key, std::string& text)
{
    lua_State* state = Push(key);
    if (!state)
        return false;
    // `text` changes only on success.
    const bool ok = KeyTextAt(state, -1, text);
    lua_pop(state, 1);
    return ok;
}

luabind::object MapToTable(const ParamMap& map, lua_State* state)
{
    // Building the table may run script finalizers, which may change the source: work on a copy.
    const ParamMap copy(map);
    return BuildMapTable(copy, state);
}

luabind::object ArrayToTable(const ParamValueArray& array, lua_State* state)
{
    // Copied for the same reason as in MapToTable.
    const ParamValueArray copy(array);
    return BuildArrayTable(copy, state);
}

} // namespace LuaValues
