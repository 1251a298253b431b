#pragma once

#include "core/CSystemTimer.h"
#include "core/Singleton.h"

#include <memory>

/// Makes sure SDL's timer subsystem runs, starting SDL when nothing of it runs yet.
bool InitTimerSubsystem();

// Stands for the choice of timer made by the environment; it has no state.
class CSystemTimerFactory : public Singleton<CSystemTimerFactory, SingletonBehavior::SelfDestroy>
{
};

// Owns the one clock of the program. Created during the core's start-up and deleted at its shut-down.
class CSystemEnvironment : public Singleton<CSystemEnvironment, SingletonBehavior::SelfDestroy>
{
  public:
    void Initialize() override
    {
        Init();
    }
    /// The SDL timer, or the dummy timer when SDL's timer cannot be started.
    void Init();

    /// Never null after Init; owned by the environment.
    CSystemTimer* GetTimer() const
    {
        return m_timer.get();
    }
    /// Puts another clock in place (a fake in tests); the previous one is deleted.
    void SetTimer(std::unique_ptr<CSystemTimer> timer)
    {
        m_timer = std::move(timer);
    }

  private:
    std::unique_ptr<CSystemTimer> m_timer;
};
