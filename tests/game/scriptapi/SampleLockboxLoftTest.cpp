// The sample lockbox and loft (data/zr1/locations/lockbox and loft) over the real scene, components, video and
// script modules: their stock scenes' objects are loaded as the location would load them, their scripts run through
// ExecuteScript, and the scene events reach them through the events objects. Where the game's screens would act
// (the location switch, the mini-game panel, the items given, the skip's permission, the dialogue) a stand-in in the
// script state records the call.
#include "SceneScriptFixture.h"

#include "SampleData.h"
#include "core/CSettingsManager.h"
#include "game/dialogues/CSmartphoneModel.h"
#include "game/scriptapi/GameScriptModules.h"
#include "scene/CSceneEventDispatcher.h"
#include "scene/CVideoSceneObject.h"

#include <tinyxml.h>

#include <fstream>
#include <iterator>

using namespace SceneScriptTest;

namespace
{

class SampleLockboxLoftTest : public SceneScriptFixture
{
  protected:
    void SetUp() override
    {
        SceneScriptFixture::SetUp();
        GameScriptModules::RegisterInterfaceScriptApi(State()); // the smartphone's calls
        ASSERT_TRUE(Run("activated = {} given = {} described = {} dialogues = {} skip = false\n"
                        "function ActivateLocation(name) activated[#activated + 1] = name end\n"
                        "Inventory.AddItem = function(name) given[#given + 1] = name return true end\n"
                        "MinigamePanel.SetDescription = function(key) described[#described + 1] = key end\n"
                        "Hint.SkipGame = function() return skip end\n"
                        "CutsceneDialog.Start = function(name, callback) dialogues[#dialogues + 1] = name .. ' ' "
                        ".. callback end"))
            << m_error;
    }
    void TearDown() override
    {
        CSmartphoneModel::DestroyInstance();
        SceneScriptFixture::TearDown();
        CSettingsManager::DestroyInstance(); // the scripts' progress flags go with it
    }

