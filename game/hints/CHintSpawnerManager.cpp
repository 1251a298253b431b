/*
 * Caches spawners by name. The factory gets the name both as the type to create and as the
 * spawner's own name, and only a non-null result is stored.
 */
#include "game/hints/CHintSpawnerManager.h"

#include "game/hints/CHintFactory.h"
#include "game/hints/CHintProtoStorage.h"
#include "game/hints/CHintSpawner.h"

CHintSpawnerManager::~CHintSpawnerManager() = default;

CHintSpawnerPtr CHintSpawnerManager::GetSpawner(Name name)
{
    if (name.Empty())
        return nullptr;
    auto found = m_spawners.find(name);
    if (found != m_spawners.end())
        return found->second;
    CHintSpawnerPtr spawner(CHintSpawnerFactory::Instance()->Create(name, name));
    if (spawner)
        m_spawners[name] = spawner;
    return spawner;
}

CHintSpawnerPtr CHintSpawnerManager::GetSpawnerForPrototype(Name prototype)
{
    // An unknown prototype yields the empty spawner name, so the result is null.
    return GetSpawner(CHintProtoStorage::Instance()->GetPrototypeSpawner(prototype));
}
