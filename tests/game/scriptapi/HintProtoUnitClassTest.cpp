// The script class of the proto unit that scripts make and fill.
#include "SceneScriptFixture.h"

#include "game/hints/CHintCustomProtoUnit.h"
#include "game/hints/CHintProtoStorage.h"

using namespace SceneScriptTest;

namespace
{

// The base fixture is torn down first and the storage is destroyed afterwards.
class HintProtoUnitClassTest : public SceneScriptFixture
{
  protected:
    void TearDown() override
    {
        SceneScriptFixture::TearDown();
        CHintProtoStorage::DestroyInstance();
    }
};

// Loading an id a second time answers false. "derived" names "scripted" as its base, so it takes
// the dispatcher "d" and the default flag from it, and both ids then appear among the default
// keys. Removing the unit from the scene takes both prototypes and their default keys with it.
TEST_F(HintProtoUnitClassTest, ScriptsFillAUnitWhosePrototypesLeaveWithIt)
{
    CHintProtoStorage* storage = CHintProtoStorage::Instance();
    ASSERT_TRUE(Run("unit = HintCustomProtoUnit()\n"
                    "p = Params() p:SetName(Name('id'), Name('scripted')) p:SetName(Name('dispatcher'), Name('d'))\n"
                    "p:SetName(Name('spawner'), Name('default')) p:SetBool(Name('default'), true)\n"
                    "first = unit:LoadPrototype(p) again = unit:LoadPrototype(p)\n"
                    "q = Params() q:SetName(Name('id'), Name('derived')) q:SetName(Name('base'), Name('scripted'))\n"
                    "bare = unit:LoadPrototype(q:ToMap())\n"
                    "AddSceneObject(unit)"));
    ExpectCases(
        {{"first", "true"}, {"again", "false"}, {"bare", "true"}, {"class_info(unit).name", "HintCustomProtoUnit"}});
    ASSERT_NE(storage->FindPrototype(Name("derived")), nullptr);
    EXPECT_EQ(storage->GetPrototypeDispatcher(Name("derived")), Name("d"));
    EXPECT_EQ(storage->GetDefaultKeys(), (std::set<Name>{Name("derived"), Name("scripted")}));

    ASSERT_TRUE(Run("RemoveSceneObject(unit)"));
    EXPECT_EQ(storage->FindPrototype(Name("scripted")), nullptr);
    EXPECT_EQ(storage->FindPrototype(Name("derived")), nullptr);
    EXPECT_TRUE(storage->GetDefaultKeys().empty());
}

} // namespace
