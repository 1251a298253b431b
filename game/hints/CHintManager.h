#pragma once

#include "core/Singleton.h"
#include "game/hints/Fwd.h"

#include <map>

// The registry of live hints, each with its controller and its view. A hint registers itself while it lives; the
// manager holds the controller and the view, not the hint, and attaches and detaches them. Main thread only.
class CHintManager : public Singleton<CHintManager, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    /// Detaches and releases every entry's controller and view.
    ~CHintManager() override;

    void Register(CHint* hint);
    /// Detaches and releases the hint's controller and view.
    void Unregister(CHint* hint);
    bool IsRegistered(const CHint* hint) const;

    /// False for null or an unregistered hint. A different controller replaces the old one, which is detached
    /// from its hint; the new one is attached to this hint.
    bool SetController(CHint* hint, const CHintControllerPtr& controller);
    bool SetView(CHint* hint, const CHintViewPtr& view);
    /// Null for null, an unregistered hint or none.
    CHintControllerPtr GetController(const CHint* hint) const;
    CHintViewPtr GetView(const CHint* hint) const;

  private:
    friend class Singleton<CHintManager, SingletonBehavior::DoNotSelfDestroy>;
    CHintManager() = default;

    struct Entry
    {
        CHintControllerPtr controller;
        CHintViewPtr view;
    };
    static void Detach(Entry& entry);

    std::map<const CHint*, Entry> m_entries;
};
