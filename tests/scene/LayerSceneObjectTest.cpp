/*
 * Checks how a layer scene object groups, switches, saves and updates the objects it holds, using
 * scenes loaded from small XML documents. The fixture registers handlers for a clickable trigger
 * type and a test object type, so loaded elements become objects that `Find` can cast to. Tests
 * build documents with `Object` and `TriggerElement`, load them, and look objects up by name in
 * the registry. Some also round-trip through `Save` and `Reload`, or build layers by hand with
 * `AdoptChild` and `ReleaseChild`. `TearDown` clears any aggregate hook a test installed, then
 * tears down the scene and the render manager so the next test starts fresh.
 */
#include "SceneFixture.h"
#include "core/CTransformNode.h"
#include "render/CRenderManager.h"
#include "render/CRenderStage.h"
#include "scene/CLayerSceneObject.h"
#include "scene/CSpriteSceneObject.h"
#include "scene/SceneDocument.h"
#include "scene/SwitchProxy.h"
#include "tests/support/LogCapture.h"

#include <tinyxml.h>

#include "tests/render/ResourceFixture.h"
#include <string>
#include <vector>

namespace
{

using namespace SceneTest;

// A clickable object of the trigger type.
class Trigger : public TestActive
{
  public:
    // The layer picks its proxies by type key.
    Trigger() : TestActive(Name("sceneobject/active/trigger"))
    {
    }
};

// Builds a `Trigger` for every requested type, ignoring the name passed in, so each loaded trigger
// element has the type key the layer picks its proxies by.
class TriggerHandler : public TestActiveHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name) override
    {
        return std::make_unique<Trigger>();
    }
};

// Handlers are registered in `SetUp`, before any test loads a document.
class LayerSceneObjects : public SceneTestBase
{
  protected:
    void SetUp() override
    {
        SceneTestBase::SetUp();
        // Without these two registrations, the trigger and test object elements in the documents
        // would not come back as `Trigger` or `TestObject`, and `Find` would return null.
        Handlers().RegisterHandler(Name("sceneobject/active/trigger"), new TriggerHandler());
        Handlers().RegisterHandler(TestObject::TypeKey(), new TestObjectHandler());
    }
    void TearDown() override
    {
        // A hook the test made has gone with it.
        CLayerSceneObject::SetAggregateHook(nullptr);
        SceneTestBase::TearDown();
        // Destroyed after the base teardown, so render stages made by the sprite test do not carry
        // into the next test.
        CRenderManager::DestroyInstance();
    }

    // Wraps the given elements in a `scene` root. Because this helper returns void, a failed
    // `ASSERT_TRUE` ends only the helper, not the calling test.
    static void Load(const std::string& objects)
    {
        const auto document = ParseXml("<scene>" + objects + "</scene>");
        ASSERT_TRUE(LoadSceneDocument(*document));
    }
    // Returns null when no object has that name or when it is not a `T`. Callers guard the result
    // with `ASSERT_TRUE` before using it.
    template <class T> static T* Find(const char* name)
    {
        return dynamic_cast<T*>(Registry().FindByName(Name(name)));
    }
    static CLayerSceneObject* Layer(const char* name = "layer")
    {
        return Find<CLayerSceneObject>(name);
    }
    // Uses `EXPECT_TRUE` because gtest's `ASSERT_*` cannot be used in a function that returns a
    // value.
    static std::string Save()
    {
        TiXmlDocument document;
        EXPECT_TRUE(SaveSceneDocument(document));
        return PrintXml(document);
    }
    // Starts a new scene context, then loads the saved text into it.
    static void Reload(const std::string& saved)
    {
        CSceneManager::Instance()->CreateContext();
        const auto document = ParseXml(saved);
        ASSERT_TRUE(LoadSceneDocument(*document));
    }
};

// The params text goes in unescaped, so it can hold `param` elements and nested `sceneObject`
// elements alike. Nested objects are how the layer tests give a layer its children.
std::string Object(const char* type, const char* name, const std::string& params)
{
    return std::string("<sceneObject type=\"") + type + "\" name=\"" + name + "\">" + params + "</sceneObject>";
}

