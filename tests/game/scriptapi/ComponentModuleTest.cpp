/*
 * Runs Lua chunks against the real component system and compares their results as text. The
 * fixture's Run executes script and ExpectCases evaluates expressions. The P helper turns a
 * component into its path string, so search results compare as plain strings. Tests build
 * components in script and then check them from Lua, or from C++ through Global and the global
 * component manager. Freeing tests drop the script's references, collect garbage, and then update
 * the managers enough times for every held component to go.
 */
#include "SceneScriptFixture.h"

#include "components/CActiveObjectClickableComponent.h"
#include "components/CComponent.h"
#include "game/scriptapi/GameScriptModules.h"

#include <fstream>
#include <iterator>

using namespace SceneScriptTest;

namespace
{

// The component classes and functions over the real component system. P(c) names a component by its path ("nil"
// for nil), so that results of searches compare as text.
class ComponentModuleTest : public SceneScriptFixture
{
  protected:
    // P is defined after the base setup, so every test's cases can use it. It yields "nil" for nil
    // and the dotted path for anything else.
    void SetUp() override
    {
        SceneScriptFixture::SetUp();
        ASSERT_TRUE(Run("function P(c) if c == nil then return 'nil' end return tostring(c.path) end"));
    }
    // Reads a Lua global and converts it to the C++ component it wraps, giving C++ checks access
    // to what the script made.
    static CComponent* Global(const char* name)
    {
        return LuaBinding::ObjectPointer<CComponent>(luabind::globals(State())[name]);
    }
};

// Nests a "proxy" block holding a circle of radius 10. Only the lens's scene variant is given it.
// The entity test depends on that radius: from a centre at (200, 100), the point (205, 105) lies
// about 7.07 away, which is inside, and (215, 100) lies 15 away, which is outside.
TEST_F(ComponentModuleTest, ASpriteComponentArrivesAsItsClassWithTheMembersOfItsBases)
{
    // The resource name refers to no loaded resource, yet the property still reports that name.
    ASSERT_TRUE(Run("sprite = CreateComponent('graphics.sprite', 'pic')\n"
                    "sprite:SetZ(0.25)\n"
                    "sprite.resource = Resource('missing-sprite')\n"
                    "named = CreateComponent(Name('graphics.sprite'), Name('other'))"));
    ExpectCases({{"class_info(sprite).name", "RenderSpriteComponent"},
                 {"sprite:GetPath()", "pic"},
                 {"sprite:GetLeafType()", "sprite"},
                 {"sprite.type", "graphics.sprite"},
                 {"sprite:GetGUID():IsNull()", "true"},
                 {"sprite:GetZ()", "0.25"},
                 {"sprite.resource", "missing-sprite"},
                 {"sprite:IsUnique() and sprite:IsUpdate() and sprite:IsRender() and sprite:IsTransform()", "true"},
                 {"sprite:IsEventHandler()", "true"},
                 {"sprite.auto_attach", "true"},
                 {"named.path", "other"},
                 {"IsComponent(sprite)", "true"}});
}

// The managers let go of what nobody else holds, one component per update; a tree the script drops goes whole.
TEST_F(ComponentModuleTest, ATreeTheScriptDropsIsFreed)
{
    // Builds root, child, grand. "grand" is held only through its parent, never by a script
    // variable.
    ASSERT_TRUE(Run("root = CreateComponent('object', 'root')\n"
                    "child = CreateComponent('object', 'child')\n"
                    "CreateComponent('object', 'grand'):Attach(child)\n"
                    "child:Attach(root)"));
    // Once references are dropped and garbage is collected, the manager still holds all three
    // until it updates.
    ASSERT_TRUE(Run("root, child = nil, nil\n"
                    "collectgarbage()"));
    const CComponentManager* objects = CGlobalComponentManager::Instance()->GetManager(Name("object"));
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->GetComponents().size(), 3u);
    // Six updates outnumber the three components, which are released one per update.
    for (int update = 0; update < 6; ++update)
        CGlobalComponentManager::Instance()->Update(0.0f, 0);
    EXPECT_TRUE(objects->GetComponents().empty());
}