    /// Loads every object of the location's stock scene and runs its script, as an activation does.
    void Enter(const std::string& location)
    {
        const std::string data = "zr1/locations/" + location + "/";
        ASSERT_TRUE(Run(ReadData(data + location + ".lua"))) << m_error;
        TiXmlDocument scene;
        const std::string text = ReadData(data + location + "-scene.xml");
        scene.Parse(text.c_str());
        ASSERT_NE(scene.RootElement(), nullptr);
        for (const TiXmlElement* element = scene.RootElement()->FirstChildElement("sceneObject"); element;
             element = element->NextSiblingElement("sceneObject"))
        {
            CSceneObject* object = nullptr;
            EXPECT_TRUE(LoadSceneObject(element, object)) << element->Attribute("name");
        }
        CSceneEventDispatcher::Instance()->OnLocationActivated(Name(location));
    }
    /// The answer of the scene to a request of the hint bar's dispatcher.
    static int32_t AskForHint()
    {
        CSceneObject asking(Name("sceneobject/hint/request"));
        asking.SetName(Name("hint/dispatcher/hintbar"));
        return CSceneEventDispatcher::Instance()->FireHintActivate(&asking);
    }
    /// Where the piece stands, "x y".
    static std::string Place(int index)
    {
        return Eval("LockboxPiece('lockbox-piece" + std::to_string(index) +
                    "').transform:GetX() .. ' ' .. LockboxPiece('lockbox-piece" + std::to_string(index) +
                    "').transform:GetY()");
    }
};

TEST_F(SampleLockboxLoftTest, TheLockboxScattersItsPiecesAndIsSolvedByDroppingEachIntoItsPlace)
{
    Enter("lockbox");
    EXPECT_EQ(Eval("described[1]"), "lockbox");
    EXPECT_FALSE(ReadData("zr0/strings/minigames-description.txt").find("\nlockbox = ") == std::string::npos);
    EXPECT_EQ(Place(1), "262 600");
    EXPECT_EQ(Place(2), "512 620");
    EXPECT_EQ(Place(3), "762 600");

    // Dropped too far away a piece stays out of place; near its place it snaps in. The callback names the piece's
    // component by its path.
    ASSERT_TRUE(Run("LockboxPieceDropped(LockboxPiece('lockbox-piece1').path, 300, 420, 1)")) << m_error;
    ASSERT_TRUE(Run("LockboxPieceDropped(LockboxPiece('lockbox-piece2').path, 540, 250, 1)")) << m_error;
    EXPECT_EQ(Place(2), "512 220");
    ASSERT_TRUE(Run("LockboxPieceDropped(LockboxPiece('lockbox-piece3').path, 600, 320, 1)")) << m_error;
    EXPECT_EQ(Eval("#activated"), "0");
    EXPECT_EQ(Eval("#given"), "0");

    ASSERT_TRUE(Run("LockboxPieceDropped(LockboxPiece('lockbox-piece1').path, 380, 290, 1)")) << m_error;
    EXPECT_EQ(Place(1), "400 300");
    EXPECT_EQ(Eval("table.concat(given, ' ')"), "lantern map-left");
    EXPECT_EQ(Eval("activated[1]"), "hall");
    ASSERT_TRUE(Run("LockboxPieceDropped(LockboxPiece('lockbox-piece1').path, 400, 300, 1)")) << m_error;
    EXPECT_EQ(Eval("#given .. ' ' .. #activated"), "2 1") << "finished once";
}

TEST_F(SampleLockboxLoftTest, TheLockboxAnswersHintsItselfWithAPiecePutBackOrTheSkip)
{
    Enter("lockbox");
    // Without the skip's permission each request puts one piece back; the third finishes the puzzle.
    EXPECT_EQ(AskForHint(), 3);
    EXPECT_EQ(Place(1), "400 300");
    EXPECT_EQ(Place(2), "512 620");
    EXPECT_EQ(AskForHint(), 3);
    EXPECT_EQ(Place(2), "512 220");
    EXPECT_EQ(Eval("#given"), "0");

    // With it the puzzle is skipped: the lantern and the map's left half, and back to the hall.
    ASSERT_TRUE(Run("skip = true"));
    EXPECT_EQ(AskForHint(), 3);
    EXPECT_EQ(Place(3), "762 600") << "skipped, not solved";
    EXPECT_EQ(Eval("table.concat(given, ' ') .. ' ' .. activated[1]"), "lantern map-left hall");
    EXPECT_EQ(AskForHint(), 3);
    EXPECT_EQ(Eval("#given .. ' ' .. #activated"), "2 1");

    // Opened and finished again, the box has nothing left to give: neither a second half nor a second lantern
    // (one taken apart or used would otherwise come back without end), also after a restart of its script.
    for (const bool rerun : {false, true})
    {
        SCOPED_TRACE(rerun);
        ASSERT_TRUE(Run("given = {}"));
        if (rerun)
        {
            ASSERT_TRUE(Run(ReadData("zr1/locations/lockbox/lockbox.lua"))) << m_error;
        }
        CSceneEventDispatcher::Instance()->OnLocationActivated(Name("lockbox"));
        EXPECT_EQ(AskForHint(), 3);
        EXPECT_EQ(Eval("#given"), "0");
        EXPECT_EQ(Eval("activated[#activated]"), "hall");
    }
}

TEST_F(SampleLockboxLoftTest, TheLoftsCallLeadsToTheFarewellAndTheLanternClipHeldOnItsLastFrame)
{
    TestSupport::WriteFile(folder.Path() + "/locations/loft/clip/lantern.ogv", Clip({0x101010, 0x806040, 0xF0C080}));
    Enter("loft");
    auto* lantern = dynamic_cast<CVideoSceneObject*>(FindSceneObject(Name("loft-lantern"), {}, Registry()));
    ASSERT_NE(lantern, nullptr);
    EXPECT_TRUE(lantern->GetViewLastFrame());
    EXPECT_FALSE(lantern->IsRunning()) << "nothing plays before the call";

    // The call waits for its answer; the shelf does nothing yet.
    CSmartphoneModel* phone = CSmartphoneModel::Instance();
    EXPECT_EQ(phone->GetIncomingState(), CSmartphoneModel::IncomingCall);
    EXPECT_EQ(phone->GetIncomingCallback(), "LoftCallAnswered");
    ASSERT_TRUE(Run("LoftShelf('loft-shelf', 512, 285, 1)"));
    EXPECT_EQ(Eval("#activated"), "0");

    // Answered: the dialogue "farewell", which the dialogue storage holds; at its end the lantern's clip.
    phone->OnAnswer(nullptr, nullptr);
    EXPECT_EQ(Eval("dialogues[1]"), "farewell LoftFarewellDone");
    EXPECT_NE(ReadData("zr0/config/cutscene-dialogs.xml").find("<dialog name=\"farewell\""), std::string::npos);
    ASSERT_TRUE(Run("LoftFarewellDone()"));
    const VideoRecord* record = lantern->GetFrameSprite().GetRecord();
    ASSERT_TRUE(record && UpdateUntilUploaded(record, 0.0f));
    for (int frame = 1; frame < 3; ++frame)
        ASSERT_TRUE(UpdateUntilUploaded(record, kFrameTime));
    ASSERT_TRUE(UpdateUntilEnded(record, kFrameTime));
    EXPECT_FALSE(lantern->IsRunning());
    EXPECT_NE(lantern->GetFrameSprite().GetRecord(), nullptr) << "the last frame stays";

    // Now the shelf leads on to the credits, and the hatch back down.
    ASSERT_TRUE(Run("LoftShelf('loft-shelf', 512, 285, 1) LoftHatch('loft-hatch', 512, 560, 1)"));
    EXPECT_EQ(Eval("activated[1] .. ' ' .. activated[2]"), "credits hall");

    // The call comes once; a later visit lights the lantern at once.
    EXPECT_EQ(phone->GetIncomingState(), CSmartphoneModel::IncomingNone);
    lantern->Stop();
    CSceneEventDispatcher::Instance()->OnLocationActivated(Name("loft"));
    EXPECT_EQ(phone->GetIncomingState(), CSmartphoneModel::IncomingNone);
    EXPECT_NE(lantern->GetFrameSprite().GetRecord(), nullptr);
}

TEST_F(SampleLockboxLoftTest, TheLoftsScrapGivesTheMapsRightHalfOnce)
{
    Enter("loft");
    auto* scrap = FindSceneObject(Name("loft-scrap"), {}, Registry());
    ASSERT_NE(scrap, nullptr);
    EXPECT_EQ(Eval("Scene.FindObject('loft-scrap').visible and Scene.FindObject('loft-scrap').enabled"), "true");
    EXPECT_EQ(Eval("Scene.FindObject('loft-scrap').onActivate"), "LoftScrap");

    ASSERT_TRUE(Run("LoftScrap('loft-scrap', 820, 520, 1)")) << m_error;
    EXPECT_EQ(Eval("table.concat(given, ' ')"), "map-right");
    EXPECT_EQ(Eval("Scene.FindObject('loft-scrap').visible or Scene.FindObject('loft-scrap').enabled"), "false");

    // Taken: a second click, and a later visit, find nothing there.
    ASSERT_TRUE(Run("LoftScrap('loft-scrap', 820, 520, 1)")) << m_error;
    ASSERT_TRUE(Run("Scene.FindObject('loft-scrap').visible = true Scene.FindObject('loft-scrap').enabled = true"));
    CSceneEventDispatcher::Instance()->OnLocationActivated(Name("loft"));
    EXPECT_EQ(Eval("Scene.FindObject('loft-scrap').visible or Scene.FindObject('loft-scrap').enabled"), "false");
    EXPECT_EQ(Eval("#given"), "1");
}

TEST_F(SampleLockboxLoftTest, ACallLostToAWaitingMessageComesOnTheNextVisit)
{
    TestSupport::WriteFile(folder.Path() + "/locations/loft/clip/lantern.ogv", Clip({0x101010, 0x806040, 0xF0C080}));
    CSmartphoneModel* phone = CSmartphoneModel::Instance();
    phone->SetIncoming(CSmartphoneModel::IncomingSms, "");
    Enter("loft");
    EXPECT_EQ(phone->GetIncomingState(), CSmartphoneModel::IncomingSms) << "the phone takes one at a time";

    // The message read, the next visit brings the call.
    phone->OnAnswer(nullptr, nullptr);
    phone->OnAnswer(nullptr, nullptr);
    ASSERT_EQ(phone->GetIncomingState(), CSmartphoneModel::IncomingNone);
    CSceneEventDispatcher::Instance()->OnLocationActivated(Name("loft"));
    EXPECT_EQ(phone->GetIncomingState(), CSmartphoneModel::IncomingCall);
    EXPECT_EQ(phone->GetIncomingCallback(), "LoftCallAnswered");
}

} // namespace
