/*
 * Tests the global component manager and its per-type managers. The areas covered are manager
 * order, derived types, changes made during a tick, dropping of unreferenced components, listener
 * timing, tree registration, lookups and change counts. Further tests cover the link between held
 * sprites and the scene layer, and Clear. Recorder logs each added or removed notification
 * together with whether a global FindComponent on the component's path returned that same
 * component at that moment. InSceneLayer looks for a display object among the children of the
 * "scene" layer on the "screen" stage.
 */
#include "ComponentTestSupport.h"
#include "render/CRenderLayer.h"
#include "render/CRenderStage.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ComponentTest;

namespace
{

// Records what the global manager tells it, and whether the component could be found at that moment.
class Recorder : public CComponentManagerListener
{
  public:
    void OnComponentAdded(const CComponentPtr& component) override
    {
        Record("added", component);
    }
    void OnComponentRemoved(const CComponentPtr& component) override
    {
        Record("removed", component);
    }

    Log log;

  private:
    void Record(const char* what, const CComponentPtr& component)
    {
        // "found" means the global lookup at depth 1 returns this exact component, not merely some
        // component with the same path.
        const bool found = CGlobalComponentManager::Instance()->FindComponent(component->GetPath(), 1) == component;
        log.push_back(std::string(what) + " " + component->GetPath().str() + (found ? " found" : " unfound"));
    }
};

bool InSceneLayer(const CDisplayObject& display)
{
    // The stage and the layer are used without a null check; the children are searched in order.
    CRenderLayer* layer = CRenderManager::Instance()->FindStage(Name("screen"))->FindLayer(Name("scene"));
    const auto& children = layer->GetChildren();
    return std::find(children.begin(), children.end(), &display) != children.end();
}

} // namespace

class ComponentManagers : public ComponentFixture
{
};

TEST_F(ComponentManagers, ManagersFollowTheTypeOrderNotTheRegistrationOrder)
{
    // A newly pushed context builds one manager per registered class in type order; the comment
    // below gives the registration order, which is different.
    Global().PushContext();
    std::vector<Name> created;
    for (CComponentManager* manager : Global().GetTopContext()->GetManagers())
        created.push_back(manager->GetTypeId()->GetFull());
    // The test classes were registered as effect, proxy, activeobject, sprite, object, sprite item.
    const std::vector<Name> expected = {
        Name("activeobject"),         Name("effect"),           Name("object"), Name("graphics.sprite"),
        Name("graphics.sprite.item"), Name("proxy.sceneobject")};
    EXPECT_EQ(created, expected);
    EXPECT_EQ(Global().GetManager(Name("item")), nullptr); // a table entry without class has no manager
}

TEST_F(ComponentManagers, ADerivedClassWithItsOwnTypeHasItsOwnManager)
{
    // The item has its own manager, so the plain sprite manager stays empty; one Tick updates the
    // item exactly once.
    auto item = Make<TestSpriteItem>("item");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetBaseType(), Name("graphics.sprite"));
    EXPECT_EQ(item->GetLeafType(), Name("item"));
    EXPECT_EQ(item->GetTraits(), 0x37u);
    EXPECT_EQ(ManagerOf(ComponentTypes::GraphicsSpriteItem()).GetComponents().size(), 1u);
    EXPECT_TRUE(ManagerOf(ComponentTypes::GraphicsSprite()).GetComponents().empty());
    Tick();
    EXPECT_EQ(item->updates, 1);
}

TEST_F(ComponentManagers, DeferringManagerTicksAdditionsFromTheNextTick)
{
    auto first = Make<TestEffect>("first");
    auto doomed = Make<TestEffect>("doomed");
    boost::intrusive_ptr<TestEffect> added;
    CComponentManager& effects = ManagerOf(ComponentTypes::Effect());
    first->onUpdate = [&] {
        if (added)
            return;
        added = Make<TestEffect>("added");
        // This runs during the first Tick's walk: "added" is made and "doomed" is removed, and
        // both changes take effect only after the walk.
        EXPECT_TRUE(effects.Remove(doomed.get())); // queued, so "true"
    };

    Tick();
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(doomed->updates, 1); // removed during the walk, still ticked in it
    EXPECT_EQ(added->updates, 0);  // added during the walk, not yet held
    // After the first Tick the manager holds "first" and "added": "doomed" has gone and "added"
    // has arrived, so the size is 2.
    EXPECT_EQ(effects.GetComponents().size(), 2u);

    Tick();
    EXPECT_EQ(first->updates, 2);
    EXPECT_EQ(doomed->updates, 1);
    EXPECT_EQ(added->updates, 1);
    EXPECT_EQ(effects.GetComponents().size(), 2u);
}