// An active object refers to the entity above it; the tree still goes whole once the script drops it.
TEST_F(ComponentModuleTest, ATreeWhoseMembersReferToTheirParentIsFreed)
{
    // A zone entity carries an active object and a callback, both attached beneath it.
    ASSERT_TRUE(Run("door = CreateComponent('entity.zone', 'door')\n"
                    "CreateComponent('activeobject', 'active'):Attach(door)\n"
                    "CreateComponent('activeobject.callback', 'callback'):Attach(door)"));
    // Sums over every manager of the top context, because the three components are of different
    // types.
    const auto held = [] {
        size_t count = 0;
        for (const CComponentManager* manager : CGlobalComponentManager::Instance()->GetTopContext()->GetManagers())
            count += manager->GetComponents().size();
        return count;
    };
    EXPECT_EQ(held(), 3u);
    ASSERT_TRUE(Run("door = nil\n"
                    "collectgarbage()"));
    for (int update = 0; update < 6; ++update)
        CGlobalComponentManager::Instance()->Update(0.0f, 0);
    EXPECT_EQ(held(), 0u);
}

// The same once the entity is moved above the active object that refers to it: the tree goes whole, and so do
// fifty of them.
TEST_F(ComponentModuleTest, ATreeReparentedAboveTheActiveObjectIsFreed)
{
    // In each round, p starts as parent of both s and the active object. s is then detached and p
    // is attached beneath it, so s ends up as the root. Fifty rounds make 150 components.
    ASSERT_TRUE(Run("for i = 1, 50 do\n"
                    "  local p = CreateComponent('object', 'p')\n"
                    "  local s = CreateComponent('entity.zone', 's')\n"
                    "  s:Attach(p)\n"
                    "  CreateComponent('activeobject', 'active'):Attach(p)\n"
                    "  s:Detach()\n"
                    "  p:Attach(s)\n"
                    "end\n"
                    "collectgarbage()"));
    // Each manager lets one component go per update.
    for (int update = 0; update < 60; ++update)
        CGlobalComponentManager::Instance()->Update(0.0f, 0);
    size_t held = 0;
    for (const CComponentManager* manager : CGlobalComponentManager::Instance()->GetTopContext()->GetManagers())
        held += manager->GetComponents().size();
    EXPECT_EQ(held, 0u);
}

TEST_F(ComponentModuleTest, AttachingAndDetachingKeepTheTwoAnswersOpposite)
{
    ASSERT_TRUE(Run("root = CreateComponent('object', 'root')\n"
                    "child = CreateComponent('object', 'child')\n"
                    "attached = child:Attach(root)"));
    // Attach and Detach report true only when they change something: a second Detach gives false.
    // Attach(nil) gives false yet leaves the child unattached with no parent. The path changes
    // from "child" to "root.child" and back.
    ExpectCases({{"attached", "true"},
                 {"child.path", "root.child"},
                 {"P(child.parent)", "root"},
                 {"child:IsAttached()", "true"},
                 {"child:IsOrphan()", "false"},
                 {"child.orphaned", "false"},
                 {"child:Detach()", "true"},
                 {"child.parent", "nil"},
                 {"child:IsOrphan()", "true"},
                 {"child:IsAttached()", "false"},
                 {"child.path", "child"},
                 {"child:Detach()", "false"},
                 {"child:Attach(root)", "true"},
                 {"child:Attach(nil)", "false"},
                 {"child.attached", "false"},
                 {"child:GetParent()", "nil"}});
}

TEST_F(ComponentModuleTest, EnsureUniqueGivesANewGuidOnlyWhenAsked)
{
    ASSERT_TRUE(Run("object = CreateComponent('object', 'o')"));
    // With no argument, or with false, EnsureUnique only reports whether a GUID exists. True
    // creates one, and afterwards the bare call reports true.
    ExpectCases({{"object:EnsureUnique()", "false"},
                 {"object:GetGUID():IsNull()", "true"},
                 {"object:EnsureUnique(false)", "false"},
                 {"object:EnsureUnique(true)", "true"},
                 {"object:GetGUID():IsNull()", "false"},
                 {"object:EnsureUnique()", "true"}});
    // ResetUnique clears both the GUID and the name that was just set.
    ASSERT_TRUE(Run("object.name = Name('named')\nobject:ResetUnique()"));
    ExpectCases({{"object:EnsureUnique()", "false"}, {"object.name", "[name:null]"}});
}

