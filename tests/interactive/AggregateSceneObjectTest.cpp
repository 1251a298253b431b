/*
 * Tests CAggregateSceneObject, which reads a component tree from its sceneObject element and gives
 * it a proxy component. While registered, the tree sits in the global component managers and is
 * hit-tested by the active-object controller. When the object is removed, the tree is torn down or
 * kept depending on "expendable". ParamProbe is a registered test component type that logs the
 * leaf name and full path each component has when it gets its parameters. From those logs the
 * tests check the reading order and the path at attach time, along with saving, bad elements and
 * placement inside a layer.
 */
#include "ActiveSceneFixture.h"

#include "components/CActiveObjectComponent.h"
#include "components/CComponent.h"
#include "components/CComponentManager.h"
#include "components/CSceneObjectProxyComponent.h"
#include "components/ComponentRegistration.h"
#include "components/ComponentTraits.h"
#include "components/IComponent.h"
#include "interactive/CAggregateSceneObject.h"
#include "scene/CLayerSceneObject.h"

#include <algorithm>

using namespace ActiveSceneTest;

namespace
{

// A component of a test type ("object.probe") that writes its leaf name when it is given parameters.
class ParamProbe : public IComponent<ParamProbe>
{
  public:
    static const ComponentTypeId& StaticType()
    {
        // A child of the object type named "probe", so XML type "object.probe" creates this class
        // once SetUp has registered it.
        static const ComponentTypeId id = ComponentTypeId::Child(ComponentTypes::Object(), "probe");
        return id;
    }
    // Both logs are static and outlive each test, which is why SetUp clears them.
    static Log& Order()
    {
        static Log order;
        return order;
    }
    /// The full path of each component when it was given its parameters.
    static Log& Paths()
    {
        static Log paths;
        return paths;
    }
    bool SetParams(const ParamMap& params) override
    {
        Paths().push_back(GetPath().str());
        // The mark goes on a component that has children but is not attached. For the root, which
        // gets its parameters last, the log line reads "root (root)"; attached children and
        // childless leaves get no mark.
        Order().push_back(GetLeafPath().str() + (IsAttached() || GetChildren().empty() ? "" : " (root)"));
        return IComponent<ParamProbe>::SetParams(params);
    }
};

class AggregateSceneObjectTest : public ActiveSceneFixture
{
  protected:
    void SetUp() override
    {
        ActiveSceneFixture::SetUp();
        ASSERT_TRUE(RegisterComponentType<ParamProbe>());
        ParamProbe::Order().clear();
        ParamProbe::Paths().clear();
        // The global OnEnter records "enter" followed by its arguments in `calls`, so the
        // callback's mouseenter shows up as, for example, "enter zone 10 10".
        ASSERT_EQ(Run("OnEnter = note('enter')"), "");
    }

    /// A hit-testable tree: a zone entity "zone" hit on (0, 0)-(40, 40) with its active object and a callback
    /// component calling OnEnter; `more` inside the root.
    static std::string ClickableTree(const std::string& more = "")
    {
        // RectHitBody(0, 0, 40, 40) centres the rectangle's transform at 20 20 with extents 40 40,
        // so it covers points 0 to 40 on both axes.
        return "<component type=\"entity.zone\" name=\"zone\">" + RectHitBody(0, 0, 40, 40) +
               "<component type=\"activeobject\" name=\"active\"/>"
               "<component type=\"activeobject.callback\" name=\"callback\">" +
               P("mouseenter", "OnEnter") + "</component>" + more + "</component>";
    }

    static bool Managed(const CComponentPtr& component)
    {
        // A type with no manager counts as unmanaged; otherwise the component is managed only if
        // that manager holds this exact pointer.
        const CComponentManager* manager = CGlobalComponentManager::Instance()->GetManager(component->GetType());
        if (!manager)
            return false;
        const auto& held = manager->GetComponents();
        return std::find(held.begin(), held.end(), component) != held.end();
    }
};

} // namespace

