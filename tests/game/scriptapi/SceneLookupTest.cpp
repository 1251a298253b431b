// The table Scene and the lookups of the global scene functions: how script values name objects and types, the
// two-ended search order, GUIDs, and the common members of every scene object.
#include "SceneScriptFixture.h"

#include "core/Guid.h"
#include "core/Rotation.h"
#include "core/Transform.h"
#include "game/scriptapi/SceneGeometry.h"
#include "game/scriptapi/SceneLookup.h"
#include "interactive/CActiveSceneObject.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "scene/CSpriteSceneObject.h"

#include <cmath>
#include <memory>

using namespace SceneScriptTest;

namespace
{

// Adds nothing to SceneScriptFixture; the name groups the lookup tests.
class SceneLookupTest : public SceneScriptFixture
{
};

// A clickable object with a body the test can give or take away.
class BodyActive : public CActiveSceneObject
{
  public:
    // Type key "test/active"; the object starts with no hit body.
    BodyActive() : CActiveSceneObject(Name("test/active"))
    {
    }
    CHitBody* GetHitBody() const override
    {
        // Null until a body has been applied, which is how the "no body" checks run.
        return m_body.get();
    }

  protected:
    void ApplyHitBody(std::unique_ptr<CHitBody> body) override
    {
        // Takes ownership. A null body takes any earlier one away and is accepted, hence the check
        // below.
        m_body = std::move(body);
        // Parenting the body's transform to the object's node puts the body at the object's
        // placement. That is why a 20 by 10 rectangle on an object at (100, 50) spans 90..110 by
        // 45..55.
        if (m_body)
            m_body->SetTransformParent(GetTransformNode());
    }