// The trigger's saved active state becomes an `active` param of "1" or "0".
std::string TriggerElement(const char* name, bool active)
{
    return Object("sceneobject/active/trigger", name, Param("active", active ? "1" : "0"));
}

TEST_F(LayerSceneObjects, ADisabledLayerFreezesItsChildrenAndRestoresEachOneWhenEnabled)
{
    // The layer starts disabled, with two triggers (one active, one not) and a plain test object
    // as children.
    Load(Object("sceneobject/layer", "layer",
                Param("enabled", "0") + TriggerElement("on", true) + TriggerElement("off", false) +
                    Object("test/object", "ticker", "")));
    CLayerSceneObject* layer = Layer();
    auto* on = Find<Trigger>("on");
    auto* off = Find<Trigger>("off");
    auto* ticker = Find<TestObject>("ticker");
    ASSERT_TRUE(layer && on && off && ticker);
    EXPECT_FALSE(layer->IsEnabled());
    EXPECT_EQ(layer->GetChildObjects().size(), 3u);
    // The non-trigger child is also taken over by the layer, which marks it as a slave.
    EXPECT_TRUE(ticker->IsSlave());
    EXPECT_FALSE(on->IsEnabled());
    EXPECT_FALSE(off->IsEnabled());

    // While the layer is disabled, nothing updates the slave child.
    CSceneManager::Instance()->Update(0.1f);
    EXPECT_EQ(ticker->updates, 0) << "neither the registry nor a disabled layer updates a child";

    // Enabling the layer brings back each trigger's own state, so `off` stays disabled.
    layer->SetEnabled(true);
    EXPECT_TRUE(on->IsEnabled());
    EXPECT_FALSE(off->IsEnabled());
    CSceneManager::Instance()->Update(0.1f);
    EXPECT_EQ(ticker->updates, 1) << "updated once, by the layer";

    // Off and on again: each child back to its own state.
    on->SetEnabled(false);
    // Flip each child's state before switching the layer off and on, to show the layer remembers
    // the newest per-child state, not the loaded one.
    off->SetEnabled(true);
    layer->SetEnabled(false);
    layer->SetEnabled(true);
    EXPECT_FALSE(on->IsEnabled());
    EXPECT_TRUE(off->IsEnabled());
}

TEST_F(LayerSceneObjects, EnabledBeatsActiveAndAnEnabledLayerSwitchesItsChildrenOn)
{
    struct Case
    {
        const char* params;
        bool enabled;
    };
    const std::string active0 = Param("active", "0");
    // Case names are labels mapped to params below. Traced results: empty params give an enabled
    // layer; `active` 0 alone gives a disabled one; `enabled` 1 with `active` 0 gives an enabled
    // one, since enabled wins; `enabled` 0 gives a disabled one.
    const Case cases[] = {{"", true}, {"active0", false}, {"enabled1", true}, {"enabled0", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.params);
        std::string params;
        if (std::string(c.params) == "active0")
            params = active0;
        else if (std::string(c.params) == "enabled1")
            params = Param("enabled", "1") + active0;
        else if (std::string(c.params) == "enabled0")
            params = Param("enabled", "0");
        // Each case loads into a new context.
        CSceneManager::Instance()->CreateContext();
        Load(Object("sceneobject/layer", "layer", params + TriggerElement("child", false)));
        ASSERT_TRUE(Layer());
        EXPECT_EQ(Layer()->IsEnabled(), c.enabled);
        // A child saved inactive comes back enabled in an enabled layer: the first switch turns it on.
        EXPECT_EQ(Find<Trigger>("child")->IsEnabled(), c.enabled);
    }
}

