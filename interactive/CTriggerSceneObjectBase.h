#pragma once

#include "components/AggregatePart.h"
#include "components/IActiveObjectCallbackComponentNotify.h"
#include "interactive/CActiveSceneObject.h"
#include "interactive/CAggregateSceneObjectBase.h"

#include <initializer_list>
#include <memory>

class CActiveObjectCallbackComponent;
class CActiveObjectClickableComponent;
class CActiveObjectComponent;
class CZoneEntityComponent;

// What the trigger, the sprite trigger and the hinting trigger share: a small component tree through which the
// active-object system hit-tests them, and a dispatcher that turns the tree's pointer events into the active
// scene object's events.
//
// The tree: a zone entity "entity" (the root, carrying the hit body; its base path a fresh GUID text, so that the
// paths of two triggers never collide) with an active object "active" (priority, cursor, and copies of the
// trigger's enabled and occluder flags), a callback component "callback" (whose events the dispatcher hears), a
// clickable behaviour "clickable", the types' further parts, the scene-object proxy of the aggregate base and,
// while the debug view is shown, one entity debug view "debugview". The root follows the trigger's transform.
// The tree is in the component managers only while the trigger is registered; unregistering releases it (the
// expendable flag, set by default) or only takes it out of the managers. A trigger whose tree was released
// ignores the setters of what the tree held, answers the defaults (0, the empty name, false, no body) and
// destroys a hit body handed to it. Main thread only.
class CTriggerSceneObjectBase : public CActiveSceneObject, public CAggregateSceneObjectBase
{
  public:
    // Forwards the callback component's events to the trigger: enter, leave and click fan out to the scene
    // event listeners; down and up reach OnPressed and OnReleased only while the trigger is enabled.
    class Dispatch : public IActiveObjectCallbackComponentNotify
    {
      public:
        explicit Dispatch(CActiveSceneObject& owner) : m_owner(owner)
        {
        }
        void OnMouseEnter(IActiveObjectComponent* object, int32_t x, int32_t y) override;
        void OnMouseLeave(IActiveObjectComponent* object, int32_t x, int32_t y) override;
        void OnMouseDown(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override;
        void OnMouseUp(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override;
        void OnMouseClick(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override;

      private:
        CActiveSceneObject& m_owner;
    };

    /// Stops listening to the tree and lets go of its transform; the aggregate base then releases it.
    ~CTriggerSceneObjectBase() override;

    void SetPriority(int32_t priority) override;
    int32_t GetPriority() const override;
    void SetCursor(const Name& cursor) override;
    const Name& GetCursor() const override;
    bool IsOccluder() const override;
    void SetAutoHint(bool autoHint) override;
    bool IsAutoHint() const override;
    CHitBody* GetHitBody() const override;

    /// The debug view (when the debug flag is set), then the tree joins the component managers.
    void OnRegistered() override;
    /// The tree is released or leaves the managers, then the debug view goes.
    void OnUnregistered() override;
    /// Keeps the tree in the component managers exactly while the trigger is registered.
    void SyncRegistration() override;

    // The parts of the tree; null when the tree was released.
    CZoneEntityComponent* GetEntityComponent() const;
    CActiveObjectComponent* GetActiveComponent() const;
    CActiveObjectCallbackComponent* GetCallbackComponent() const;
    CActiveObjectClickableComponent* GetClickableComponent() const;
    /// The part named `name` (leaf path) anywhere in the tree when it is a T; null otherwise.
    template <class T> T* FindPart(Name name) const
    {
        return dynamic_cast<T*>(FindPartComponent(name));
    }

    /// A fresh GUID's text, the base path of a new tree's root.
    static Name MakeComponentBasePath();

  protected:
    /// Builds the tree (the three common parts, then `extraParts` in order) and connects it.
    CTriggerSceneObjectBase(Name type, std::initializer_list<AggregatePart> extraParts = {});

    /// The active object's enabled flag follows the trigger's; the clickable behaviour is switched with it,
    /// which resets its click.
    void OnEnabledChanged() override;
    void OnOccluderChanged() override;
    /// Hands the body to the zone entity, which hangs it below its node; destroyed without an entity.
    void ApplyHitBody(std::unique_ptr<CHitBody> body) override;
    /// Adds "debugview" under the root unless the tree has one.
    void ShowDebugView() override;
    /// Takes "debugview" out of the tree.
    void HideDebugView() override;

  private:
    CComponent* FindPartComponent(Name name) const;
    void CreateTriggerComponents(std::initializer_list<AggregatePart> extraParts);
    void ConnectTriggerComponents();
    void DisconnectTriggerComponents();
    /// Registers or unregisters a part of the tree as the trigger's registration says.
    void SyncPartRegistration(CComponent* part) const;

    std::unique_ptr<Dispatch> m_dispatch;
    bool m_autoHint = false;
    mutable Name m_cursorAnswer; // what GetCursor answers by reference
};
