// The highlight hint with a hidden-object target, the hint bar's default: over the real component system, the
// hidden-object search and its list, the hint picks a shown entry (each one before any again), holds it out of the
// next picks while it lives, answers to the entry's item name, and hides itself when the entry's object is found.
#include "components/ActiveObjectComponents.h"
#include "components/CActiveObjectCallbackComponent.h"
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/ComponentRegistration.h"
#include "components/ComponentTypeTable.h"
#include "components/EntityComponents.h"
#include "components/ObjectComponents.h"
#include "components/RenderComponents.h"
#include "core/Random.h"
#include "game/hiddenobjects/CHiddenObjectComponent.h"
#include "game/hiddenobjects/CHiddenObjectController.h"
#include "game/hiddenobjects/CHiddenObjectSupervisor.h"
#include "game/hiddenobjects/uiHiddenObjectController.h"
#include "game/hiddenobjects/uiHiddenObjectSupervisor.h"
#include "game/hints/CHintController.h"
#include "game/hints/CHintManager.h"
#include "game/hints/CHintSpawner.h"
#include "game/hints/CHintSpawnerManager.h"
#include "game/inventory/CItemFactory.h"
#include "game/screens/CGameHintHighlightObject.h"
#include "render/CRenderManager.h"
#include "tests/components/ComponentTestSupport.h"
#include "tests/game/play/HiddenObjectAggregate.h"
#include "tests/game/play/InventorySingletons.h"
#include "tests/game/play/ItemFixture.h"
#include "tests/game/ui/GameHintFixture.h"

#include <set>

namespace
{

using HintTest::Block;
using HintTest::Def;
using HintTest::P;
using HintTest::Stage;

// One game frame of 1/30 s, used for the component update, the tick and the list update in every
// frame that Frames runs.
constexpr float kFrame = 1.0f / 30.0f;

// Each test gets three hidden-object items (coin, key, cup), a study location in hidden-object
// mode, the list supervisor and the queued "ho-hint" prototype on the hint bar. The tests then add
// aggregates, start the search, and drive everything with Frames.
class HighlightHiddenObjectTest : public GameHintTest::GameHintFixture
{
  protected:
    void SetUp() override
    {
        GameHintTest::GameHintFixture::SetUp();
        // The seed is fixed so the hint's choice among the shown entries repeats from run to run.
        Random::Seed(7);
        // The creators are cleared and registered again so each test starts from the same
        // component types. The && chain stops at the first registration that fails, and the assert
        // then ends SetUp.
        ComponentTypeTable::ClearCreators();
        ASSERT_TRUE(RegisterEntityComponents() && RegisterActiveObjectComponents() && RegisterRenderComponents() &&
                    RegisterObjectComponents() && RegisterComponentType<CHiddenObjectComponent>());
        // The accessor is installed before LoadItems, which builds the items through the factory.
        CItemFactory::InstallAccessor();
        std::string items;
        // Each id is used both as the item id and as its "name" param. ItemOf reads that name
        // back, and the tests expect the hint's alias to equal it.
        for (const char* id : {"coin", "key", "cup"})
            items += ItemTest::Item(id, ItemTest::P("type", "name", "hiddenobject") + ItemTest::P("name", "name", id) +
                                            ItemTest::Variants({ItemTest::Variant("scene", "scene")}));
        ItemTest::LoadItems("<items>" + items + "</items>");
        TiXmlDocument document;
        const std::string text =
            "<locations><location name=\"study\"><param name=\"path\" value=\"locations/study/\"/>"
            "<param name=\"definition\" value=\"def.xml\"/><param name=\"params\" type=\"params\">" +
            ItemTest::P("mode", "name", "hiddenobject") + "</param></location></locations>" + std::string(4, '\0');
        ParseDocumentText(document, text.c_str());
        // The manager is unlocked first, and Setup must succeed, or no location named "study"
        // exists for Start.
        CLocationManager::Instance()->Unlock();
        ASSERT_TRUE(CLocationManager::Instance()->Setup(document.RootElement()));
        CEffectManager::Instance();
        uiHiddenObjectSupervisor::Instance();
        GameHints();
        // The prototype takes a hidden-object target with no name, so the hint itself picks a
        // shown entry. The display stage is infinite, so only a hide request or a find ends the
        // hint.
        Define(Def("ho-hint", P("type", "name", "hint/highlight") + P("dispatcher", "name", CHintBar::kDispatcherName) +
                                  P("spawner", "name", "hint/spawner/highlight") + P("queued", "bool", "true") +
                                  Block("target", P("type", "name", "hiddenobject")) +
                                  Block("controller", Stage("appear", "immediate") + Stage("display", "infinite") +
                                                          Stage("disappear", "immediate"))));
    }
    void TearDown() override
    {
        // Hints are reset and given three frames to finish while the hidden-object singletons
        // still exist. Only after that are the supervisors destroyed.
        GameHints().Reset();
        Frames(3);
        uiHiddenObjectSupervisor::DestroyInstance();
        CHiddenObjectSupervisor::DestroyInstance();
        // The aggregates are released one by one from the back, in the reverse of the order Add
        // made them.
        while (!roots.empty())
            roots.pop_back();
        // The pump runs after the aggregates are dropped and before the hint system and the
        // component manager are destroyed.
        Pump();
        CGameHintSystem::DestroyInstance();
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
        ItemTest::DestroyInventoryAndItems();
        GameHintTest::GameHintFixture::TearDown();
        // The render manager goes last, after the base fixture's own teardown.
        CRenderManager::DestroyInstance();
    }