TEST_F(LayerSceneObjects, ChildrenAreSavedBeforeTheLayerAndRegroupedOnReload)
{
    Load(Object("sceneobject/layer", "layer",
                Param("zorder", "0.3") + Param("color", "1 0.5 0 1") + TriggerElement("a", true) +
                    Object("test/object", "b", Param("weight", "2"))));
    const Guid a = Find<Trigger>("a")->GetGUID();
    const Guid b = Find<TestObject>("b")->GetGUID();
    const std::string saved = Save();
    // The layer must be written after its children, with nothing nested inside it. Children are
    // saved flat, and the layer refers to them by `reference` GUIDs.
    const size_t layerAt = saved.find("type=\"sceneobject/layer\"");
    ASSERT_NE(layerAt, std::string::npos) << saved;
    EXPECT_LT(saved.find("name=\"a\""), layerAt) << saved;
    EXPECT_LT(saved.find("name=\"b\""), layerAt) << saved;
    EXPECT_EQ(saved.find("<sceneObject", layerAt), std::string::npos) << "nothing nested: " << saved;
    EXPECT_NE(saved.find("<reference guid=\"" + FormatGuid(a) + "\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<reference guid=\"" + FormatGuid(b) + "\""), std::string::npos) << saved;

    // On reload the references regroup the children in their saved order. The non-trigger child
    // comes back as a slave whose transform parent is the layer's node.
    Reload(saved);
    CLayerSceneObject* layer = Layer();
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->GetChildObjects().size(), 2u);
    EXPECT_EQ(layer->GetChildObjects()[0]->GetGUID(), a);
    EXPECT_EQ(layer->GetChildObjects()[1]->GetGUID(), b);
    EXPECT_TRUE(layer->GetChildObjects()[1]->IsSlave());
    EXPECT_EQ(layer->GetChildObjects()[1]->GetTransformParent(), layer->GetTransformNode());
    EXPECT_FLOAT_EQ(layer->GetZ(), 0.3f);
    EXPECT_FLOAT_EQ(layer->GetColor().g, 0.5f);
    // Saving the reloaded scene must give exactly the same text.
    EXPECT_EQ(Save(), saved) << "a second round gives the same document";
}

TEST_F(LayerSceneObjects, AChildThatLeavesTheRegistryLeavesTheLayer)
{
    // A well-formed GUID that matches no object, a reference with an invalid GUID and one with no
    // GUID go in beside the real children.
    const std::string missing = "0e8f4a3c-1111-4222-8333-944455556666";
    Load(Object("sceneobject/layer", "layer",
                TriggerElement("stays", true) + TriggerElement("goes", true) +
                    "<param name=\"references\"><reference guid=\"" + missing +
                    "\"/><reference guid=\"not a guid\"/><reference/></param>"));
    CLayerSceneObject* layer = Layer();
    auto* goes = Find<Trigger>("goes");
    ASSERT_TRUE(layer && goes);
    const Guid gone = goes->GetGUID();
    // Removing a child from the registry also removes it from the layer, leaving only `stays`.
    Registry().RemoveObject(goes);
    ASSERT_EQ(layer->GetChildObjects().size(), 1u);
    const std::string saved = Save();
    // The removed child's GUID is no longer saved among the references.
    EXPECT_EQ(saved.find(FormatGuid(gone)), std::string::npos) << saved;
    // A GUID that found nothing is kept.
    EXPECT_NE(saved.find(missing), std::string::npos) << saved;
}

TEST_F(LayerSceneObjects, ANestedLayerIsSwitchedWithItsParentAndSwitchesItsOwnChildren)
{
    Load(Object("sceneobject/layer", "outer",
                Object("sceneobject/layer", "inner", TriggerElement("deep", true) + TriggerElement("asleep", false))));
    CLayerSceneObject* outer = Layer("outer");
    CLayerSceneObject* inner = Layer("inner");
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(inner->GetParentLayer(), outer);
    EXPECT_EQ(inner->GetContainer(), outer);
    // `asleep` is disabled by hand before the outer layer is switched off, so that switching back
    // on has a per-child state to restore.
    Find<Trigger>("asleep")->SetEnabled(false);
    outer->SetEnabled(false);
    // Disabling the outer layer reaches through the inner layer to its children.
    EXPECT_FALSE(inner->IsEnabled());
    EXPECT_FALSE(Find<Trigger>("deep")->IsEnabled());
    outer->SetEnabled(true);
    EXPECT_TRUE(inner->IsEnabled());
    EXPECT_TRUE(Find<Trigger>("deep")->IsEnabled());
    // `asleep` keeps its own disabled state, two levels down.
    EXPECT_FALSE(Find<Trigger>("asleep")->IsEnabled());
}

