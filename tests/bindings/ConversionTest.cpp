/*
 * Checks how script values are converted when stored into parameter containers: numbers by a range
 * rule, script classes by their kind, and tables recursively into arrays or maps. SetUp defines
 * kind, which erases v in one shared Params, stores a value there and returns the stored type
 * name. It also defines show, which lists an indexed collection's types and values. Later tests
 * cover tables that hold themselves or nest too deep, the depth bound on stored maps, maps lent by
 * the engine, and the conversion functions called from C++.
 */
#include "BindingsFixture.h"

#include "bindings/LuaParams.h"
#include "bindings/LuaValueConversion.h"
#include "core/CTransformObject.h"

#include <memory>

namespace
{

class ConversionTest : public BindingsFixture
{
  protected:
    void SetUp() override
    {
        BindingsFixture::SetUp();
        // kind erases v before storing it, so every call starts from a missing entry instead of
        // merging a table into the map left by the previous call.
        ASSERT_TRUE(
            Run("p = Params() c = Attributes.Collection(p)\n"
                "function kind(v) c:Erase(Name('v')) c:Set(Name('v'), v) return c:Get(Name('v')).type_name end\n"
                "function show(v) local parts = {} for a in v:Enumerate() do "
                "parts[#parts + 1] = a.type_name .. ':' .. tostring(a.value) end "
                "return table.concat(parts, ' ') end"));
    }
};

TEST_F(ConversionTest, NumbersFollowTheNumberRule)
{
    struct Number
    {
        const char* number;
        const char* kind;
        const char* stored;
    };
    // Whole numbers from 0 to 4294967295 become uint and negative ones down to -2147483648 become
    // int. Anything else is stored as a float, clamped to the float range and rounded to single
    // precision, so 0.1 reads back as 0.10000000149011612.
    const Number numbers[] = {
        {"0", "uint", "0"},
        {"7", "uint", "7"},
        {"-7", "int", "-7"},
        {"2.5", "float", "2.5"},
        {"4294967295", "uint", "4294967295"},
        {"4294967296", "float", "4294967296"},
        {"-2147483648", "int", "-2147483648"},
        {"-2147483649", "float", "-2147483648"}, // the nearest float
        {"1e39", "float", "3.4028234663852886e+38"},
        {"-1/0", "float", "-3.4028234663852886e+38"},
        {"1e-20", "uint", "0"},
        {"-1e-39", "float", "0"},
        {"-0.5", "float", "-0.5"},
        {"0.1", "float", "0.10000000149011612"},
    };
    for (const Number& n : numbers)
    {
        SCOPED_TRACE(n.number);
        EXPECT_EQ(n.kind, Eval(std::string("kind(") + n.number + ")"));
        // %.17g prints the stored value in full, so the single-precision rounding and the clamping
        // are visible in the text.
        EXPECT_EQ(n.stored, Eval("string.format('%.17g', c:Get(Name('v')).value)"));
    }
}

TEST_F(ConversionTest, LuaTypesAndScriptObjects)
{
    // Only value classes and containers convert. Functions, coroutines, Params, engine objects and
    // collections not backed by a stored container all leave v missing, so type_name reads empty.
    ExpectCases({
        {"kind(nil)", "empty"},
        {"kind(true)", "bool"},
        {"kind('door')", "string"}, // strings never become names
        {"kind('')", "string"},
        {"kind(Name('door'))", "name"},
        {"kind(Resource('sprites/door'))", "resource"},
        {"kind(Vector2(1, 2))", "float2"},
        {"kind(Vector2i(1, 2))", "int2"},
        {"kind(Box2(1))", "rectf"},
        {"kind(Box2i(1))", "rect"},
        {"kind(Transform(1, 2))", "transform"},
        {"kind(Color(0.5))", "color"},
        {"kind(GUID())", "guid"},
        {"kind(ParamValue(true))", "bool"},
        {"kind(ParamValue())", "empty"},
        {"kind(ParamValueArray())", "array"},
        {"kind(ParamValueMap())", "params"},
        {"kind(function() end)", "empty"},
        {"kind(coroutine.create(function() end))", "empty"},
        {"kind(Params())", "empty"},                           // not in the class table
        {"kind(TransformNode())", "empty"},                    // nor are engine objects
        {"kind(Attributes.CreateNamedCollection())", "empty"}, // standalone collections are refused
        {"kind(Attributes.Collection(Attributes.CreateCollection({a = 1})))", "empty"},
        {"kind(Attributes.Collection(ParamValueMap()))", "params"},
        {"kind(NamedAttribute(ParamValueMap(), Name('missing')))", "empty"},
        {"(function() local q = Params() q:SetInt(Name('i'), -3) "
         "return kind(Attributes.Collection(q):Get(Name('i'))) end)()",
         "int"},
        {"(function() local a = ParamValueArray() a:SetSize(1) a:Get(0):SetBool(true) "
         "return kind(IndexedAttribute(a, 0)) end)()",
         "bool"},
        {"kind(Attributes.CreateCollection({1, 2}).array)", "array"},
    });
    // Values of kinds 6 to 14 read as copies.
    ASSERT_TRUE(Run("c:Set(Name('v'), Vector2(1, 2)) read = c:Get(Name('v')).value read.x = 9"));
    // Setting x on the copy that was read out left the stored vector unchanged.
    EXPECT_EQ("[vec2:1.000000,2.000000]", Eval("c:Get(Name('v')).value"));
    EXPECT_EQ("Transform",
              Eval("(function() c:Set(Name('v'), Transform()) return class_info(c:Get(Name('v')).value).name "
                   "end)()"));
    // An engine object that is gone is simply not stored.
    {
        // The object is destroyed at the end of this block, while the script keeps its borrowed
        // reference to it.
        auto object = std::make_unique<CTransformObject>();
        luabind::globals(State())["object"] = LuaBinding::Borrow(object.get());
    }
    EXPECT_EQ("empty", Eval("kind(object)"));
}

TEST_F(ConversionTest, TablesBecomeArraysOrMaps)
{
    // An array keeps only the elements that convert and closes the gaps, and a table with nothing
    // storable stores nothing. A table with any non-sequence key becomes a map whose keys are
    // their text, with the empty-string key dropped.
    ExpectCases({
        {"kind({})", "empty"},
        {"(function() kind({10, 20}) return show(c:Get(Name('v')).value) end)()", "uint:10 uint:20"},
        {"(function() kind({1, function() end, 3}) return show(c:Get(Name('v')).value) end)()", "uint:1 uint:3"},
        {"(function() kind({1, 2, function() end}) return show(c:Get(Name('v')).value) end)()", "uint:1 uint:2"},
        {"kind({function() end})", "empty"},
        {"kind({x = function() end})", "empty"},
        {"(function() kind({x = 1, [2] = 'two'}) local m = c:Get(Name('v')).value "
         "return m:Get(Name('x')).value .. m:Get(Name('2')).value .. m.length end)()",
         "1two2"},
        {"(function() kind({[1.5] = 'a', [true] = 'b'}) local m = c:Get(Name('v')).value "
         "return m:Get(Name('1.5')).value .. m:Get(Name('true')).value end)()",
         "ab"},
        {"(function() kind({[''] = 1, ok = 2}) return c:Get(Name('v')).value.length end)()", "1"},
        {"(function() kind({{1, {2}}, {k = {3}}}) return Attributes.CreateTable(p).v[2].k[1] end)()", "3"},
    });
    // A map merges into the map the value holds; an array replaces the old elements.
    ASSERT_TRUE(Run("c:Set(Name('m'), {a = 1}) c:Set(Name('m'), {b = 2, a = function() end})\n"
                    "c:Set(Name('l'), {1, 2, 3}) c:Set(Name('l'), {5})\n"
                    "c:Set(Name('n'), {x = {y = 1}}) c:Set(Name('n'), {x = {z = 2}})"));
    // The second map store merges into the first: b is added, and a is erased because its new
    // value cannot be stored. The array store leaves only 5, and the nested x map ends up holding
    // both y and z.
    ExpectCases({
        {"c:Get(Name('m')).value:Has(Name('b'))", "true"},
        {"c:Get(Name('m')).value:Has(Name('a'))", "false"}, // a failing value removes its name
        {"show(c:Get(Name('l')).value)", "uint:5"},
        {"c:Get(Name('n')).value:Get(Name('x')).value.length", "2"}, // nested maps merge too
    });
    ASSERT_TRUE(Run("c:Set(Name('m'), {c = 3})"));
    // Merging c into the map that holds b gives length 2, as a was removed by the earlier store.
    EXPECT_EQ("2", Eval("c:Get(Name('m')).value.length"));
}

TEST_F(ConversionTest, TablesThatHoldThemselvesOrNestTooDeepFailThere)
{
    // loop refers to itself through me, and ring holds itself and inner, which holds only ring.
    // The self references are skipped, so loop keeps a and ring keeps 1, and a table holding
    // nothing but itself stores nothing.
    ASSERT_TRUE(Run("loop = {a = 1} loop.me = loop kind(loop)\n"
                    "ring = {1} ring[2] = ring inner = {ring} ring[3] = inner kind(ring)"));
    EXPECT_EQ("params", Eval("kind(loop)"));
    EXPECT_EQ("false", Eval("c:Get(Name('v')).value:Has(Name('me'))"));
    EXPECT_EQ("uint:1", Eval("(function() kind(ring) return show(c:Get(Name('v')).value) end)()"));
    EXPECT_EQ("empty", Eval("(function() local t = {} t[1] = t return kind(t) end)()"));

    // 64 tables deep convert; 65 do not, and the failure collapses the chain that holds nothing else.
    ASSERT_TRUE(Run("function chain(levels) local top = {} local t = top for i = 2, levels do t.n = {} t = t.n end "
                    "t.leaf = 1 return top end"));
    // chain(n) nests n tables with leaf in the innermost. 64 levels store and 65 fail, and a
    // failing chain inside another table is dropped, so only ok remains there.
    EXPECT_EQ("params", Eval("kind(chain(64))"));
    EXPECT_EQ("empty", Eval("kind(chain(65))"));
    EXPECT_EQ("1", Eval("(function() kind({ok = 1, deep = chain(65)}) return c:Get(Name('v')).value.length end)()"));
    // The depth limit stops a 100000-level chain long before its recursion could exhaust the
    // stack.
    EXPECT_EQ("empty", Eval("kind(chain(100000))")) << "no stack overflow";
}

TEST_F(ConversionTest, StoredValuesNestNoDeeperThanTheBound)
{
    // Every store copies a value into a place: a loop that stores what it read wrapped in one table more would,
    // without a bound, make maps deep enough for copying and freeing them to overflow the stack.
    ASSERT_TRUE(Run("function levels(m) local t, n = Attributes.CreateTable(m), 1 "
                    "while t.v do t, n = t.v, n + 1 end return n end\n"
                    "function wrap(inner) local t = {v = inner} for i = 2, 60 do t = {v = t} end return t end\n"
                    "top = Params() for step = 1, 500 do local q = Params() "
                    "Attributes.Collection(q):Set(Name('v'), wrap(top:ToMap())) top = q end"));
    // Each of the 500 rounds wraps the previous map in 60 more tables, which would reach 30000
    // levels without a bound. The stored depth stays at or below 256.
    EXPECT_EQ("true", Eval("levels(top:ToMap()) <= 256"));

    // A map nesting n levels (an empty map is one); every way of storing refuses the level past the bound.
    ASSERT_TRUE(Run("function deep(n) local m = ParamValueMap() for i = 2, n do local q = Params() "
                    "q:SetParams(Name('v'), m) m = q:ToMap() end return m end\n"
                    "d254, d255, d256 = deep(254), deep(255), deep(256) own = ParamValue() own:SetParams(d256)\n"
                    "a = ParamValueArray() a:SetSize(1) section = Settings.AccessSection('deep')"));
    // deep(n) builds exactly n levels, so d256 is one past what a container accepts while d255
    // fits.
    EXPECT_EQ("256", Eval("levels(d256)"));
    // A standalone ParamValue lies in no container and takes d256, but copying it into an array
    // element is refused. Wrapping d255 in one more table level is refused the same way, while
    // {d254} still fits.
    ExpectCases({
        {"Params():SetParams(Name('v'), d255)", "true"},
        {"Params():SetParams(Name('v'), d256)", "false"},
        {"own:GetType()", "16"}, // a value of its own lies in no container
        {"(function() a:Get(0):SetParams(d256) return a:Get(0):GetType() end)()", "0"},
        {"(function() a:Set(0, own) return a:Get(0):GetType() end)()", "0"},
        {"kind(d255)", "params"},
        {"kind(d256)", "empty"},
        {"kind({d254})", "array"},
        {"kind({d255})", "empty"},
        {"Attributes.CreateIndexedCollection():Push(d256).type_name", "empty"},
        {"section:SetParams(Name('v'), d255)", "true"},
        {"section:SetParams(Name('v'), d256)", "false"},
    });
}

TEST_F(ConversionTest, ContainersToTables)
{
    // A map the engine lends, with a reference value scripts cannot read.
    ParamMap engineMap;
    // A reference value scripts cannot read. It reports type 17 and type_name ref, reads as nil,
    // and CreateTable leaves it out.
    engineMap[Name("ref")].SetReference(ParamReference(new LivenessFlag()));
    engineMap[Name("n")].SetFloat(0.5f);
    engineMap[Name("list")].EnsureArray().resize(2);
    engineMap[Name("list")].EnsureArray()[1].SetString("two");
    // BorrowMap lends engineMap itself, so the script's SetInt lands in the engine's map, as the
    // check after it shows.
    luabind::globals(State())["lent"] = LuaParams(ParamPlaces::BorrowMap(engineMap, ParamPlaces::KeeperPtr()));
    ExpectCases({
        {"Attributes.Collection(lent):Get(Name('ref')).value", "nil"},
        {"Attributes.Collection(lent):Get(Name('ref')).type_name", "ref"},
        {"lent:GetParamType(Name('ref'))", "17"},
        {"Attributes.CreateTable(lent).ref", "nil"},
        {"Attributes.CreateTable(lent).n", "0.5"},
        {"Attributes.CreateTable(lent).list[1]", "nil"},
        {"Attributes.CreateTable(lent).list[2]", "two"},
    });
    ASSERT_TRUE(Run("lent:SetInt(Name('fromScript'), 3)"));
    EXPECT_EQ(typeInt, engineMap[Name("fromScript")].GetType()) << "the script changed the engine's map in place";

    // The conversion functions on their own.
    lua_State* state = State();
    ASSERT_TRUE(Run("sample = {1, 2, x = 3} numbers = {4, 5} empty = {}"));
    const luabind::object globals = luabind::globals(state);
    EXPECT_TRUE(LuaValues::IsEmptyTable(globals["empty"]));
    EXPECT_FALSE(LuaValues::IsEmptyTable(globals["sample"]));
    EXPECT_TRUE(LuaValues::HasOnlyNumberKeys(globals["numbers"]));
    EXPECT_FALSE(LuaValues::HasOnlyNumberKeys(globals["sample"]));
    ParamMap map;
    EXPECT_TRUE(LuaValues::FillParamsFromTable(map, globals["sample"]));
    EXPECT_EQ(3u, map.size());
    ParamValueArray array(4);
    // FillArrayFromTable replaces the array's four elements with the table's two. An empty table
    // then fails and leaves the array empty.
    EXPECT_TRUE(LuaValues::FillArrayFromTable(array, globals["numbers"]));
    EXPECT_EQ(2u, array.size());
    EXPECT_FALSE(LuaValues::FillArrayFromTable(array, globals["empty"]));
    EXPECT_TRUE(array.empty());
    std::string text;
    // The float key 1e15 converts to the text '1e+15'.
    EXPECT_TRUE(LuaValues::KeyToText(luabind::object(state, 1e15), text));
    EXPECT_EQ("1e+15", text);
    // None of the conversion calls leave values on the Lua stack.
    EXPECT_EQ(0, lua_gettop(state));
}

} // namespace