    /// A hidden-object aggregate "<name>" holding the item `item`.
    CComponentPtr Add(const std::string& name, const char* item)
    {
        // MakeAggregate may return null. Only non-null roots are kept, so `roots` holds each live
        // aggregate until TearDown.
        const CComponentPtr root = HiddenObjectTest::MakeAggregate(name, item);
        if (root)
            roots.push_back(root);
        return root;
    }
    /// The search and its list start in the study.
    void Start()
    {
        // The search hears the location activating and then done, and only then does the list hear
        // that it is activated. The single frame that follows lets the list update, so
        // GetShownCount counts the entries.
        CHiddenObjectSupervisor::Instance()->OnLocationActivating(Name("study"));
        CHiddenObjectSupervisor::Instance()->OnLocationActivationDone(Name("study"));
        uiHiddenObjectSupervisor::Instance()->OnLocationActivated(Name("study"));
        Frames(1);
    }
    /// Game frames: the components, the update units, the pump, then the list.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The InstancePointer forms do not create the singletons. Frames therefore skips a
            // component manager or list that does not exist instead of making one.
            if (CGlobalComponentManager* components = CGlobalComponentManager::InstancePointer())
                components->Update(kFrame, 0);
            Tick(kFrame);
            if (uiHiddenObjectSupervisor* list = uiHiddenObjectSupervisor::InstancePointer())
                list->Update(kFrame);
        }
    }
    // A find is simulated by clicking the aggregate's child whose leaf path is "callback", at (10,
    // 20) with button 1.
    static void Click(const CComponentPtr& aggregate)
    {
        for (const CComponentPtr& child : aggregate->GetChildren())
            if (child->GetLeafPath() == Name("callback"))
                dynamic_cast<CActiveObjectCallbackComponent*>(child.get())->MouseClick(10, 20, 1);
    }
    // The hint bar's dispatcher is the first one. The result is null when no hint is showing.
    static CHintPtr Current()
    {
        return GameHints().GetDispatcher(0)->GetCurrent();
    }
    /// The entry the current hint points at.
    static uiHiddenObjectControllerPtr Target()
    {
        const CHintPtr hint = Current();
        auto* highlight = dynamic_cast<CGameHintHighlightObject*>(hint.get());
        auto* context =
            highlight ? dynamic_cast<HighlightObjectHint::HiddenObjectContext*>(highlight->GetTarget().get()) : nullptr;
        return context ? context->GetEntry() : nullptr;
    }
    // The item name of the entry's first object, or an empty string when the entry is null or has
    // no objects.
    static std::string ItemOf(const uiHiddenObjectControllerPtr& entry)
    {
        return entry && !entry->GetObjects().empty() ? (*entry->GetObjects().begin())->GetItemName().str() : "";
    }

    std::vector<CComponentPtr> roots;
};