TEST_F(LayerSceneObjects, ASpriteChildIsDrawnInTheLayerAndBackInItsOwnLayerWhenReleased)
{
    Load(Object("sceneobject/layer", "layer",
                Param("render-layer", "ui") +
                    Object("sceneobject/sprite", "child", Param("render-layer", "scene-overlay")) +
                    Object("sceneobject/sprite", "stays", Param("render-layer", "scene-overlay"))));
    CLayerSceneObject* layer = Layer();
    auto* child = Find<CSpriteSceneObject>("child");
    auto* stays = Find<CSpriteSceneObject>("stays");
    ASSERT_TRUE(layer && child && stays);
    CRenderStage* screen = CRenderManager::Instance()->FindStage(Name("screen"));
    ASSERT_TRUE(screen);
    // The layer draws in the `ui` layer of the `screen` stage, and its sprite children draw inside
    // the layer rather than in their own `scene-overlay` layer.
    EXPECT_EQ(layer->GetContainer(), screen->FindLayer(Name("ui")));
    EXPECT_EQ(child->GetContainer(), layer);

    // Releasing a sprite gives it back its own render layer, puts it under the scene's transform
    // root, and leaves only `stays` as a child.
    ASSERT_TRUE(layer->ReleaseChild(child));
    EXPECT_FALSE(child->IsSlave());
    EXPECT_EQ(child->GetContainer(), screen->FindLayer(Name("scene-overlay")));
    EXPECT_EQ(child->GetTransformParent(), CSceneManager::Instance()->GetTransformRoot());
    EXPECT_EQ(layer->GetChildObjects(), std::vector<CSceneObject*>{stays});

    // The children of a layer that leaves the scene are drawn in their own layers again.
    Registry().RemoveObject(layer);
    // When the layer leaves the registry, its remaining child is freed the same way as a released
    // one.
    EXPECT_FALSE(stays->IsSlave());
    EXPECT_EQ(stays->GetContainer(), screen->FindLayer(Name("scene-overlay")));
}

TEST_F(LayerSceneObjects, AnObjectTwoLayersReferToIsHeldAndUpdatedOnlyByTheFirst)
{
    const std::string shared = "6b6b6b6b-0000-4000-8000-000000000002";
    const std::string references = "<param name=\"references\"><reference guid=\"" + shared + "\"/></param>";
    TestSupport::LogCapture log;
    // The shared object is loaded first, with a fixed GUID, and both layers refer to that GUID.
    Load("<sceneObject type=\"test/object\" name=\"shared\" guid=\"" + shared + "\"/>" +
         Object("sceneobject/layer", "first", references) + Object("sceneobject/layer", "second", references));
    auto* object = Find<TestObject>("shared");
    CLayerSceneObject* first = Layer("first");
    CLayerSceneObject* second = Layer("second");
    ASSERT_TRUE(object && first && second);
    // Only the first layer to claim the object gets it. The second logs a warning with the GUID
    // and also refuses a later `AdoptChild`.
    EXPECT_TRUE(first->HasChild(object));
    EXPECT_FALSE(second->HasChild(object));
    EXPECT_TRUE(log.Contains(shared)) << "the warning names the GUID";
    EXPECT_FALSE(second->AdoptChild(object));

    CSceneManager::Instance()->Update(0.1f);
    // Updated once in a tick: by the first layer, not also by the registry or the second layer.
    EXPECT_EQ(object->updates, 1);
    // Let go by the first, it is the registry's alone.
    Registry().RemoveObject(first);
    CSceneManager::Instance()->Update(0.1f);
    // After the first layer is removed, the registry updates the object and the second layer may
    // now adopt it.
    EXPECT_EQ(object->updates, 2);
    EXPECT_FALSE(object->IsSlave());
    EXPECT_TRUE(second->AdoptChild(object));
}

