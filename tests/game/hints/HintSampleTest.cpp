/*
 * Loads the game's own hint definitions and the hall scene from the source tree, then checks that
 * neither load logs a warning and that the expected prototypes and scene unit exist. The
 * definitions reach hint storage only through the flow hook that GameHints::InstallFlowHooks puts
 * in place. So the hooks are reset, installed, called once with the document root, and reset again
 * before the scene is loaded. The prototypes stored by that call are then looked up by key and
 * compared field by field.
 */
#include "HintFixture.h"

#include "core/Log.h"
#include "game/flow/GameFlowHooks.h"
#include "game/hints/GameHintsFlowHooks.h"
#include "scene/CHintProtoUnitSceneObject.h"
#include "scene/SceneDocument.h"

#include <cstdlib>

using namespace HintTest;

namespace
{

// Resolves a path under the directory named by BRINDLEMOOR_SOURCE_DIR, or under the working
// directory when the variable is unset; for example "data/a.xml" with no variable gives
// "./data/a.xml".
std::string SourcePath(const std::string& relative)
{
    const char* root = std::getenv("BRINDLEMOOR_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

class HintSampleTest : public HintFixture
{
};

TEST_F(HintSampleTest, TheGamesPrototypesAndTheHallsUnitLoadCleanly)
{
    // Brings the scene manager singleton into being before either document is loaded.
    CSceneManager::Instance();
    TiXmlDocument definitions(SourcePath("data/zr1/config/hints.xml"));
    ASSERT_TRUE(definitions.LoadFile()) << definitions.ErrorDesc();
    // Handed over as the game flow does when "lib-misc" has loaded.
    Game::AccessFlowHooks() = Game::FlowHooks();
    GameHints::InstallFlowHooks();
    ASSERT_TRUE(Game::AccessFlowHooks().documents.loadHintPrototypes);
    Game::AccessFlowHooks().documents.loadHintPrototypes(definitions.RootElement());
    // Cleared again so the installed hooks do not carry into the scene load; the prototypes
    // already loaded stay in storage, as the lookups below expect.
    Game::AccessFlowHooks() = Game::FlowHooks();
    TiXmlDocument hall(SourcePath("data/zr1/locations/hall/hall-scene.xml"));
    ASSERT_TRUE(hall.LoadFile()) << hall.ErrorDesc();
    ASSERT_TRUE(LoadSceneDocument(hall));

    // Every entry captured during both loads must be below LOG_WARN; a failure prints its channel
    // and text.
    for (const auto& entry : captured.Entries())
        EXPECT_LT(entry.level, LOG_WARN) << entry.channel << ": " << entry.text;
    const auto* unit = dynamic_cast<CHintProtoUnitSceneObject*>(
        CSceneManager::Instance()->GetObjectManager()->FindByName(Name("hall-hints")));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetDefaultKeys(), (std::set<Name>{Name("hint/hall/door")}));

    const CHintProto* door = Storage().FindPrototype(Name("hint/hall/door"));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->type, Name("hint/highlight"));
    EXPECT_EQ(door->dispatcher, Name("hint/dispatcher/hintbar"));
    EXPECT_EQ(door->flags, HintProtoFlags::kDefault | HintProtoFlags::kQueued);
    const CHintProto* urgent = Storage().FindPrototype(Name("hint/helper/urgent"));
    ASSERT_NE(urgent, nullptr);
    EXPECT_EQ(urgent->flags, HintProtoFlags::kQueued | HintProtoFlags::kUrgent);
    EXPECT_TRUE(urgent->controllerParams.HasParam(Name("appear"))) << "the helper's stages inherited";
}

} // namespace
