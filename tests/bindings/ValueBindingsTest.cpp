/*
 * Checks the script-side value types through the BindingsFixture helpers. These cover GUID, Color,
 * Params and ParamValue with its arrays, plus the guards on constructors called by hand. Run sets
 * up globals that later cases in the same test read. ExpectCases and Eval compare the text a
 * result prints as. ErrorOf yields the message a script error raises.
 */
#include "BindingsFixture.h"

#include <locale>
#include <regex>

namespace
{

class ValueBindingsTest : public BindingsFixture
{
};

TEST_F(ValueBindingsTest, GuidTexts)
{
    // A fresh GUID is null. Calling __init on a generated GUID makes it null again, and GUID(g)
    // copies g's text.
    ExpectCases({
        {"GUID()", "{00000000-0000-0000-0000-000000000000}"},
        {"GUID():IsNull()", "true"},
        {"(function() local g = GUID() g:Generate() return g:IsNull() end)()", "false"},
        {"(function() local g = GUID() g:Generate() g:__init() return tostring(g) end)()",
         "{00000000-0000-0000-0000-000000000000}"},
        {"(function() local g = GUID() g:Generate() return tostring(GUID(g)) == tostring(g) end)()", "true"},
        {"GUID() == GUID()", "false"}, // no comparison operators: two objects are two values
    });
    // The generated digits change on every run, so only the braced lower-case 8-4-4-4-12 form is
    // checked.
    const std::string text = Eval("(function() local g = GUID() g:Generate() return g end)()");
    EXPECT_TRUE(
        std::regex_match(text, std::regex("\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}")))
        << text;
}

TEST_F(ValueBindingsTest, ColorConstructorsAndArithmetic)
{
    // One number gives a grey with alpha 1, and two numbers give a grey with that alpha.
    // ClampNormalize divides by 255 and then clamps, so 128, 300, -4, 255 become 128/255, 1, 0, 1.
    // MakeInverse takes 1 - x of all four channels, so alpha 0 becomes 1; MakeReciprocal takes 1 /
    // x. Equality tolerates a difference of 1e-8 but not 1e-6.
    ExpectCases({
        {"Color()", "[color:0,0,0,1]"},
        {"Color(0.5)", "[color:0.5,0.5,0.5,1]"},
        {"Color(0.2, 0.4)", "[color:0.2,0.2,0.2,0.4]"},
        {"Color(0.1, 0.2, 0.3)", "[color:0.1,0.2,0.3,1]"},
        {"Color(0.1, 0.2, 0.3, 0.4)", "[color:0.1,0.2,0.3,0.4]"},
        {"Color(Color(0.5, 0.25))", "[color:0.5,0.5,0.5,0.25]"},
        {"(function() local c = Color(128, 300, -4, 255) c:ClampNormalize() "
         "return c == Color(128 / 255, 1, 0, 1) end)()",
         "true"},
        {"(function() local c = Color(1.5, -0.5, 0.5, 2) c:Clamp() return c end)()", "[color:1,0,0.5,1]"},
        {"(function() local c = Color(0.25, 0.5, 1, 0) c:MakeInverse() return c end)()", "[color:0.75,0.5,0,1]"},
        {"(function() local c = Color(0.25, 0.5, 1, 2) c:MakeReciprocal() return c end)()", "[color:4,2,1,0.5]"},
        {"Color(0.5) + 0.1", "[color:0.6,0.6,0.6,1.1]"}, // alpha too, nothing clamped
        {"Color(0.5) - 1", "[color:-0.5,-0.5,-0.5,0]"},
        {"Color(0.5, 0.4) * Color(0.5, 0.5)", "[color:0.25,0.25,0.25,0.2]"},
        {"Color(1, 0.5) / 2", "[color:0.5,0.5,0.5,0.25]"},
        {"2 * Color(0.2, 0.4)", "[color:0.4,0.4,0.4,0.8]"},
        {"Color(0.5) == Color(0.5 + 1e-8)", "true"},
        {"Color(0.5) == Color(0.5 + 1e-6)", "false"},
        {"(function() local c = Color() c.r = 0.5 c.a = 0 return c.r + c.a end)()", "0.5"},
    });
}

TEST_F(ValueBindingsTest, NumberTextsIgnoreTheProcessLocale)
{
    // A process whose global locale writes decimal commas still gives scripts texts with points.
    struct CommaPoint : std::numpunct<char>
    {
        char do_decimal_point() const override
        {
            return ',';
        }
    };
    // The locale takes over the facet and frees it when no locale refers to it any more, so the
    // bare new leaks nothing.
    std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const std::string color = Eval("Color(0.5)");
    const std::string vector = Eval("Vector2(0.5, 1)");
    const std::string transform = Eval("Transform(0.5, 1)");
    // Restored right after the three evaluations so that later tests in the process do not inherit
    // comma output.
    std::locale::global(std::locale::classic());
    EXPECT_EQ("[color:0.5,0.5,0.5,1]", color);
    // Vectors and transforms write six decimals, while colours use the shortest form.
    EXPECT_EQ("[vec2:0.500000,1.000000]", vector);
    EXPECT_EQ("[transform:0.500000,1.000000,0.000000,1.000000,1.000000]", transform);
}

TEST_F(ValueBindingsTest, ParamsGettersAndSetters)
{
    // Setters answer whether they stored anything: an empty Name stores nothing and gives false.
    ASSERT_TRUE(Run("p = Params() n = Name('n')\n"
                    "ok = p:SetInt(n, 5)\n"
                    "empty_ok = p:SetInt(Name(), 5)\n"
                    "p:SetFloat(Name('f'), 1.5) p:SetBool(Name('b'), true) p:SetUnsigned(Name('u'), 7)\n"
                    "p:SetName(Name('nm'), Name('door')) p:SetResource(Name('r'), Resource('sprites/door'))\n"
                    "p:SetGUID(Name('g'), GUID())"));
    // Getters return a success flag and then the value, so a plain case reads the flag and
    // select(2, ...) reads the value. Asking for the wrong type gives false. The type codes read
    // back are 6 for a Name, 7 for a Resource, 14 for a GUID and -1 for a missing name.
    ExpectCases({
        {"ok", "true"},
        {"empty_ok", "false"},
        {"p:GetFloat(n)", "false"},
        {"select(2, p:GetInt(n))", "5"},
        {"p:GetInt(n)", "true"},
        {"p:GetInt(Name('f'))", "false"},
        {"select(2, p:GetFloat(Name('f')))", "1.5"},
        {"select(2, p:GetBool(Name('b')))", "true"},
        {"select(2, p:GetUnsigned(Name('u')))", "7"},
        {"p:GetParamType(Name('missing'))", "-1"},
        {"p:GetParamType(Name('nm'))", "6"},
        {"p:GetParamType(Name('r'))", "7"},
        {"p:GetParamType(Name('g'))", "14"},
        {"p:HasParam(Name('b'))", "true"},
        {"p:HasParam(Name())", "false"},
        {"ParamValue.typeUnknown .. ' ' .. ParamValue.typeParams .. ' ' .. ParamValue.typeReference", "-1 16 17"},
    });
    // Text is not turned into a Name, so a string key matches no overload.
    EXPECT_NE(std::string::npos, ErrorOf("p:GetInt('n')").find("No matching overload")) << "names are Name objects";

    // Copies, assignment, maps and arrays.
    ASSERT_TRUE(Run("copy = Params(p) copy:EraseParam(n) copy:EraseParam(Name())\n"
                    "m = ParamValueMap() a = ParamValueArray() a:SetSize(2)\n"
                    "p:SetParams(Name('m'), p:ToMap()) p:SetArray(Name('a'), a)\n"
                    "from_map = Params(p:ToMap())"));
    // Erasing n from the copy leaves p untouched. The map under m holds p's seven entries of that
    // moment: n, f, b, u, nm, r and g. Assign replaces the contents from a Params or a map, and
    // assigning p to itself keeps them.
    ExpectCases({
        {"p:HasParam(n)", "true"},
        {"copy:HasParam(n)", "false"},
        {"p:GetParamType(Name('m'))", "16"},
        {"p:GetParamType(Name('a'))", "15"},
        {"Attributes.Collection(p):Get(Name('m')).value.length", "7"}, // a copy taken before m was added
        {"from_map:HasParam(Name('m'))", "true"},
        {"(function() from_map:Reset() return from_map:HasParam(n) end)()", "false"},
        {"p:HasParam(n)", "true"},
        {"(function() copy:Assign(p) return copy:HasParam(n) end)()", "true"},
        {"(function() copy:Assign(ParamValueMap()) return copy:HasParam(n) end)()", "false"},
        {"(function() p:Assign(p) return p:HasParam(n) end)()", "true"},
    });
}

TEST_F(ValueBindingsTest, ParamValueKindsAndTypedGetters)
{
    // Whole numbers do not all land in one kind: the value built from 1 reads back as uint, so
    // GetInt on it is refused below, while -7 reads back through GetInt. A setter replaces the
    // kind, as SetFloat turns ParamValue(1) into type 4.
    ExpectCases({
        {"ParamValue():GetType()", "0"},
        {"ParamValue(true):GetType()", "3"},
        {"ParamValue(7):GetType()", "2"},
        {"ParamValue(-7):GetInt()", "-7"},
        {"ParamValue(2.5):GetType()", "4"},
        {"ParamValue(Name('x')):GetName()", "x"},
        {"ParamValue(Resource('r')):GetType()", "7"},
        {"(function() local v = ParamValue() v:SetString('text') return v:GetString() end)()", "text"},
        {"(function() local v = ParamValue() v:SetUnsigned(4000000000) return v:GetUnsigned() end)()", "4000000000"},
        {"(function() local v = ParamValue() v:SetGUID(GUID()) return v:GetGUID() end)()",
         "{00000000-0000-0000-0000-000000000000}"},
        {"(function() local v = ParamValue(1) v:SetFloat(0.5) return v:GetType() end)()", "4"},
        {"(function() local v = ParamValue() v:SetArray(ParamValueArray()) return v:GetArray():GetSize() end)()", "0"},
    });
    struct Refusal
    {
        const char* code;
        const char* message;
    };
    // Typed getters do not convert; they raise a script error that names both the stored kind and
    // the kind asked for.
    const Refusal refusals[] = {
        {"return ParamValue(true):GetInt()", "Attempt to read a value of kind bool as int"},
        {"return ParamValue():GetFloat()", "Attempt to read a value of kind empty as float"},
        {"return ParamValue(1):GetInt()", "Attempt to read a value of kind uint as int"},
        {"return ParamValue(1):GetParams()", "Attempt to read a value of kind uint as params"},
        {"return ParamValue(1):GetString()", "Attempt to read a value of kind uint as string"},
    };
    for (const Refusal& refusal : refusals)
    {
        // Names the failing code in the test output, since every refusal shares this one
        // expectation.
        SCOPED_TRACE(refusal.code);
        EXPECT_EQ(refusal.message, ErrorOf(refusal.code));
    }
}

TEST_F(ValueBindingsTest, ParamValueArrayElementsAreViews)
{
    // Get(1) answers a view into a, so SetInt through second changes the array's own element.
    ASSERT_TRUE(Run("a = ParamValueArray() a:SetSize(3)\n"
                    "second = a:Get(1) second:SetInt(4)\n"
                    "a:Set(2, ParamValue(true))"));
    ExpectCases({
        {"a:GetSize()", "3"},
        {"#a", "3"},
        {"a:Get(0):GetType()", "0"},
        {"a:Get(1):GetInt()", "4"},
        {"a:Get(2):GetBool()", "true"},
    });
    // Indices start at 0, so 3 is one past the end of a three-element array.
    EXPECT_EQ("Array index 3 is out of range (the array holds 3 elements)", ErrorOf("return a:Get(3)"));
    // A negative index is no index at all: refused as the number it is, not wrapped round to a huge one.
    EXPECT_EQ("bad argument #1 to 'Set' (whole number from 0 to 4294967295 expected, got -1)",
              ErrorOf("a:Set(-1, ParamValue())"));
    // Sizes are capped at 1000000 elements; one more is a script error.
    EXPECT_EQ("Array size 1000001 is too large (an array holds at most 1000000 elements)",
              ErrorOf("a:SetSize(1000001)"));
}

TEST_F(ValueBindingsTest, ConstructorsCalledByHand)
{
    // Scripts reach a class's constructor as Class.__init: called on a value that is no script object, luabind
    // would write through a null object; called on a built object, it would build a second one over it.
    const char* const notObjects[] = {"Vector2.__init(5)",
                                      "Vector2i.__init({}, 1, 2)",
                                      "Box2.__init('text')",
                                      "Transform.__init(nil)",
                                      "TransformNode.__init(true)",
                                      "TweenerParam.__init(1, 2)",
                                      "ParamValueArray.__init({})",
                                      "NamedAttribute.__init(1, ParamValueMap(), Name('a'))",
                                      "IndexedAttributeCollection.__init(1, ParamValueArray())"};
    for (const char* code : notObjects)
    {
        SCOPED_TRACE(code);
        EXPECT_EQ("Attempt to initialise a value that is not a script object", ErrorOf(code));
    }
    const char* const built[] = {"v = Vector2(1, 2) Vector2.__init(v, 3, 4)", "n = TransformNode() n:__init()",
                                 "t = Tweener() Tweener.__init(t)"};
    for (const char* code : built)
    {
        SCOPED_TRACE(code);
        EXPECT_EQ("Attempt to initialise an object that is built already", ErrorOf(code));
    }
    // The refused re-initialisation left v's coordinates as built, 1 and 2.
    EXPECT_EQ("1 2", Eval("v.x .. ' ' .. v.y"));
    // A built object of a different bound class is refused too, and p keeps the value it held, as
    // the next check reads.
    EXPECT_EQ("Attempt to initialise an object of another class",
              ErrorOf("p = Params() p:SetInt(Name('a'), 3) TransformNode.__init(p)"));
    EXPECT_EQ("3", Eval("select(2, p:GetInt(Name('a')))"));
    // Script classes deriving from a bound class still build their base once.
    ASSERT_TRUE(Run("class 'Marker' (TransformNode)\n"
                    "function Marker:__init() TransformNode.__init(self) self.mark = 7 end\n"
                    "m = Marker()"));
    // The base call inside Marker's __init is accepted rather than refused as a rebuild, and the
    // node reads revision 0.
    EXPECT_EQ("7 0", Eval("m.mark .. ' ' .. m:GetRevision()"));
}

} // namespace