// An aggregate stand-in and the hook its library installs: it records what it is asked and proxies a flag.
class Aggregate : public CSceneObject
{
  public:
    // Built with the aggregate type key, so a layer treats it as an aggregate child.
    Aggregate() : CSceneObject(CLayerSceneObject::AggregateTypeKey())
    {
    }
    bool IsEnabled() const
    {
        return enabled;
    }
    void SetEnabled(bool on)
    {
        enabled = on;
    }
    bool enabled = false;
};

// Records each call and, on adopt, hands the layer a proxy that drives the aggregate's `enabled`
// flag.
class RecordingAggregateHook : public CLayerSceneObject::AggregateHook
{
  public:
    ISwitchProxyPtr Adopt(CLayerSceneObject& layer, CSceneObject& aggregate) override
    {
        calls.push_back("adopt");
        // The hook runs after the layer already counts the aggregate as its child.
        EXPECT_TRUE(layer.HasChild(&aggregate));
        return new SwitchProxy::EnabledFlag<Aggregate>(static_cast<Aggregate*>(&aggregate));
    }
    void Release(CLayerSceneObject&, CSceneObject&) override
    {
        calls.push_back("release");
    }
    std::vector<std::string> calls;
};

// Objects are made by hand and added to the registry before any adoption.
TEST_F(LayerSceneObjects, AggregateChildrenGetAProxyOnlyThroughTheInstalledHook)
{
    auto* layer = new CLayerSceneObject();
    auto* plain = new Aggregate();
    auto* hooked = new Aggregate();
    for (CSceneObject* object :
         {static_cast<CSceneObject*>(layer), static_cast<CSceneObject*>(plain), static_cast<CSceneObject*>(hooked)})
        Registry().AddObject(object);
    // With no hook installed, the aggregate is adopted but gets no proxy, so its flag stays false.
    ASSERT_TRUE(layer->AdoptChild(plain));
    EXPECT_TRUE(layer->GetProxies().empty());
    EXPECT_FALSE(plain->enabled);

    RecordingAggregateHook hook;
    CLayerSceneObject::SetAggregateHook(&hook);
    // With the hook, adoption makes one proxy and switches the flag at once to the layer's enabled
    // state, here true.
    ASSERT_TRUE(layer->AdoptChild(hooked));
    EXPECT_EQ(layer->GetProxies().size(), 1u);
    EXPECT_TRUE(hooked->enabled) << "switched to the layer's state";
    layer->SetEnabled(false);
    EXPECT_FALSE(hooked->enabled);
    // Releasing drops the proxy and calls the hook's `Release` once, after `Adopt`.
    ASSERT_TRUE(layer->ReleaseChild(hooked));
    EXPECT_TRUE(layer->GetProxies().empty());
    EXPECT_EQ(hook.calls, (std::vector<std::string>{"adopt", "release"}));
}

TEST_F(LayerSceneObjects, ALayerNeverHoldsItself)
{
    TestSupport::LogCapture log;
    const std::string self = "5a5a5a5a-0000-4000-8000-000000000001";
    // The layer lists its own GUID among its references.
    Load("<sceneObject type=\"sceneobject/layer\" name=\"self\" guid=\"" + self +
         "\"><param name=\"references\"><reference guid=\"" + self + "\"/></param></sceneObject>");
    CLayerSceneObject* layer = Layer("self");
    ASSERT_TRUE(layer);
    // The self-reference is skipped with a warning naming the GUID, so the layer ends up with no
    // children.
    EXPECT_TRUE(layer->GetChildObjects().empty());
    EXPECT_TRUE(log.Contains(self)) << "the warning names the GUID";

    Load(Object("sceneobject/layer", "outer", Object("sceneobject/layer", "inner", "")));
    CLayerSceneObject* outer = Layer("outer");
    CLayerSceneObject* inner = Layer("inner");
    ASSERT_TRUE(outer && inner);
    // Chain of outer, then inner, then innermost, so each refused adoption below would make a
    // cycle.
    CLayerSceneObject* innermost = new CLayerSceneObject();
    Registry().AddObject(innermost);
    ASSERT_TRUE(inner->AdoptChild(innermost));
    log.Clear();
    // Adopting any ancestor, however many levels up, or the layer itself, is refused and logged
    // with the ancestor's GUID. `outer` stays at the top.
    EXPECT_FALSE(innermost->AdoptChild(outer)) << "two levels up";
    EXPECT_FALSE(inner->AdoptChild(outer));
    EXPECT_FALSE(outer->AdoptChild(outer));
    EXPECT_TRUE(log.Contains(FormatGuid(outer->GetGUID())));
    EXPECT_EQ(outer->GetParentLayer(), nullptr);
}

