#pragma once

#include "scene/ISwitchProxy.h"

class CLayerSceneObject;
class IActiveSceneObject;

namespace SwitchProxy
{

// The switching rule over a child's state, read and set by the concrete proxies.
class Base : public ISwitchProxy
{
  public:
    void Switch(bool on) final;

    /// The child's current state.
    virtual bool IsOn() const = 0;
    virtual void SetOn(bool on) = 0;

    bool IsSwitchedOff() const
    {
        return m_switchedOff;
    }

  private:
    bool m_savedState = false;
    bool m_switchedOff = false;
};

// A child whose state is its enabled flag (IsEnabled, SetEnabled).
template <class T> class EnabledFlag : public Base
{
  public:
    /// Not owned; the layer drops the proxy before the child goes.
    explicit EnabledFlag(T* target) : m_target(target)
    {
    }
    bool IsOn() const override
    {
        return m_target && m_target->IsEnabled();
    }
    void SetOn(bool on) override
    {
        if (m_target)
            m_target->SetEnabled(on);
    }

  private:
    T* m_target;
};

/// A clickable child.
using ActiveSceneObject = EnabledFlag<IActiveSceneObject>;
/// A child layer, which switches its own children in turn.
using LayerSceneObject = EnabledFlag<CLayerSceneObject>;

} // namespace SwitchProxy
