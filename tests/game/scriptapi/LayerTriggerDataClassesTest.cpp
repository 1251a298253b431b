// The script classes of the layer, the triggers and the attributes object.
#include "SceneScriptFixture.h"

#include "core/CSettingsManager.h"
#include "interactive/CSpriteTriggerSceneObject.h"
#include "interactive/CTriggerSceneObject.h"
#include "scene/CAttributesSceneObject.h"
#include "scene/CLayerSceneObject.h"

using namespace SceneScriptTest;

namespace
{

using Event = CTriggerSceneObject::Event;

// Adds one step to the scene script fixture's teardown: the settings singleton is destroyed only
// after the base teardown has run, so it outlives the scene and script state that the base takes
// down.
class LayerTriggerDataClassesTest : public SceneScriptFixture
{
  protected:
    void TearDown() override
    {
        SceneScriptFixture::TearDown();
        CSettingsManager::DestroyInstance();
    }
};

// A trigger's callback names read back as empty strings, not nil, when unset. Both nil and ''
// clear a name. A value of the wrong type is refused and leaves the stored name as it was.
TEST_F(LayerTriggerDataClassesTest, TriggerCallbacksReadEmptyWhenAbsentAndClearWithNil)
{
    auto* door = Load<CTriggerSceneObject>("sceneobject/active/trigger", "door", Param("onpressed", "OpenDoor"));
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(Run("door = Scene.FindObject('door')"));
    // The type() case checks that an unset callback really is a string, so scripts can compare it
    // with '' without checking for nil.
    ExpectCases({{"door.onEnter", ""}, {"type(door.onEnter)", "string"}, {"door.onPressed", "OpenDoor"}});

    // Any name is stored, whether or not the script has such a function; nil and "" clear.
    ASSERT_TRUE(Run("door.onActivate = 'NoSuchFunction' door.onLeave = 'Leave'"));
    EXPECT_EQ(door->GetCallback(Event::Activate), "NoSuchFunction");
    ASSERT_TRUE(Run("door.onActivate = nil door.onLeave = ''"));
    EXPECT_EQ(door->GetCallback(Event::Activate), "");
    EXPECT_EQ(door->GetCallback(Event::Leave), "");
    ExpectCases({{"door.onActivate", ""}, {"door.onLeave", ""}, {"door.onPressed", "OpenDoor"}});
    // Assigning a table finds no binding that fits; the next check shows the failed assignment
    // changed nothing.
    EXPECT_NE(std::string::npos, ErrorOf("door.onEnter = {}").find("No matching overload"));
    EXPECT_EQ(door->GetCallback(Event::Enter), "");

    // The sprite trigger keeps five of its own: changing one class's names leaves the other's alone.
    ASSERT_TRUE(Run("sprite = SpriteTriggerSceneObject() AddSceneObject(sprite)\n"
                    "sprite.onPressed = 'Grab' sprite.onReleased = 'Drop'\n"
                    "door.onReleased = 'Shut'"));
    // The sprite trigger was made in Lua, so its C++ object is reached through the global of the
    // same name, to check its names on the C++ side.
    auto* sprite = LuaBinding::ObjectPointer<CSpriteTriggerSceneObject>(luabind::globals(State())["sprite"]);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetCallback(Event::Pressed), "Grab");
    EXPECT_EQ(sprite->GetCallback(Event::Released), "Drop");
    EXPECT_EQ(door->GetCallback(Event::Pressed), "OpenDoor");
    EXPECT_EQ(door->GetCallback(Event::Released), "Shut");
    // class_info reports the script class name, which shows the sprite and hinting trigger classes
    // are registered under their own names.
    ExpectCases({{"sprite.onEnter", ""},
                 {"class_info(sprite).name", "SpriteTriggerSceneObject"},
                 {"class_info(HintingTriggerSceneObject()).name", "HintingTriggerSceneObject"}});
}

