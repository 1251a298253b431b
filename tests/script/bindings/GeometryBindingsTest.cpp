/*
 * Smoke test of the geometry, GUID and colour bindings: each case is a Lua expression and the
 * string tostring gives for it, checked through the fixture's ExpectCases.
 */
#include "BindingsFixture.h"

namespace
{

class GeometryBindingsTest : public BindingsFixture
{
};

TEST_F(GeometryBindingsTest, Smoke)
{
    // The GUID case calls Generate, which makes the GUID non-null, then calls __init again, which
    // makes it null, giving "falsetrue". Color with two arguments puts the first in red, green and
    // blue and the second in alpha.
    ExpectCases({
        {"Vector2(1, 2)", "[vec2:1.000000,2.000000]"},
        {"-Vector2(1, 2)", "[vec2:-1.000000,-2.000000]"},
        {"Vector2i(3, 4).length", "5"},
        {"Box2i(5)", "[box2:-2,-2,2,2]"},
        {"Transform(1, 2)", "[transform:1.000000,2.000000,0.000000,1.000000,1.000000]"},
        {"Transform(1, 2):Invert()", "[transform:-1.000000,-2.000000,-0.000000,1.000000,1.000000]"},
        {"GUID()", "{00000000-0000-0000-0000-000000000000}"},
        {"(function() local g = GUID() g:Generate() local before = g:IsNull() g:__init() return tostring(before) .. tostring(g:IsNull()) end)()", "falsetrue"},
        {"Color()", "[color:0,0,0,1]"},
        {"Color(0.2, 0.4)", "[color:0.2,0.2,0.2,0.4]"},
        {"2 * Color(0.2, 0.4)", "[color:0.4,0.4,0.4,0.8]"},
        {"#{}", "0"},
    });
}

} // namespace
