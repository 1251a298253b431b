// The sample study's script (data/zr1/locations/study/study.lua) when its search is complete, over the real
// inventory, interface controller, script dialogs and item transfer, with the sample's items and smartphone tasks:
// the panel of things to look for gives way to the satchel, the item-transfer dialog shows the finds in its
// "items" area, and closing it puts them into the satchel and completes the task, once.
#include "GameModulesFixture.h"
#include "InventoryTeardown.h"

#include "SampleData.h"
#include "core/CSettingsManager.h"
#include "core/Log.h"
#include "game/inventory/CInventory.h"
#include "game/inventory/CInventoryTaskFactory.h"
#include "game/inventory/CItemFactory.h"
#include "game/inventory/CItemProtoStorage.h"
#include "game/screens/ItemTransferController.h"
#include "game/screens/uiInventory.h"
#include "game/screens/uiInventorySupervisor.h"
#include "game/screens/uiItemTransferDialog.h"
#include "gui/xguiTextWidget.h"
#include "gui/xguiWindowManager.h"
#include "interactive/CInventoryListenerList.h"
#include "render/CDisplayObject.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "scene/CSpriteSceneObject.h"

#include <tinyxml.h>

#include <fstream>
#include <iterator>
#include <set>

using namespace GameModulesTest;

namespace
{

constexpr int kReturn = 4;

class SampleStudyScriptTest : public GameModulesFixture
{
  protected:
    void SetUp() override
    {
        ScriptBindings::InstallTaskModules();
        GameModulesFixture::SetUp();
        resources.LoadTestStrings();
        // The sample's own smartphone and dialogue texts, in a library beside the interface strings.
        for (const char* table : {"smartphone", "dialogs"})
            ASSERT_TRUE(TestSupport::WriteFile(resources.folder / (std::string(table) + ".txt"),
                                               ReadData(std::string("zr0/strings/") + table + ".txt")));
        ASSERT_TRUE(TestSupport::WriteFile(resources.folder / "sample-strings.xml",
                                           "<resources><resource type=\"stringtable\" name=\"smartphone-strings\">"
                                           "<param name=\"filename\" value=\"smartphone.txt\"/></resource>"
                                           "<resource type=\"stringtable\" name=\"dialog-strings\">"
                                           "<param name=\"filename\" value=\"dialogs.txt\"/></resource></resources>"));
        TestSupport::LoadAndPublishLibrary("sample-strings.xml");
        for (const char* path : {"zr0/items/items-earth-def.xml", "zr0/config/smartphone.xml"})
        {
            SCOPED_TRACE(path);
            TiXmlDocument document;
            document.Parse(ReadData(path).c_str());
            ASSERT_FALSE(document.Error());
            if (std::string(path).find("items") != std::string::npos)
                CItemProtoStorage::Instance()->LoadItems(document.RootElement(), true);
            else
                ASSERT_TRUE(CSmartphoneModel::Instance()->LoadStorage(document.RootElement()));
        }
        CSceneManager::Instance();
        // The keeper's starting tokens, as the hall gives them.
        ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 3));
        ho = AddPanel("ho-panel");
        ASSERT_TRUE(ho->Attach());
        ho->Activate();
        ASSERT_EQ(Run(ReadData("zr1/locations/study/study.lua")), "");
    }
    void TearDown() override
    {
        DestroyInventoryAndScripts();
        GameModulesFixture::TearDown();
    }

    static CInventory& Inv()
    {
        return *CInventory::Instance();
    }
    /// The slots as "item:count" words.
    static std::string Row()
    {
        std::string text;
        for (const Inventory::SlotPtr& slot : Inv().GetSlots())
        {
            text += text.empty() ? "" : " ";
            text += slot->GetController() ? slot->GetController()->GetItemId().str() + ":" +
                                                std::to_string(slot->GetController()->GetCount())
                                          : "+" + slot->GetName().str();
        }
        return text;
    }
    static uiItemTransferDialog* ShownTransferDialog()
    {
        for (xguiWindowWidget* window : xguiWindowManager::Instance()->GetWindows())
            if (auto* dialog = dynamic_cast<uiItemTransferDialog*>(window); dialog && dialog->IsVisible())
                return dialog;
        return nullptr;
    }
    /// Ticks until `done` holds, at most ten seconds of game time.
    template <class Done> bool TickUntil(Done done)
    {
        for (int tick = 0; tick < 300 && !done(); ++tick)
            Tick();
        return done();
    }
    /// The script errors logged, one a line.
    std::string ScriptErrors() const
    {
        std::string errors;
        for (const TestSupport::LogCapture::Entry& entry : log.Entries())
            if (entry.level >= LOG_ERROR && entry.channel == "script")
                errors += entry.text + "\n";
        return errors;
    }
    static const CSceneObjectManager& Registry()
    {
        return *CSceneManager::Instance()->GetObjectManager();
    }

    ::UiTest::ResourceScope resources;
    TestSupport::LogCapture log;
    ::UiTest::TestPanel* ho = nullptr; // the interface manager's
};