TEST_F(ComponentModuleTest, AspectsReadTheirFlagsAndDefaultsWithoutTheirParts)
{
    ASSERT_TRUE(Run("zone = CreateComponent('entity.zone', 'z')\n"
                    "box = zone.aabb\n"
                    "anim = CreateComponent('graphics.animation', 'a')\n"
                    "anim.speed = 5\n"
                    "anim.frame = 3\n"
                    "anim:Play()\n"
                    "active = CreateComponent('activeobject', 'ao')\n"
                    "active.priority = 7\n"
                    "active.cursor = Name('hand')\n"
                    "callback = CreateComponent('activeobject.callback', 'cb')\n"
                    "attachable = CreateComponent('behavior.cursorattachable', 'ca')"));
    // The animation has a frame count of 0. The written speed, frame and Play() leave speed 0,
    // frame -1 and playing false. The callback class exposes neither GUID, Z nor enabled.
    ExpectCases({{"class_info(zone).name", "ZoneEntityComponent"},
                 {"box.min.x == 0 and box.min.y == 0 and box.max.x == 0 and box.max.y == 0", "true"},
                 {"anim.frame", "-1"},
                 {"anim.frameCount", "0"},
                 {"anim.speed", "0"},
                 {"anim.playing", "false"},
                 {"anim.autoPlay", "true"},
                 {"active.priority", "7"},
                 {"active.cursor", "hand"},
                 {"active.enabled and not active.hot and not active.focused", "true"},
                 {"class_info(callback).name", "ActiveObjectCallbackComponent"},
                 {"callback.path", "cb"},
                 {"callback.GetGUID == nil and callback.SetZ == nil and callback.enabled == nil", "true"},
                 {"attachable.attachedToCursor", "false"},
                 {"attachable.disabled", "false"}});
}

TEST_F(ComponentModuleTest, SettingABehaviorToItsOwnValueRunsNoHook)
{
    ASSERT_TRUE(Run("click = CreateComponent('behavior.clickable', 'click')"));
    auto* clickable = dynamic_cast<CActiveObjectClickableComponent*>(Global("click"));
    ASSERT_NE(nullptr, clickable);
    // Entering with the mouse moves the clickable out of kOutside, so a reset can be observed.
    clickable->OnMouseEnter(1, 1);
    const int32_t over = clickable->GetState();
    ASSERT_NE(CActiveObjectClickableComponent::kOutside, over);

    // Setting "enabled" to its current value keeps the pointer state. Setting it to false returns
    // the state to kOutside, and "disabled" reads as the opposite of "enabled".
    ASSERT_TRUE(Run("click.enabled = true"));
    EXPECT_EQ(over, clickable->GetState()); // no enable hook: the pointer state stays
    ASSERT_TRUE(Run("click.enabled = false"));
    EXPECT_EQ(CActiveObjectClickableComponent::kOutside, clickable->GetState());
    ExpectCases({{"click.enabled", "false"}, {"click.disabled", "true"}});
}

