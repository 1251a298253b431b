#pragma once

class StringTable;
class TiXmlElement;

namespace UI
{
/// The string table that a storage document names in its "stringTable" section (attribute "name"), loaded. Null,
/// with the reason logged as an error on `channel`, when the section, its name or the table is missing; `storage`
/// names the document in those lines ("smartphone storage").
const StringTable* LoadStorageStringTable(const TiXmlElement* root, const char* storage, const char* channel);
} // namespace UI
