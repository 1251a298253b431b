/*
 * Exercises the script-side attribute collections over parameter maps and arrays, checking how
 * entries are read, created, erased and walked. Named collections key by name and turn numbers and
 * other keys into text. Indexed collections key by position, grow on access and round numeric
 * keys. Further tests check that stored arrays and maps read back as live views, that popping a
 * container gives a standalone copy, and that CreateCollection and CreateTable copy deeply. Each
 * test builds its globals with Run and compares results as text through Eval and ExpectCases.
 */
#include "BindingsFixture.h"

namespace
{

class AttributesTest : public BindingsFixture
{
  protected:
    /// Defines show(collection): the elements of an indexed collection as "[v1, v2, ...]" ("-" for empty ones).
    void DefineShow()
    {
        // An element prints as '-' when it is unavailable or nil, so the gaps that an index leaves
        // behind show up. For example, f:Set(5, 1) on an empty collection prints five dashes and
        // then 1.
        ASSERT_TRUE(Run("function show(c) local parts = {} for a in c:Enumerate() do "
                        "parts[#parts + 1] = a.available and a.value ~= nil and tostring(a.value) or '-' end "
                        "return '[' .. table.concat(parts, ', ') .. ']' end"));
    }
};

TEST_F(AttributesTest, NamedEntries)
{
    // p already holds y, so once Access creates x below, the collection has two entries and length
    // reads 2. x is kept as a Name because the Get overloads reject a plain string.
    ASSERT_TRUE(Run("p = Params() p:SetInt(Name('y'), 1) c = Attributes.Collection(p) x = Name('x')"));
    EXPECT_NE(std::string::npos, ErrorOf("c:Get('x')").find("No matching overload")) << "a string is not a name";
    ASSERT_TRUE(Run("c:SetAuto('x', 3)"));
    // SetAuto stored 3 as an unsigned value, which GetUnsigned returns as its second result. The
    // Erase that follows clears x so the cases start from a missing entry.
    EXPECT_EQ("3", Eval("select(2, p:GetUnsigned(x))")) << "SetAuto takes the string as a key";
    ASSERT_TRUE(Run("c:Erase(x)"));

    ExpectCases({
        // A missing entry reads as missing and creates nothing.
        {"c:Get(x).value", "nil"},
        {"c:Get(x).available", "false"},
        {"c:Get(x).type", "0"},
        {"c:Get(x).type_name", "empty"},
        {"p:HasParam(x)", "false"},
        {"c:Has(x)", "false"},
        // Access creates an empty entry.
        {"c:Access(x).type", "0"},
        {"p:HasParam(x)", "true"},
        {"p:GetParamType(x)", "0"},
        {"c.length", "2"},
        {"#c", "2"},
        {"c.empty", "false"},
        {"c:Get(x).key", "x"},
        {"c:Get(x).index", "x"},
        {"c:Get(x).class_type", "0"},
        {"c.class_type", "0"},
        {"AttributeCollection.NAMED .. Attribute.INDEXED", "01"},
    });

    // Assigning nil keeps the entry, empty; Erase removes it.
    ASSERT_TRUE(Run("a = c:Get(x) a.value = 5 a.value = nil"));
    EXPECT_EQ("true", Eval("p:HasParam(x)"));
    EXPECT_EQ("0", Eval("p:GetParamType(x)"));
    // copy is a second attribute on the same entry, and view reads through the map that p hands
    // out, so later writes through copy change what a reports.
    ASSERT_TRUE(Run("a.value = 'text' copy = NamedAttribute(a) view = NamedAttribute(p:ToMap(), x)"));
    EXPECT_EQ("text", Eval("view.value"));
    ASSERT_TRUE(Run("copy.value = Name('door')"));
    EXPECT_EQ("name", Eval("a.type_name"));
    ASSERT_TRUE(Run("c:Erase(x)"));
    EXPECT_EQ("false", Eval("p:HasParam(x)"));

    // Number keys become their text; the empty name never has an entry.
    ASSERT_TRUE(Run("c:SetAuto(12, true) c:Put(2.5, 1) c:Insert(Name('named'), 2) c:SetAuto('', 1) c:Set(Name(), 1)"));
    ExpectCases({
        {"c:Get(Name('12')).value", "true"},
        {"c:Get(Name('2.5')).value", "1"},
        {"c:Get(Name('named')).value", "2"},
        {"c:Has(Name())", "false"},
        {"c:Access(Name()).available", "false"},
        {"c.length", "4"},
    });
    // A key whose tostring fails or gives no text is skipped silently.
    m_log.Clear();
    // One key raises from its __tostring and the other returns a table instead of text. Neither is
    // stored, so length stays 4 and the log stays empty.
    ASSERT_TRUE(Run("c:SetAuto(setmetatable({}, {__tostring = function() error('no text') end}), 1)\n"
                    "c:SetAuto(setmetatable({}, {__tostring = function() return {} end}), 1)"));
    EXPECT_EQ("4", Eval("c.length"));
    EXPECT_TRUE(m_log.Entries().empty()) << "the error of tostring is discarded without a word";
    // Keys go through the global tostring.
    ASSERT_TRUE(Run("local original = tostring tostring = function(v) return 'k' .. original(v) end "
                    "c:SetAuto(1, 1) tostring = original"));
    EXPECT_EQ("true", Eval("c:Has(Name('k1'))"));
}

// zebra-key is created first, so its handle sorts before apple-key's even though the letters sort
// the other way.
TEST_F(AttributesTest, NamedIterationFollowsHandleOrder)
{
    // "zebra" is interned before "apple": iteration follows the handles, not the letters.
    ASSERT_TRUE(Run("local first = Name('zebra-key') local second = Name('apple-key')\n"
                    "c = Attributes.CreateNamedCollection() c:Set(second, 2) c:Set(first, 1)\n"
                    "order = {} for a in c.items do order[#order + 1] = tostring(a.name) end\n"
                    "walked = {} for a in Attributes.Enumerate(c) do walked[#walked + 1] = a.value end"));
    EXPECT_EQ("zebra-key apple-key", Eval("table.concat(order, ' ')"));
    // Enumerate follows the same handle order as c.items, so the values come out 1 then 2 although
    // 2 was set first.
    EXPECT_EQ("1 2", Eval("table.concat(walked, ' ')"));

    // Erasing while walking is safe: the walk moves on by key.
    ASSERT_TRUE(Run("p = Params() for i = 1, 5 do p:SetInt(Name('walk' .. i), i) end\n"
                    "seen = {} for a in Attributes.Enumerate(p) do seen[#seen + 1] = a.value "
                    "Attributes.Collection(p):Erase(a.name) Attributes.Collection(p):Erase(Name('walk4')) end"));
    // Each step erases the current entry and walk4. Because the walk continues from its last key
    // rather than a stored position, walk4 is never reached and each other value appears once.
    EXPECT_EQ("1 2 3 5", Eval("table.concat(seen, ' ')"));
    EXPECT_EQ("false", Eval("p:HasParam(Name('walk1'))"));
}

TEST_F(AttributesTest, IndexedEnds)
{
    DefineShow();
    // Push appends at the back, and Unshift inserts at index 0, moving 1 and 2 to indices 1 and 2.
    // first.index still reads 0 afterwards, so an attribute keeps the index it was made with
    // instead of following its element.
    ASSERT_TRUE(Run("c = Attributes.CreateIndexedCollection() first = c:Push(1) c:Push(2)\n"
                    "front = c:Unshift(9)"));
    ExpectCases({
        {"first.index", "0"},
        {"front.index", "0"},
        {"show(c)", "[9, 1, 2]"},
        {"c.class_type", "1"},
        {"c:Get(2).key", "2"},
    });
    // Shift and PopFront take from the front, and Pop and PopBack from the back. On an empty
    // collection they return nil instead of raising.
    ExpectCases({
        {"c:Shift()", "9"},
        {"c:Pop()", "2"},
        {"show(c)", "[1]"},
        {"c:PopFront()", "1"},
        {"c:Shift()", "nil"},
        {"c:Pop()", "nil"},
        {"c.empty", "true"},
        {"c:PushFront(4).index", "0"},
        {"c:PushBack(5).index", "1"},
        {"c:Add(6).index", "2"},
        {"show(c)", "[4, 5, 6]"},
        {"c:PopBack()", "6"},
    });

    // Automatic indices: numbers rounded half to even; anything else does nothing.
    ASSERT_TRUE(Run("e = Attributes.CreateIndexedCollection()\n"
                    "e:SetAuto(1.6, 'a') e:SetAuto(-1, 'b') e:SetAuto('1', 'c') e:SetAuto(nil, 'd')\n"
                    "e:SetAuto(0.5, 'half') e:SetAuto(0/0, 'nan')"));
    // 1.6 rounds to 2 and 0.5 to 0 (half to even), while -1, the string '1', nil and NaN are
    // ignored. Index 1 is left as a gap that prints '-'.
    EXPECT_EQ("[half, -, a]", Eval("show(e)"));
    ASSERT_TRUE(Run("f = Attributes.CreateIndexedCollection() f:Set(5, 1)"));
    EXPECT_EQ("[-, -, -, -, -, 1]", Eval("show(f)"));
    // Erase(0) removes the first element and moves the 1 from index 5 to index 4, leaving five
    // elements. Erase(40) lies past the end and changes nothing.
    ASSERT_TRUE(Run("f:Erase(0) f:Erase(40)"));
    EXPECT_EQ("5", Eval("#f"));
    EXPECT_EQ("1", Eval("f:Access(4).value"));
    EXPECT_EQ("false", Eval("f:Has(5)"));
    // Access past the end grows the collection to index + 1 elements, 8 here.
    ASSERT_TRUE(Run("f:Access(7)"));
    EXPECT_EQ("8", Eval("f.length"));

    // Iteration covers the size at the start of the walk.
    ASSERT_TRUE(Run("g = Attributes.CreateIndexedCollection() for i = 1, 3 do g:Push(i) end\n"
                    "indices = {} for a in g:Enumerate() do indices[#indices + 1] = a.index g:Push(0) end"));
    // The walk covers only the three elements present when it starts, though each step pushes one
    // more.
    EXPECT_EQ("0 1 2", Eval("table.concat(indices, ' ')"));
}

TEST_F(AttributesTest, ContainersReadAsViews)
{
    DefineShow();
    // Arrays and maps stored through Set read back as live views on the stored container, so Push
    // and Set through list and inner change what c holds.
    ASSERT_TRUE(Run("p = Params() c = Attributes.Collection(p)\n"
                    "c:Set(Name('list'), {1, 2})\n"
                    "list = c:Get(Name('list')).value list:Push(3)\n"
                    "c:Set(Name('inner'), {a = 1}) inner = c:Get(Name('inner')).value inner:Set(Name('b'), 2)"));
    ExpectCases({
        {"show(c:Get(Name('list')).value)", "[1, 2, 3]"},
        {"tostring(list.class_type) .. tostring(inner.class_type)", "10"},
        {"c:Get(Name('inner')).value:Get(Name('b')).value", "2"},
        {"rawequal(Attributes.Collection(list), list)", "true"},
        {"Attributes.Collection(list.array):Get(2).value", "3"},
        {"Attributes.Collection(inner.container):Get(Name('a')).value", "1"},
        {"IndexedAttributeCollection(list.array).length", "3"},
        {"IndexedAttributeCollection(list).length", "3"},
        {"NamedAttributeCollection(NamedAttributeCollection(inner.map)).length", "2"},
        {"IndexedAttribute(list.array, 1).value", "2"},
    });
    // Taking an element that holds a container out gives a standalone copy of it.
    ASSERT_TRUE(Run("nest = Attributes.CreateIndexedCollection() nest:Push({5, 6}) nest:Push({k = 1})\n"
                    "map_out = nest:Pop() list_out = nest:Shift()"));
    ExpectCases({
        {"class_info(map_out).name", "StandaloneNamedAttributeCollection"},
        {"class_info(list_out).name", "StandaloneIndexedAttributeCollection"},
        {"show(list_out)", "[5, 6]"},
        {"map_out:Get(Name('k')).value", "1"},
        {"nest.length", "0"},
    });
    // Collection refuses a value that is not a container. The standalone classes have no script
    // constructors and come only from the factory functions.
    EXPECT_NE(std::string::npos, ErrorOf("Attributes.Collection('text')").find("Attributes.Collection expects"));
    EXPECT_NE(std::string::npos, ErrorOf("StandaloneNamedAttributeCollection()").find("no constructor")) << m_error;
    EXPECT_NE(std::string::npos,
              ErrorOf("StandaloneIndexedAttributeCollection(ParamValueArray())").find("no constructor"));
}

TEST_F(AttributesTest, CreateCollectionAndTable)
{
    DefineShow();
    // CreateCollection chooses by argument. A kind number gives an empty collection of that kind,
    // a table is converted and gives a named or indexed collection to match, and an unknown number
    // or a table with nothing storable gives nil.
    ExpectCases({
        {"class_info(Attributes.CreateCollection(Attribute.NAMED)).name", "StandaloneNamedAttributeCollection"},
        {"Attributes.CreateCollection(Attribute.NAMED).length", "0"},
        {"class_info(Attributes.CreateCollection(1)).name", "StandaloneIndexedAttributeCollection"},
        {"Attributes.CreateCollection(5)", "nil"},
        {"Attributes.CreateCollection({})", "nil"},
        {"Attributes.CreateCollection({function() end})", "nil"},
        {"show(Attributes.CreateCollection({10, 20}))", "[10, 20]"},
        {"Attributes.CreateCollection({x = 1}):Get(Name('x')).value", "1"},
        {"class_info(Attributes.CreateCollection({x = 1})).name", "StandaloneNamedAttributeCollection"},
    });
    // Copying a collection copies its container; nothing is shared.
    ASSERT_TRUE(Run("source = Attributes.CreateCollection({a = {1, 2}})\n"
                    "copy = Attributes.CreateCollection(source)\n"
                    "copy:Get(Name('a')).value:Push(3) copy:Set(Name('b'), 1)"));
    // source's nested list is still [1, 2] after copy's list got 3, and b exists only in copy, so
    // the copy shares nothing.
    EXPECT_EQ("[1, 2]", Eval("show(source:Get(Name('a')).value)"));
    EXPECT_EQ("false", Eval("source:Has(Name('b'))"));
    EXPECT_EQ("[1, 2, 3]", Eval("show(Attributes.CreateCollection(copy:Get(Name('a')).value))"));

    // Tables: a deep copy, leaving out empty values and false.
    ASSERT_TRUE(Run("p = Params() c = Attributes.Collection(p)\n"
                    "c:Set(Name('a'), true) c:Set(Name('b'), false) c:Access(Name('c'))\n"
                    "c:Set(Name('list'), {1, false, 3}) c:Set(Name('v'), Vector2(1, 2))\n"
                    "t = Attributes.CreateTable(p) t_list = Attributes.CreateTable(c:Get(Name('list')).value)\n"
                    "t.list[1] = 99"));
    // b (false) and c (empty) are left out, and the list's false becomes a nil hole at [2].
    // Writing 99 into t.list leaves the stored list's index 0 at 1. pairs over the map counts 3
    // keys: a, list and v.
    ExpectCases({
        {"t.a", "true"},
        {"t.b", "nil"},
        {"t.c", "nil"},
        {"t.v", "[vec2:1.000000,2.000000]"},
        {"t_list[1] .. ' ' .. tostring(t_list[2]) .. ' ' .. t_list[3]", "1 nil 3"},
        {"c:Get(Name('list')).value:Get(0).value", "1"}, // a nested table, not a view
        {"(function() local n = 0 for k in pairs(Attributes.CreateTable(p:ToMap())) do n = n + 1 end return n end)()",
         "3"},
        {"#Attributes.CreateTable(ParamValueArray())", "0"},
        {"Attributes.CreateTable(Attributes.CreateCollection({q = 1})).q", "1"},
    });
}

} // namespace
