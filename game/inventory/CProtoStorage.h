#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TiXmlElement;

// A registry of prototypes by key, filled from definition documents: the item prototypes and the hint prototypes
// both live in one. Its parts are chosen by the template's parameters: a files provider (documents read when the
// storage starts), an enumerator (which elements of a document are prototypes), a loader (one element to a
// key-prototype pair) and a policy (what a second prototype of one key does). Main thread only.

/// One loaded prototype and the key it goes under; the pair owns the prototype until the storage takes it.
template <class Key, class Proto> struct ProtoPair
{
    Key key;
    std::unique_ptr<Proto> proto;
};

template <class Key, class Proto> using ProtoPairPtr = std::unique_ptr<ProtoPair<Key, Proto>>;

/// Lists the documents a storage reads when it starts.
class CProtoStorageFilesProvider
{
  public:
    /// Fills `files` with the documents' names in the virtual file system; false when it cannot list them.
    virtual bool GetFiles(std::vector<std::string>& files) = 0;
    virtual ~CProtoStorageFilesProvider() = default;
};

/// Walks the prototype elements of a document.
class CProtoEnumerator
{
  public:
    /// The first prototype element below `root`, or null (also for a null root).
    virtual const TiXmlElement* First(const TiXmlElement* root) const = 0;
    /// The prototype element after `element`, or null.
    virtual const TiXmlElement* Next(const TiXmlElement* element) const = 0;
    virtual ~CProtoEnumerator() = default;
};

/// Makes a key-prototype pair of one element.
template <class Key, class Proto> class CProtoLoader
{
  public:
    /// A pair loaded earlier and not taken yet, or null; loaders that keep none answer null.
    virtual ProtoPairPtr<Key, Proto> TakePending()
    {
        return nullptr;
    }
    /// A new pair, or null when the element defines no prototype.
    virtual ProtoPairPtr<Key, Proto> LoadPrototype(const TiXmlElement* element) = 0;
    virtual ~CProtoLoader() = default;
};

namespace ProtoStoragePolicy
{
/// The first prototype stored under a key stays; later ones of that key are discarded.
struct IgnoreDuplicatesTag
{
};

template <class Tag> struct Policy;

template <> struct Policy<IgnoreDuplicatesTag>
{
    /// Whether a new prototype may take the place of `stored` (null when the key holds none).
    template <class Proto> static bool MayStore(const Proto* stored)
    {
        return stored == nullptr;
    }
};
} // namespace ProtoStoragePolicy

namespace ProtoStorageDetail
{
/// Reads each listed file as an XML document and hands the first element of each (in list order) to `take`;
/// unreadable documents are logged by the document reader and skipped.
void ReadListedDocuments(CProtoStorageFilesProvider& provider, void (*take)(const TiXmlElement* root, void* storage),
                         void* storage);
} // namespace ProtoStorageDetail

template <class Key, class Proto, class FilesProvider, class Enumerator, class Loader, class Policy> class CProtoStorage
{
  public:
    using KeyType = Key;
    using ProtoType = Proto;
    using Pair = ProtoPair<Key, Proto>;
    using PairPtr = ProtoPairPtr<Key, Proto>;
    using Prototypes = std::map<Key, std::unique_ptr<Proto>>;

    CProtoStorage() = default;
    CProtoStorage(const CProtoStorage&) = delete;
    CProtoStorage& operator=(const CProtoStorage&) = delete;
    /// Deletes every prototype, without notifications.
    virtual ~CProtoStorage() = default;

    /// With `clear`, first Clear; then stores the prototype of every element the enumerator yields below `root`.
    /// A null root loads nothing.
    void LoadPrototypes(const TiXmlElement* root, bool clear)
    {
        if (clear)
            Clear();
        if (!root)
            return;
        for (const TiXmlElement* element = m_enumerator.First(root); element; element = m_enumerator.Next(element))
            Insert(m_loader.LoadPrototype(element));
    }

    /// Stores the pair's prototype under its key when the policy allows (then OnPrototypeAdded runs); the pair
    /// itself is freed either way. True when it was stored.
    bool Insert(PairPtr pair)
    {
        if (!pair || !pair->proto)
            return false;
        auto found = m_prototypes.find(pair->key);
        if (found != m_prototypes.end() && !Policy::MayStore(found->second.get()))
            return false;
        std::unique_ptr<Proto>& slot = m_prototypes[pair->key];
        slot = std::move(pair->proto);
        OnPrototypeAdded(pair->key, slot.get());
        return true;
    }

    /// Deletes every prototype and empties the registry, without notifications.
    void Clear()
    {
        Prototypes gone;
        gone.swap(m_prototypes);
    }

    /// The prototype under `key`, or null.
    Proto* Find(const Key& key) const
    {
        auto found = m_prototypes.find(key);
        return found == m_prototypes.end() ? nullptr : found->second.get();
    }

    /// Tells OnPrototypeRemoved, then deletes the prototype under `key`; false when there is none.
    bool RemovePrototype(const Key& key)
    {
        auto found = m_prototypes.find(key);
        if (found == m_prototypes.end() || !found->second)
            return false;
        OnPrototypeRemoved(key, found->second.get());
        std::unique_ptr<Proto> gone = std::move(found->second);
        m_prototypes.erase(key);
        return true;
    }

    const Prototypes& GetPrototypes() const
    {
        return m_prototypes;
    }
    FilesProvider& GetFilesProvider()
    {
        return m_filesProvider;
    }
    Enumerator& GetEnumerator()
    {
        return m_enumerator;
    }
    Loader& GetLoader()
    {
        return m_loader;
    }

  protected:
    /// After `proto` was stored under `key`; nothing here.
    virtual void OnPrototypeAdded(const Key& key, Proto* proto)
    {
        (void)key;
        (void)proto;
    }
    /// Before `proto` under `key` is deleted by RemovePrototype; nothing here.
    virtual void OnPrototypeRemoved(const Key& key, Proto* proto)
    {
        (void)key;
        (void)proto;
    }

    /// Reads the documents the files provider lists, each without clearing. Derived storages call it once
    /// they are complete (from their Initialize), so that their OnPrototypeAdded hears these prototypes too.
    void LoadProvidedFiles()
    {
        ProtoStorageDetail::ReadListedDocuments(
            m_filesProvider,
            [](const TiXmlElement* root, void* storage) {
                static_cast<CProtoStorage*>(storage)->LoadPrototypes(root, false);
            },
            this);
    }

  private:
    Prototypes m_prototypes;
    FilesProvider m_filesProvider;
    Enumerator m_enumerator;
    Loader m_loader;
};
