#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <cstdint>

class ICursorDispatchHandler;

// Damps cursor changes: the scene's active objects feed it the cursor name of whatever lies under the pointer each
// time they look, and a new name reaches the handler only once it has been fed on `delay` consecutive updates
// (setting "cursor-dispatch-delay" of section "system": 0 counts as 1, at most 25, 3 when missing). The empty name
// (nothing under the pointer) reaches it at once. Created on first use, destroyed at process exit. Main thread only.
class CCursorDispatcher : public Singleton<CCursorDispatcher, SingletonBehavior::SelfDestroy>
{
  public:
    static constexpr uint32_t kDefaultDelay = 3;
    static constexpr uint32_t kMaxDelay = 25;

    /// Forgets the handler and the current name.
    ~CCursorDispatcher() override;

    /// Not owned; null removes it. Nothing when unchanged; otherwise the count restarts and the delay is read.
    void SetHandler(ICursorDispatchHandler* handler);
    ICursorDispatchHandler* GetHandler() const
    {
        return m_handler;
    }
    /// The setting's delay: an unsigned value, 0 taken as 1 and above 25 as 25; 3 when missing or of another kind.
    static uint32_t ReadDelay();

    /// One feed of the name under the pointer (possibly empty).
    void Update(Name name);

    Name GetCurrentName() const
    {
        return m_currentName;
    }
    uint32_t GetCount() const
    {
        return m_count;
    }
    /// 0 until a handler was set.
    uint32_t GetDelay() const
    {
        return m_delay;
    }

  private:
    friend class Singleton<CCursorDispatcher, SingletonBehavior::SelfDestroy>;
    CCursorDispatcher() = default;

    void Dispatch();

    Name m_currentName;
    ICursorDispatchHandler* m_handler = nullptr; // not owned
    uint32_t m_count = 0;
    uint32_t m_delay = 0;
};
