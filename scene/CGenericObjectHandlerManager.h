#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <boost/intrusive_ptr.hpp>

#include <map>

// The handlers of object types by type key; a later registration under a key replaces (and releases) an earlier
// one. A self-destroying singleton: the handlers live until process exit.
template <class T, class H>
class CGenericObjectHandlerManager
    : public Singleton<CGenericObjectHandlerManager<T, H>, SingletonBehavior::SelfDestroy>
{
  public:
    using HandlerPtr = boost::intrusive_ptr<H>;

    /// False, leaving the registry as it was, for the empty key or a null handler.
    bool RegisterHandler(Name key, const HandlerPtr& handler)
    {
        if (key.Empty() || !handler)
            return false;
        m_handlers[key] = handler;
        return true;
    }
    /// The handler of the key, or a null pointer for the empty name or an unknown key.
    const HandlerPtr& FindHandler(Name key) const
    {
        static const HandlerPtr s_none;
        const auto it = m_handlers.find(key);
        return it == m_handlers.end() ? s_none : it->second;
    }
    /// Releases the handler of the key; false when there was none.
    bool UnregisterHandler(Name key)
    {
        return m_handlers.erase(key) != 0;
    }
    const std::map<Name, HandlerPtr>& GetHandlers() const
    {
        return m_handlers;
    }

  private:
    friend class Singleton<CGenericObjectHandlerManager<T, H>, SingletonBehavior::SelfDestroy>;
    CGenericObjectHandlerManager() = default;

    std::map<Name, HandlerPtr> m_handlers;
};
