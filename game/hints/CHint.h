#pragma once

#include "core/CUniqueObject.h"
#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "game/hints/Fwd.h"

#include <boost/intrusive_ptr.hpp>

class CParams;

// Anything attached to one hint (its controller, its view); the hint manager attaches and detaches it.
class CHintClient
{
  public:
    virtual ~CHintClient() = default;

    /// The hint (not owned), or null when detached.
    CHint* GetHint() const
    {
        return m_hint;
    }
    /// Stores `hint` and calls OnHintChanged; the hint manager's business.
    void AttachHint(CHint* hint);

  protected:
    /// After the hint changed.
    virtual void OnHintChanged()
    {
    }

  private:
    CHint* m_hint = nullptr; // not owned
};

// One live hint made from a prototype: its names, the queue flags its dispatcher reads, the cooldown it gives the
// dispatcher, and the requests it passes to its controller. It registers with the hint manager while it lives,
// which keeps its controller and view. Held by its dispatcher, pending events and lookups. Main thread only.
class CHint : public SmartBase::Simple, public CUniqueObject
{
  public:
    CHint();
    ~CHint() override;
    CHint(const CHint&) = delete;
    CHint& operator=(const CHint&) = delete;

    /// Starts its controller's task chain, when it has a controller.
    virtual void Start();
    /// Asks the chain to hide (the display stage ends); nothing without a controller.
    virtual void Hide();
    /// Asks the chain to end at once; nothing without a controller.
    virtual void Terminate();
    /// Reads "name" (name), "guid" and "cooldown" (float, clamped to [0, 3600]); other kinds are ignored. Hint
    /// classes read their own keys too.
    virtual void SetParams(const CParams& params);

    /// Resets the hint, then takes the prototype's key, parameters and flags; false for the empty or an unknown
    /// key.
    bool InitFromPrototype(Name key);

    Name GetPrototype() const
    {
        return m_prototype;
    }
    Name GetDispatcher() const
    {
        return m_dispatcher;
    }
    /// The dispatcher's business: the dispatcher that made it current.
    void SetDispatcher(Name dispatcher)
    {
        m_dispatcher = dispatcher;
    }
    /// A second name under which hide and terminate requests find the hint; empty in the base class.
    Name GetAlias() const
    {
        return m_alias;
    }
    const HintContextPtr& GetContext() const
    {
        return m_context;
    }

    bool IsTerminator() const
    {
        return m_terminator;
    }
    bool IsBlocker() const
    {
        return m_blocker;
    }
    bool IsBreaker() const
    {
        return m_breaker;
    }
    bool IsQueued() const
    {
        return m_queued;
    }
    bool IsUrgent() const
    {
        return m_urgent;
    }
    /// Its task chain has ended.
    bool IsFinished() const
    {
        return m_finished;
    }
    /// The controller's business.
    void SetFinished(bool finished)
    {
        m_finished = finished;
    }
    /// Seconds, within [0, 3600].
    float GetCooldown() const
    {
        return m_cooldown;
    }

  protected:
    void SetAlias(Name alias)
    {
        m_alias = alias;
    }
    void SetContext(const HintContextPtr& context);

  private:
    void ResetHint();

    HintContextPtr m_context;
    Name m_prototype;
    Name m_dispatcher;
    Name m_alias;
    bool m_terminator = false;
    bool m_blocker = false;
    bool m_breaker = false;
    bool m_queued = true;
    bool m_urgent = false;
    bool m_finished = false;
    float m_cooldown = 0.0f;
};
