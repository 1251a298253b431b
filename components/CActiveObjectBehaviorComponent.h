#pragma once

#include "components/IActiveObjectBehaviorComponent.h"
#include "components/IActiveObjectComponent.h"
#include "components/IComponent.h"
#include "components/QueryComponentReference.h"
#include "core/Vector2.h"

class IActiveObjectCallbackComponent;

// The base of the behaviours (base type "behavior"; abstract, never created by the factory). It finds its
// active object (the path "target", else the first "activeobject" from its parent down), refreshed when it is
// attached and dropped when it is detached or reset, and reports through that object's callback component. A
// behaviour derived from it gives its own StaticType and overrides GetStaticType. No traits; main thread only.
//
// Parameters, read before a behaviour's own: "target" (name), "enabled" (bool: a different value is stored and
// OnEnabled or OnDisabled runs).
class CActiveObjectBehaviorComponent : public IActiveObjectBehaviorComponent,
                                       public IComponent<CActiveObjectBehaviorComponent>
{
  public:
    static const ComponentTypeId& StaticType();

    ~CActiveObjectBehaviorComponent() override;

    bool SetParams(const ParamMap& params) override;
    /// The type, then the target's query (complete type "activeobject").
    void InitType() override;
    void Reset() override;
    void OnAttach() override;
    void OnDetach() override;

    /// The active object, resolved again when its query changed; null when there is none.
    IActiveObjectComponent* GetTarget();
    /// The target active object's callback component; null without one. Behaviours report through it.
    IActiveObjectCallbackComponent* GetCallback();

  protected:
    CActiveObjectBehaviorComponent() = default;

    /// Adds (dx, dy) to the local position of the target's transform (scale and angle kept), after bringing the
    /// transform object up to date; nothing without a target or a transform.
    void MoveTarget(float dx, float dy);

    /// Following the pointer to (x, y): the integer step from `last` is taken, `last` becomes (x, y), and the
    /// target moves by the step when it is not (0, 0).
    void FollowPointer(int32_t x, int32_t y, Vector2<int32_t>& delta, Vector2<int32_t>& last);

  private:
    QueryComponentInterfaceReference<IActiveObjectComponent> m_target;
};
