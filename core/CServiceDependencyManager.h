#pragma once

#include "core/ListenerContainer.h"
#include "core/StringEdict.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class CServiceDependencyManager;

class CServiceDependencyManagerListener
{
  public:
    virtual ~CServiceDependencyManagerListener() = default;
    virtual void OnDependencyAdded(CServiceDependencyManager* manager, Name name, Name dependsOn) = 0;
    virtual void OnDependenciesChanged(CServiceDependencyManager*)
    {
    }
    virtual void OnDependencyNotice(CServiceDependencyManager*)
    {
    }
};

// Records which service must run after which, by name.
class CServiceDependencyManager : public ListenerContainer<CServiceDependencyManagerListener>
{
  public:
    /// Declares that `name` runs after `dependsOn`; nothing for an empty name or a name depending on itself.
    void AddDependency(Name name, Name dependsOn);
    /// The whole dependency closure of `name` in `out`; false (and `out` empty) for the empty name or a
    /// name that depends on itself through the closure (logged as circular).
    bool Resolve(Name name, std::set<Name>& out) const;

  private:
    struct Record
    {
        Name name;
        std::set<Name> dependsOn;
    };

    bool ResolveInto(Name name, std::set<Name>& visited, std::set<Name>& result) const;

    std::vector<std::unique_ptr<Record>> m_records;
    std::map<Name, Record*> m_byName;
};