TEST_F(ComponentModuleTest, QueryComponentSearchesTheTreeTheConstantsName)
{
    // d, crit and m are short aliases for the three constant tables.
    ASSERT_TRUE(Run("root = CreateComponent('object', 'root')\n"
                    "a = CreateComponent('object', 'a') a:Attach(root)\n"
                    "b = CreateComponent('graphics.sprite', 'b') b:Attach(a)\n"
                    "c = CreateComponent('object', 'c') c:Attach(root)\n"
                    "d = queryDomain crit = queryCriterion m = queryMatch"));
    ExpectCases({
        // By leaf or full path from the component itself, else the first in its tree.
        {"P(QueryComponent(a, 'a'))", "root.a"},
        {"P(QueryComponent(a, 'root.a'))", "root.a"},
        {"P(QueryComponent(a, Name('b')))", "root.a.b"},
        {"P(QueryComponent(a, 'c'))", "nil"},
        // The parent domain searches the parent's tree; "default" is the same, and so is the short form.
        {"P(QueryComponent(b, d.parent, crit.path, m.leaf, 'c'))", "nil"},
        {"P(QueryComponent(a, d.parent, crit.path, m.leaf, 'c'))", "root.c"},
        {"P(QueryComponent(a, d.default, crit.path, m.leaf, 'c'))", "root.c"},
        {"P(QueryComponent(a, crit.path, m.leaf, 'c'))", "root.c"},
        {"P(QueryComponent(root, d.parent, crit.path, m.complete, 'root.a.b'))", "root.a.b"},
        // Children never give the component itself.
        {"P(QueryComponent(a, d.children, crit.path, m.leaf, 'a'))", "nil"},
        {"P(QueryComponent(root, d.children, crit.type, m.complete, 'object'))", "root.a"},
        {"P(QueryComponent(root, d.self, crit.type, m.complete, 'object'))", "root"},
        // Criterion "path" with match "leaf" compares leaf paths; "type" with "leaf" leaf types.
        {"P(QueryComponent(root, d.self, crit.path, m.leaf, 'b'))", "root.a.b"},
        {"P(QueryComponent(root, d.self, crit.path, m.complete, 'b'))", "nil"},
        {"P(QueryComponent(root, d.self, crit.type, m.leaf, 'sprite'))", "root.a.b"},
        {"P(QueryComponent(root, d.self, crit.type, m.baseOrLeaf, 'graphics'))", "root.a.b"},
        {"class_info(QueryComponent(root, Name('b'))).name", "RenderSpriteComponent"},
        // Nothing to search for, or nothing to start from.
        {"P(QueryComponent(nil, 'a'))", "nil"},
        {"P(QueryComponent(a, ''))", "nil"},
        {"P(QueryComponent(a, nil))", "nil"},
        {"P(QueryComponent(a, Name()))", "nil"},
        // Values outside the constants find nothing.
        {"P(QueryComponent(a, 3, 1, 1, 'a'))", "nil"},
        {"P(QueryComponent(a, -1, 1, 1, 'a'))", "nil"},
        {"P(QueryComponent(a, 1, 2, 1, 'a'))", "nil"},
        {"P(QueryComponent(a, 1, 1, 6, 'a'))", "nil"},
        {"P(QueryComponent(a, 9, 6, 'a'))", "nil"},
    });
    // The constants are plain numbers when read from script.
    ExpectCases({{"queryDomain.children", "2"},
                 {"queryCriterion.path", "1"},
                 {"queryMatch.leafOrComplete", "5"},
                 {"queryMatch.baseOrComplete", "4"}});
}

TEST_F(ComponentModuleTest, GetComponentFindsByPathInTheTopContext)
{
    ASSERT_TRUE(Run("root = CreateComponent('object', 'root')\n"
                    "a = CreateComponent('graphics.sprite', 'a') a:Attach(root)"));
    // Resolves a full dotted path from the top context. An empty string, nil or a null Name gives
    // nil rather than an error.
    ExpectCases({{"P(GetComponent('root.a'))", "root.a"},
                 {"class_info(GetComponent(Name('root.a'))).name", "RenderSpriteComponent"},
                 {"P(GetComponent('root.b'))", "nil"},
                 {"P(GetComponent(''))", "nil"},
                 {"P(GetComponent(nil))", "nil"},
                 {"P(GetComponent(Name()))", "nil"}});
}

TEST_F(ComponentModuleTest, CreateComponentTakesParamsAndRefusesUnknownTypes)
{
    ASSERT_TRUE(Run("params = Params()\n"
                    "params:SetBool(Name('autoplay'), false)\n"
                    "anim = CreateComponent('graphics.animation', 'a', params)\n"
                    "anim2 = CreateComponent(Name('graphics.animation'), params:ToMap())\n"
                    "set = anim2:SetParams(params)\n"
                    "unknown = CreateComponent('no.such', 'x')\n"
                    "unknown2 = CreateComponent(Name('no.such.either'))"));
    // A component created without a name has a null path. Unknown types give nil, and the failure
    // is logged.
    ExpectCases({{"anim.path", "a"},
                 {"anim.autoPlay", "false"},
                 {"set", "true"},
                 {"anim2.path", "[name:null]"},
                 {"unknown", "nil"},
                 {"unknown2", "nil"}});
    // Collects the "component.factory" records at level 1. Each unknown type must appear by its
    // full name.
    const std::vector<std::string> logged = Logged("component.factory", 1);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Component could not be created: no.such"), logged.end());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Component could not be created: no.such.either"), logged.end());
}

