#pragma once

#include "core/StringEdict.h"

// A named unit of per-frame work, run by the services core. Owned by the service manager once
// registered. Main thread only.
class CService
{
  public:
    explicit CService(Name name) : m_name(name)
    {
    }
    virtual ~CService()
    {
        m_name = Name();
    }

    CService(const CService&) = delete;
    CService& operator=(const CService&) = delete;

    /// Called once per frame while enabled.
    virtual void Execute()
    {
        Update();
    }
    virtual void Update() = 0;
    virtual void OnEnable()
    {
    }
    virtual void OnDisable()
    {
    }

    Name GetName() const
    {
        return m_name;
    }
    bool IsEnabled() const
    {
        return m_enabled;
    }
    /// Only the flag; the services core calls OnEnable / OnDisable around it.
    void SetEnabled(bool enabled)
    {
        m_enabled = enabled;
    }

  private:
    Name m_name;
    bool m_enabled = true;
};

// One period's work of a tick service.
class ITickService
{
  public:
    virtual ~ITickService() = default;
    virtual void OnTick() = 0;
};
