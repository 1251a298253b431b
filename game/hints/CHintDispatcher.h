#pragma once

#include "core/CCustomEvent.h"
#include "core/CSystemEventHandler.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "game/hints/Fwd.h"

#include <cstdint>
#include <deque>

// A named request channel of the hint system: it shows at most one hint at a time (its current hint), keeps an
// urgent and a normal queue of hints waiting their turn, and after each hint starts runs a cooldown during which
// its requests are refused. Listens to 24:8 and 24:9 while it lives. Main thread only.
class CHintDispatcher : public SmartBase::Simple, public CGenericSystemEventListenerHandler<CHintDispatcher>
{
  public:
    /// What Submit did (or Classify says it would do).
    enum Result : int32_t
    {
        kStarted = 0,
        kQueued = 1,
        kDropped = 2,
        kInvalid = 3 ///< null or already tracked
    };

    explicit CHintDispatcher(Name name);
    /// Releases the current hint without events and empties both queues.
    ~CHintDispatcher() override;
    CHintDispatcher(const CHintDispatcher&) = delete;
    CHintDispatcher& operator=(const CHintDispatcher&) = delete;

    /// While cooling posts 24:4 and answers false; otherwise posts 24:0 and answers true.
    bool RequestHint();
    /// What Submit would do with the hint, without doing it.
    int32_t Classify(const CHintPtr& hint) const;
    /// Starts, queues or drops the hint (Result).
    int32_t Submit(const CHintPtr& hint);
    /// Finds a tracked hint by the descriptor's prototype and name (or alias); fills `location` and `hint`.
    bool Find(Hint::PhysicalDesc& desc) const;
    /// One game tick: the cooldown runs down; a finished current hint is replaced.
    void Update(float dt);
    /// Clamped to [0.001, 3600] seconds; posts 24:1 and 24:3 when no cooldown ran.
    void StartCooldown(float seconds);
    /// Ends a running cooldown (24:2), then starts the next hint when none is current.
    void Reset();
    /// Empties both queues and leaves no hint current (24:9 for the current one).
    void Clear();

    Name GetName() const
    {
        return m_name;
    }
    bool IsCooling() const
    {
        return m_cooling;
    }
    float GetCooldown() const
    {
        return m_cooldown;
    }
    const CHintPtr& GetCurrent() const
    {
        return m_current;
    }
    const std::deque<CHintPtr>& GetNormalQueue() const
    {
        return m_normalQueue;
    }
    const std::deque<CHintPtr>& GetUrgentQueue() const
    {
        return m_urgentQueue;
    }
    /// Whether the hint is current or queued here.
    bool IsTracked(const CHint* hint) const;

    // Handler-table members.
    bool OnHintStarted(CHintPtr* hint, DummyEvent* payload);
    bool OnHintFinished(CHintPtr* hint, DummyEvent* payload);

  private:
    void SetCurrent(const CHintPtr& hint);
    void Advance();
    int32_t Enqueue(const CHintPtr& hint);

    Name m_name;
    float m_cooldown = 0.0f;
    bool m_cooling = false;
    std::deque<CHintPtr> m_normalQueue;
    std::deque<CHintPtr> m_urgentQueue;
    CHintPtr m_current;
};