TEST_F(ComponentModuleTest, IsComponentIsFalseForEveryOtherValue)
{
    // Adds a plain scene object that the script can find, but that is not a component.
    Add(Plain("plain"));
    ASSERT_TRUE(Run("object = CreateComponent('object', 'o')"));
    ExpectCases({{"IsComponent(object)", "true"},
                 {"IsComponent(QueryComponent(object, 'o'))", "true"},
                 {"IsComponent(1)", "false"},
                 {"IsComponent('o')", "false"},
                 {"IsComponent({})", "false"},
                 {"IsComponent(nil)", "false"},
                 {"IsComponent(Name('o'))", "false"},
                 {"IsComponent(Scene.FindObject('plain'))", "false"}});
}

TEST_F(ComponentModuleTest, ArgumentsFittingNoOverloadRaiseAContainedScriptError)
{
    Add(Plain("plain"));
    ASSERT_TRUE(Run("object = CreateComponent('object', 'o')"));
    for (const char* call : {"CreateComponent('object', Name('x'))", "QueryComponent(object, Name('o'), 'x')",
                             "QueryComponent(Scene.FindObject('plain'), 'o')", "GetComponent(5)",
                             "object:Attach(Scene.FindObject('plain'))", "object.type = Name('x')"})
    {
        SCOPED_TRACE(call);
        // Either an overload mismatch or a property error is accepted, because the last call
        // assigns rather than calls. Afterwards, the state must still run further chunks.
        const std::string error = ErrorOf(call);
        EXPECT_TRUE(error.find("No matching overload found, candidates:") != std::string::npos ||
                    error.find("property") != std::string::npos)
            << error;
    }
    // The script system is still usable.
    ExpectCases({{"P(object)", "o"}});
}

// The sample lockbox's scene and script: once the scene is in, the script finds each piece through its aggregate and
// lays it out.
TEST_F(ComponentModuleTest, TheLockboxScriptLaysOutThePiecesItFinds)
{
    const std::string location = std::string(BRINDLEMOOR_DATA_DIR) + "/zr1/locations/lockbox/";
    TiXmlDocument scene;
    ASSERT_TRUE(scene.LoadFile((location + "lockbox-scene.xml").c_str())) << scene.ErrorDesc();
    // Each scene object is loaded on its own. A failure is reported with its name and does not
    // stop the rest.
    for (const TiXmlElement* element = scene.RootElement()->FirstChildElement("sceneObject"); element;
         element = element->NextSiblingElement("sceneObject"))
    {
        CSceneObject* object = nullptr;
        EXPECT_TRUE(LoadSceneObject(element, object)) << element->Attribute("name");
    }
    std::ifstream in(location + "lockbox.lua");
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Registered before Run, because the script uses the panel's description.
    GameScriptModules::RegisterInterfaceScriptApi(State()); // the mini-game panel's description
    ASSERT_TRUE(Run(script)) << m_error;
    // Activating the location makes the script lay out the pieces. The cases read the positions
    // afterwards, and an unknown piece name gives nil.
    CSceneEventDispatcher::Instance()->OnLocationActivated(Name("lockbox"));
    ExpectCases({{"class_info(LockboxPiece('lockbox-piece1')).name", "AggregatePuzzlePieceComponent"},
                 {"LockboxPiece('lockbox-piece1').transform:GetX()", "262"},
                 {"LockboxPiece('lockbox-piece2').transform:GetY()", "620"},
                 {"LockboxPiece('lockbox-piece3').transform:GetX()", "762"},
                 {"LockboxPiece('nothing')", "nil"}});
}

} // namespace
