/*
 * Tests the HiddenObjectCollect script binding and the FindHiddenObjectComponent lookup, using
 * real components built by the factory and a fake supervisor. The binding reaches the supervisor
 * through the static accessor set in SetUp. Add builds an aggregate root with an item and,
 * optionally, a hidden object under it. Control stores a fake controller in the supervisor's map,
 * keyed by that hidden component's pointer. The tests then check which names resolve and how the
 * controllers' status and event counts change for each call form.
 */
#include "BindingsFixture.h"

#include "bindings/HiddenObjectCollect.h"
#include "bindings/IHiddenObjectSupervisor.h"
#include "components/CItemComponent.h"
#include "render/CRenderManager.h"
#include "tests/components/ComponentTestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace
{

// Stands in for the hidden-object play's "item.hiddenobject" component.
class StandInHiddenObject : public IComponent<StandInHiddenObject>
{
  public:
    // The factory's CreateNamed uses this full type name, so the component it builds under
    // "<name>.ho" counts as the aggregate's hidden object.
    static const ComponentTypeId& StaticType()
    {
        return ComponentTypes::ItemHiddenObject();
    }
};

// Records what the play's controller would do: SetStatus(6) posts the collected event unless collected already.
class FakeController : public IHiddenObjectController
{
  public:
    explicit FakeController(int32_t initial) : status(initial)
    {
    }
    int32_t GetStatus() const override
    {
        return status;
    }
    // Setting kCollected again on a collected object returns early, so a forced collect adds no
    // change and no event. Worked case: plate starts at 3, and SetStatus(kCollected) leaves
    // changes as {kCollected} and events as 1.
    void SetStatus(int32_t next) override
    {
        if (next == kCollected && status == kCollected)
            return;
        status = next;
        changes.push_back(next);
        if (next == kCollected)
            ++events;
    }
    int32_t status;
    std::vector<int32_t> changes;
    int events = 0;
};

class FakeSupervisor : public IHiddenObjectSupervisor
{
  public:
    bool IsActive() const override
    {
        return active;
    }
    // Returns null for any component with no entry in the map, such as vase's hidden object.
    IHiddenObjectControllerPtr FindController(const CComponent* component) const override
    {
        auto it = controllers.find(component);
        return it == controllers.end() ? nullptr : it->second;
    }
    bool active = true;
    // Keyed by the raw pointer of the hidden component; Control fills it with
    // aggregate.hidden.get().
    std::map<const CComponent*, boost::intrusive_ptr<FakeController>> controllers;
};

class HiddenObjectCollectTest : public BindingsFixture
{
  protected:
    void SetUp() override
    {
        // The binding is installed before the base fixture's SetUp runs, and the tests then call
        // HiddenObjectCollect from script.
        ScriptBindings::InstallHiddenObjectCollect();
        BindingsFixture::SetUp();
        // After clearing, the creator table holds only the two types registered next, and Add
        // creates both by their full type names.
        ComponentTypeTable::ClearCreators();
        ASSERT_TRUE(RegisterComponentType<CItemComponent>());
        ASSERT_TRUE(RegisterComponentType<StandInHiddenObject>());
        // Tests swap this for an empty accessor to simulate having no supervisor at all.
        IHiddenObjectSupervisor::SetAccessor([this] { return &m_supervisor; });
    }
    void TearDown() override
    {
        // The roots go first and the accessor is emptied before the singletons are destroyed, so
        // no lambda refers to this fixture after it is gone.
        m_roots.clear();
        IHiddenObjectSupervisor::SetAccessor({});
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
        CRenderManager::DestroyInstance();
        BindingsFixture::TearDown();
    }

    struct Aggregate
    {
        CComponentPtr item;
        CComponentPtr hidden; // null when the aggregate has none
    };

    /// An aggregate "<name>" with an item "<name>.slot" (unique name `itemName`) and, when `withHidden`, a
    /// hidden object "<name>.ho", made by the factory (which puts them into their managers).
    Aggregate Add(const char* name, const char* itemName, bool withHidden = true)
    {
        CComponentFactory* factory = CComponentFactory::Instance();
        CComponentPtr root = ComponentTest::MakeProbe(ComponentTypes::AggregateHiddenObject(), name);
        Aggregate aggregate{factory->CreateNamed(CItemComponent::StaticType().GetFull(), Name("slot")), nullptr};
        EXPECT_TRUE(aggregate.item && aggregate.item->Attach(root));
        // The unique item name differs from the item's path, so both lookup routes can be tested,
        // for example "cupitem" and "cup.slot".
        dynamic_cast<CItemComponent&>(*aggregate.item).SetName(Name(itemName));
        if (withHidden)
        {
            aggregate.hidden = factory->CreateNamed(StandInHiddenObject::StaticType().GetFull(), Name("ho"));
            EXPECT_TRUE(aggregate.hidden && aggregate.hidden->Attach(root));
        }
        // The roots stay referenced until TearDown, which keeps each aggregate's components alive
        // between Add and the checks.
        m_roots.push_back(root);
        return aggregate;
    }
    /// A controller for the aggregate's hidden object.
    FakeController& Control(const Aggregate& aggregate, int32_t status)
    {
        // operator[] inserts an empty entry that is then replaced. A second Control call for the
        // same aggregate replaces the earlier controller, so any reference returned for it is no
        // longer held by the map.
        boost::intrusive_ptr<FakeController>& controller = m_supervisor.controllers[aggregate.hidden.get()];
        controller = new FakeController(status);
        return *controller;
    }

    FakeSupervisor m_supervisor;
    std::vector<CComponentPtr> m_roots;
};

using HiddenObjectCollect::FindHiddenObjectComponent;

TEST_F(HiddenObjectCollectTest, FindsTheHiddenObjectByItsPathOrThroughItsItem)
{
    // Before any Add, no components exist to match.
    EXPECT_EQ(nullptr, FindHiddenObjectComponent(Name("cup.ho"))) << "no component context yet";
    const Aggregate cup = Add("cup", "cupitem");
    Add("plate", "plateitem", false);
    EXPECT_EQ(cup.hidden, FindHiddenObjectComponent(Name("cup.ho")));
    // The lookup ignores case in names.
    EXPECT_EQ(cup.hidden, FindHiddenObjectComponent(Name("CUP.HO")));
    EXPECT_EQ(cup.hidden, FindHiddenObjectComponent(Name("cup.slot"))) << "an item's path";
    EXPECT_EQ(cup.hidden, FindHiddenObjectComponent(Name("cupitem"))) << "an item's name";
    EXPECT_EQ(nullptr, FindHiddenObjectComponent(Name("plate.slot"))) << "an item without a hidden object";
    // The aggregate root is neither an item nor a hidden object, so its own name resolves to
    // nothing.
    EXPECT_EQ(nullptr, FindHiddenObjectComponent(Name("cup"))) << "the aggregate is neither";
    EXPECT_EQ(nullptr, FindHiddenObjectComponent(Name("")));
}

TEST_F(HiddenObjectCollectTest, CollectsCollectableObjectsOnceAndForcesOthers)
{
    // Cup, bowl and jar start collectable, and plate starts at another status. Vase has a hidden
    // object but no controller.
    FakeController& cup = Control(Add("cup", "cupitem"), IHiddenObjectController::kCollectable);
    FakeController& bowl = Control(Add("bowl", "bowlitem"), IHiddenObjectController::kCollectable);
    FakeController& jar = Control(Add("jar", "jaritem"), IHiddenObjectController::kCollectable);
    FakeController& plate = Control(Add("plate", "plateitem"), 3);
    Add("vase", "vaseitem"); // no controller

    // Outside an active hidden-object location every form answers false and changes nothing.
    m_supervisor.active = false;
    // Each form is checked, with and without force and with a string or a Name argument.
    ExpectCases({{"HiddenObjectCollect('cup.ho')", "false"},
                 {"HiddenObjectCollect('cup.ho', true)", "false"},
                 {"HiddenObjectCollect(Name('cup.ho'))", "false"},
                 {"HiddenObjectCollect(Name('cup.ho'), true)", "false"}});
    EXPECT_TRUE(cup.changes.empty());
    // With an empty accessor there is no supervisor, and even a forced call answers false.
    IHiddenObjectSupervisor::SetAccessor({});
    EXPECT_EQ("false", Eval("HiddenObjectCollect('cup.ho', true)")) << "no supervisor installed";
    IHiddenObjectSupervisor::SetAccessor([this] { return &m_supervisor; });

    m_supervisor.active = true;
    // Trace: cup becomes collected with one event. A second plain call on it is refused, and a
    // forced one reports true while the fake ignores the repeated status. Plate at 3 is refused
    // unless forced.
    ExpectCases({{"HiddenObjectCollect('')", "false"},
                 {"HiddenObjectCollect('', true)", "false"},
                 {"HiddenObjectCollect(nil)", "false"},
                 {"HiddenObjectCollect(Name(), true)", "false"},
                 {"HiddenObjectCollect('nothing', true)", "false"},
                 {"HiddenObjectCollect('vase.ho', true)", "false"},
                 // Collectable: collected with one event, whichever way it is named.
                 {"HiddenObjectCollect('cup.ho')", "true"},
                 {"HiddenObjectCollect(Name('bowl.slot'))", "true"},
                 {"HiddenObjectCollect('jaritem', false)", "true"},
                 // Collected already: false without force, true with it and no second event.
                 {"HiddenObjectCollect('cup.ho')", "false"},
                 {"HiddenObjectCollect(Name('cup.ho'), true)", "true"},
                 // Another status: nothing without force; forced, collected.
                 {"HiddenObjectCollect('plate.ho')", "false"},
                 {"HiddenObjectCollect('plate.ho', false)", "false"},
                 {"HiddenObjectCollect('plateitem', true)", "true"}});
    // Each controller ends with exactly one status change and one collected event.
    for (FakeController* controller : {&cup, &bowl, &jar, &plate})
    {
        EXPECT_EQ(std::vector<int32_t>{IHiddenObjectController::kCollected}, controller->changes);
        EXPECT_EQ(1, controller->events);
    }
    // A three-argument call matches none of the bound overloads.
    EXPECT_NE(std::string::npos, ErrorOf("HiddenObjectCollect(5, 6, 7)").find("No matching overload"));
}

} // namespace
