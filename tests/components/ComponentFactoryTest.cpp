/*
 * Tests the component factory: it registers its type table and any later types, refuses some
 * names, offers four create operations, and deals with types that have no manager in the current
 * context. Held() checks whether the global manager's manager for a component's type lists that
 * component. Recording writes down each OnCreate and SetParams together with whether it was held
 * at that moment, which shows the order of typing, creating, holding and configuring. Late creates
 * a part in its OnCreate and counts its own destruction in the fixture's Destroyed() counter.
 */
#include "ComponentTestSupport.h"
#include "core/CParamValue.h"
#include "core/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ComponentTest;

namespace
{

bool Held(const CComponent* component)
{
    // A type without a manager gives null here, which counts as not held; otherwise the manager's
    // list is searched in order.
    CComponentManager* manager = CGlobalComponentManager::Instance()->GetManager(component->GetType());
    if (!manager)
        return false;
    const auto& all = manager->GetComponents();
    return std::find(all.begin(), all.end(), component) != all.end();
}

// A type outside the table that writes down what the factory does to it, and when.
class Recording : public IComponent<Recording>
{
  public:
    static const ComponentTypeId& StaticType()
    {
        // The function-local static is built once, on the first call, and the same reference is
        // returned from then on.
        static const ComponentTypeId id = ComponentTypeId::Root("test.recording");
        return id;
    }
    static Log& Steps()
    {
        // The steps outlive each test, so a test must clear them before it reads them.
        static Log steps;
        return steps;
    }
    void OnCreate() override
    {
        Steps().push_back("create " + GetType().str() + (Held(this) ? " held" : " loose"));
    }
    bool SetParams(const ParamMap&) override
    {
        Steps().push_back("params " + GetPath().str() + (Held(this) ? " held" : " loose"));
        return false; // ignored by the factory
    }
};

// A type registered after the first context; its OnCreate builds a part, as an aggregate does.
class Late : public IComponent<Late>
{
  public:
    static const ComponentTypeId& StaticType()
    {
        static const ComponentTypeId id = ComponentTypeId::Root("test.late");
        return id;
    }
    ~Late() override
    {
        ++Destroyed();
    }
    void OnCreate() override
    {
        // The part is created through the factory, so its object manager holds it before this Late
        // is deleted.
        CComponentPtr part = CComponentFactory::Instance()->CreateNamed(Name("object"), Name("part"));
        part->Attach(this);
    }
};

} // namespace

class ComponentFactory : public ComponentFixture
{
};

TEST_F(ComponentFactory, RegistersTheTableInOrderThenFurtherTypes)
{
    // The capture starts before Factory(), so the table's registration lines are recorded in table
    // order, followed by test.recording; every one of them is at debug level.
    TestSupport::LogCapture capture;
    Factory();
    ASSERT_TRUE(RegisterComponentType<Recording>());
    const std::vector<std::string> expected = {"Component registered: object",
                                               "Component registered: graphics.sprite",
                                               "Component registered: graphics.sprite.item",
                                               "Component registered: proxy.sceneobject",
                                               "Component registered: effect",
                                               "Component registered: activeobject",
                                               "Component registered: test.recording"};
    EXPECT_EQ(capture.Texts("component.factory"), expected);
    for (const auto& entry : capture.Entries())
        EXPECT_EQ(entry.level, LOG_DEBUG);
}

TEST_F(ComponentFactory, BaseIdsEmptyEntriesAndUnknownNamesAreNotCreated)
{
    Factory();
    // Factory() runs before the capture, so registration lines stay out of it. Each name fails
    // twice, once in Create and once in CreateRaw, giving two lines per name in order, the empty
    // name included.
    TestSupport::LogCapture capture;
    const char* names[] = {"behavior", "entity", "graphics", "aggregate", "debug.view", "item", "teapot", ""};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Factory().Create(Name(name)), nullptr);
        EXPECT_EQ(Factory().CreateRaw(Name(name)), nullptr);
    }
    std::vector<std::string> expected;
    for (const char* name : names)
        expected.insert(expected.end(), 2, std::string("Component could not be created: ") + name);
    EXPECT_EQ(capture.Texts("component.factory"), expected);
}

