/*
 * Tests the hint prototype storage. Prototypes arrive from hint-def documents through Define, from
 * custom proto units, and from a proto unit object in a scene document. The tests cover duplicate
 * keys, base inheritance, default keys and the reporting of bad definitions. StorageRecorder logs
 * what the storage adds and removes. Proto fails the test when a key is absent but still returns a
 * usable empty prototype, so later checks can run.
 */
#include "HintFixture.h"

#include "core/CParams.h"
#include "game/hints/CHintCustomProtoUnit.h"
#include "scene/CHintProtoUnitSceneObject.h"
#include "scene/CSceneObjectManager.h"
#include "scene/SceneDocument.h"

#include <set>

using namespace HintTest;

namespace
{

// Hears what the storage adds and removes.
class StorageRecorder : public CHintProtoStorageListener
{
  public:
    void OnPrototypeAdded(Name key, CHintProto*) override
    {
        // Writes "+key" for an addition and "-key" for a removal.
        log.push_back("+" + key.str());
    }
    void OnPrototypeRemoved(Name key, CHintProto*) override
    {
        log.push_back("-" + key.str());
    }
    Log log;
};

class HintProtoStorageTest : public HintFixture
{
  protected:
    static std::set<Name> Names(std::initializer_list<const char*> names)
    {
        std::set<Name> set;
        for (const char* name : names)
            set.insert(Name(name));
        return set;
    }
    static const CHintProto& Proto(const char* key)
    {
        // A static object, so the returned reference stays valid when the key is missing.
        static const CHintProto s_none;
        const CHintProto* proto = Storage().FindPrototype(Name(key));
        EXPECT_NE(proto, nullptr) << key;
        return proto ? *proto : s_none;
    }
};

TEST_F(HintProtoStorageTest, TheFirstOfTwoEqualIdsStaysAndTheUnitOfTheSecondLeavesItAlone)
{
    StorageRecorder recorder;
    Storage().AddListener(&recorder);
    Define(Def("bar", Dispatch("a") + P("cooldown", "float", "1")));
    EXPECT_EQ(recorder.log, (Log{"+bar"}));

    {
        CHintCustomProtoUnit unit;
        CParams second;
        second.SetName(Name("id"), Name("bar"));
        second.SetName(Name("dispatcher"), Name("b"));
        // The id "bar" is already taken, so the load fails, the unit records no key and no
        // listener hears of it.
        EXPECT_FALSE(unit.LoadPrototype(second));
        EXPECT_TRUE(unit.GetKeys().empty());
        EXPECT_EQ(recorder.log, (Log{"+bar"})) << "no listener hears of the discarded second";
    }
    // The unit left scope at the closing brace without touching the first "bar".
    EXPECT_EQ(Proto("bar").dispatcher, Name("a")) << "the unit that carried the second did not remove the first";
    EXPECT_EQ(recorder.log, (Log{"+bar"}));
    Storage().RemoveListener(&recorder);
}

TEST_F(HintProtoStorageTest, AProtoUnitOfASceneDocumentBringsItsPrototypesForItsLifetime)
{
    // The scene manager must exist before a scene document can be loaded.
    CSceneManager::Instance();
    Define(Def("global", Dispatch("a") + P("default", "bool", "true")));
    TiXmlDocument document;
    // The unit carries "door" (a default), a second "global" with dispatcher b, and "lamp".
    const std::string text = "<scene><sceneObject type=\"sceneobject/hint/protounit\" name=\"hints\">" +
                             Def("door", Dispatch("a") + P("default", "bool", "true")) + Def("global", Dispatch("b")) +
                             Def("lamp", Dispatch("a")) + "</sceneObject></scene>" + std::string(4, '\0');
    ParseDocumentText(document, text.c_str());
    ASSERT_TRUE(LoadSceneDocument(document));

    auto* unit = dynamic_cast<CHintProtoUnitSceneObject*>(
        CSceneManager::Instance()->GetObjectManager()->FindByName(Name("hints")));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetKeys(), Names({"door", "lamp"})) << "the duplicate is not the unit's";
    EXPECT_EQ(unit->GetDefaultKeys(), Names({"door"}));
    // The storage's default keys combine those from Define and those from the unit.
    EXPECT_EQ(Storage().GetDefaultKeys(), Names({"door", "global"}));

    // Unregistering the unit removes its own prototypes and its default key, while the first
    // "global", with dispatcher a, stays.
    CSceneManager::Instance()->GetObjectManager()->UnregisterObject(unit);
    EXPECT_EQ(Storage().FindPrototype(Name("door")), nullptr);
    EXPECT_EQ(Storage().FindPrototype(Name("lamp")), nullptr);
    EXPECT_EQ(Proto("global").dispatcher, Name("a"));
    EXPECT_EQ(Storage().GetDefaultKeys(), Names({"global"})) << "the unit's default left with it";
}

