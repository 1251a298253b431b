#pragma once

#include "scene/CSceneEventDispatcherListener.h"
#include "scene/CSceneObject.h"

#include <array>
#include <string>

// "sceneobject/events": connects the scene events to the game's scripts without code. It holds one global script
// function name per scene event and, while registered, listens to the scene event dispatcher and calls the named
// function when the event fires: names (locations, objects, effects) are passed as text, the empty text for a
// missing object or effect, and the event's integers as numbers. Before its own "location-hidden-complete" and
// "hidden-collect" functions it runs hidden-object play's global functions for them (see
// IHiddenObjectGlobalCallbacks). The "hint-activate" function answers a number, which becomes the hint result; a
// failing function is logged and leaves the result as it was. Main thread only.
class CSceneEventsSceneObject : public CSceneObject, public CSceneEventDispatcherListener
{
  public:
    /// The events in the order of their keys and listener operations.
    enum class Event
    {
        LocationEnter,
        LocationLeave,
        LocationSave,
        LocationRestore,
        LocationHiddenComplete,
        HiddenCollect,
        HiddenClickActive,
        ObjectRegistered,
        ObjectUnregistered,
        ObjectEnter,
        ObjectLeave,
        ObjectActivate,
        ObjectKeyDown,
        ObjectKeyUp,
        EffectRegistered,
        EffectUnregistered,
        EffectFinished,
        HintActivate
    };
    static constexpr size_t kEventCount = 18;

    /// "sceneobject/events".
    static Name TypeKey();
    /// The document key of an event ("location-enter" ... "hint-activate").
    static Name EventKey(Event event);

    CSceneEventsSceneObject();
    ~CSceneEventsSceneObject() override;

    const std::string& GetCallback(Event event) const
    {
        return m_callbacks[static_cast<size_t>(event)];
    }
    void SetCallback(Event event, const std::string& function)
    {
        m_callbacks[static_cast<size_t>(event)] = function;
    }

    /// Joins the scene event dispatcher's listeners.
    void OnRegistered() override;
    /// Leaves them.
    void OnUnregistered() override;

    void OnLocationEnter(const Name& location) override;
    void OnLocationLeave(const Name& location) override;
    void OnLocationSave(const Name& location) override;
    void OnLocationRestore(const Name& location) override;
    void OnLocationHiddenComplete(const Name& location) override;
    void OnHiddenCollect(const Name& name) override;
    void OnHiddenClickActive(const Name& name, int32_t a, int32_t b, int32_t c) override;
    void OnObjectRegistered(CSceneObject* object) override;
    void OnObjectUnregistered(CSceneObject* object) override;
    void OnObjectEnter(CSceneObject* object, int32_t x, int32_t y) override;
    void OnObjectLeave(CSceneObject* object, int32_t x, int32_t y) override;
    void OnObjectActivate(CSceneObject* object, int32_t x, int32_t y, int32_t button) override;
    void OnObjectKeyDown(CSceneObject* object, int32_t a, int32_t b) override;
    void OnObjectKeyUp(CSceneObject* object, int32_t a, int32_t b) override;
    void OnEffectRegistered(CEffect* effect) override;
    void OnEffectUnregistered(CEffect* effect) override;
    void OnEffectFinished(CEffect* effect) override;
    void OnHintActivate(CSceneObject* object, int32_t* result) override;

  private:
    /// The event's function with (text, numbers...); a copy of the name is called, as the function may remove
    /// this object.
    template <class... Numbers> void Run(Event event, const std::string& text, Numbers... numbers);
    /// The hidden-object supervisor's global function, then the object's own unless the first removed it.
    void RunAfterGlobal(const std::string& global, Event event, const Name& name);

    std::array<std::string, kEventCount> m_callbacks;
};
