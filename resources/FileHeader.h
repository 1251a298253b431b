#pragma once

#include "resources/FileSystem.h"
#include "resources/Header.h"

class TiXmlElement;

namespace Resources
{

// The header of every type read from one file: the path written in the library entry, resolved later
// through the virtual file system by the file object.
class FileHeader : public Header
{
  public:
    using Header::Header;

    /// Clears the file name and the resource name.
    void Reset() override;

    /// An empty path clears the file name.
    void SetFileName(const FileSystem::Path& path)
    {
        fileName = path;
    }

    FileSystem::Path fileName;
};

class GenericFileHeader : public FileHeader
{
  public:
    using FileHeader::FileHeader;
};

class GenericDocumentHeader : public FileHeader
{
  public:
    using FileHeader::FileHeader;
};

class GenericImageHeader : public FileHeader
{
  public:
    using FileHeader::FileHeader;
};

// "resource": the file's bytes, kept after deployment by default.
class RawHeader : public GenericFileHeader
{
  public:
    RawHeader() : GenericFileHeader(kRawTypeId)
    {
    }
};

// "document": a parsed XML document.
class DocumentHeader : public GenericDocumentHeader
{
  public:
    DocumentHeader() : GenericDocumentHeader(kDocumentTypeId)
    {
    }
};

/// A copy of `base` when it is of class T (fields, flags and file name), else nothing; for CloneHeader.
template <class T> void CopyHeaderAs(HeaderPtr& out, const HeaderPtr& base)
{
    const T* header = dynamic_cast<const T*>(base.get());
    out = header ? new T(*header) : nullptr;
}

/// Reads the "filename" param of a library entry into a file header; a missing key clears the file name.
/// True exactly when the header now has a file name.
bool ReadFileHeader(const HeaderPtr& header, const TiXmlElement* element);
/// True for a file header with a file name.
bool CheckFileHeader(const HeaderPtr& header);

/// The header of a live "resource" entity, created through its handler when missing; null when the entity
/// is absent, deleted or of another type.
boost::intrusive_ptr<RawHeader> GetRawHeader(const EntityPtr& entity);

} // namespace Resources
