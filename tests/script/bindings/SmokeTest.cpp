/*
 * Smoke test of the attribute and parameter bindings. One Run builds a Params whose collection
 * holds 5 under 'x' and a nested Lua table under 12. The cases read these back through typed
 * getters, both enumeration forms and conversion to Lua tables.
 */
#include "BindingsFixture.h"

namespace
{

class SmokeTest : public BindingsFixture
{
};

TEST_F(SmokeTest, Attributes)
{
    // SetAuto stores the Lua table as an array value, and the integer key 12 is read back as
    // Name('12').
    ASSERT_TRUE(Run("p = Params() c = Attributes.Collection(p) c:Set(Name('x'), 5) c:SetAuto(12, {1, 2, {a = 3}})")) << m_error;
    // Reading a bool as int raises an error, whose message is pcall's second result;
    // CreateCollection with a table argument gives nil.
    ExpectCases({
        {"p:GetParamType(Name('x'))", "2"},
        {"c:Get(Name('12')).type_name", "array"},
        {"#c:Get(Name('12')).value", "3"},
        {"c:Get(Name('12')).value:Get(2).value:Get(Name('a')).value", "3"},
        {"(function() local n = 0 for a in c:Enumerate() do n = n + 1 end return n end)()", "2"},
        {"(function() local n = 0 for a in c.items do n = n + 1 end return n end)()", "2"},
        {"ParamValue(2.5):GetFloat()", "2.5"},
        {"ParamValue(-3):GetInt()", "-3"},
        {"pcall(function() return ParamValue(true):GetInt() end)", "false"},
        {"select(2, pcall(function() return ParamValue(true):GetInt() end))", "Attempt to read a value of kind bool as int"},
        {"Attributes.CreateTable(p).x", "5"},
        {"Attributes.CreateTable(p)['12'][3].a", "3"},
        {"Attributes.CreateCollection({})", "nil"},
        {"Attributes.CreateCollection(0).class_type", "0"},
        {"Attribute.INDEXED", "1"},
    });
}

} // namespace
