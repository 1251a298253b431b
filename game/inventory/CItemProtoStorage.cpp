/*
 * Wires up the item prototype storage: it lists no files, enumerates a root's "item" children, and
 * loads each prototype keyed by its "id" attribute after reading its "param" children. Prototypes
 * enter only through LoadItems, which ItemLibrary::LoadItemDocuments calls for each item
 * definition document it finds in the library, in a fixed order.
 */
#include "game/inventory/CItemProtoStorage.h"

#include "core/ParamXml.h"
#include "core/XmlAttributes.h"
#include "resources/FileInstance.h"
#include "resources/ResourceAccess.h"

#include <tinyxml.h>

namespace
{
const char* const kItemElement = "item";
} // namespace

bool CItemProtoFilesProvider::GetFiles(std::vector<std::string>& files)
{
    files.clear();
    return true;
}

const TiXmlElement* CItemProtoEnumerator::First(const TiXmlElement* root) const
{
    return root ? root->FirstChildElement(kItemElement) : nullptr;
}

const TiXmlElement* CItemProtoEnumerator::Next(const TiXmlElement* element) const
{
    return element ? element->NextSiblingElement(kItemElement) : nullptr;
}

ProtoPairPtr<Name, CItemProto> CItemProtoLoader::LoadPrototype(const TiXmlElement* element)
{
    static const Name idKey("id");
    Name id;
    // The id is read first, so an element without one costs no prototype; an element whose params
    // fail to read is dropped as well.
    if (!XmlReadNameAttribute(element, idKey, id))
        return nullptr;
    auto proto = std::make_unique<CItemProto>();
    if (!ReadParamsElement(element, proto->GetRawParams().ToMap()))
        return nullptr;
    proto->ReadParams();
    auto pair = std::make_unique<ProtoPair<Name, CItemProto>>();
    pair->key = id;
    pair->proto = std::move(proto);
    return pair;
}

CItemProtoStorage::CItemProtoStorage() = default;

CItemProtoStorage::~CItemProtoStorage() = default;

void CItemProtoStorage::Initialize()
{
    LoadProvidedFiles();
}

void CItemProtoStorage::LoadItems(const TiXmlElement* root, bool clear)
{
    LoadPrototypes(root, clear);
}

namespace ItemLibrary
{

const std::vector<ResourceName>& DocumentNames()
{
    static const std::vector<ResourceName> names = {ResourceName("items-air-def"), ResourceName("items-fire-def"),
                                                    ResourceName("items-water-def"), ResourceName("items-earth-def"),
                                                    ResourceName("items-inventory-def")};
    return names;
}

int LoadItemDocuments(Resources::ResourceId library)
{
    CItemProtoStorage* storage = CItemProtoStorage::Instance();
    int read = 0;
    for (const ResourceName& name : DocumentNames())
    {
        // A document absent from the library, or one without a root, is skipped and not counted,
        // so the result can be below five.
        const Resources::ResourceId id = AcquireResourceId(Resources::kDocumentTypeId, name, library);
        if (id == Resources::kNoResource)
            continue;
        const TiXmlElement* root = Resources::GetDocumentRoot(Resources::Find(id));
        if (!root)
            continue;
        // Passing false keeps the prototypes that earlier documents stored.
        storage->LoadItems(root, false);
        ++read;
    }
    return read;
}

} // namespace ItemLibrary
