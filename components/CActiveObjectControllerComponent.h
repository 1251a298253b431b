#pragma once

#include "components/CActiveObjectManager.h"
#include "components/CActiveObjectQuery.h"
#include "components/CComponentManagerListener.h"
#include "components/IComponent.h"
#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"
#include "core/Vector2.h"
#include "gui/xguiMessages.h"

#include <cstdint>

class CComponentManager;

// "activeobject.controller": turns pointer and keyboard input into interaction with the active objects of the
// current component context. It listens to the system events at order 0 (after the hand, the cursor controller and
// the widget controller) and never marks one handled; it keeps the list of active objects (rebuilt when the
// "activeobject" manager's change count moves), indexes their hit-body bounds in a quadtree, picks the enabled
// object under the pointer with the highest priority, tells objects when the pointer enters and leaves them, hands
// every input event to the behaviours of the hovered object, feeds the hovered object's cursor name to the cursor
// dispatcher and counts presses on occluders for the rush blocker. While the pointer is over the widget GUI (GUI
// message 19 until 20) nothing is hovered and the periodic re-pick rests; pointer events still re-pick, the first one
// after message 19 even where the pointer already was. Message 20 comes after the events that made the GUI let go:
// it keeps the position a pointer event brought meanwhile and reads the mouse device's only when none came. A
// pointer event that re-picks takes the active objects as they are at that moment (an object laid over the scene
// since the last update is already seen).
//
// Nothing assigns the focus yet: the focused object and its dispatch are there for the code that will.
// Update (30 Hz) and a render trait whose display object draws nothing; main thread only.
//
// Parameters: the render trait's, then "enabled" (bool, default true).
class CActiveObjectControllerComponent : public IComponentUpdateTrait<CActiveObjectControllerComponent>,
                                         public IComponentRenderTrait<CActiveObjectControllerComponent>,
                                         public IComponent<CActiveObjectControllerComponent>,
                                         public CGenericSystemEventListenerHandler<CActiveObjectControllerComponent>,
                                         public CComponentManagerListener
{
  public:
    // The tree operations win over the display object's operations of the same names.
    using CComponent::Attach;
    using CComponent::Detach;
    using CComponent::Reattach;

    static constexpr int32_t kListenerOrder = 0;

    static const ComponentTypeId& StaticType();

    CActiveObjectControllerComponent();
    /// Leaves the event chain and the global component manager's listeners; tells nobody.
    ~CActiveObjectControllerComponent() override;

    bool SetParams(const ParamMap& params) override;
    /// The type, then Enable when enabled (so at once after creation, before it is attached anywhere).
    void InitType() override;
    /// Disables when enabled, clears the state with notifications, and resets type and path.
    void Reset() override;
    /// Synchronises the active objects and, while the pointer is in the scene, re-picks (enabled only).
    void Update(float dt) override;
    void Render() override
    {
    }

    /// Enables or disables when the value differs.
    void SetEnabled(bool enabled);
    bool IsEnabled() const
    {
        return m_enabled;
    }
    /// Clears the state, listens to events and component removals, picks at the mouse position.
    void Enable();
    /// Clears the state with notifications (the hovered object gets leave), stops listening.
    void Disable();

    /// The mouse device's pointer position; (0, 0) without one.
    static Vector2<int32_t> GetPointerPosition();
    /// Rebuilds the active-object list from the top context's "activeobject" manager when forced or when its
    /// change count moved; empties it without such a manager.
    void SyncActiveObjects(bool forced);
    /// Re-indexes when asked (or when a listed object left its manager meanwhile), then hovers the pick at the
    /// pointer position.
    void UpdateHover(bool rebuild);
    /// The first candidate of the last query that is enabled and whose hit body holds the pointer position.
    ActiveObjectEntry PickAt() const;
    /// Makes `entry` the hovered object (leave to the old one, enter to the new one, each with the mouse device's
    /// position), then feeds the cursor dispatcher the hovered object's cursor name, or the empty name.
    void SetHover(const ActiveObjectEntry& entry);
    /// Over the scene (true: the pointer position is read again) or over the widget GUI (false: nothing is
    /// hovered or focused).
    void SetPointerInScene(bool inScene);

    void DispatchMouseEnter(const ActiveObjectEntry& entry, int32_t x, int32_t y);
    void DispatchMouseLeave(const ActiveObjectEntry& entry, int32_t x, int32_t y);
    void DispatchFocusGain(const ActiveObjectEntry& entry);
    void DispatchFocusLost(const ActiveObjectEntry& entry);
    /// A move, button, wheel, key or character event to every enabled behaviour of the object; a press of any
    /// button on an occluder then counts one click for the rush blocker.
    void DispatchEvent(const ActiveObjectEntry& entry, const SystemEvent& event);

    const ActiveObjectEntry& GetHovered() const
    {
        return m_hovered;
    }
    const ActiveObjectEntry& GetFocused() const
    {
        return m_focused;
    }
    bool IsPointerInScene() const
    {
        return m_pointerInScene;
    }
    const Vector2<float>& GetPointer() const
    {
        return m_pointer;
    }
    const CActiveObjectManager& GetActiveObjects() const
    {
        return m_activeObjects;
    }
    const CActiveObjectQuery& GetIndex() const
    {
        return m_index;
    }

    // Handler-table members; each answers false.
    bool OnMouseMove(SystemEvent* event);
    bool OnMouseButton(SystemEvent* event);
    bool OnMouseWheel(SystemEvent* event);
    bool OnKey(SystemEvent* event);
    bool OnChar(SystemEvent* event);
    bool OnGuiEnter(xguiMessageHeader* header, DummyEvent* payload);
    bool OnGuiLeave(xguiMessageHeader* header, DummyEvent* payload);

    /// A hovered or focused component leaving its manager loses that state at once; a listed active object is
    /// taken out of the list and the index.
    void OnComponentRemoved(const CComponentPtr& component) override;

  private:
    /// Empties the list, the index and the query; with `notify` the hovered object gets leave and the focused one
    /// focus lost, otherwise both are dropped silently.
    void ClearState(bool notify);
    /// Indexes every listed object that has an entity (not dormant) with a hit body of non-empty bounds.
    void RebuildIndex();
    /// Drops the focus, telling the object.
    void ClearFocus();
    /// The pointer moves to the event's position; a real move, or the first event since the GUI took the pointer,
    /// synchronises the active objects and re-picks (re-indexing when something is hovered or the GUI had the
    /// pointer).
    void TrackPointer(int32_t x, int32_t y);
    /// The pointer-event handlers' common steps: the event to the hovered object, the pointer tracked, and the
    /// event to a newly hovered object as well.
    void HandlePointerEvent(const SystemEvent& event, int32_t x, int32_t y);

    bool m_enabled = true;
    bool m_pointerInScene = true;
    bool m_listening = false; // among the global component manager's listeners
    bool m_indexStale = false;
    bool m_pickPending = false; // the GUI took the pointer and no pick has been made since
    int m_seenChangeCount = 0;
    const CComponentManager* m_seenManager = nullptr; // only compared, never used
    unsigned m_hoverGeneration = 0;
    Vector2<float> m_pointer{0.0f, 0.0f};
    ActiveObjectEntry m_hovered;
    ActiveObjectEntry m_focused;
    CActiveObjectManager m_activeObjects;
    CActiveObjectQuery m_index;
};
