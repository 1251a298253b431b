#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/inventory/CItemProto.h"
#include "game/inventory/CProtoStorage.h"
#include "resources/ResourceFwd.h"

#include <string>
#include <vector>

// Lists no documents: the item prototypes come only from the item library's documents (LoadItems).
class CItemProtoFilesProvider : public CProtoStorageFilesProvider
{
  public:
    bool GetFiles(std::vector<std::string>& files) override;
};

// The "item" children of a document's root.
class CItemProtoEnumerator : public CProtoEnumerator
{
  public:
    const TiXmlElement* First(const TiXmlElement* root) const override;
    const TiXmlElement* Next(const TiXmlElement* element) const override;
};

// One "item" element: its "id" attribute and its "param" children.
class CItemProtoLoader : public CProtoLoader<Name, CItemProto>
{
  public:
    /// Null for an element without an "id" (or an empty one).
    ProtoPairPtr<Name, CItemProto> LoadPrototype(const TiXmlElement* element) override;
};

using CItemProtoStorageBase =
    CProtoStorage<Name, CItemProto, CItemProtoFilesProvider, CItemProtoEnumerator, CItemProtoLoader,
                  ProtoStoragePolicy::Policy<ProtoStoragePolicy::IgnoreDuplicatesTag>>;

// Every item prototype of the run, by item id. The first definition of an id stays; later ones are discarded.
// Created on first use, destroyed at process exit. Items hold the variant records they show, so clearing it
// (nothing in the game does) leaves every item made before showing what it showed until it selects a variant
// anew. Main thread only.
class CItemProtoStorage : public CItemProtoStorageBase,
                          public Singleton<CItemProtoStorage, SingletonBehavior::SelfDestroy>
{
  public:
    ~CItemProtoStorage() override;
    void Initialize() override;

    /// With `clear`, first Clear; then stores the prototype of every "item" child of `root`. A null root loads
    /// nothing. Nothing is reported: elements without id or with an id already stored are skipped.
    void LoadItems(const TiXmlElement* root, bool clear);

  private:
    friend class Singleton<CItemProtoStorage, SingletonBehavior::SelfDestroy>;
    CItemProtoStorage();
};

namespace ItemLibrary
{
/// The item definition documents of the item library, in the order they are read: an id defined in two of them
/// is defined by the earlier.
const std::vector<ResourceName>& DocumentNames();
/// The hand-over of the loaded item library ("lib-items"): the root of each of its item definition documents that
/// is present, in the order above, to CItemProtoStorage::LoadItems without clearing. A missing document is
/// skipped. Returns how many documents were read.
int LoadItemDocuments(Resources::ResourceId library);
} // namespace ItemLibrary
