#pragma once

#include "scene/CLayerSceneObject.h"
#include "scene/SwitchProxy.h"

class CAggregateSceneObjectBase;

namespace SwitchProxy
{

// An aggregate child of a layer: its state is the enabled state of its tree's active objects, reached through
// its scene-object proxy component (off when it has none).
class AggregateSceneObject : public Base
{
  public:
    /// Not owned; the layer drops the proxy before the child goes.
    explicit AggregateSceneObject(CAggregateSceneObjectBase* target) : m_target(target)
    {
    }
    bool IsOn() const override;
    void SetOn(bool on) override;

  private:
    CAggregateSceneObjectBase* m_target;
};

} // namespace SwitchProxy

// The layer's aggregate branch: a layer adopting an aggregate hangs the aggregate's root component below its own
// transform, moves the proxy component's display part into its container with its own visibility and switches
// the aggregate's tree through a SwitchProxy::AggregateSceneObject; releasing undoes that. Installed by
// RegisterExtendedSceneObjects. Main thread only.
class CLayerAggregateHook : public CLayerSceneObject::AggregateHook
{
  public:
    /// The hook the registration installs.
    static CLayerAggregateHook& Instance();

    /// Null for an object that is not an aggregate.
    ISwitchProxyPtr Adopt(CLayerSceneObject& layer, CSceneObject& aggregate) override;
    void Release(CLayerSceneObject& layer, CSceneObject& aggregate) override;
};
