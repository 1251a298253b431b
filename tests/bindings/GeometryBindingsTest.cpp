/*
 * Tests the script bindings for float and integer boxes, vectors and transforms, then the
 * transform node tree and engine transform objects. The value tests run expression tables through
 * ExpectCases and compare printed results, covering tolerances, truncation, wrap-around and the
 * errors of integer division; parts read from a value come back as copies. The node tests link
 * nodes to parents, check that world transforms compose and cycles are refused, follow the scene
 * manager's current root across contexts and its destruction, and check that a borrowed engine
 * object cannot be used once destroyed.
 */
#include "BindingsFixture.h"

#include "core/CTransformObject.h"
#include "scene/CSceneManager.h"
#include "script/LuaBindingSupport.h"

#include <memory>

namespace
{

class GeometryBindingsTest : public BindingsFixture
{
};

// Boxes print as min x, min y, max x, max y; Box2 holds floats and Box2i integers.
TEST_F(GeometryBindingsTest, BoxMembers)
{
    // Corners compare within 2^-23, so Box2(0, 0, 1e-7, 0) counts as empty. Box2i halves by
    // truncation: Box2i(5) spans -2..2 with width 4, and SetCenter(10, 10) on a 5-wide box gives
    // 8..12. Box2i widths and squares come back as wide values, so the full int32 range gives
    // width 4294967295. Its extents are a Vector2i and read -1 for that width. A disjoint
    // MakeIntersection leaves min above max, which is not reported as empty.
    ExpectCases({
        // Emptiness is equal corners only; zero width with some height is not empty.
        {"Box2(0, 0, 0, 5):IsEmpty()", "false"},
        {"Box2(1, 1, 1, 1).empty", "true"},
        {"Box2().empty", "true"},
        {"Box2(0, 0, 1e-7, 0).empty", "true"}, // within 2^-23
        {"Box2i(0, 0, 0, 5).empty", "false"},
        // Edges are inside; boxes sharing an edge intersect.
        {"Box2(0, 0, 10, 10):Contains(Vector2(10, 5))", "true"},
        {"Box2(0, 0, 10, 10):Contains(Vector2(10.001, 5))", "false"},
        {"Box2(0, 0, 10, 10):Intersect(Box2(10, 0, 20, 10))", "true"},
        {"Box2(0, 0, 10, 10):Intersect(Box2(10.5, 0, 20, 10))", "false"},
        {"Box2i(0, 0, 10, 10):Intersect(Box2i(0, 10, 5, 20))", "true"},
        // Disjoint intersections stay inverted and are not empty.
        {"(function() local b = Box2(0, 0, 1, 1) b:MakeIntersection(Box2(2, 2, 3, 3)) return tostring(b) .. ' ' .. "
         "tostring(b.empty) end)()",
         "[box2:2.000000,2.000000,1.000000,1.000000] false"},
        {"(function() local b = Box2(0, 0, 1, 1) b:Clip(Box2(0.5, -1, 3, 0.5)) return b end)()",
         "[box2:0.500000,0.000000,1.000000,0.500000]"},
        {"(function() local b = Box2(0, 0, 1, 1) b:MakeUnion(Box2(2, -1, 3, 0)) return b end)()",
         "[box2:0.000000,-1.000000,3.000000,1.000000]"},
        // Centred constructors; the integer ones truncate every halving.
        {"Box2(4)", "[box2:-2.000000,-2.000000,2.000000,2.000000]"},
        {"Box2(Vector2(4, 2))", "[box2:-2.000000,-1.000000,2.000000,1.000000]"},
        {"Box2i(5)", "[box2:-2,-2,2,2]"},
        {"Box2i(5).width", "4"},
        {"Box2i(Vector2i(5, 3))", "[box2:-2,-1,2,1]"},
        {"(function() local b = Box2i(0, 0, 5, 5) b:SetCenter(10, 10) return b end)()", "[box2:8,8,12,12]"},
        {"(function() local b = Box2(0, 0, 5, 5) b:SetCenter(Vector2(10, 10)) return b end)()",
         "[box2:7.500000,7.500000,12.500000,12.500000]"},
        {"(function() local b = Box2(0, 0, 4, 4) b:SetExtents(2, 6) return b end)()",
         "[box2:1.000000,-1.000000,3.000000,5.000000]"},
        {"(function() local b = Box2i(0, 0, 4, 4) b:Scale(2) return b end)()", "[box2:-2,-2,6,6]"},
        {"(function() local b = Box2(0, 0, 4, 4) b:Expand(1, 2) return b end)()",
         "[box2:-1.000000,-2.000000,5.000000,6.000000]"},
        {"(function() local b = Box2(0, 0, 4, 4) b:Offset(1) b:OffsetInverse(Vector2(0, 2)) return b end)()",
         "[box2:1.000000,-1.000000,5.000000,3.000000]"},
        {"(function() local b = Box2i(0, 0, 4, 4) b:Join(-1, 9) b:Join(Box2i(2, 2, 6, 3)) return b end)()",
         "[box2:-1,0,6,9]"},
        {"(function() local b = Box2(0, 0, 4, 4) b:ClipWidth(10) b:ClipHeight(1) return b end)()",
         "[box2:0.000000,0.000000,4.000000,1.000000]"},
        {"(function() local b = Box2i(0, 0, 4, 4) b:ClipExtents(3, 2) return b end)()", "[box2:0,0,3,2]"},
        {"Box2(1, 2, 5, 8).center", "[vec2:3.000000,5.000000]"},
        {"Box2i(1, 2, 4, 8).center", "[vec2:2,5]"},
        {"Box2(1, 2, 5, 8).extents", "[vec2:4.000000,6.000000]"},
        {"Box2(1, 2, 5, 8).square", "24"},
        // Box2i sizes are computed wide: the int32 arithmetic of the box would overflow.
        {"Box2i(50000, 50000).square", "2500000000"},
        {"Box2i(-2147483648, -2147483648, 2147483647, 2147483647).square", "1.844674406512e+19"},
        {"Box2i(-2147483648, 0, 2147483647, 1).width", "4294967295"},
        {"Box2i(0, -2147483648, 1, 2147483647).height", "4294967295"},
        {"Box2i(-2147483648, 0, 2147483647, 1).extents", "[vec2:-1,1]"},
        {"Box2i(2147483647, -2147483648, 2147483647, -2147483647).center", "[vec2:2147483647,-2147483647]"},
        {"(function() local b = Box2i(-2147483648, -2147483648, 2147483647, 2147483647) b:ClipExtents(4, 2) "
         "return b end)()",
         "[box2:-2147483648,-2147483648,-2147483644,-2147483646]"},
        {"Box2(1, 2, 5, 8).min", "[vec2:1.000000,2.000000]"},
        {"Box2(Vector2(1, 2), Vector2(3, 4)) == Box2(1, 2, 3, 4 + 1e-7)", "true"},
        {"Box2i(1, 2, 3, 4) == Box2i(1, 2, 3, 5)", "false"},
        {"(function() local b = Box2(1, 2, 3, 4) b:Reset() return b end)()",
         "[box2:0.000000,0.000000,0.000000,0.000000]"},
    });
    // Corners read as copies: changing one leaves the box alone.
    ASSERT_TRUE(Run("box = Box2(0, 0, 1, 1) corner = box.min corner.x = 5"));
    // box.min gave a copy, so setting corner.x left the box's min x at 0.
    EXPECT_EQ("0", Eval("box.min.x"));
}

TEST_F(GeometryBindingsTest, VectorMembers)
{
    // Vector2(1e-7, 0) has a squared length of 1e-14, under 2^-46, so Normalize does not scale it
    // up. 2e-7 gives 4e-14, which is above the limit, and becomes (1, 0). For Vector2i(6, 8),
    // Normalize(20) multiplies by 20 / 10, giving (12, 16). Integer division truncates towards
    // zero, so 7 / -2 is -3. Squares and lengths are 64-bit, so 46341^2 = 2147488281 does not
    // overflow, while sums wrap: 2147483647 + 1 is -2147483648.
    ExpectCases({
        {"Vector2()", "[vec2:0.000000,0.000000]"},
        {"Vector2(2)", "[vec2:2.000000,2.000000]"},
        {"Vector2i(3, -4)", "[vec2:3,-4]"},
        {"Vector2(3, 4).length", "5"},
        {"Vector2(3, 4):LengthSquared()", "25"},
        {"Vector2(1, 1):Distance(Vector2(4, 5))", "5"},
        {"Vector2(1, 2):DotProduct(Vector2(3, 4))", "11"},
        {"(function() local v = Vector2(0, 0) v:Normalize() return v end)()", "[vec2:0.000000,0.000000]"},
        // Near zero means a squared length within 2^-46 (about 1.42e-14).
        {"(function() local v = Vector2(1e-7, 0) v:Normalize() return v end)()", "[vec2:0.000000,0.000000]"},
        {"(function() local v = Vector2(2e-7, 0) v:Normalize() return v end)()", "[vec2:1.000000,0.000000]"},
        {"(function() local v = Vector2(3, 4) v:Normalize(10) return v end)()", "[vec2:6.000000,8.000000]"},
        {"Vector2(0.6, 0.8):IsNormalized()", "true"},
        {"Vector2(0.6, 0.81):IsNormalized()", "false"},
        {"Vector2(1, 2) == Vector2(1 + 1e-7, 2)", "true"},
        {"Vector2(1, 2) == Vector2(1 + 1e-6, 2)", "false"},
        {"Vector2(0, 0) == Vector2(2^-23, 0)", "true"}, // both bounds included
        {"Vector2(1, 2) + 1", "[vec2:2.000000,3.000000]"},
        {"Vector2(1, 2) * Vector2(3, 4)", "[vec2:3.000000,8.000000]"},
        {"Vector2(1, 2) / 2", "[vec2:0.500000,1.000000]"},
        {"-Vector2i(1, -2)", "[vec2:-1,2]"},
        {"(function() local v = Vector2() v:SetFromAngle(math.pi / 2) return math.floor(v.y * 1000 + 0.5) end)()",
         "1000"},
        // Integer rules: truncated lengths, normalising by 1 / truncated length.
        {"(function() local v = Vector2i(3, 4) v:Normalize() return v end)()", "[vec2:0,0]"},
        {"(function() local v = Vector2i(0, 1) v:Normalize() return v end)()", "[vec2:0,1]"},
        {"(function() local v = Vector2i(6, 8) v:Normalize(20) return v end)()", "[vec2:12,16]"},
        {"Vector2i(2, 3).length", "3"},
        {"Vector2i(0, -1):IsNormalized()", "true"},
        {"Vector2i(1, 1):IsNormalized()", "false"},
        {"Vector2i(7, -7) / 2", "[vec2:3,-3]"},
        {"Vector2i(7, 9) / Vector2i(-2, 4)", "[vec2:-3,2]"},
        {"(function() local v = Vector2i() v:SetFromAngle(0) return v end)()", "[vec2:1,0]"},
        // 64-bit exact squares, products and lengths.
        {"Vector2i(65536, 65536):DotProduct(Vector2i(65536, 65536))", "8589934592"},
        {"string.format('%.0f', Vector2i(65536, 65536).lengthSquared)", "8589934592"},
        {"string.format('%.0f', Vector2i(-2147483648, 0):Distance(Vector2i(2147483647, 0)))", "4294967295"},
        {"string.format('%.0f', Vector2i(-2147483648, -2147483648).length)", "3037000499"},
        {"Vector2i(46341, 0).lengthSquared", "2147488281"},
        // Sums wrap like the machine's integers instead of overflowing.
        {"Vector2i(2147483647, 0) + 1", "[vec2:-2147483648,1]"},
    });
    // Division by zero and the one overflowing quotient are script errors.
    EXPECT_EQ("Vector2i division by zero", ErrorOf("return Vector2i(1, 2) / 0"));
    // A zero in either component of an integer divisor raises a script error instead of dividing.
    EXPECT_EQ("Vector2i division by zero", ErrorOf("return Vector2i(1, 2) / Vector2i(1, 0)"));
    // -2147483648 / -1 has no int32 result, so it raises an error naming both operands.
    EXPECT_EQ("Vector2i division overflows: -2147483648 / -1", ErrorOf("return Vector2i(-2147483648, 0) / -1"));
    // Float vectors divide by zero into infinities without an error.
    EXPECT_EQ("[vec2:inf,-inf]", Eval("Vector2(1, -1) / 0")) << "floats keep float rules";
}

TEST_F(GeometryBindingsTest, TransformMembers)
{
    // Transforms print x, y, angle, scale x and scale y. Four full turns read as 8π because the
    // angle is not wrapped. Invert on position (2, 4) with scale (2, 4) negates the position and
    // gives scale 0.5 and 0.25. In the chain, Offset(1) then OffsetInverse(0, 3) moves the
    // position to (1, -2), and Scale(2) then ScaleInverse(4, 1) leaves the scale at (0.5, 2)
    // without moving the position.
    ExpectCases({
        {"Transform()", "[transform:0.000000,0.000000,0.000000,1.000000,1.000000]"},
        {"Transform(1, 2)", "[transform:1.000000,2.000000,0.000000,1.000000,1.000000]"},
        {"Transform(Vector2(3, 4)).position", "[vec2:3.000000,4.000000]"},
        // Angles accumulate without wrapping.
        {"(function() local t = Transform() for i = 1, 4 do t:Rotate(2 * math.pi) end "
         "return math.abs(t.angle - 8 * math.pi) < 1e-5 end)()",
         "true"},
        {"(function() local t = Transform() t:SetRotationDegrees(90) return string.format('%.4f %.4f', "
         "math.abs(t.direction.x), t.direction.y) end)()",
         "0.0000 1.0000"},
        {"(function() local t = Transform() t:RotateDegrees(30) t:RotateDegreesInverse(10) "
         "return string.format('%.4f', t.degrees) end)()",
         "20.0000"},
        {"(function() local t = Transform() t:SetRotation(0, 0) return tostring(t.direction) .. t.angle end)()",
         "[vec2:0.000000,0.000000]0"},
        {"(function() local t = Transform() t.direction = Vector2(0, 2) return string.format('%.4f', t.angle) end)()",
         "1.5708"},
        {"(function() local t = Transform(2, 4) t:SetScale(2, 4) t:Invert() return t end)()",
         "[transform:-2.000000,-4.000000,-0.000000,0.500000,0.250000]"},
        {"Transform(1, 1) * 2", "[transform:2.000000,2.000000,0.000000,2.000000,2.000000]"},
        {"Transform(2, 2) / 2", "[transform:1.000000,1.000000,0.000000,0.500000,0.500000]"},
        {"Transform(1, 2) + Transform(3, 4)", "[transform:4.000000,6.000000,0.000000,1.000000,1.000000]"},
        {"Transform(1, 2) - Transform(3, 4)", "[transform:-2.000000,-2.000000,0.000000,1.000000,1.000000]"},
        {"(function() local t = Transform() t:Offset(1) t:OffsetInverse(0, 3) t:Scale(2) t:ScaleInverse(Vector2(4, 1)) "
         "return t end)()",
         "[transform:1.000000,-2.000000,0.000000,0.500000,2.000000]"},
        {"(function() local t = Transform(1, 1) t:Adjust(3) return t end)()",
         "[transform:3.000000,3.000000,0.000000,3.000000,3.000000]"},
        {"Transform(1, 2) == Transform(1, 2 + 1e-7)", "true"},
        {"Transform(1, 2) == Transform(1, 2.001)", "false"},
        // Methods that return the transform give the same script object.
        {"(function() local t = Transform(1, 2) return rawequal(t:Invert(), t) and rawequal(t:Reset(), t) end)()",
         "true"},
        {"(function() local t = Transform(5, 5) t:Reset(Transform(1, 2)) return t end)()",
         "[transform:1.000000,2.000000,0.000000,1.000000,1.000000]"},
        {"Transform(1, 2).x + Transform(1, 2).y + Transform().scalex", "4"},
    });
    // A part read from a transform is a copy.
    ASSERT_TRUE(Run("t = Transform(1, 2) p = t.position p.x = 9 t2 = Transform():Invert()"));
    // t.position gave a copy, so setting p.x left t.x at 1.
    EXPECT_EQ("1", Eval("t.x"));
}

TEST_F(GeometryBindingsTest, TransformNodesShareTheTree)
{
    // SetParent returns whether the link was made, and it is stored in moved.
    ASSERT_TRUE(Run("parent = TransformNode() child = TransformNode()\n"
                    "parent.transform = Transform(10, 20)\n"
                    "moved = child:SetParent(parent)\n"
                    "child:SetLocalTransform(Transform(1, 2))"));
    // child's world position is the parent's (10, 20) plus its local (1, 2). Putting parent under
    // its own child would make a cycle, so that call returns false and parent keeps no parent.
    ExpectCases({
        {"moved", "true"},
        {"rawequal(child.parent, nil)", "false"},
        {"child:GetParent():GetLocalTransform()", "[transform:10.000000,20.000000,0.000000,1.000000,1.000000]"},
        {"child.world_transform.position", "[vec2:11.000000,22.000000]"},
        {"parent:SetParent(child)", "false"}, // a cycle is refused
        {"parent.parent", "nil"},
        {"child:SetParent(parent)", "true"}, // the same parent again
        {"child.revision > 0", "true"},
    });
    ASSERT_TRUE(Run("child:SetWorldTransform(Transform(0, 0))"));
    // Setting the world transform to the origin stores the local transform that cancels the
    // parent's (10, 20).
    EXPECT_EQ("[vec2:-10.000000,-20.000000]", Eval("child.transform.position"));
    ASSERT_TRUE(Run("child.parent = nil"));
    EXPECT_EQ("nil", Eval("child:GetParent()"));
    // Clearing the parent keeps the local transform, so the world position becomes that local
    // (-10, -20).
    EXPECT_EQ("[vec2:-10.000000,-20.000000]", Eval("child.world_transform.position"));
}

TEST_F(GeometryBindingsTest, TransformRootIsTheCurrentSceneRoot)
{
    // GetTransformRoot returns nil while no scene manager exists, and calling it does not create
    // one.
    EXPECT_EQ("nil", Eval("GetTransformRoot()")) << "no scene manager yet: scripts do not create it";
    CSceneManager* manager = CSceneManager::Instance();
    ASSERT_TRUE(Run("root = GetTransformRoot() child = TransformNode() child:SetParent(root)\n"
                    "root.transform = Transform(3, 4)"));
    // The script's root is the very node the manager holds as its root.
    EXPECT_EQ(manager->GetTransformRoot().get(),
              luabind::object_cast<CTransformNode*>(luabind::globals(State())["root"]));
    EXPECT_EQ("[vec2:3.000000,4.000000]", Eval("child.world_transform.position"));
    // A new context brings a new root; the script's old root stays usable while it holds it.
    manager->CreateContext();
    // After CreateContext, GetTransformRoot returns a new root at the origin, while the old root
    // that the script still holds keeps (3, 4).
    EXPECT_EQ("[vec2:0.000000,0.000000]", Eval("GetTransformRoot().transform.position"));
    EXPECT_EQ("[vec2:3.000000,4.000000]", Eval("root.transform.position"));
    // The script drops its references to the old root and child and collects garbage before the
    // manager is destroyed.
    ASSERT_TRUE(Run("child:SetParent(nil) root = nil child = nil collectgarbage()"));
    CSceneManager::DestroyInstance();
    // With the manager destroyed, GetTransformRoot returns nil again.
    EXPECT_EQ("nil", Eval("GetTransformRoot()"));
}

TEST_F(GeometryBindingsTest, TransformObjectsAcceptNil)
{
    // The static TransformObject functions accept nil as the object. The getters return an
    // identity transform or nil, the setters return false, and SetTransform below returns without
    // raising.
    ExpectCases({
        {"TransformObject.GetTransform(nil)", "[transform:0.000000,0.000000,0.000000,1.000000,1.000000]"},
        {"TransformObject.GetWorldTransform(nil)", "[transform:0.000000,0.000000,0.000000,1.000000,1.000000]"},
        {"TransformObject.GetTransformNode(nil)", "nil"},
        {"TransformObject.GetTransformParent(nil)", "nil"},
        {"TransformObject.SetTransformParent(nil, TransformNode())", "false"},
        {"TransformObject.SetTransformNode(nil, TransformNode())", "false"},
    });
    ASSERT_TRUE(Run("TransformObject.SetTransform(nil, Transform(1, 1))"));

    // An engine object: transforms go to its node, and the object learns of node changes when read.
    class Watched : public CTransformObject
    {
      public:
        // Counts OnTransformChanged calls, so the test can see how often the object synchronised
        // with its node.
        int changes = 0;

      protected:
        void OnTransformChanged() override
        {
            ++changes;
        }
    };
    auto object = std::make_unique<Watched>();
    // The object is borrowed as the base class, so scripts reach it through the TransformObject
    // binding while the test keeps ownership.
    luabind::globals(State())["object"] = LuaBinding::Borrow(static_cast<CTransformObject*>(object.get()));
    ASSERT_TRUE(Run("parent = TransformNode() parent.transform = Transform(5, 5)\n"
                    "object.transform = Transform(1, 2)\n"
                    "ok = object:SetTransformParent(parent)"));
    // The world position is the parent's (5, 5) plus the local (1, 2). The local transform reads
    // back unchanged, and replacing the node with nil is refused.
    ExpectCases({
        {"ok", "true"},
        {"object.world_transform.position", "[vec2:6.000000,7.000000]"},
        {"object:GetTransform().position", "[vec2:1.000000,2.000000]"},
        {"rawequal(object.parent_node, nil)", "false"},
        {"object:SetTransformNode(nil)", "false"},
    });
    EXPECT_EQ(1, object->changes) << "the object synchronised with its node once when read";

    ASSERT_TRUE(Run("node = TransformNode() ok = object:SetTransformNode(node)"));
    EXPECT_EQ("true", Eval("ok"));
    // After SetTransformNode, the object's node is the same node the script created.
    EXPECT_EQ(object->GetTransformNode().get(),
              luabind::object_cast<CTransformNode*>(luabind::globals(State())["node"]));
    // The new node took over the old node's parent and local transform, so its world position is
    // still (6, 7).
    EXPECT_EQ("[vec2:6.000000,7.000000]", Eval("node.world_transform.position")) << "parent and transform kept";

    // Destroying the object leaves the script's borrowed reference pointing at nothing. Method
    // calls and static calls through it then raise the same error.
    object.reset();
    EXPECT_EQ("Attempt to use a destroyed object", ErrorOf("return object:GetTransform()"));
    EXPECT_EQ("Attempt to use a destroyed object", ErrorOf("return TransformObject.GetTransform(object)"));
    // Unlinking the script's node from its parent still works after the object is gone.
    ASSERT_TRUE(Run("node.parent = nil"));
}

} // namespace