TEST_F(LayerSceneObjects, LayersNestOnlyAsDeepAsTheTransformTreeAllows)
{
    // Each layer adopts the next: the first adoption the transform tree refuses leaves that layer wholly outside.
    std::vector<CLayerSceneObject*> layers;
    // Ten more layers than the transform tree's level limit, so a chain of adoptions must hit a
    // refusal.
    for (size_t i = 0; i < CTransformNode::kMaxLevels + 10; ++i)
    {
        layers.push_back(new CLayerSceneObject());
        Registry().AddObject(layers.back());
    }
    TestSupport::LogCapture log;
    size_t refused = 0;
    // On exit, `refused` is the index of the layer whose adoption failed. For example, if the
    // third adoption fails, `refused` is 2 and `layers[3]` is the one left outside.
    while (refused + 1 < layers.size() && layers[refused]->AdoptChild(layers[refused + 1]))
        ++refused;
    ASSERT_LT(refused + 1, layers.size()) << "no adoption was refused";
    CLayerSceneObject* outside = layers[refused + 1];
    EXPECT_FALSE(layers[refused]->HasChild(outside));
    // The refused layer is left wholly outside: not a child, not a slave, with no parent layer and
    // not under the adopting layer's transform node.
    EXPECT_FALSE(outside->IsSlave());
    EXPECT_EQ(outside->GetParentLayer(), nullptr);
    EXPECT_NE(outside->GetTransformParent(), layers[refused]->GetTransformNode());
    EXPECT_TRUE(log.Contains(FormatGuid(outside->GetGUID())));
    // Updating the top layer walks the whole accepted chain.
    layers.front()->Update(0.1f); // walks every nested layer
}

// Children are updated in adoption order, which is what lets `first` release `second` mid-pass.
TEST_F(LayerSceneObjects, AChildReleasedDuringAnUpdateIsNotUpdatedThen)
{
    auto* layer = new CLayerSceneObject();
    auto* first = new TestObject("first");
    auto* second = new TestObject("second");
    auto* third = new TestObject("third");
    for (CSceneObject* object : {static_cast<CSceneObject*>(layer), static_cast<CSceneObject*>(first),
                                 static_cast<CSceneObject*>(second), static_cast<CSceneObject*>(third)})
        Registry().AddObject(object);
    for (TestObject* child : {first, second, third})
        ASSERT_TRUE(layer->AdoptChild(child));
    // During the update pass, `first` releases `second` before `second`'s turn comes.
    first->onUpdate = [&](TestObject&) { layer->ReleaseChild(second); };
    layer->Update(0.1f);
    // `second` is skipped in that same pass, and `third` is still updated.
    EXPECT_EQ((std::vector<int>{first->updates, second->updates, third->updates}), (std::vector<int>{1, 0, 1}));
    first->onUpdate = nullptr;
    // With the hook cleared, `second` is no longer a child, so the next pass updates only `first`
    // and `third`.
    layer->Update(0.1f);
    EXPECT_EQ((std::vector<int>{first->updates, second->updates, third->updates}), (std::vector<int>{2, 0, 2}));
}

} // namespace