// A layer's enabled and active properties read and write a single flag. The layer passes the flag
// on to its children only when the value actually changes.
TEST_F(LayerTriggerDataClassesTest, EnabledAndActiveAreOneLayerFlagPassedOnOnlyWhenItChanges)
{
    auto* layer = Add(new CLayerSceneObject(), "layer");
    auto* lever = Load<CTriggerSceneObject>("sceneobject/active/trigger", "lever", "");
    ASSERT_TRUE(lever && layer->AdoptChild(lever));
    ASSERT_TRUE(Run("layer = Scene.FindObject('layer') layer.active = false"));
    // Writing active = false is read back through enabled as well, which shows both properties
    // share the flag.
    ExpectCases({{"layer.enabled", "false"}, {"layer.active", "false"}});
    EXPECT_FALSE(layer->IsEnabled());
    EXPECT_FALSE(lever->IsEnabled()) << "the child went off with the layer";

    // The same value again passes nothing on: a child switched back meanwhile keeps its own state.
    lever->SetEnabled(true);
    // The lever was switched back on directly. Setting the layer to false again is no change, so
    // nothing reaches the lever and it stays on.
    ASSERT_TRUE(Run("layer.enabled = false"));
    EXPECT_TRUE(lever->IsEnabled());
    // This is a real change, from false to true. The lever is already on, so both end enabled.
    ASSERT_TRUE(Run("layer.enabled = true"));
    EXPECT_TRUE(layer->IsEnabled());
    EXPECT_TRUE(lever->IsEnabled());
    EXPECT_EQ("true", Eval("layer.active"));
}

// An attributes object's storage, section, variable, shared and readonly properties are read only
// from scripts. Its attributes property is a live view that reads and writes the object's own
// values, and stops working once the object is removed.
TEST_F(LayerTriggerDataClassesTest, AttributesReadOnlyPropertiesAndTheirLiveCollection)
{
    // The storage constants are 0 for scene and 1 for settings, so the "settings" storage loaded
    // below reads back as 1.
    ExpectCases({{"AttributesSceneObject.SCENE", "0"}, {"AttributesSceneObject.SETTINGS", "1"}});
    auto* state = Load<CAttributesSceneObject>(
        "sceneobject/attributes", "state",
        Param("storage", "settings") + Param("section", "hall") + Param("variable", "visits") +
            "<param name=\"shared\" type=\"bool\" value=\"1\"/>"
            "<param name=\"attributes\"><param name=\"count\" type=\"int\" value=\"2\"/></param>");
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(Run("state = Scene.FindObject('state')"));
    ExpectCases({{"state.storage", "1"},
                 {"state.section", "hall"},
                 {"state.variable", "visits"},
                 {"state.shared", "true"},
                 {"state.readonly", "false"},
                 {"class_info(state).name", "AttributesSceneObject"}});

    // Each assignment must fail with a "read only" error. The checks after the loop confirm the
    // C++ values kept what was loaded.
    const char* const assignments[] = {"state.section = Name('loft')", "state.storage = 0", "state.shared = false",
                                       "state.readonly = true", "state.variable = Name('x')"};
    for (const char* assignment : assignments)
    {
        SCOPED_TRACE(assignment);
        EXPECT_NE(std::string::npos, ErrorOf(assignment).find("read only"));
    }
    EXPECT_EQ(state->GetSection(), Name("hall"));
    EXPECT_EQ(state->GetStorage(), CAttributesSceneObject::kStorageSettings);
    EXPECT_TRUE(state->IsShared());

    // The view reaches the object's own values, both ways.
    ASSERT_TRUE(
        Run("view = state.attributes local ok, n = view:GetInt(Name('count')) view:SetInt(Name('count'), n + 1)"));
    // The script read 2 from the nested count param and wrote back 2 + 1, so C++ must now see 3.
    int32_t count = 0;
    ASSERT_TRUE(state->GetAttributes().GetInt(Name("count"), count));
    EXPECT_EQ(count, 3);
    state->GetAttributes().SetInt(Name("count"), 10);
    // GetInt returns a found flag and then the value, so select(2, ...) keeps only the value. It
    // is 10 here, written from C++.
    EXPECT_EQ("10", Eval("select(2, view:GetInt(Name('count')))"));

    // A script-made set is the script's until added; a view outliving its object reads empty and takes nothing.
    ASSERT_TRUE(Run("made = AttributesSceneObject() made.attributes:SetInt(Name('n'), 1)"));
    // An object made by a script and not yet added defaults to storage 0 (scene) and is not
    // registered. Its attribute set still holds what the script wrote.
    ExpectCases(
        {{"made.storage", "0"}, {"made.registered", "false"}, {"select(2, made.attributes:GetInt(Name('n')))", "1"}});
    // After the object is removed, the view kept in the script ignores the write of 99, and GetInt
    // reports not found.
    ASSERT_TRUE(Run("RemoveSceneObject(state)"));
    ASSERT_TRUE(Run("view:SetInt(Name('count'), 99) found, late = view:GetInt(Name('count'))"));
    EXPECT_EQ("false", Eval("found"));
}

} // namespace
