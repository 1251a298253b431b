#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/hints/Fwd.h"

#include <map>

// One spawner per spawner name, made by the spawner factory on first request and kept until the hint system goes.
class CHintSpawnerManager : public Singleton<CHintSpawnerManager, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    ~CHintSpawnerManager() override;

    /// Null for the empty name and for a name the factory makes nothing of (asked again next time).
    CHintSpawnerPtr GetSpawner(Name name);
    /// The spawner of the prototype's spawner name.
    CHintSpawnerPtr GetSpawnerForPrototype(Name prototype);

  private:
    friend class Singleton<CHintSpawnerManager, SingletonBehavior::DoNotSelfDestroy>;
    CHintSpawnerManager() = default;

    std::map<Name, CHintSpawnerPtr> m_spawners;
};
