#pragma once

#include "components/IActiveObjectCallbackComponent.h"
#include "components/IActiveObjectComponent.h"
#include "components/IComponent.h"
#include "components/QueryComponentReference.h"

#include <array>
#include <string>

// "activeobject.callback": the end point of an active object's pointer events. While enabled, each event goes to
// the listeners first (with the object's active object: the path "target", else the first "activeobject" from
// the parent down; null without one) and then to the global script function named for it, called with the
// complete path of the component's parent (its own without a parent) and the event's numbers: (name, x, y) for
// enter and leave, (name) for the focus events, (name, x, y, button) for the others. A failing script function is
// logged and the next event still arrives. No traits; main thread only.
//
// Parameters: "target" (name), "enabled" (bool), and the function names as strings (a value of another kind,
// a name among them, is ignored): "mouseenter", "mouseleave", "focusgain", "focuslost", "mousedown", "mouseup",
// "mouseclick", "dragstarted", "dragfinished", "picked", "dropped".
class CActiveObjectCallbackComponent : public IComponent<CActiveObjectCallbackComponent>,
                                       public IActiveObjectCallbackComponent
{
  public:
    /// The events in their order; also the index of each script function name.
    enum class Event : int32_t
    {
        MouseEnter,
        MouseLeave,
        FocusGain,
        FocusLost,
        MouseDown,
        MouseUp,
        MouseClick,
        DragStarted,
        DragFinished,
        Picked,
        Dropped
    };
    static constexpr size_t kEventCount = 11;

    static const ComponentTypeId& StaticType();
    /// The parameter key of an event's script function ("mouseclick").
    static Name FunctionKey(Event event);

    CActiveObjectCallbackComponent() = default;
    ~CActiveObjectCallbackComponent() override;

    bool SetParams(const ParamMap& params) override;
    /// The type, then the target's query (complete type "activeobject").
    void InitType() override;
    void Reset() override;
    void OnAttach() override;
    void OnDetach() override;
    void OnSiblingAttached(CComponent* sibling) override;
    void OnSiblingDetached(CComponent* sibling) override;

    /// The active object's path (leaf or complete); rebinds at once when attached, else drops the target.
    virtual void SetTarget(Name path);

    void MouseEnter(int32_t x, int32_t y) override;
    void MouseLeave(int32_t x, int32_t y) override;
    void FocusGain() override;
    void FocusLost() override;
    void MouseDown(int32_t x, int32_t y, int32_t button) override;
    void MouseUp(int32_t x, int32_t y, int32_t button) override;
    void MouseClick(int32_t x, int32_t y, int32_t button) override;
    void DragStarted(int32_t x, int32_t y, int32_t button) override;
    void DragFinished(int32_t x, int32_t y, int32_t button) override;
    void Picked(int32_t x, int32_t y, int32_t button) override;
    void Dropped(int32_t x, int32_t y, int32_t button) override;

    const std::string& GetFunction(Event event) const
    {
        return m_functions[static_cast<size_t>(event)];
    }
    void SetFunction(Event event, const std::string& function)
    {
        m_functions[static_cast<size_t>(event)] = function;
    }
    /// The active object, resolved again when its query changed; null without one.
    IActiveObjectComponent* GetTarget();
    /// The name the script functions receive: the parent's complete path, or this component's without a parent.
    Name GetObjectName() const;

  private:
    struct Numbers
    {
        int count; // 0 for the focus events, 2 for enter and leave, 3 for the others
        int32_t x, y, button;
    };

    /// Refreshes the target when attached, else drops it.
    void BindTarget();
    /// The listeners (each told through `tell`), then the script function of `event`; nothing when disabled.
    template <class Tell> void Emit(Event event, const Numbers& numbers, const Tell& tell);

    QueryComponentInterfaceReference<IActiveObjectComponent> m_target;
    std::array<std::string, kEventCount> m_functions;
};
