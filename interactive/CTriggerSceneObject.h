#pragma once

#include "interactive/CTriggerSceneObjectBase.h"

#include <array>
#include <string>

// "sceneobject/active/trigger": an invisible clickable area of a scene (its hit body from the document's
// "hitbody" or from code). For each pointer event it calls the global script function whose name it stores for
// that event, with (its name, x, y) for enter and leave and (its name, x, y, button) for press, release and click,
// and the event goes on to the scene event listeners. A trigger without a name, or an event without a function
// name, calls no script; a failing function is logged and the event goes on. Main thread only.
class CTriggerSceneObject : public CTriggerSceneObjectBase
{
  public:
    /// The events that name a script function, in the order of their document keys.
    enum class Event
    {
        Activate,
        Pressed,
        Released,
        Enter,
        Leave
    };
    static constexpr size_t kEventCount = 5;

    /// "sceneobject/active/trigger".
    static Name TypeKey();
    /// The document key of an event's function name ("onactivate", "onpressed", "onreleased", "onenter",
    /// "onleave").
    static Name EventKey(Event event);

    CTriggerSceneObject();
    ~CTriggerSceneObject() override;

    /// The global script function called for the event; empty for none.
    const std::string& GetCallback(Event event) const
    {
        return m_callbacks[static_cast<size_t>(event)];
    }
    void SetCallback(Event event, const std::string& function)
    {
        m_callbacks[static_cast<size_t>(event)] = function;
    }

    void OnEnter(int32_t x, int32_t y) override;
    void OnLeave(int32_t x, int32_t y) override;
    void OnActivate(int32_t x, int32_t y, int32_t button) override;
    void OnPressed(int32_t x, int32_t y, int32_t button) override;
    void OnReleased(int32_t x, int32_t y, int32_t button) override;

  protected:
    /// For the types built on the trigger: their type key and further parts of the tree.
    CTriggerSceneObject(Name type, std::initializer_list<AggregatePart> extraParts);

  private:
    /// The event's function with (name, numbers...).
    template <class... Numbers> void RunCallback(Event event, Numbers... numbers);

    std::array<std::string, kEventCount> m_callbacks;
};
