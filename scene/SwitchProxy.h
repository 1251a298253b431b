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

// A clickable child: its enabled state.
class ActiveSceneObject : public Base
{
  public:
    /// Not owned; the layer drops the proxy before the child goes.
    explicit ActiveSceneObject(IActiveSceneObject* target) : m_target(target)
    {
    }
    bool IsOn() const override;
    void SetOn(bool on) override;

  private:
    IActiveSceneObject* m_target;
};

// A child layer: its enabled flag, which switches its own children in turn.
class LayerSceneObject : public Base
{
  public:
    /// Not owned; the layer drops the proxy before the child goes.
    explicit LayerSceneObject(CLayerSceneObject* target) : m_target(target)
    {
    }
    bool IsOn() const override;
    void SetOn(bool on) override;

  private:
    CLayerSceneObject* m_target;
};

} // namespace SwitchProxy
