#pragma once

#include "components/CComponentManagerListener.h"
#include "components/Fwd.h"
#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"
#include "core/ListenerContainer.h"
#include "core/ParamFwd.h"
#include "core/StringEdict.h"
#include "game/hiddenobjects/Fwd.h"
#include "game/hints/HintDesc.h"
#include "scene/CSceneRegistryFollower.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

// Where a hidden object stands in the search (game/hiddenobjects/HiddenObjectEvents.h).
enum HiddenObjectStatus : int32_t;

class CDisplayObject;
class CHitBody;
class CSceneObject;

// The targets of the highlight hint: what the hint points the player at (a hidden object of the current search, a
// scene object by name or a component by path), found when the hint starts and watched while it runs. A context
// tells its listeners when its target is gone. Every log line goes to "game.hint.highlightobject".
namespace HighlightObjectHint
{

/// The channel of the highlight hint's log lines.
extern const char* const kChannel;

/// What the prototype's "target" map says.
struct TargetDescriptor
{
    enum Kind : int32_t
    {
        None = 0,
        HiddenObject = 1,
        SceneObject = 2,
        Component = 3
    };
    bool autoHint = false;
    int32_t kind = None;
    Name name;
};

/// Reads the "target" map; false (with the reason logged) when it does not describe a target.
bool ReadTargetDescriptor(const ParamMap& target, TargetDescriptor& out);

class ContextListener
{
  public:
    virtual ~ContextListener() = default;
    virtual void OnTargetLost() = 0;
};

class Context : public Hint::Context, public ListenerContainer<ContextListener>
{
  public:
    virtual void Activate()
    {
    }
    virtual void Deactivate()
    {
    }
    /// Fills `display` and `body` from the target.
    virtual void Resolve()
    {
    }
    virtual const Name& GetTargetName() const;

    /// What is drawn of the target and its hit body; not owned, null until resolved.
    CDisplayObject* display = nullptr;
    CHitBody* body = nullptr;

  protected:
    void NotifyTargetLost();
};

using ContextPtr = boost::intrusive_ptr<Context>;

/// "hiddenobject": an entry of the hidden-object list picked at random; lost when one of its objects is removed
/// or found.
class HiddenObjectContext : public Context, public CGenericSystemEventListenerHandler<HiddenObjectContext>
{
  public:
    HiddenObjectContext();
    ~HiddenObjectContext() override;

    /// Picks an entry (and lets the previous one go); true when there is one.
    bool PickEntry();
    void Activate() override;
    void Deactivate() override;
    void Resolve() override;
    const Name& GetTargetName() const override;

    const uiHiddenObjectControllerPtr& GetEntry() const
    {
        return m_entry;
    }

    // Handler-table members; neither marks the event handled.
    bool OnObjectRemoved(CHiddenObjectControllerPtr* object, HiddenObjectStatus* status);
    bool OnObjectCollected(CHiddenObjectControllerPtr* object, DummyEvent* payload);

  private:
    void OnObjectGone(const CHiddenObjectControllerPtr& object);

    uiHiddenObjectControllerPtr m_entry;
    Name m_targetName;
};

/// "sceneobject": a registered scene object by name. It follows the scene from the moment it holds its object:
/// the object is forgotten when it leaves the registry, the registry when the scene manager replaces its context.
class SceneObjectContext : public Context, public CSceneRegistryFollower
{
  public:
    /// The registered object of that name (none for the empty name).
    explicit SceneObjectContext(Name name);
    ~SceneObjectContext() override;

    void Resolve() override;
    const Name& GetTargetName() const override
    {
        return m_name;
    }
    CSceneObject* GetObject() const
    {
        return m_object;
    }

    void OnObjectUnregistered(CSceneObject* object) override;
    void OnSceneContextReplaced(CSceneContext& context) override;

  private:
    CSceneObject* m_object = nullptr; // not owned; cleared when it leaves the registry
    Name m_name;
};

/// "component": a component by path in the topmost component context; lost when it, or its direct parent, is
/// removed.
class ComponentContext : public Context, public CComponentManagerListener
{
  public:
    /// The component of that path (none for the empty path).
    explicit ComponentContext(Name path);
    ~ComponentContext() override;

    void Activate() override;
    void Resolve() override;
    const Name& GetTargetName() const override
    {
        return m_path;
    }
    const CComponentPtr& GetComponent() const
    {
        return m_component;
    }

    void OnComponentRemoved(const CComponentPtr& component) override;

  private:
    CComponentPtr m_component;
    Name m_path;
};

/// Whether the target is there to be shown now (the spawner's test).
bool IsTargetAvailable(const TargetDescriptor& target);

} // namespace HighlightObjectHint
