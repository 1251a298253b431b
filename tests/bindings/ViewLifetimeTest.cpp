#include "BindingsFixture.h"

#include "bindings/LuaParams.h"

#include <memory>

// Views find their target again on every use: these run under AddressSanitizer to show that none of them reaches
// freed storage, and that no misuse ends the process.
namespace
{

class ViewLifetimeTest : public BindingsFixture
{
  protected:
    void Collect()
    {
        ASSERT_TRUE(Run("collectgarbage() collectgarbage()"));
    }
};

TEST_F(ViewLifetimeTest, ElementsOfAShrunkAndAGrownArray)
{
    ASSERT_TRUE(Run("a = ParamValueArray() a:SetSize(3) third = a:Get(2) third:SetInt(7)\n"
                    "c = IndexedAttributeCollection(a) attribute = c:Get(2)\n"
                    "a:SetSize(1)"));
    ExpectCases({
        {"third:GetType()", "0"},
        {"attribute.available", "false"},
        {"attribute.value", "nil"},
        {"attribute.type_name", "empty"},
    });
    EXPECT_EQ("Attempt to read a missing value as int", ErrorOf("return third:GetInt()"));
    ASSERT_TRUE(Run("third:SetInt(9) third:SetArray(ParamValueArray())"));
    EXPECT_EQ("1", Eval("a:GetSize()")) << "a view whose element is gone stores nothing";
    // Growing the array brings an element back under the index: the view finds it.
    ASSERT_TRUE(Run("a:SetSize(4) a:Set(2, ParamValue(true))"));
    EXPECT_EQ("true", Eval("third:GetBool()"));
    EXPECT_EQ("true", Eval("attribute.value"));
    // Writing through the attribute grows the array again, as Access does.
    ASSERT_TRUE(Run("a:SetSize(0) attribute.value = 5"));
    EXPECT_EQ("3", Eval("a:GetSize()"));
}

TEST_F(ViewLifetimeTest, ViewsOfAnErasedOrChangedEntry)
{
    ASSERT_TRUE(Run("p = Params() c = Attributes.Collection(p)\n"
                    "c:Set(Name('list'), {1, 2}) c:Set(Name('map'), {k = 1})\n"
                    "list = c:Get(Name('list')).value map = c:Get(Name('map')).value\n"
                    "value = ParamValue() value:SetParams(p:ToMap()) inner = value:GetParams()\n"
                    "c:Erase(Name('list')) c:Set(Name('map'), 5) value:SetInt(1)"));
    ExpectCases({
        {"list.length", "0"},
        {"list.empty", "true"},
        {"list:Get(0).value", "nil"},
        {"list:Shift()", "nil"},
        {"map:Has(Name('k'))", "false"},
        {"Attributes.Collection(inner).length", "0"},
        {"Attributes.CreateTable(list)[1]", "nil"},
    });
    ASSERT_TRUE(
        Run("list:Push(3) list:Set(0, 1) map:Set(Name('k'), 2) Attributes.Collection(inner):Set(Name('x'), 1)"));
    EXPECT_EQ("false", Eval("p:HasParam(Name('list'))")) << "writes through views of a gone container store nothing";
    EXPECT_EQ("2", Eval("p:GetParamType(Name('map'))"));
    EXPECT_EQ("1", Eval("value:GetInt()"));
    EXPECT_EQ("Attempt to read a value of kind int as params", ErrorOf("return value:GetParams()"));
    // The entry comes back as a map: the old view finds it.
    ASSERT_TRUE(Run("c:Set(Name('map'), {k = 4})"));
    EXPECT_EQ("4", Eval("map:Get(Name('k')).value"));
}

TEST_F(ViewLifetimeTest, ViewsKeepTheirSourceAlive)
{
    ASSERT_TRUE(Run("collection = Attributes.Collection(Params())\n"
                    "attribute = Attributes.CreateNamedCollection():Access(Name('x'))\n"
                    "element = (function() local a = ParamValueArray() a:SetSize(1) return a:Get(0) end)()\n"
                    "map = (function() local q = Params() q:SetInt(Name('n'), 1) return q:ToMap() end)()\n"
                    "walk = Attributes.CreateCollection({1, 2, 3}):Enumerate()\n"
                    "nested = Attributes.CreateCollection({inner = {5}}):Get(Name('inner')).value"));
    Collect();
    ASSERT_TRUE(Run("collection:Set(Name('a'), 1) attribute.value = 'kept' element:SetFloat(0.5)"));
    ExpectCases({
        {"collection:Get(Name('a')).value", "1"},
        {"attribute.value", "kept"},
        {"element:GetFloat()", "0.5"},
        {"Params(map):HasParam(Name('n'))", "true"},
        {"walk().value .. walk().value .. walk().value", "123"},
        {"walk()", "nil"},
        {"nested:Pop()", "5"},
    });
}

TEST_F(ViewLifetimeTest, ViewsOfAnEngineMapWhoseOwnerIsDestroyed)
{
    struct Owner : LivenessTracked
    {
        ParamMap map;
    };
    auto owner = std::make_unique<Owner>();
    owner->map[Name("count")].SetInt(3);
    luabind::globals(State())["lent"] = LuaParams(ParamPlaces::BorrowMap(owner->map, owner->GetLivenessFlag()));
    ASSERT_TRUE(Run("c = Attributes.Collection(lent) count = c:Get(Name('count')) walk = c:Enumerate()"));
    EXPECT_EQ("3", Eval("count.value"));
    owner.reset();
    ExpectCases({
        {"count.value", "nil"},
        {"lent:HasParam(Name('count'))", "false"},
        {"lent:SetInt(Name('count'), 1)", "false"},
        {"walk()", "nil"},
        {"c.length", "0"},
        {"Attributes.CreateTable(lent).count", "nil"},
    });
    ASSERT_TRUE(Run("c:Set(Name('x'), 1) count.value = 2 lent:Reset()"));
}

TEST_F(ViewLifetimeTest, ScriptsThatChangeContainersWhileTheyConvert)
{
    // The global tostring runs while a table's keys are converted; here it erases or shrinks the container the
    // write is aimed at.
    ASSERT_TRUE(Run("p = Params() c = Attributes.Collection(p) c:Set(Name('target'), {a = 1})\n"
                    "list = Attributes.CreateIndexedCollection() list:Push(1) list:Push(2)\n"
                    "original = tostring\n"
                    "tostring = function(v) c:Erase(Name('target')) return original(v) end\n"
                    "c:Set(Name('target'), {b = 2})\n"
                    "tostring = function(v) list:Pop() list:Pop() return original(v) end\n"
                    "list:Set(1, {x = 1})\n"
                    "tostring = original"));
    EXPECT_EQ("true", Eval("c:Get(Name('target')).value:Has(Name('b'))"));
    EXPECT_EQ("2", Eval("list.length")) << "the write grew the array again to reach its index";
    EXPECT_EQ("1", Eval("list:Get(1).value:Get(Name('x')).value"));

    // Finalizers that run while tables are built from a container empty that container.
    // The collector stands still while the doomed tables are made and is started again just before the call, so
    // that the first collection steps (and with them the finalizers) come from the call's own allocations: the
    // string hashes are seeded anew in every state, and a collector left running would at times finish its cycle
    // and empty the container before the call.
    ASSERT_TRUE(Run("big = Attributes.CreateIndexedCollection() for i = 1, 200 do big:Push({i, 'text' .. i}) end\n"
                    "collectgarbage() collectgarbage('stop')\n"
                    "finalized = 0\n"
                    "for i = 1, 50 do setmetatable({}, {__gc = function() finalized = finalized + 1 "
                    "while big:Pop() do end end}) end\n"
                    "collectgarbage('setpause', 0) collectgarbage('setstepmul', 1000) collectgarbage('restart')\n"
                    "result = Attributes.CreateTable(big)\n"
                    "during = finalized\n"
                    "collectgarbage('setpause', 200) collectgarbage('setstepmul', 200) collectgarbage()"));
    EXPECT_NE("0", Eval("during")) << "the finalizers ran while the table was built";
    EXPECT_EQ("200", Eval("#result"));
    EXPECT_EQ("text200", Eval("result[200][2]"));
}

TEST_F(ViewLifetimeTest, HugeIndicesAreScriptErrors)
{
    ASSERT_TRUE(Run("c = Attributes.CreateIndexedCollection() a = ParamValueArray()"));
    struct Refusal
    {
        const char* code;
        const char* message;
    };
    const Refusal refusals[] = {
        {"c:Access(4294967295)", "Array index 4294967295 is out of range (an array holds at most 1000000 elements)"},
        {"c:Set(-1, 1)", "bad argument #1 to 'Set' (whole number from 0 to 4294967295 expected, got -1)"},
        {"c:Set(1000000, 1)", "Array index 1000000 is out of range (an array holds at most 1000000 elements)"},
        {"c:SetAuto(1e12, 1)", "Array index 1000000000000 is out of range (an array holds at most 1000000 elements)"},
        {"c:SetAuto(1/0, 1)", "Array index inf is out of range (an array holds at most 1000000 elements)"},
        {"IndexedAttribute(a, 2000000).value = 1",
         "Array index 2000000 is out of range (an array holds at most 1000000 elements)"},
        {"a:Set(0, ParamValue())", "Array index 0 is out of range (the array holds 0 elements)"},
    };
    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.code);
        EXPECT_EQ(refusal.message, ErrorOf(refusal.code));
    }
    EXPECT_EQ("0", Eval("c.length + a:GetSize()")) << "nothing grew";
    EXPECT_EQ("false", Eval("c:Has(4294967295)"));
    EXPECT_EQ("nil", Eval("c:Get(4294967295).value")) << "reading a huge index is fine";
}

} // namespace