  private:
    std::unique_ptr<CHitBody> m_body;
};

TEST_F(SceneLookupTest, ValuesThatNameNoObjectAndTypesThatNameAnyType)
{
    Add(Plain("door", "t/door"));
    // Named and typed "a", so the table {'a', 'a', 7} has one usable key that matches this object
    // and not 'door'.
    Add(Plain("a", "a"));
    Add(Plain("key", "t/key"));
    // A type that is empty, a number or an empty table filters nothing in FindObject. In
    // FindObjects the same unusable values give nil rather than every object. Duplicate keys count
    // once ('t/key' twice still yields 2 objects).
    ExpectCases({
        // Names: strings and Name objects; any other value names nothing.
        {"Scene.FindObject('door').name", "door"},
        {"Scene.FindObject(Name('door')).name", "door"},
        {"Scene.FindObject(5)", "nil"},
        {"Scene.FindObject(true)", "nil"},
        {"Scene.FindObject(Resource('door'))", "nil"},
        {"Scene.FindObject('')", "nil"},
        {"Scene.FindObject({})", "nil"},
        {"Scene.FindObject(Name())", "nil"},
        {"Scene.FindObject('absent')", "nil"},
        // Types: one key, a table of keys, or nothing usable (any type).
        {"Scene.FindObject('door', 't/door').name", "door"},
        {"Scene.FindObject('door', Name('t/door')).name", "door"},
        {"Scene.FindObject('door', 't/key')", "nil"},
        {"Scene.FindObject('door', '').name", "door"},
        {"Scene.FindObject('door', 42).name", "door"},
        {"Scene.FindObject('door', {}).name", "door"},
        {"Scene.FindObject('door', {'t/key', Name('t/door')}).name", "door"},
        {"Scene.FindObject('door', {'t/key', 't/lock'})", "nil"},
        {"Scene.FindObject('a', {'a', 'a', 7}).name", "a"},
        {"Scene.FindObject('door', {'a', 'a', 7})", "nil"},
        {"Scene.FindObject('', 't/door')", "nil"},
        // Collections: nil rather than an empty table.
        {"#Scene.FindObjects('t/door')", "1"},
        {"#Scene.FindObjects({'t/door', 't/key', 't/key'})", "2"},
        {"#Scene.FindObjects({'a', 'a', 7})", "1"},
        {"Scene.FindObjects('')", "nil"},
        {"Scene.FindObjects({})", "nil"},
        {"Scene.FindObjects({7, false})", "nil"},
        {"Scene.FindObjects('t/none')", "nil"},
        // GetSceneObject takes Names and strings, one or two of a kind.
        {"GetSceneObject('door').name", "door"},
        {"GetSceneObject(Name('door')).name", "door"},
        {"GetSceneObject('door', 't/door').name", "door"},
        {"GetSceneObject(Name('door'), Name('')).name", "door"},
        {"GetSceneObject('door', 't/key')", "nil"},
        {"GetSceneObject('')", "nil"},
    });
    EXPECT_NE(std::string::npos, ErrorOf("GetSceneObject(5)").find("No matching overload"));
    // GetSceneObject's two-argument forms require both arguments of one kind; a Name paired with a
    // string matches no overload.
    EXPECT_NE(std::string::npos, ErrorOf("GetSceneObject(Name('door'), 't/door')").find("No matching overload"));
}

TEST_F(SceneLookupTest, TheEmptyNameNamesNoObjectEvenWithAType)
{
    // Objects without a name are not found through an empty name in any form.
    Add(Plain("", "t/door"));
    // Never given a name at all, unlike the first object, whose name was set to the empty string.
    Add(new CSceneObject(Name("t/door")));
    ExpectCases({
        {"Scene.FindObject('', 't/door')", "nil"},
        {"Scene.FindObject(Name(), {'t/door', 't/key'})", "nil"},
        {"GetSceneObject('', 't/door')", "nil"},
        {"GetSceneObject(Name(), Name('t/door'))", "nil"},
        {"RemoveSceneObject('', 't/door')", "false"},
        {"ExtractSceneObject(Name(), Name('t/door'))", "false"},
    });
    // The refused removal and extraction leave both objects registered.
    EXPECT_EQ(Registry().GetObjects().size(), 2u);
    // The C++ lookups behind the script functions refuse the empty name as well.
    EXPECT_EQ(FindSceneObject(Name(), {Name("t/door"), Name("t/key")}, Registry()), nullptr);
    EXPECT_EQ(FindSceneObjectOfType(Name(), Name("t/door"), Registry()), nullptr);
}

TEST_F(SceneLookupTest, SearchesWalkTheRegistryFromBothEnds)
{
    for (const char* name : {"pA", "pB", "pC", "pD", "pE"})
        Add(Plain(name, "t/five"));
    ASSERT_TRUE(Run("names = {} for i, o in ipairs(Scene.FindObjects('t/five')) do names[i] = o.name:ToChar() end"));
    // The walk alternates front and back: the 1st, 5th, 2nd, 4th and then 3rd added object.
    EXPECT_EQ("pA pE pB pD pC", Eval("table.concat(names, ' ')"));

    // Which of several objects of one name wins: the type key tells them apart.
    const struct
    {
        std::vector<int> named;
        const char* found;
    } cases[] = {{{0, 1, 4}, "t0"}, {{1, 4}, "t4"}, {{2}, "t2"}, {{1, 3}, "t1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.found);
        // Each case starts from an empty registry, so earlier twins cannot answer.
        CSceneManager::Instance()->CreateContext();
        for (int i = 0; i < 5; ++i)
        {
            const bool named = std::find(c.named.begin(), c.named.end(), i) != c.named.end();
            // The type key "t" plus the index tells which twin was found.
            Add(Plain(named ? "twin" : "other", ("t" + std::to_string(i)).c_str()));
        }
        EXPECT_EQ(c.found, Eval("Scene.FindObject('twin').type"));
        EXPECT_EQ(c.found, Eval("GetSceneObject(Name('twin')).type"));
    }
}

TEST_F(SceneLookupTest, GuidsFindTheirObjectButTheZeroGuidNone)
{
    CSceneObject* door = Add(Plain("door"));
    CSceneObject* nobody = Add(Plain("nobody"));
    // Gives "nobody" the same default GUID that GUID() builds, so the checks below find nothing
    // even though a registered object carries it.
    nobody->SetGUID(Guid{}); // a GUID taken away after registration
    SetGlobal("door", door);
    ExpectCases({
        {"Scene.FindObject(door.guid).name", "door"},
        {"GetSceneObject(door.guid).name", "door"},
        {"Scene.FindObject(GUID())", "nil"},
        {"GetSceneObject(GUID())", "nil"},
        {"RemoveSceneObject(GUID())", "false"},
        {"ExtractSceneObject(GUID())", "false"},
    });
    // Setting a GUID through the one-argument GetGUID.
    ASSERT_TRUE(Run("g = GUID() g:Generate() door:GetGUID(g)"));
    // The one-argument GetGUID set door's GUID to the freshly generated one.
    EXPECT_EQ("door", Eval("Scene.FindObject(g).name"));
}

TEST_F(SceneLookupTest, ObjectsReachScriptsAsTheirMostDerivedClass)
{
    Add(Plain("plain"));
    Add(new CSpriteSceneObject(), "sprite");
    // BodyActive has no script class, so lookups hand it to scripts as plain SceneObject.
    Add(new BodyActive(), "unknown"); // its class has no script class
    ExpectCases({
        {"class_info(Scene.FindObject('plain')).name", "SceneObject"},
        {"class_info(Scene.FindObject('sprite')).name", "SpriteSceneObject"},
        {"class_info(Scene.FindObject('unknown')).name", "SceneObject"},
        {"IsSceneObject(Scene.FindObject('plain'))", "true"},
        {"IsSceneObject(Scene.FindObject('sprite'))", "true"},
        {"IsSceneObject(SpriteSceneObject())", "true"},
        {"IsSceneObject(5)", "false"},
        {"IsSceneObject('sprite')", "false"},
        {"IsSceneObject(Name('sprite'))", "false"},
        {"IsSceneObject(nil)", "false"},
        {"IsSceneObject({})", "false"},
    });
}

TEST_F(SceneLookupTest, NameGuidAndFlagsOfASceneObject)
{
    CSceneObject* door = Add(Plain("door", "t/door"));
    // GetName with a Name argument renames, while GetName with no argument reads the name.
    ASSERT_TRUE(Run("door = Scene.FindObject('door') door:GetName(Name('gate'))"));
    EXPECT_EQ(door->GetName(), Name("gate")) << "GetName with a Name renames";
    ASSERT_TRUE(Run("door.name = Name('portal')"));
    EXPECT_EQ(door->GetName(), Name("portal"));
    ExpectCases({
        {"door:GetName()", "portal"},
        {"door:GetType()", "t/door"},
        {"door.type", "t/door"},
        {"door:IsRegistered()", "true"},
        {"door.registered", "true"},
        {"door.slave", "false"},
        {"door.eternal", "false"},
        {"tostring(door:GetGUID()) == tostring(door.guid)", "true"},
        {"door.SetName", "nil"},
    });

    ASSERT_TRUE(Run("door.eternal = true door.temporary = true"));
    // Registered stays set alongside the two flags the script wrote.
    EXPECT_EQ(door->GetFlags(), uint32_t(SceneObjectFlag::Eternal) | uint32_t(SceneObjectFlag::Temporary) |
                                    uint32_t(SceneObjectFlag::Registered));
    ASSERT_TRUE(Run("door.eternal = false"));
    EXPECT_FALSE(door->IsEternal());

    // Read-only properties refuse assignment and keep their value; so do calls that fit no overload.
    EXPECT_NE(std::string::npos, ErrorOf("door.registered = false").find("read only"));
    EXPECT_NE(std::string::npos, ErrorOf("door.slave = true").find("read only"));
    EXPECT_NE(std::string::npos, ErrorOf("door.type = Name('x')").find("read only"));
    EXPECT_TRUE(door->IsRegistered());
    EXPECT_FALSE(door->IsSlave());
    // A string is neither a Name for GetName nor for the name property, so both calls raise, and
    // the name stays "portal".
    EXPECT_NE(std::string::npos, ErrorOf("door:GetName('gate')").find("No matching overload"));
    EXPECT_NE(std::string::npos, ErrorOf("door.name = 'gate'").find("No matching overload"));
    EXPECT_EQ(door->GetName(), Name("portal"));
    EXPECT_FALSE(Logged("script.system.lua", LOG_ERROR).empty()) << "each failure is logged";
}

TEST_F(SceneLookupTest, HitTestsAndBoundsOfAnActiveObject)
{
    auto* active = Add(new BodyActive(), "switch");
    // Cast so the global is bound as the active object class, whose HitTest and aabb the script
    // calls; a lookup would hand it out as SceneObject.
    SetGlobal("switch", static_cast<CActiveSceneObject*>(active));
    EX::Transform place;
    place.SetPosition(100, 50);
    active->SetTransform(place);

    // No body: no hit anywhere, and bounds of no size at the world position.
    ExpectCases({
        {"switch:HitTest(Vector2(100, 50))", "false"},
        {"switch:HitTest(100, 50)", "false"},
        {"switch.aabb", Eval("Box2(100, 50, 100, 50)").c_str()},
    });

    auto rect = std::make_unique<CHitBodyRectShape>();
    rect->SetSize(20, 10);
    auto* body = new CHitBody();
    body->SetShape(std::move(rect));
    active->SetHitBody(body);
    // The 20 by 10 rectangle is centred on (100, 50). (105, 52) lies inside; (130, 50) lies past
    // the right edge at 110.
    ExpectCases({
        {"switch:HitTest(Vector2(105, 52))", "true"},
        {"switch:HitTest(130, 50)", "false"},
        {"switch.aabb", Eval("Box2(90, 45, 110, 55)").c_str()},
    });
    // Disabled through either name of the one flag: no hit whatever the point.
    ASSERT_TRUE(Run("switch.active = false"));
    EXPECT_FALSE(active->IsEnabled());
    ExpectCases({{"switch.enabled", "false"}, {"switch:HitTest(105, 52)", "false"}});
    ASSERT_TRUE(Run("switch.enabled = true switch.debug = true switch.occluder = true"));
    EXPECT_TRUE(active->IsEnabled() && active->IsDebug() && active->IsOccluder());
    EXPECT_EQ("true", Eval("switch:HitTest(105, 52)"));
}

TEST_F(SceneLookupTest, GeometryHelpers)
{
    Vector2<float> still(1, 0);
    // A rotation this small leaves the vector exactly unchanged, compared with EXPECT_EQ and no
    // tolerance.
    RotateVector2(still, 1e-8f);
    EXPECT_EQ(still, Vector2<float>(1, 0));
    Vector2<float> turned(1, 0);
    RotateVector2(turned, float(M_PI / 2));
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
    Box2<float> square(0, 0, 2, 2);
    // Turning the 2 by 2 square 45 degrees about its centre (1, 1) puts its corners √2 from the
    // centre along the axes, so the bounding box is 1 ± √2 on each side.
    RotateRectAboutPivot(square, Vector2<float>(1, 1), float(M_PI / 4));
    const float half = std::sqrt(2.0f);
    EXPECT_NEAR(square.min.x, 1 - half, 1e-5);
    EXPECT_NEAR(square.min.y, 1 - half, 1e-5);
    EXPECT_NEAR(square.max.x, 1 + half, 1e-5);
    EXPECT_NEAR(square.max.y, 1 + half, 1e-5);

    // A placement turns the box about its own centre, then moves it; its scale plays no part.
    const struct
    {
        float angle, x0, y0, x1, y1;
    } cases[] = {{0, 10, 20, 14, 22}, {float(M_PI / 2), 11, 19, 13, 23}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.angle);
        EX::Transform placement;
        placement.SetPosition(10, 20);
        placement.SetScale(3, 3);
        placement.SetRotation(c.angle);
        Box2<float> box(0, 0, 4, 2);
        TransformBoxByPlacement(box, placement);
        EXPECT_NEAR(box.min.x, c.x0, 1e-5);
        EXPECT_NEAR(box.min.y, c.y0, 1e-5);
        EXPECT_NEAR(box.max.x, c.x1, 1e-5);
        EXPECT_NEAR(box.max.y, c.y1, 1e-5);
    }
}

} // namespace
