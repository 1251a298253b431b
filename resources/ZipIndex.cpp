#include "resources/ZipIndex.h"

#include <minizip/unzip.h>

namespace FileSystem::ZLib
{

namespace
{
constexpr size_t kStartBuckets = 11;
constexpr uint32_t kAttributeVolumeLabel = 0x08;
constexpr uint32_t kAttributeFolder = 0x10;

int32_t TypeFromAttributes(uint32_t attributes)
{
    const uint32_t bits = attributes & (kAttributeVolumeLabel | kAttributeFolder);
    if (bits == 0)
        return 1;
    if (bits == kAttributeFolder)
        return 2;
    return 0;
}

/// Packs written without folder records still hold their folders: each folder above an entry is indexed as a
/// folder ("a/b/") unless the pack has a record of its own for it, so that it can be mounted like a recorded one.
void AddImpliedFolders(Index& index, const std::string& name)
{
    for (size_t slash = name.find('/'); slash != std::string::npos && slash + 1 < name.size();
         slash = name.find('/', slash + 1))
    {
        const std::string folder = name.substr(0, slash + 1);
        if (index.Find(folder))
            continue;
        IndexEntry values;
        values.type = 2;
        index.Add(values, folder);
    }
}
} // namespace

Index::Index() : m_entries(kStartBuckets)
{
    m_entries.max_load_factor(1.0f);
}

void Index::Add(const IndexEntry& values, const std::string& name)
{
    IndexEntryPtr entry(new IndexEntry());
    entry->type = values.type;
    entry->size = values.size;
    entry->directoryPosition = values.directoryPosition;
    entry->fileNumber = values.fileNumber;
    m_entries[name] = entry;
}

IndexEntryPtr Index::Find(const std::string& name) const
{
    if (m_entries.empty())
        return IndexEntryPtr();
    auto it = m_entries.find(name);
    return it == m_entries.end() ? IndexEntryPtr() : it->second;
}

IndexManager::IndexManager() : m_indexes(kStartBuckets)
{
    m_indexes.max_load_factor(1.0f);
}

IndexPtr IndexManager::FindLocked(const Path& pack) const
{
    if (pack.empty())
        return IndexPtr();
    auto it = m_indexes.find(pack);
    return it == m_indexes.end() ? IndexPtr() : it->second;
}

IndexPtr IndexManager::CreateLocked(const Path& pack)
{
    if (pack.empty())
        return IndexPtr();
    IndexPtr& slot = m_indexes[pack];
    if (!slot)
        slot = new Index();
    return slot;
}

IndexPtr IndexManager::Find(const Path& pack)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return FindLocked(pack);
}

IndexPtr IndexManager::Create(const Path& pack)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return CreateLocked(pack);
}

void IndexManager::Build(const Path& pack)
{
    // Held across the build: a second thread touching the same new pack waits for the whole index
    // instead of finding it registered but still empty.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (pack.empty() || FindLocked(pack))
        return;
    IndexPtr index = CreateLocked(pack);
    unzFile zip = unzOpen64(pack.c_str());
    if (!zip)
        return; // stays empty: the pack is not tried again in this run
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip))
    {
        unz_file_pos position{};
        if (unzGetFilePos(zip, &position) != UNZ_OK)
            continue;
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            continue;
        if (info.size_filename >= sizeof name)
            continue; // a truncated name would index the entry under the wrong key
        IndexEntry values;
        values.type = TypeFromAttributes(static_cast<uint32_t>(info.external_fa));
        values.size = info.uncompressed_size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(info.uncompressed_size);
        values.directoryPosition = static_cast<uint32_t>(position.pos_in_zip_directory);
        values.fileNumber = static_cast<uint32_t>(position.num_of_file);
        const std::string entryName(name, info.size_filename);
        index->Add(values, entryName);
        AddImpliedFolders(*index, entryName);
    }
    unzClose(zip);
}

void BuildIndex(const Path& pack)
{
    IndexManager::Instance()->Build(pack);
}

IndexEntryPtr FindEntry(const Path& pack, const std::string& name)
{
    IndexPtr index = IndexManager::Instance()->Find(pack);
    return index ? index->Find(name) : IndexEntryPtr();
}

} // namespace FileSystem::ZLib
