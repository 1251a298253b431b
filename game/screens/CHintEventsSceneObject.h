#pragma once

#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"
#include "game/hints/Fwd.h"
#include "interactive/HintEvents.h"
#include "scene/CSceneObject.h"

#include <array>
#include <cstddef>
#include <string>

// "sceneobject/hint/events": hands the hint machinery's events to the global script functions its properties
// name: a hint of any dispatcher becoming current or ceasing to be (its dispatcher, prototype and name, as text),
// the two helper answers, and the hint bar becoming ready (no argument). It listens for its whole life, registered
// in a scene or not. A missing or failing function is logged and play goes on. Main thread only.
class CHintEventsSceneObject : public CSceneObject, public CGenericSystemEventListenerHandler<CHintEventsSceneObject>
{
  public:
    /// The events in the order of their keys.
    enum class Event
    {
        HelperYes,
        HelperNo,
        HintStarted,
        HintFinished,
        HintbarReady
    };
    static constexpr size_t kEventCount = 5;

    /// "sceneobject/hint/events".
    static Name TypeKey();
    /// The document key of an event ("helper-yes" ... "hintbar-ready").
    static Name EventKey(Event event);

    CHintEventsSceneObject();
    ~CHintEventsSceneObject() override;

    const std::string& GetCallback(Event event) const
    {
        return m_callbacks[static_cast<size_t>(event)];
    }
    void SetCallback(Event event, const std::string& function)
    {
        m_callbacks[static_cast<size_t>(event)] = function;
    }

    // Handler-table members; none marks the event handled.
    bool OnHelperYes(HintEvents::HintEvent* event, DummyEvent* payload);
    bool OnHelperNo(HintEvents::HintEvent* event, DummyEvent* payload);
    bool OnHintStarted(CHintPtr* hint, DummyEvent* payload);
    bool OnHintFinished(CHintPtr* hint, DummyEvent* payload);
    bool OnHintbarReady(DummyEvent* header, DummyEvent* payload);

  private:
    void Run(Event event, const Name& dispatcher, const Name& prototype, const Name& name);

    std::array<std::string, kEventCount> m_callbacks;
};