TEST_F(HintProtoStorageTest, DerivedPrototypesInheritAndOverrideTheirBase)
{
    // "late" comes before its base in the document, so the base is not defined yet when "late" is
    // read. It is kept, inheriting nothing.
    Define(Def("late", Dispatch("a"), "base") + //
           Def("base", Dispatch("a") + P("default", "bool", "true") + P("queued", "bool", "true") +
                           P("cooldown", "float", "4") +
                           Block("view", P("type", "name", "highlight") + P("scale", "float", "2")) +
                           Block("controller", Stage("appear", "timed", "0.5") + Stage("display", "timed", "3") +
                                                   Stage("disappear", "timed", "0.25"))) +
           Def("door",
               P("default", "bool", "false") + P("view", "float", "1") +
                   Block("controller", Block("display", P("interval", "float", "8"))),
               "base"));
    EXPECT_TRUE(captured.Contains("Base prototype was not defined (late: base)"));
    EXPECT_TRUE(Proto("late").params.ToMap().count(Name("cooldown")) == 0) << "no base: nothing inherited";

    const CHintProto& door = Proto("door");
    EXPECT_EQ(door.dispatcher, Name("a"));
    // A default of "false" clears the inherited default flag, while queued is still inherited.
    EXPECT_EQ(door.flags, HintProtoFlags::kQueued) << "default cleared by false, queued inherited";
    EXPECT_EQ(Storage().GetDefaultKeys(), Names({"base"}));
    float value = 0;
    EXPECT_TRUE(door.params.GetFloat(Name("cooldown"), value));
    EXPECT_EQ(value, 4.0f);
    // A "view" given as a float instead of a map is dropped, and the base's view block stays.
    EXPECT_FALSE(door.params.HasParam(Name("view"))) << "a view that is no map is dropped";
    EXPECT_TRUE(door.viewParams.GetFloat(Name("scale"), value)) << "and the inherited view stays";

    ParamMap display;
    // The display block merges with the base's: its interval 8 replaces 3, and type "timed" is
    // inherited.
    ASSERT_TRUE(GetTypedParam(door.controllerParams.ToMap(), Name("display"), display));
    Name type;
    EXPECT_TRUE(GetTypedParam(display, Name("type"), type));
    EXPECT_EQ(type, Name("timed"));
    EXPECT_TRUE(GetTypedParam(display, Name("interval"), value));
    EXPECT_EQ(value, 8.0f);
    EXPECT_TRUE(door.controllerParams.HasParam(Name("appear")));
    EXPECT_TRUE(door.controllerParams.HasParam(Name("disappear")));
}

TEST_F(HintProtoStorageTest, BadDefinitionsAreReportedAndSkippedOrKept)
{
    // A hint with no id and one with an empty id both fail to read a key and are skipped. "bare"
    // has a key but no dispatcher or spawner; this is logged and the prototype is kept anyway.
    Define("<hint/>" + Def("", Dispatch("a")) + Def("bare", ""));
    EXPECT_EQ(captured.Texts("hint.prototype"), (Log{"Failed to read prototype key", "Failed to read prototype key"}));
    EXPECT_EQ(captured.Texts("hint.proto"), (Log{"Missing dispatcher", "Missing spawner"}));
    EXPECT_NE(Storage().FindPrototype(Name("bare")), nullptr) << "kept all the same";
    // A missing dispatcher or an unknown key gives an empty Name, and an empty key finds nothing.
    EXPECT_EQ(Storage().GetPrototypeDispatcher(Name("bare")), Name());
    EXPECT_EQ(Storage().GetPrototypeSpawner(Name("nothing")), Name());
    EXPECT_EQ(Storage().FindPrototype(Name()), nullptr);

    captured.Clear();
    CHintCustomProtoUnit unit;
    CParams noKey;
    // An id given as a string instead of a name does not read as a key.
    noKey.SetString(Name("id"), "text");
    EXPECT_FALSE(unit.LoadPrototype(noKey));
    CParams derived;
    derived.SetName(Name("id"), Name("custom"));
    derived.SetName(Name("base"), Name("missing"));
    derived.SetName(Name("dispatcher"), Name("a"));
    derived.SetName(Name("spawner"), Name("default"));
    // An unknown base is logged, but the prototype still loads. Its "id" and "base" are not kept
    // among its params.
    EXPECT_TRUE(unit.LoadPrototype(derived));
    EXPECT_EQ(captured.Texts("hint.proto.unit"),
              (Log{"Failed to read prototype key", "Base prototype was not defined (custom: missing)"}));
    EXPECT_FALSE(Proto("custom").params.HasParam(Name("id")));
    EXPECT_FALSE(Proto("custom").params.HasParam(Name("base")));
    EXPECT_EQ(unit.GetKeys(), Names({"custom"}));
}

TEST_F(HintProtoStorageTest, AValueThatDoesNotReadIsNamedAndItsPrototypeSkipped)
{
    // Four prototypes have a bad value each: "zz" as an int, "half" as a float inside a nested
    // view, a param without a name, and an unknown type "colour". Each logs the param and then the
    // prototype and is skipped; "fine" loads.
    Define(Def("typo", Dispatch("a") + P("cooldown", "int", "zz")) +
           Def("deep", Dispatch("a") + Block("view", P("type", "name", "glow") + P("alpha", "float", "half"))) +
           Def("unnamed", Dispatch("a") + "<param type=\"int\" value=\"zz\"/>") +
           Def("kind", Dispatch("a") + P("colour", "colour", "red")) + Def("fine", Dispatch("a")));
    EXPECT_EQ(captured.Texts("hint.prototype"),
              (Log{"Unreadable prototype param \"cooldown\" (typo)", "Failed to read prototype params (typo)",
                   "Unreadable prototype param \"alpha\" (deep)", "Failed to read prototype params (deep)",
                   "Unreadable prototype param \"\" (unnamed)", "Failed to read prototype params (unnamed)",
                   "Unreadable prototype param \"colour\" (kind)", "Failed to read prototype params (kind)"}));
    for (const char* skipped : {"typo", "deep", "unnamed", "kind"})
        EXPECT_EQ(Storage().FindPrototype(Name(skipped)), nullptr) << skipped;
    EXPECT_NE(Storage().FindPrototype(Name("fine")), nullptr);
}

} // namespace
