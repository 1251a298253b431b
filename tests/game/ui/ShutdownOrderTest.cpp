// The game's singletons going in an order other than the application's: the widget toolkit before the interface
// manager, the game task manager after the panels, with every panel made from the sample's resources, on screen,
// some of them mid-transition.
#include "PhoneFixture.h"

#include "game/dialogues/CCutsceneDialogsStorage.h"
#include "game/dialogues/CSmartphoneModel.h"
#include "game/dialogues/uiCutsceneDialog.h"

using namespace PhoneTest;

namespace
{

class ShutdownOrderTest : public PhoneFixture
{
  protected:
    void SetUp() override
    {
        PhoneFixture::SetUp();
        LoadSampleLibraries();
        LoadSampleStorages();
    }
};

TEST_F(ShutdownOrderTest, TheWidgetToolkitBeforeThePanelsAndTheTaskManagerAfterThem)
{
    // Every panel, as the game makes them; a location's panels on screen, the phone button still sliding in, the
    // smartphone open, a dialogue running, the logos up.
    uiManager* interfaces = uiManager::Instance();
    ASSERT_EQ(interfaces->GetInterfaces().size(), size_t(InterfaceIds::kCount));
    uiController* controller = uiController::Instance();
    ActivatingLocation("hall");
    controller->ActivateInterface(Name(InterfaceIds::kSmartphone));
    ASSERT_TRUE(CutsceneDialogSharedData::Instance()->Start("intro", "Note"));
    controller->ActivateInterface(Name(InterfaceIds::kCutsceneDialog));
    controller->AttachInterfaceNow(Name(InterfaceIds::kMainMenuLogos));
    for (int tick = 0; tick < 3; ++tick)
        Tick();
    CSmartphoneModel::Instance()->AddTaskNote(CSmartphoneModel::Instance()->GetTasks().begin()->first.str());
    Tick();
    uiInterface* button = interfaces->FindInterface(Name(InterfaceIds::kSmartphoneButton));
    ASSERT_TRUE(button->IsLocked()) << "the button slides in";
    auto* dialog = static_cast<uiCutsceneDialog*>(interfaces->FindInterface(Name(InterfaceIds::kCutsceneDialog)));
    ASSERT_NE(dialog->GetQueue(), nullptr);
    std::vector<uiInterface*> attached;
    for (const auto& [id, panel] : interfaces->GetInterfaces())
        if (panel->IsAttached())
            attached.push_back(panel);
    EXPECT_GE(attached.size(), 8u);

    // The toolkit goes, taking the attached roots with it: the panels have none from then on.
    xguiManager::DestroyInstance();
    toolkit = nullptr;
    for (uiInterface* panel : attached)
        EXPECT_EQ(panel->GetRootWidget(), nullptr);

    uiManager::DestroyInstance();
    CHiddenObjectSupervisor::DestroyInstance(); // the game's, not the manager's
    EXPECT_TRUE(CGameManagerListenerHub::KeptLocationListeners().empty()) << "every panel left the locations";
    CGameTaskManager* tasks = CGameTaskManager::Instance();
    for (CTaskController* running : tasks->GetControllers())
        ADD_FAILURE() << "a task outlived the panels: " << running->GetTask()->GetType().str();
    Tick();
    CGameTaskManager::DestroyInstance();
}

} // namespace
