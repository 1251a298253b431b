#pragma once

#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/hints/CHintProto.h"
#include "game/inventory/CProtoStorage.h"
#include "scene/CHintProtoUnit.h"

#include <set>
#include <string>
#include <vector>

class CParams;

// Told when a prototype enters or leaves the storage.
class CHintProtoStorageListener
{
  public:
    virtual void OnPrototypeAdded(Name key, CHintProto* proto)
    {
        (void)key;
        (void)proto;
    }
    virtual void OnPrototypeRemoved(Name key, CHintProto* proto)
    {
        (void)key;
        (void)proto;
    }
    virtual ~CHintProtoStorageListener() = default;
};

// Lists no documents: hint prototypes come from "hint-def" and from proto units.
class CHintProtoFilesProvider : public CProtoStorageFilesProvider
{
  public:
    bool GetFiles(std::vector<std::string>& files) override;
};

// The "hint" children of a prototype document.
class CHintProtoEnumerator : public CProtoEnumerator
{
  public:
    const TiXmlElement* First(const TiXmlElement* root) const override;
    const TiXmlElement* Next(const TiXmlElement* element) const override;
};

// One "hint" element: "id", optional "base" (a prototype stored earlier) and "param" children. Logs on
// "hint.prototype".
class CHintProtoLoader : public CProtoLoader<Name, CHintProto>
{
  public:
    ProtoPairPtr<Name, CHintProto> LoadPrototype(const TiXmlElement* element) override;
};

// One prototype given as a parameter map ("id" and "base" in the map), kept as pending until the storage takes
// it. Logs on "hint.proto.unit".
class CHintCustomProtoLoader : public CHintProtoLoader
{
  public:
    ProtoPairPtr<Name, CHintProto> TakePending() override;
    /// Loads the map into the pending pair; false (nothing pending) when it defines no prototype.
    bool LoadPrototype(const CParams& params);
    using CHintProtoLoader::LoadPrototype;
    bool HasPending() const
    {
        return m_pending != nullptr;
    }

  private:
    ProtoPairPtr<Name, CHintProto> m_pending;
};

namespace HintProtoDetail
{
/// Builds a prototype from `map` (keys other than "id" and "base"), starting from a clone of `base` when it is
/// stored; warnings go to `channel` naming `id`.
std::unique_ptr<CHintProto> BuildPrototype(Name id, Name base, ParamMap map, const char* channel);
} // namespace HintProtoDetail

using CHintProtoStorageBase =
    CProtoStorage<Name, CHintProto, CHintProtoFilesProvider, CHintProtoEnumerator, CHintProtoLoader,
                  ProtoStoragePolicy::Policy<ProtoStoragePolicy::IgnoreDuplicatesTag>>;

// Every hint prototype of the run, by key, and the keys of the default ones. The first prototype of a key stays;
// later ones are discarded without notice. It is the loader of the scene's proto units (installed while it
// exists), so their prototypes live exactly as long as the units. Created on first use; the hint system deletes
// it. Main thread only.
class CHintProtoStorage : public Singleton<CHintProtoStorage, SingletonBehavior::DoNotSelfDestroy>,
                          public ListenerContainer<CHintProtoStorageListener>,
                          public CHintProtoStorageBase,
                          public CHintProtoUnit::Loader
{
  public:
    ~CHintProtoStorage() override;
    /// Installs the storage as the proto units' loader.
    void Initialize() override;

    /// With `clear`, first deletes every prototype without notice; then stores the prototype of every "hint"
    /// child of `root` in document order. A null root loads nothing.
    void LoadPrototypes(const TiXmlElement* root, bool clear);
    /// Stores the loader's pending pair (same rule and notices as loading); true when it was stored, and then
    /// recorded in `unit` when one is given.
    bool AddPending(CHintProtoLoader& loader, CHintProtoUnit* unit = nullptr);
    /// Notifies, then deletes the prototype under `key`; false when there is none.
    bool RemovePrototype(Name key);

    /// Null for the empty or an unknown key.
    CHintProto* FindPrototype(Name key) const;
    /// The prototype's dispatcher or spawner name; empty for the empty or an unknown key.
    Name GetPrototypeDispatcher(Name key) const;
    Name GetPrototypeSpawner(Name key) const;
    /// The keys of the stored prototypes with the default flag.
    const std::set<Name>& GetDefaultKeys() const
    {
        return m_defaultKeys;
    }

    // The proto units' loader.
    bool LoadPrototypes(CHintProtoUnit& unit, const TiXmlElement* element) override;
    void RemovePrototypes(CHintProtoUnit& unit) override;

  protected:
    void OnPrototypeAdded(const Name& key, CHintProto* proto) override;
    void OnPrototypeRemoved(const Name& key, CHintProto* proto) override;

  private:
    friend class Singleton<CHintProtoStorage, SingletonBehavior::DoNotSelfDestroy>;
    CHintProtoStorage() = default;

    std::set<Name> m_defaultKeys;
};