TEST_F(AggregateSceneObjectTest, AnEmptyAggregateSavesOnlyItsTransformAndExpendable)
{
    auto* aggregate = Load<CAggregateSceneObject>(Object("sceneobject/aggregate", "empty", P("expendable", "0")));
    ASSERT_NE(aggregate, nullptr);
    EXPECT_FALSE(aggregate->GetComponent());
    EXPECT_FALSE(aggregate->IsExpendable());
    // With no component, the save holds only the transform and the expendable flag, and no
    // component element.
    EXPECT_EQ(SavedParams(aggregate), (Log{"transform=0.000000 0.000000 0.000000", "expendable=0"}));
}

TEST_F(AggregateSceneObjectTest, TheTreeIsHitTestedWhileRegisteredAndKeptWhenNotExpendable)
{
    auto* aggregate =
        Load<CAggregateSceneObject>(Object("sceneobject/aggregate", "agg", P("expendable", "0") + ClickableTree()));
    ASSERT_NE(aggregate, nullptr);
    const CComponentPtr root = aggregate->GetComponent();
    ASSERT_TRUE(root);
    ASSERT_NE(aggregate->GetProxyComponent(), nullptr);
    EXPECT_EQ(aggregate->GetProxyComponent()->GetParent(), root);
    EXPECT_EQ(aggregate->GetProxyComponent()->GetLeafPath(), Name("sceneobjectproxy"));
    // The controller is made on first use, and the tick lets it take in the tree's active object;
    // (10, 10) lies inside the 40 by 40 rectangle.
    Controller();
    Tick();
    Move(10, 10);
    EXPECT_EQ(Calls(), (Log{"enter zone 10 10"}));

    aggregate->SetEternal(true);
    // Eternal keeps the object alive through removal, and expendable 0 keeps its tree, although
    // the tree is taken out of its manager.
    Registry().RemoveObject(aggregate);
    EXPECT_EQ(aggregate->GetComponent(), root) << "kept";
    EXPECT_FALSE(Managed(root));
    EXPECT_FALSE(aggregate->IsTemporary());
    // The pointer leaves first, so the move back inside is a fresh enter; no call follows because
    // the tree is no longer hit-tested.
    Move(200, 200);
    Tick();
    Move(11, 11);
    EXPECT_TRUE(Calls().empty());

    Add(aggregate);
    EXPECT_TRUE(Managed(root)) << "the same tree registered again";
    Tick();
    // After registering again, the enter comes from the tick, which finds the resting pointer
    // inside the area again, not from a move.
    EXPECT_EQ(Calls(), (Log{"enter zone 11 11"})) << "picked at the tick";
    aggregate->SetEternal(false);
}

TEST_F(AggregateSceneObjectTest, AnExpendableAggregateIsTornDownAndTemporary)
{
    // The element has no expendable param; the expendable default is what the save in the
    // failing-root test writes as "expendable=1".
    auto* aggregate = Load<CAggregateSceneObject>(Object("sceneobject/aggregate", "agg", ClickableTree()));
    ASSERT_NE(aggregate, nullptr);
    const CComponentPtr root = aggregate->GetComponent();
    ASSERT_TRUE(root);
    EXPECT_TRUE(Managed(root));
    aggregate->SetEternal(true);
    // Removal tears the expendable tree down: no component or proxy, the root left without
    // children and unmanaged, and the object temporary.
    Registry().RemoveObject(aggregate);
    EXPECT_FALSE(aggregate->GetComponent());
    EXPECT_EQ(aggregate->GetProxyComponent(), nullptr);
    EXPECT_TRUE(aggregate->IsTemporary());
    EXPECT_TRUE(root->GetChildren().empty());
    EXPECT_FALSE(Managed(root));
    // An eternal object is not deleted by RemoveObject, so the test deletes it.
    delete aggregate;
}