TEST_F(SampleStudyScriptTest, TheFindsShowInTheTransferDialogAndGoIntoTheSatchelOnce)
{
    auto* satchel = new uiInventory();
    ASSERT_TRUE(Interfaces()->RegisterInterface(Name("inventory"), satchel));
    ASSERT_EQ(Run("Smartphone.AddTaskNote('search-the-study') Smartphone.AddTaskNote('find-the-loft-key') "
                  "StudyComplete('study')"),
              "");
    ASSERT_TRUE(TickUntil([] { return ShownTransferDialog() != nullptr; }));
    uiItemTransferDialog* dialog = ShownTransferDialog();
    EXPECT_TRUE(satchel->IsAttached());
    EXPECT_EQ(Eval("UI.IsModal()"), "true");
    EXPECT_EQ(dialog->GetBody()->GetText().GetText(), u"The three brass tokens and the loft key go into your satchel.");

    // Each find's inventory picture lies in the dialog's "items" area, above the interface; the new loft key's slot
    // is held for it, the tokens go onto the stack.
    const xguiWidget* items = dialog->FindChild(Name("items"));
    ASSERT_NE(items, nullptr);
    const Box2<float> area = const_cast<xguiWidget*>(items)->GetScreenRect();
    std::set<std::string> shown;
    for (CSceneObject* object : Registry().GetObjects())
    {
        auto* picture = dynamic_cast<CSpriteSceneObject*>(object);
        ASSERT_NE(picture, nullptr);
        SCOPED_TRACE(picture->GetResource().str());
        shown.insert(picture->GetResource().str());
        EXPECT_EQ(picture->GetRenderLayer(), Name("ui-overlay"));
        const float x = picture->GetTransform().GetX(), y = picture->GetTransform().GetY();
        EXPECT_TRUE(x > area.min.x && x < area.max.x && y > area.min.y && y < area.max.y) << x << "," << y;
    }
    EXPECT_EQ(shown, (std::set<std::string>{"item-coin-inv", "item-loft-key-inv"}));
    EXPECT_EQ(Row(), "coin:3 +loft-key");

    // Escape leaves the dialog open; Return closes it and the finds go in.
    Key(1, true);
    Key(1, false);
    Pump();
    EXPECT_EQ(ShownTransferDialog(), dialog);
    Key(kReturn, true);
    Key(kReturn, false);
    ASSERT_TRUE(TickUntil([] { return Inv().GetRequests().empty() && Row() == "coin:6 loft-key:1"; })) << Row();
    EXPECT_EQ(ShownTransferDialog(), nullptr);
    EXPECT_FALSE(ho->IsAttached()) << "the satchel took the place of the things to look for";
    EXPECT_TRUE(satchel->IsAttached());
    EXPECT_TRUE(Registry().GetObjects().empty()) << "the pictures left the scene";
    EXPECT_FALSE(ItemTransferController::Instance()->IsActive());
    for (const char* done : {"search-the-study", "find-the-loft-key"})
    {
        const SmartphoneTaskInfo* task = CSmartphoneModel::Instance()->GetTask(Name(done));
        ASSERT_NE(task, nullptr) << done;
        EXPECT_TRUE(task->completed) << done << ": the key is among the finds";
    }

    // A second completion (or the study's next visit) hands nothing over.
    ASSERT_EQ(Run(ReadData("zr1/locations/study/study.lua")), "");
    ASSERT_EQ(Run("StudyComplete('study')"), "");
    for (int tick = 0; tick < 60; ++tick)
        Tick();
    EXPECT_EQ(ShownTransferDialog(), nullptr);
    EXPECT_EQ(Row(), "coin:6 loft-key:1");
    EXPECT_EQ(ScriptErrors(), "");
}

TEST_F(SampleStudyScriptTest, WithoutTheSatchelTheFindsGoInWithoutTheDialog)
{
    ASSERT_EQ(Run("StudyComplete('study')"), "");
    for (int tick = 0; tick < 200; ++tick)
        Tick();
    EXPECT_EQ(ShownTransferDialog(), nullptr);
    EXPECT_EQ(Row(), "coin:6 loft-key:1");
    EXPECT_FALSE(CSmartphoneModel::Instance()->GetTask(Name("search-the-study"))->completed)
        << "a task never noted is not completed";
}

// A search saved complete whose finds never went in (the game was left or ended while the hand-over waited for the
// satchel or its dialog was open) hands them over at the study's next visit, once.
TEST_F(SampleStudyScriptTest, AVisitToASearchSavedCompleteHandsOverFindsNeverHandedOver)
{
    CSettingsManager::Instance()->ObtainSection(Name("study"), Settings::USER)->SetBool(Name("ho-complete"), true);
    ASSERT_EQ(Run(ReadData("zr1/locations/study/study.lua")), "");
    for (int tick = 0; tick < 200; ++tick)
        Tick();
    EXPECT_EQ(Row(), "coin:6 loft-key:1");

    ASSERT_EQ(Run(ReadData("zr1/locations/study/study.lua")), "");
    for (int tick = 0; tick < 200; ++tick)
        Tick();
    EXPECT_EQ(Row(), "coin:6 loft-key:1");
    EXPECT_EQ(ScriptErrors(), "");
}

} // namespace
