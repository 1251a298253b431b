/*
 * Declares names only, so headers can hold boost::intrusive_ptr members of these classes without
 * including their definitions. Wherever such a pointer is copied or destroyed, the class must be
 * complete and its intrusive_ptr_add_ref and intrusive_ptr_release must be found.
 */
#pragma once

#include <boost/intrusive_ptr.hpp>

// Forward declarations of the resources module and its counted pointer aliases.
namespace FileSystem
{
class AccessToken;
class MountPoint;
struct ObjectInfo;
class Buffer;
class Driver;
class DriverManager;
class StdLibDriver;
class ZLibDriver;
namespace ZLib
{
class IndexEntry;
class Index;
class IndexManager;
using IndexEntryPtr = boost::intrusive_ptr<IndexEntry>;
using IndexPtr = boost::intrusive_ptr<Index>;
} // namespace ZLib
using AccessTokenPtr = boost::intrusive_ptr<AccessToken>;
using MountPointPtr = boost::intrusive_ptr<MountPoint>;
using BufferPtr = boost::intrusive_ptr<Buffer>;
using DriverPtr = boost::intrusive_ptr<Driver>;
} // namespace FileSystem

// These are declared at global scope; the same names declared inside another namespace would name
// different classes.
class DataSource;
class SystemFilesStorage;
class CFileObject;
class CDataFileObject;
class CImageFileObject;
class CDocumentFileObject;
class CDocument;
class CImageData;
class CImage;
class CImageFactory;
class TiXmlDocument;

using CFileObjectPtr = boost::intrusive_ptr<CFileObject>;
using CDataFileObjectPtr = boost::intrusive_ptr<CDataFileObject>;
using CImageFileObjectPtr = boost::intrusive_ptr<CImageFileObject>;
using CDocumentFileObjectPtr = boost::intrusive_ptr<CDocumentFileObject>;
using CDocumentPtr = boost::intrusive_ptr<CDocument>;
using CImageDataPtr = boost::intrusive_ptr<CImageData>;
using CImagePtr = boost::intrusive_ptr<CImage>;

#include "resources/ResourceFwd.h"
