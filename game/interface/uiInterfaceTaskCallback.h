#pragma once

#include "core/Transform.h"
#include "game/interface/uiInterface.h"

#include <cstdint>

class uiInterfaceStateController;
class uiInterfaceTransformController;
class uiInterfaceAbstractController;

// How an interface task reaches its panel: the panel and controllers for its state and its widget's transform,
// each asked for by a key the task passes through unchanged. Owned by the panel that offers it.
class uiInterfaceTaskCallback
{
  public:
    virtual uiInterface* GetInterface() = 0;
    virtual uiInterfaceStateController* GetStateController(int32_t key) = 0;
    /// Every implementation answers null.
    virtual uiInterfaceAbstractController* GetSecondController(int32_t key) = 0;
    virtual uiInterfaceTransformController* GetTransformController(int32_t key) = 0;
    /// Every implementation answers null.
    virtual uiInterfaceAbstractController* GetFourthController(int32_t key) = 0;
    virtual ~uiInterfaceTaskCallback() = default;
};

class uiInterfaceAbstractController
{
  public:
    virtual ~uiInterfaceAbstractController() = default;
};

// A panel's state and lock as a task sees them.
class uiInterfaceStateController : public uiInterfaceAbstractController
{
  public:
    virtual uiInterfaceState GetState() = 0;
    /// uiInterface::SetState.
    virtual void SetState(uiInterfaceState state) = 0;
    virtual bool IsLocked() = 0;
    virtual void SetLocked(bool locked) = 0;
};

// The local transform of a panel's transform widget (else its root widget) as a task sees it.
class uiInterfaceTransformController : public uiInterfaceAbstractController
{
  public:
    /// The transform widget's, else the root widget's, else the identity.
    virtual const EX::Transform& GetTransform() = 0;
    /// False when the panel has neither widget.
    virtual bool SetTransform(const EX::Transform& transform) = 0;
};

class uiInterfaceDefaultStateController : public uiInterfaceStateController
{
  public:
    explicit uiInterfaceDefaultStateController(uiInterface* panel) : m_panel(panel)
    {
    }
    uiInterfaceState GetState() override;
    void SetState(uiInterfaceState state) override;
    bool IsLocked() override;
    void SetLocked(bool locked) override;

  private:
    uiInterface* m_panel; // not owned: the panel owns the callback that holds this
};

class uiInterfaceDefaultTransformController : public uiInterfaceTransformController
{
  public:
    explicit uiInterfaceDefaultTransformController(uiInterface* panel) : m_panel(panel)
    {
    }
    const EX::Transform& GetTransform() override;
    bool SetTransform(const EX::Transform& transform) override;

  private:
    xguiWidget* FindWidget() const;

    uiInterface* m_panel; // not owned
};

// The callback a panel offers for its own state and transform: the keys are ignored.
class uiInterfaceDefaultTaskCallback : public uiInterfaceTaskCallback
{
  public:
    /// `panel` is not owned; the panel keeps the callback as a member.
    explicit uiInterfaceDefaultTaskCallback(uiInterface* panel);

    uiInterface* GetInterface() override
    {
        return m_panel;
    }
    uiInterfaceStateController* GetStateController(int32_t key) override;
    uiInterfaceAbstractController* GetSecondController(int32_t key) override;
    uiInterfaceTransformController* GetTransformController(int32_t key) override;
    uiInterfaceAbstractController* GetFourthController(int32_t key) override;

  private:
    uiInterface* m_panel; // not owned
    uiInterfaceDefaultStateController m_state;
    uiInterfaceDefaultTransformController m_transform;
};