TEST_F(AggregateSceneObjectTest, ATreeDiscardedByTheComponentWorldLeavesTheAggregateTemporary)
{
    // The destructor component takes its parent apart at the first tick.
    auto* aggregate = Load<CAggregateSceneObject>(
        Object("sceneobject/aggregate", "agg", ClickableTree("<component type=\"destructor\" name=\"end\"/>")));
    ASSERT_NE(aggregate, nullptr);
    ASSERT_TRUE(aggregate->GetComponent());
    // At the tick the destructor component takes the tree apart, and the aggregate drops its
    // component and proxy.
    Tick();
    EXPECT_FALSE(aggregate->GetComponent());
    EXPECT_EQ(aggregate->GetProxyComponent(), nullptr);
    EXPECT_TRUE(aggregate->IsTemporary());
    Registry().RemoveObject(aggregate);
}

TEST_F(AggregateSceneObjectTest, ReadingLogsBadComponentsKeepsTheRestAndWritesTheElementBackOnEverySave)
{
    auto* aggregate = Load<CAggregateSceneObject>(Object(
        "sceneobject/aggregate", "agg",
        "<component type=\"object.probe\" name=\"root\">"
        "<!-- a note -->"
        "<component type=\"object.probe\" name=\"child\"><component type=\"object.probe\" name=\"grandchild\"/>"
        "</component>"
        "<component type=\"no.such.type\" name=\"odd\"><component type=\"object.probe\" name=\"lost\"/></component>"
        "<component name=\"untyped\"/><component type=\"\" name=\"blank\"/>"
        "<component type=\"object.probe\" name=\"sibling\"/>"
        "</component>"
        "<component type=\"object.probe\" name=\"second\"/>"));
    ASSERT_NE(aggregate, nullptr);
    // One error comes from the unknown type; the element with no type and the one with an empty
    // type each give "undefined type".
    EXPECT_EQ(Errors("io.components.reader"),
              (Log{"Failed to read component: unable to instantiate component of type \"no.such.type\"",
                   "Failed to read component: undefined type", "Failed to read component: undefined type"}));
    // Children get their parameters before their parent, and "lost", under the failed "odd", is
    // never read.
    EXPECT_EQ(ParamProbe::Order(), (Log{"grandchild", "child", "sibling", "root (root)"}))
        << "children first, the root last; the second component is not read";
    const CComponentPtr& root = aggregate->GetComponent();
    ASSERT_TRUE(root);
    // The failed elements add no children, so the root holds only the two probes and the proxy.
    ASSERT_EQ(root->GetChildren().size(), 3u) << "child, sibling and the proxy";

    const Log expected{"transform=0.000000 0.000000 0.000000", "<component>", "expendable=1"};
    const std::string first = Save(aggregate);
    EXPECT_EQ(SavedParams(aggregate), expected);
    // The same text from both saves, still holding the failed elements, shows the element as it
    // was read (minus the comment) is written again on each save.
    EXPECT_EQ(Save(aggregate), first) << "the second save writes the tree again";
    EXPECT_NE(first.find("no.such.type"), std::string::npos) << "the element as it was read";
    EXPECT_NE(first.find("untyped"), std::string::npos);
    EXPECT_EQ(first.find("second"), std::string::npos);
    EXPECT_EQ(first.find("a note"), std::string::npos) << "comments removed";
}

TEST_F(AggregateSceneObjectTest, AChildIsAttachedUnderItsWholeChainBeforeItsOwnChildrenAreRead)
{
    // Built from the leaves up, every level re-pathed the whole subtree below it: a chain of 800 nested
    // components took seconds to read. Each component now finds its final path when it is attached.
    auto* aggregate = Load<CAggregateSceneObject>(Object("sceneobject/aggregate", "agg",
                                                         "<component type=\"object.probe\" name=\"root\">"
                                                         "<component type=\"object.probe\" name=\"child\">"
                                                         "<component type=\"object.probe\" name=\"grandchild\"/>"
                                                         "</component></component>"));
    ASSERT_NE(aggregate, nullptr);
    ASSERT_EQ(ParamProbe::Paths().size(), 3u);
    // The grandchild gets its parameters first yet already has its full path, so it was attached
    // under the whole chain before being read.
    EXPECT_EQ(ParamProbe::Paths()[0], "root.child.grandchild");
    EXPECT_EQ(ParamProbe::Paths()[1], "root.child");
}