TEST_F(ComponentManagers, OneUnreferencedComponentIsDroppedPerManagerPerTick)
{
    {
        auto root = Make<TestObject>("root");
        CComponentPtr kept = Make<TestObject>("kept");
        ASSERT_TRUE(kept->Attach(root));
        Factory().Create(Name("object"));
        Factory().Create(Name("effect"));
        Factory().Create(Name("effect"));
    }
    // Held by nothing but the managers now: the root, one loose object and two loose effects; the child is held by
    // the root as well.
    CComponentManager& objects = ManagerOf(ComponentTypes::Object());
    CComponentManager& effects = ManagerOf(ComponentTypes::Effect());
    EXPECT_EQ(objects.GetComponents().size(), 3u);
    EXPECT_EQ(effects.GetComponents().size(), 2u);

    // One unreferenced component per manager per tick: the objects go from 3 to 2 and the effects
    // from 2 to 1, so two are destroyed.
    Tick();
    EXPECT_EQ(objects.GetComponents().size(), 2u);
    EXPECT_EQ(effects.GetComponents().size(), 1u);
    EXPECT_EQ(Destroyed(), 2);
    Tick();
    EXPECT_EQ(effects.GetComponents().size(), 0u);
    EXPECT_EQ(objects.GetComponents().size(), 1u) << "a dropped tree's root goes";
    EXPECT_EQ(Destroyed(), 4);
    // `kept` becomes unreferenced only once the root is gone, so it takes a third tick, bringing
    // the count to 5.
    Tick();
    EXPECT_TRUE(objects.GetComponents().empty()) << "then the child only the root held";
    EXPECT_EQ(Destroyed(), 5);
}

TEST_F(ComponentManagers, GlobalListenersHearBeforeAdditionAndBeforeRemoval)
{
    Recorder recorder;
    Global().AddListener(&recorder);
    auto object = Make<TestObject>("lamp");
    ASSERT_TRUE(ManagerOf(ComponentTypes::Object()).Remove(object.get()));
    Global().RemoveListener(&recorder);
    // The first entry has an empty path and reads "unfound": the listener is told before the
    // component is held and before it has a name. Removal is announced while the component can
    // still be found.
    const Log expected = {"added  unfound", "removed lamp found"}; // named after it arrived
    EXPECT_EQ(recorder.log, expected);
}

TEST_F(ComponentManagers, TreeRegistrationOrderAndSkippedTypes)
{
    auto root = Make<TestObject>("root");
    auto child = Make<TestActive>("child");
    auto grandchild = Make<TestSprite>("grand");
    boost::intrusive_ptr<Probe> stranger = MakeProbe(ComponentTypeId::Root("test.unmanaged"), "stranger");
    auto underStranger = Make<TestActive>("under");
    ASSERT_TRUE(child->Attach(root));
    ASSERT_TRUE(grandchild->Attach(child));
    ASSERT_TRUE(stranger->Attach(root));
    ASSERT_TRUE(underStranger->Attach(stranger));
    // Clearing these managers releases the tree, so every later "added" comes from
    // RegisterComponentTree.
    for (const ComponentTypeId* type : {&ComponentTypes::Object(), &ComponentTypes::ActiveObject()})
        ManagerOf(*type).Clear();
    ManagerOf(ComponentTypes::GraphicsSprite()).Clear();

    Recorder recorder;
    Global().AddListener(&recorder);
    Global().RegisterComponentTree(root.get());
    Global().UnregisterComponentTree(root.get());
    Global().RemoveListener(&recorder);
    // Additions go parent first and removals children first; the stranger's type has no manager,
    // so it is skipped while its child "under" is still registered.
    const Log expected = {"added root unfound",
                          "added root.child unfound",
                          "added root.child.grand unfound",
                          "added root.stranger.under unfound",
                          "removed root.child.grand found",
                          "removed root.child found",
                          "removed root.stranger.under found",
                          "removed root found"};
    EXPECT_EQ(recorder.log, expected);
    EXPECT_EQ(root->GetChildren().size(), 2u); // the tree itself is untouched
}

TEST_F(ComponentManagers, TypeOrderDecidesFindComponentForASharedPath)
{
    // An "object" named "lamp" with an unnamed sprite below: both have the path "lamp".
    auto object = Make<TestObject>("lamp");
    // The unnamed sprite takes its parent's path, so it shares "lamp" with the object.
    auto sprite = Make<TestSprite>();
    ASSERT_TRUE(sprite->Attach(object));
    EXPECT_EQ(Global().FindComponent(Name("lamp"), 1), object);

    // An "effect" manager comes before the "object" manager, whatever was made first.
    auto effect = Make<TestEffect>();
    ASSERT_TRUE(effect->Attach(object));
    for (int depth : {0, 1, 5})
        EXPECT_EQ(Global().FindComponent(Name("LAMP"), depth), effect);
    EXPECT_EQ(Global().FindComponent(Name("nothing"), 1), nullptr);
    Factory().Create(Name("object")); // an unnamed orphan: its path is empty, and that is no path to look for
    EXPECT_EQ(Global().FindComponent(Name(), 1), nullptr);
}

