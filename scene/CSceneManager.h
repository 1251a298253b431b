#pragma once

#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "core/TransformFwd.h"
#include "scene/CSceneContext.h"
#include "scene/CSceneManagerListener.h"
#include "scene/Fwd.h"

#include <memory>

class CSceneTaskLink;

// The root of the scene graph: holds the current scene context (transform graph and object registry) and updates
// it every game tick. At creation it registers the scene-object handlers this library holds and creates the
// first context; the location code replaces the context whenever a new scene is set up, and the manager then
// tells its listeners. The game application deletes it through DestroyInstance. Main thread only.
class CSceneManager : public Singleton<CSceneManager, SingletonBehavior::DoNotSelfDestroy>,
                      public ListenerContainer<CSceneManagerListener>
{
  public:
    using Context = CSceneContext;

    ~CSceneManager() override;
    void Initialize() override
    {
        Init();
    }

    /// Registers the handlers of this library and creates the first context.
    void Init();
    /// Registers, in their table order, the handlers of the scene-object types this library holds. Types that need
    /// components, scripts or tasks register through the handler registry at start-up, before the first scene.
    static void RegisterSceneObjectHandlers();

    /// Replaces the current context by a new, empty one: the old one is released (its objects unregistered, the
    /// non-eternal ones deleted, when nobody else holds it), then the listeners are told.
    void CreateContext();
    /// The tick: the root transform node's walk, then the registry's pass.
    void Update(float dt);

    /// The current context; null only before Init and while the manager is being destroyed.
    CSceneContext* GetContext() const
    {
        return m_context.get();
    }
    /// The current context's registry; null when there is no context.
    CSceneObjectManager* GetObjectManager() const;
    /// The registry of the scene manager's current context; null without a scene manager or a context (never makes
    /// the manager).
    static CSceneObjectManager* CurrentObjectManager();
    /// The current context's root transform node; null when there is no context.
    CTransformNodePtr GetTransformRoot() const;

  private:
    friend class Singleton<CSceneManager, SingletonBehavior::DoNotSelfDestroy>;
    CSceneManager();

    CSceneContextPtr m_context;
    // Keeps the game task manager following this manager's contexts while the manager exists.
    std::unique_ptr<CSceneTaskLink> m_taskLink;
};
