/*
 * Tests for the scene manager: its handler registry, what happens to objects and the transform
 * graph when a context is replaced, and context replacement from inside an update pass. The
 * SceneTestBase fixture supplies Registry() and Handlers(), which return the registry and handler
 * manager of the current context. Objects flag their own deletion through a bool pointer, so each
 * test can check exactly which objects were destroyed and when. CountedHandler and ContextListener
 * follow the same pattern for handlers and context notices.
 */
#include "SceneFixture.h"

#include "core/CTransformNode.h"
#include "scene/CSceneTransformGraph.h"

using namespace SceneTest;

namespace
{

class SceneManagerTest : public SceneTestBase
{
};

// Sets the flag it was given when destroyed, so a test can see the moment the registry releases a
// handler.
class CountedHandler : public TestObjectHandler
{
  public:
    explicit CountedHandler(bool* released) : m_released(released)
    {
    }
    ~CountedHandler() override
    {
        *m_released = true;
    }

  private:
    bool* m_released;
};

class ContextListener : public CSceneManagerListener
{
  public:
    // Records each new context, then runs the optional hook while the notice is being delivered,
    // so a test can inspect state at that exact moment.
    void OnSceneContextReplaced(CSceneContext& context) override
    {
        contexts.push_back(&context);
        if (onReplaced)
            onReplaced();
    }
    std::vector<CSceneContext*> contexts;
    std::function<void()> onReplaced;
};

TEST_F(SceneManagerTest, HandlerRegistryFindsRegisteredKeysAndReleasesReplacedHandlers)
{
    // Lookups succeed for a registered key and return nothing for an unknown or empty name.
    EXPECT_TRUE(Handlers().FindHandler(Name("sceneobject/hint/protounit")));
    EXPECT_FALSE(Handlers().FindHandler(Name("sceneobject/never")));
    EXPECT_FALSE(Handlers().FindHandler(Name()));

    bool firstReleased = false, secondReleased = false;
    const Name key("sceneobject/sprite");
    // A handler refused for an empty key is destroyed right away, so the registry releases what it
    // was handed even on refusal.
    EXPECT_FALSE(Handlers().RegisterHandler(Name(), new CountedHandler(&secondReleased)));
    EXPECT_TRUE(secondReleased); // refused, and nobody else held it
    EXPECT_FALSE(Handlers().RegisterHandler(key, nullptr));
    // The first handler is held only by the registry, so replacing it under the same key should
    // release it.
    ASSERT_TRUE(Handlers().RegisterHandler(key, new CountedHandler(&firstReleased)));
    // The flag is reused for a handler that the test also holds through `second`.
    secondReleased = false;
    CSceneObjectHandlerPtr second(new CountedHandler(&secondReleased));
    ASSERT_TRUE(Handlers().RegisterHandler(key, second));
    EXPECT_TRUE(firstReleased);
    EXPECT_EQ(Handlers().FindHandler(key), second);
}

TEST_F(SceneManagerTest, ReplacingTheContextDeletesTheOldSceneAndKeepsEternalObjects)
{
    CSceneContext* oldContext = CSceneManager::Instance()->GetContext();
    const CTransformNodePtr oldRoot = CSceneManager::Instance()->GetTransformRoot();
    bool deletedA = false, deletedB = false, deletedEternal = false;
    // Held by a unique_ptr, since the registry never deletes eternal objects.
    auto eternal = std::make_unique<TestObject>("eternal", &deletedEternal);
    eternal->SetEternal(true);
    Registry().AddObject(new TestObject("a", &deletedA));
    Registry().AddObject(eternal.get());
    Registry().AddObject(new TestObject("b", &deletedB));
    // An object added without a transform parent is hung under the current context's root.
    EXPECT_EQ(eternal->GetTransformParent(), oldRoot);

    RecordingListener listener;
    CSceneObjectManager* oldRegistry = &Registry();
    std::vector<bool> onlyListener;
    // At each unregistration notice, records whether the test's listener is the only one left on
    // the registry.
    listener.onUnregistered = [&](CSceneObject*) {
        onlyListener.push_back(oldRegistry->Listeners() ==
                               std::vector<CGenericObjectManagerListener<CSceneObject>*>{&listener});
    };
    oldRegistry->AddListener(&listener);
    ContextListener contextListener;
    bool oldSceneGoneWhenTold = false;
    // Runs during the context notice: true only if both ordinary objects were already deleted and
    // the old registry had sent exactly one destroyed notice.
    contextListener.onReplaced = [&] { oldSceneGoneWhenTold = deletedA && deletedB && listener.destroyedNotices == 1; };
    CSceneManager::Instance()->AddListener(&contextListener);

    CSceneManager::Instance()->CreateContext();

    EXPECT_EQ(listener.Count("unregistered"), 3);
    EXPECT_EQ(onlyListener, (std::vector<bool>{true, true, true})); // the transform graph had left already
    EXPECT_TRUE(deletedA);
    EXPECT_TRUE(deletedB);
    EXPECT_FALSE(deletedEternal);
    EXPECT_FALSE(eternal->IsRegistered());
    EXPECT_FALSE(eternal->GetTransformParent());
    // Nothing is left under the old root, including the eternal object's node.
    EXPECT_TRUE(oldRoot->GetChildren().empty());
    EXPECT_TRUE(oldSceneGoneWhenTold);
    ASSERT_EQ(contextListener.contexts.size(), 1u);
    EXPECT_EQ(contextListener.contexts[0], CSceneManager::Instance()->GetContext());
    EXPECT_NE(oldContext, nullptr);
    EXPECT_TRUE(Registry().GetObjects().empty());

    // Added again, the eternal object joins the new root. It is removed before the test ends
    // because the test owns it, and the context listener is removed before it goes out of scope.
    Registry().AddObject(eternal.get());
    EXPECT_EQ(eternal->GetTransformParent(), CSceneManager::Instance()->GetTransformRoot());
    Registry().RemoveObject(eternal.get());
    CSceneManager::Instance()->RemoveListener(&contextListener);
}

TEST_F(SceneManagerTest, TransformGraphAdoptsOnlyParentlessNodes)
{
    const CTransformNodePtr root = CSceneManager::Instance()->GetTransformRoot();
    auto* loose = new TestObject("loose");
    auto* held = new TestObject("held");
    const CTransformNodePtr holder(new CTransformNode());
    // A node that already has a parent must keep it when registered.
    held->SetTransformParent(holder);
    Registry().AddObject(loose);
    Registry().AddObject(held);
    EXPECT_EQ(loose->GetTransformParent(), root);
    EXPECT_EQ(held->GetTransformParent(), holder);

    auto eternal = std::make_unique<TestObject>("eternal");
    eternal->SetEternal(true);
    Registry().AddObject(eternal.get());
    Registry().RemoveObject(eternal.get());
    // Removing an eternal object detaches it from the root without deleting it.
    EXPECT_FALSE(eternal->GetTransformParent());
    Registry().RemoveObject(held); // deleted: its node leaves the holder
    EXPECT_TRUE(holder->GetChildren().empty());
}

TEST_F(SceneManagerTest, ContextReplacedDuringTheUpdatePassGoesWhenThePassIsOver)
{
    bool replacerDeleted = false, laterDeleted = false, queuedDeleted = false;
    auto* replacer = new TestObject("replacer", &replacerDeleted);
    auto* later = new TestObject("later", &laterDeleted);
    int laterUpdates = 0;
    later->onUpdate = [&](TestObject&) { ++laterUpdates; };
    bool replacerAliveAfterReplacing = false;
    // Replaces the context inside its own update. The add that follows reaches the old registry
    // mid-iteration, so it is only queued.
    replacer->onUpdate = [&](TestObject& self) {
        CSceneObjectManager& oldRegistry = Registry();
        CSceneManager::Instance()->CreateContext();
        oldRegistry.AddObject(new TestObject("queued", &queuedDeleted)); // queued in the old, still iterating
        replacerAliveAfterReplacing = self.IsRegistered();
    };
    Registry().AddObject(replacer);
    Registry().AddObject(later);

    CSceneManager::Instance()->Update(0.1f);

    // The replacer stays registered until the pass ends. Afterwards everything in the old registry
    // is deleted, including the queued object, while `later` still got its one update in that
    // pass.
    EXPECT_TRUE(replacerAliveAfterReplacing);
    EXPECT_TRUE(replacerDeleted);
    EXPECT_TRUE(laterDeleted);
    EXPECT_TRUE(queuedDeleted);
    EXPECT_EQ(laterUpdates, 1);
    EXPECT_TRUE(Registry().GetObjects().empty());
}

} // namespace