TEST_F(ComponentManagers, FindsAndChangeCount)
{
    CComponentManager& objects = ManagerOf(ComponentTypes::Object());
    const int start = objects.GetChangeCount();
    std::vector<boost::intrusive_ptr<TestObject>> made;
    for (const char* name : {"a", "b", "c", "b", "d"})
        made.push_back(Make<TestObject>(name));
    made[1]->SetName(Name("twin"));
    made[3]->SetName(Name("twin"));
    made[3]->EnsureUnique(true);
    // Five additions add 5; renaming and EnsureUnique leave the count alone.
    EXPECT_EQ(objects.GetChangeCount(), start + 5);

    EXPECT_EQ(objects.FindByName(Name("twin")), made[1]); // from the front
    EXPECT_EQ(objects.FindByGUID(made[3]->GetGUID()), made[3]);
    EXPECT_EQ(objects.FindByPath(Name("b")), made[1]);
    EXPECT_EQ(objects.FindByPath(Name("d")), made[4]); // the back is second in line
    // An empty GUID and an empty name both find nothing.
    EXPECT_EQ(objects.FindByGUID(Guid{}), nullptr);    // no GUID is not a GUID to look for
    EXPECT_EQ(objects.FindByName(Name()), nullptr);

    // Types without the unique trait find nothing by name or GUID.
    auto active = Make<TestActive>("x");
    EXPECT_EQ(ManagerOf(ComponentTypes::ActiveObject()).FindByName(Name("x")), nullptr);

    EXPECT_FALSE(objects.Add(made[0].get())); // present
    EXPECT_FALSE(objects.Add(active.get()));  // another class
    EXPECT_FALSE(objects.Add(nullptr));
    EXPECT_TRUE(objects.Remove(made[0].get()));
    EXPECT_FALSE(objects.Remove(made[0].get()));
    // Only the one successful Remove adds to the count; the three failed Adds and the repeated
    // Remove add nothing, giving start + 6.
    EXPECT_EQ(objects.GetChangeCount(), start + 6);
}

TEST_F(ComponentManagers, DisplayObjectsAreAttachedExactlyWhileHeld)
{
    CComponentManager& sprites = ManagerOf(ComponentTypes::GraphicsSprite());
    TestSprite* raw = nullptr;
    {
        auto sprite = Make<TestSprite>("s");
        raw = sprite.get();
        // A sprite is in the scene layer exactly while its manager holds it: Remove takes it out
        // and Add puts it back.
        EXPECT_TRUE(InSceneLayer(*sprite));
        ASSERT_TRUE(sprites.Remove(sprite.get()));
        EXPECT_FALSE(InSceneLayer(*sprite));
        ASSERT_TRUE(sprites.Add(sprite.get()));
        EXPECT_TRUE(InSceneLayer(*sprite));
        // Render draws each held sprite, so this one counts one render.
        sprites.Render();
        EXPECT_EQ(sprite->renders, 1);
    }
    Tick(); // dropped: out of the layer and deleted
    EXPECT_TRUE(sprites.GetComponents().empty());
    EXPECT_EQ(Destroyed(), 1);
    CRenderLayer* layer = CRenderManager::Instance()->FindStage(Name("screen"))->FindLayer(Name("scene"));
    // `raw` is compared only as a pointer value, after the sprite it pointed to was deleted.
    EXPECT_EQ(std::count(layer->GetChildren().begin(), layer->GetChildren().end(), raw), 0);
}

TEST_F(ComponentManagers, ClearReleasesWithoutTelling)
{
    Recorder recorder;
    auto sprite = Make<TestSprite>("s");
    const int changes = ManagerOf(ComponentTypes::GraphicsSprite()).GetChangeCount();
    Global().AddListener(&recorder);
    // Clear tells no listener, but it bumps the change count, and since the test still holds
    // `sprite` nothing is deleted.
    ManagerOf(ComponentTypes::GraphicsSprite()).Clear();
    EXPECT_NE(ManagerOf(ComponentTypes::GraphicsSprite()).GetChangeCount(), changes); // cached views must go
    Global().RemoveListener(&recorder);
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_TRUE(ManagerOf(ComponentTypes::GraphicsSprite()).GetComponents().empty());
    EXPECT_EQ(Destroyed(), 0); // still ours
}