TEST_F(AggregateSceneObjectTest, AFailingRootLeavesTheAggregateEmpty)
{
    auto* aggregate =
        Load<CAggregateSceneObject>(Object("sceneobject/aggregate", "agg",
                                           "<component type=\"no.such.type\"><component type=\"object.probe\"/>"
                                           "</component>"));
    ASSERT_NE(aggregate, nullptr);
    // When the root fails, none of its subtree is read, and the save has no component element.
    EXPECT_FALSE(aggregate->GetComponent());
    EXPECT_TRUE(ParamProbe::Order().empty());
    EXPECT_EQ(SavedParams(aggregate), (Log{"transform=0.000000 0.000000 0.000000", "expendable=1"}));
}

TEST_F(AggregateSceneObjectTest, ALayerPlacesAndSwitchesItsAggregateChild)
{
    auto* layer = Load<CLayerSceneObject>(
        Object("sceneobject/layer", "layer",
               P("visible", "0") + Object("sceneobject/aggregate", "agg", P("expendable", "0") + ClickableTree())));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->GetChildObjects().size(), 1u);
    auto* aggregate = dynamic_cast<CAggregateSceneObject*>(layer->GetChildObjects().front());
    ASSERT_NE(aggregate, nullptr);
    // The layer keeps one proxy entry for each aggregate child.
    ASSERT_EQ(layer->GetProxies().count(aggregate), 1u);
    CSceneObjectProxyComponent* proxy = aggregate->GetProxyComponent();
    ASSERT_NE(proxy, nullptr);
    auto* rootTransform = dynamic_cast<ITransformComponent*>(aggregate->GetComponent().get());
    ASSERT_NE(rootTransform, nullptr);
    // The root transform hangs under the layer's transform node, and the proxy is displayed in the
    // layer; it is hidden because of the layer's visible=0.
    EXPECT_EQ(rootTransform->GetTransformParent(), layer->GetTransformNode());
    const CDisplayObject& proxyDisplay = *proxy;
    EXPECT_EQ(proxyDisplay.GetContainer(), layer);
    EXPECT_FALSE(proxyDisplay.IsVisible()) << "the layer's visibility";
    // QueryComponent finds the "active" leaf in the tree by its path.
    auto* active =
        dynamic_cast<CActiveObjectComponent*>(QueryComponent(aggregate->GetComponent(), QueryDomain::Self,
                                                             QueryMatch::Path, QueryCriterion::Leaf, Name("active"))
                                                  .get());
    ASSERT_NE(active, nullptr);

    // Disabling the layer disables the tree's active object and the proxy, and enabling it
    // restores them.
    layer->SetEnabled(false);
    EXPECT_FALSE(active->IsEnabled());
    EXPECT_FALSE(proxy->IsEnabled());
    layer->SetEnabled(true);
    EXPECT_TRUE(active->IsEnabled()) << "restored";

    // Moving the layer moves the tree's hit area.
    layer->SetTransform(EX::Transform(100, 0));
    Controller();
    Tick();
    // With the layer at x 100, the hit area covers 100 to 140, so (110, 10) enters; the callback
    // reports the point itself.
    Move(110, 10);
    EXPECT_EQ(Calls(), (Log{"enter zone 110 10"}));

    // Releasing the child undoes the placement: no transform parent, another container, and no
    // proxy entry in the layer.
    ASSERT_TRUE(layer->ReleaseChild(aggregate));
    EXPECT_EQ(rootTransform->GetTransformParent(), nullptr);
    EXPECT_NE(proxyDisplay.GetContainer(), layer);
    EXPECT_EQ(layer->GetProxies().count(aggregate), 0u);
}
