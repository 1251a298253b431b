/*
 * Reads a file-based header's "filename" param from its library XML entry and checks it. A header
 * counts as valid only once it holds a non-empty file name.
 */
#include "resources/FileHeader.h"

#include "core/XmlAttributes.h"
#include "resources/ResourceAccess.h"

#include <tinyxml.h>

namespace Resources
{

void FileHeader::Reset()
{
    Header::Reset();
    fileName.clear();
}

bool ReadFileHeader(const HeaderPtr& header, const TiXmlElement* element)
{
    auto* file = dynamic_cast<FileHeader*>(header.get());
    if (!file)
        return false;
    // The name is cleared before the element is checked, so a failed read never keeps a name from
    // an earlier read.
    file->fileName.clear();
    if (!element)
        return false;
    const TiXmlElement* param = XmlFindParamElement(element, Name("filename"));
    if (const char* value = param ? param->Attribute("value") : nullptr)
        file->SetFileName(value);
    return !file->fileName.empty();
}

bool CheckFileHeader(const HeaderPtr& header)
{
    const auto* file = dynamic_cast<const FileHeader*>(header.get());
    return file && !file->fileName.empty();
}

boost::intrusive_ptr<RawHeader> GetRawHeader(const EntityPtr& entity)
{
    return GetHeaderOf<RawHeader>(entity, kRawTypeId);
}

} // namespace Resources