TEST_F(HighlightHiddenObjectTest, EachShownEntryIsPickedOnceBeforeAnyAgainAndHeldWhileTheHintLives)
{
    Add("coin-a", "coin");
    Add("key-a", "key");
    Add("cup-a", "cup");
    Start();
    ASSERT_EQ(uiHiddenObjectSupervisor::Instance()->GetShownCount(), 3);

    std::vector<std::string> picked;
    // There are four rounds over three entries. The first three rounds must cover every entry
    // once, and the fourth may pick any entry again.
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE(round);
        // Each round shows a fresh hint, with a distinct third argument per round. Two frames let
        // it start and pick its entry.
        Show(CHintBar::kDispatcherName, "ho-hint", ("hint" + std::to_string(round)).c_str());
        Frames(2);
        const uiHiddenObjectControllerPtr entry = Target();
        ASSERT_TRUE(entry);
        EXPECT_FALSE(entry->IsHintable()) << "held by the hint: no second hint points at it";
        const std::string item = ItemOf(entry);
        picked.push_back(item);
        EXPECT_EQ(Current()->GetAlias(), Name(item)) << "the alias is the entry's item name";

        // A hide request by the item's name finds the hint; once it is gone the entry may be picked again.
        HintEvents::PostHideHintEvent(HintEvents::HintEvent{Name(CHintBar::kDispatcherName), Name(), Name(item)});
        Frames(5);
        EXPECT_FALSE(Current());
        EXPECT_TRUE(entry->IsHintable());
    }
    // This is reached only if all four rounds passed their asserts, so at least three picks exist.
    // On failure the message lists the first three picks.
    EXPECT_EQ(std::set<std::string>(picked.begin(), picked.begin() + 3), (std::set<std::string>{"coin", "key", "cup"}))
        << picked[0] << " " << picked[1] << " " << picked[2];
}

TEST_F(HighlightHiddenObjectTest, FindingTheTargetsObjectHidesTheHintAndOtherFindsDoNot)
{
    // With only two entries, either one may become the target. The test learns which one before it
    // clicks.
    const CComponentPtr coin = Add("coin-a", "coin");
    const CComponentPtr key = Add("key-a", "key");
    Start();
    Show(CHintBar::kDispatcherName, "ho-hint");
    Frames(2);
    const uiHiddenObjectControllerPtr entry = Target();
    ASSERT_TRUE(entry);
    const bool coinIsTarget = ItemOf(entry) == "coin";
    // The callback is kept so its hide flag can still be read after the hint and its controller
    // are gone.
    const CHintControllerPtr controller = CHintManager::Instance()->GetController(Current().get());
    ASSERT_TRUE(controller);
    const CHintCallbackPtr callback = controller->GetCallback();

    // The non-target is clicked first. That find must leave the hint in place, with no hide
    // requested.
    Click(coinIsTarget ? key : coin);
    Frames(3);
    EXPECT_FALSE(callback->IsHideRequested()) << "another entry's find";
    EXPECT_TRUE(Current());

    // Clicking the target requests the hide. The five frames that follow let the hint leave the
    // dispatcher.
    Click(coinIsTarget ? coin : key);
    Frames(5);
    EXPECT_TRUE(callback->IsHideRequested()) << "the target was found";
    EXPECT_FALSE(Current());

    // With nothing left to find the spawner refuses the hint.
    auto* spawner = CHintSpawnerManager::Instance()->GetSpawner(Name("hint/spawner/highlight")).get();
    ASSERT_NE(spawner, nullptr);
    EXPECT_FALSE(spawner->IsAvailable(Name("ho-hint")));
}

} // namespace
