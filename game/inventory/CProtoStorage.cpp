/*
 * Reads each document the files provider lists and hands its first element, with the opaque
 * storage pointer, to a callback that loads its prototypes.
 */
#include "game/inventory/CProtoStorage.h"

#include "resources/DocumentIO.h"

#include <tinyxml.h>

namespace ProtoStorageDetail
{

void ReadListedDocuments(CProtoStorageFilesProvider& provider, void (*take)(const TiXmlElement* root, void* storage),
                         void* storage)
{
    std::vector<std::string> files;
    if (!provider.GetFiles(files))
        return;
    for (const std::string& file : files)
    {
        TiXmlDocument document;
        // An unreadable document is skipped and the following ones still load.
        if (!LoadDocument(document, file))
            continue;
        take(document.FirstChildElement(), storage);
    }
}

} // namespace ProtoStorageDetail
