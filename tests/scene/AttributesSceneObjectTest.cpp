/*
 * Tests how an attributes scene object chooses its storage. With "settings" storage, an existing
 * user section replaces the document's values and is written back on save unless the object is
 * read-only; a missing section is created from the document values on save. "scene" storage, and
 * any unknown storage word, keeps the values in the saved scene and never touches the settings.
 * The settings manager is destroyed before and after each test, so no section carries over between
 * tests.
 */
#include "SceneFixture.h"
#include "core/CParamValue.h"
#include "core/CSettingsManager.h"
#include "core/SettingsSection.h"
#include "scene/CAttributesSceneObject.h"
#include "scene/SceneDocument.h"

#include <tinyxml.h>

#include "tests/render/ResourceFixture.h"
#include <string>

namespace
{

using namespace SceneTest;

class AttributesSceneObjects : public SceneTestBase
{
  protected:
    void SetUp() override
    {
        SceneTestBase::SetUp();
        // The settings singleton is dropped after the base setup, so each test begins with no
        // sections.
        CSettingsManager::DestroyInstance();
    }
    void TearDown() override
    {
        SceneTestBase::TearDown();
        CSettingsManager::DestroyInstance();
    }

    /// An attributes element with the storage params and the values "coins" = 3 and "door" = true.
    static void Load(const std::string& params)
    {
        const auto document =
            ParseXml("<scene><sceneObject type=\"sceneobject/attributes\" name=\"state\">" + params +
                     "<param name=\"attributes\"><param name=\"coins\" type=\"int\" value=\"3\"/>"
                     "<param name=\"door\" type=\"bool\" value=\"1\"/></param></sceneObject></scene>");
        // A failed ASSERT here returns only from this helper; the test then goes on and stops at
        // its own check that State() is null.
        ASSERT_TRUE(LoadSceneDocument(*document));
    }
    static CAttributesSceneObject* State()
    {
        return dynamic_cast<CAttributesSceneObject*>(Registry().FindByName(Name("state")));
    }
    static int32_t Coins(const CAttributesSceneObject* state)
    {
        int32_t coins = -1;
        state->GetAttributes().GetInt(Name("coins"), coins);
        return coins;
    }
    static std::string Save()
    {
        TiXmlDocument document;
        // Saving is also the step that writes a settings-stored object back into its section,
        // which the tests check right afterwards.
        EXPECT_TRUE(SaveSceneDocument(document));
        return PrintXml(document);
    }
    /// The user domain's section "progress" with coins = 9, through the merged view.
    static void StoreProgressSection()
    {
        Settings::Section* section = CSettingsManager::Instance()->ObtainSection(Name("progress"), Settings::USER);
        ASSERT_TRUE(section);
        section->SetInt(Name("coins"), 9);
        // The CURRENT lookup confirms that the user section is visible through the merged view the
        // object reads from.
        ASSERT_TRUE(CSettingsManager::Instance()->FindSection(Name("progress"), Settings::CURRENT));
    }
    static Settings::Section* UserProgress()
    {
        return CSettingsManager::Instance()->FindSection(Name("progress"), Settings::USER);
    }
};

TEST_F(AttributesSceneObjects, SettingsStorageTakesAnExistingSectionAndStoresBackUnlessReadOnly)
{
    StoreProgressSection();
    Load(Param("storage", "settings") + Param("section", "progress") + Param("variable", "v") + Param("shared", "1"));
    CAttributesSceneObject* state = State();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->GetStorage(), CAttributesSceneObject::kStorageSettings);
    EXPECT_EQ(Coins(state), 9) << "the section wins over the document";
    // The section holds only coins, so "door" from the document is gone: the section replaces the
    // document's values rather than merging with them.
    EXPECT_FALSE(state->GetAttributes().HasParam(Name("door")));
    EXPECT_EQ(state->GetVariable(), Name("v"));
    EXPECT_TRUE(state->IsShared());

    // Changing the live value to 11 and saving must write 11 into the user section.
    state->GetAttributes().ToMap()[Name("coins")].SetInt(11);
    const std::string saved = Save();
    int32_t stored = 0;
    ASSERT_TRUE(UserProgress()->GetInt(Name("coins"), stored));
    EXPECT_EQ(stored, 11);
    EXPECT_NE(saved.find("name=\"storage\" value=\"settings\""), std::string::npos) << saved;
}

TEST_F(AttributesSceneObjects, AMissingSectionKeepsTheDocumentValuesAndIsCreatedOnSave)
{
    Load(Param("storage", "settings") + Param("section", "progress"));
    CAttributesSceneObject* state = State();
    ASSERT_TRUE(state);
    EXPECT_EQ(Coins(state), 3);
    // Loading alone creates no section; only the save does, filled with both document values.
    EXPECT_FALSE(UserProgress());
    Save();
    ASSERT_TRUE(UserProgress());
    int32_t stored = 0;
    EXPECT_TRUE(UserProgress()->GetInt(Name("coins"), stored));
    EXPECT_EQ(stored, 3);
    bool door = false;
    EXPECT_TRUE(UserProgress()->GetBool(Name("door"), door));
    EXPECT_TRUE(door);
}

TEST_F(AttributesSceneObjects, ReadOnlyTakesTheSectionButNeverWritesIt)
{
    StoreProgressSection();
    Load(Param("storage", "settings") + Param("section", "progress") + Param("readonly", "1"));
    CAttributesSceneObject* state = State();
    ASSERT_TRUE(state);
    EXPECT_EQ(Coins(state), 9);
    // The change to 20 stays in memory, and the section keeps 9 after the save.
    state->GetAttributes().ToMap()[Name("coins")].SetInt(20);
    Save();
    int32_t stored = 0;
    ASSERT_TRUE(UserProgress()->GetInt(Name("coins"), stored));
    EXPECT_EQ(stored, 9);
}

TEST_F(AttributesSceneObjects, SceneStorageTravelsWithTheSceneAndAnUnknownWordKeepsIt)
{
    StoreProgressSection();
    // "attic" is not a known storage word, so it falls back to scene storage and is saved as
    // "scene".
    for (const char* storage : {"scene", "attic"})
    {
        SCOPED_TRACE(storage);
        // Each pass loads into a fresh scene context, so only one object named "state" is found.
        CSceneManager::Instance()->CreateContext();
        Load(Param("storage", storage) + Param("section", "progress"));
        CAttributesSceneObject* state = State();
        ASSERT_TRUE(state);
        EXPECT_EQ(state->GetStorage(), CAttributesSceneObject::kStorageScene);
        EXPECT_EQ(Coins(state), 3) << "the settings are not read";
        state->GetAttributes().ToMap()[Name("coins")].SetInt(5);

        const std::string saved = Save();
        int32_t stored = 0;
        ASSERT_TRUE(UserProgress()->GetInt(Name("coins"), stored));
        EXPECT_EQ(stored, 9) << "nor written";
        EXPECT_NE(saved.find("name=\"storage\" value=\"scene\""), std::string::npos) << saved;

        // The saved text is reloaded into another fresh context to show that the changed value,
        // the "door" value and the section name all survive the round trip.
        CSceneManager::Instance()->CreateContext();
        const auto document = ParseXml(saved);
        ASSERT_TRUE(LoadSceneDocument(*document));
        ASSERT_TRUE(State());
        EXPECT_EQ(Coins(State()), 5);
        EXPECT_TRUE(State()->GetAttributes().HasParam(Name("door")));
        EXPECT_EQ(State()->GetSection(), Name("progress"));
    }
}

} // namespace
