#pragma once

#include "core/Singleton.h"
#include "core/SmartBase.h"
#include "resources/FileSystem.h"
#include "resources/Fwd.h"
#include "resources/ZipIndexEntry.h"

#include <boost/unordered_map.hpp>

#include <cstdint>
#include <mutex>
#include <string>

namespace FileSystem::ZLib
{

/// Every entry of one pack by its name as the pack spells it (letter case significant).
class Index : public SmartBase::Atomic
{
  public:
    Index();

    /// Stores a copy of the values under `name`, replacing any entry of that name.
    void Add(const IndexEntry& values, const std::string& name);
    IndexEntryPtr Find(const std::string& name) const;
    size_t Size() const
    {
        return m_entries.size();
    }

  private:
    boost::unordered_map<std::string, IndexEntryPtr> m_entries;
};

/// The indexes of every pack touched in this run, by the pack's exact path on this file system (two packs
/// whose paths differ only in letter case are two files, each with its own index). Loader threads and the
/// main thread share it: the map is guarded and a pack's index is built whole before anyone sees it.
class IndexManager : public Singleton<IndexManager, SingletonBehavior::SelfDestroy>
{
  public:
    IndexManager();

    IndexPtr Find(const Path& pack);
    /// The index registered for the pack, or a new empty one registered under it.
    IndexPtr Create(const Path& pack);
    /// Builds the pack's index once; later calls for the same pack do nothing.
    void Build(const Path& pack);

  private:
    IndexPtr FindLocked(const Path& pack) const;
    IndexPtr CreateLocked(const Path& pack);

    std::recursive_mutex m_mutex;
    boost::unordered_map<std::string, IndexPtr> m_indexes;
};

/// Makes sure the pack has an index (read once from its central directory).
void BuildIndex(const Path& pack);
/// The pack's entry of that exact name, or none.
IndexEntryPtr FindEntry(const Path& pack, const std::string& name);

} // namespace FileSystem::ZLib
