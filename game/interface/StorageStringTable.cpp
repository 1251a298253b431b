/*
 * Finds the string table a storage document names. It goes from the root to its stringTable child,
 * then to that section's name attribute, then to the resource system, and logs an error at the
 * first step that fails.
 */
#include "game/interface/StorageStringTable.h"

#include "core/Log.h"
#include "core/XmlAttributes.h"
#include "resources/StringTableHandler.h"

#include <tinyxml.h>

#include <string>

namespace UI
{
const StringTable* LoadStorageStringTable(const TiXmlElement* root, const char* storage, const char* channel)
{
    const TiXmlElement* section = root->FirstChildElement("stringTable");
    if (!section)
    {
        LogPrint(LOG_ERROR, channel, "Wrong %s format: 'stringTable' section is missing", storage);
        return nullptr;
    }
    std::string name;
    if (!XmlGetAttribute(section, "name", name))
    {
        LogPrint(LOG_ERROR, channel, "Wrong %s format: attribute 'name' is missing (see 'stringTable' section)",
                 storage);
        return nullptr;
    }
    const StringTable* table = Resources::GetStringTable(ResourceName(name));
    // A table that fails to load is logged and then returned as null, the same result as a
    // malformed document.
    if (!table)
        LogPrint(LOG_ERROR, channel, "Failed to load string table: \"%s\"", name.c_str());
    return table;
}
} // namespace UI