TEST_F(ComponentFactory, CreateOperationsNameThenConfigureAHeldComponent)
{
    ParamMap params;
    // The "name" parameter overrides the name the component would otherwise have, which is why
    // `both` keeps the path "shelf" but gets the name "unique-lamp".
    params[Name("name")].SetName(Name("unique-lamp"));

    auto plain = Factory().Create(Name("OBJECT")); // names ignore letter case
    auto named = Factory().CreateNamed(Name("object"), Name("lamp"));
    auto configured = Factory().CreateWithParams(Name("object"), params);
    auto both = Factory().CreateNamedWithParams(Name("Object"), Name("shelf"), params);
    ASSERT_TRUE(plain && named && configured && both);
    EXPECT_EQ(plain->GetType(), Name("object"));
    EXPECT_EQ(named->GetPath(), Name("lamp")); // an orphan's path is its name
    EXPECT_EQ(dynamic_cast<TestObject&>(*configured).GetName(), Name("unique-lamp"));
    EXPECT_EQ(both->GetPath(), Name("shelf"));
    EXPECT_EQ(dynamic_cast<TestObject&>(*both).GetName(), Name("unique-lamp"));

    const std::vector<CComponentPtr> expected = {plain, named, configured, both}; // in creation order
    // The manager lists components in the order they were created.
    EXPECT_EQ(ManagerOf(ComponentTypes::Object()).GetComponents(), expected);

    // The component is typed and created before its manager holds it, and held before it is named and configured.
    Recording::Steps().clear();
    // Destroying both singletons leaves a fresh factory and a fresh global manager, in which
    // test.recording is the only type registered next.
    CGlobalComponentManager::DestroyInstance();
    CComponentFactory::DestroyInstance();
    ASSERT_TRUE(RegisterComponentType<Recording>());
    EXPECT_TRUE(Factory().CreateNamedWithParams(Name("test.recording"), Name("r"), ParamMap()));
    // "loose" during OnCreate and "held" during SetParams show that holding happens between the
    // two; the path "r" shows that naming comes before the parameters.
    const Log steps = {"create test.recording loose", "params r held"};
    EXPECT_EQ(Recording::Steps(), steps);
}

TEST_F(ComponentFactory, RawComponentsBelongToTheirManager)
{
    CComponent* raw = Factory().CreateRaw(Name("activeobject"));
    ASSERT_NE(raw, nullptr);
    // The raw pointer starts with one reference, owned by its manager, and no caller holds it; one
    // Tick drops and deletes it.
    EXPECT_EQ(raw->RefCount(), 1);
    EXPECT_TRUE(Held(raw));
    EXPECT_EQ(Destroyed(), 0);
    Tick();
    EXPECT_EQ(Destroyed(), 1);
    EXPECT_TRUE(ManagerOf(ComponentTypes::ActiveObject()).GetComponents().empty());
}

TEST_F(ComponentFactory, ComponentsOfATypeWithoutManagerAreDeleted)
{
    Factory().Create(Name("object")); // the first context exists from here on
    TestSupport::LogCapture capture;
    // Late is registered after the first context was made, so that context has no manager for it.
    ASSERT_TRUE(RegisterComponentType<Late>());
    Destroyed() = 0;

    EXPECT_EQ(Factory().Create(Name("test.late")), nullptr);
    EXPECT_EQ(Factory().CreateRaw(Name("test.late")), nullptr);
    // Each create builds a Late, finds no manager for it and deletes it, so the counter reaches 2;
    // each of those OnCreate calls had already made a part in the object manager.
    EXPECT_EQ(Destroyed(), 2); // both taken apart and deleted at once
    const std::vector<std::string> expected = {"Component registered: test.late",
                                               "Component could not be created: test.late",
                                               "Component could not be created: test.late"};
    EXPECT_EQ(capture.Texts("component.factory"), expected);

    // Their parts were released to the object manager, which lets them go; the first loose object goes too.
    Tick(3);
    EXPECT_TRUE(ManagerOf(ComponentTypes::Object()).GetComponents().empty());
    // One unreferenced component is dropped per manager per tick: three ticks remove the two parts
    // and the earlier loose object, raising the count from 2 to 5.
    EXPECT_EQ(Destroyed(), 5);

    // Tree registration passes over such a component and goes on with its children.
    boost::intrusive_ptr<Late> late(new Late());
    // Built directly, this Late is typed by InitType, which leaves out the factory and any
    // manager.
    late->InitType();
    auto root = Factory().Create(Name("object"));
    auto part = Factory().Create(Name("object"));
    ASSERT_TRUE(late->Attach(root));
    ASSERT_TRUE(part->Attach(late));
    // After Clear the root and the part are no longer held, so holding them again can only come
    // from the tree registration.
    ManagerOf(ComponentTypes::Object()).Clear();
    Global().RegisterComponentTree(root.get());
    EXPECT_TRUE(Held(root.get()));
    EXPECT_TRUE(Held(part.get()));
    Global().UnregisterComponentTree(root.get());
    EXPECT_TRUE(ManagerOf(ComponentTypes::Object()).GetComponents().empty());
}
