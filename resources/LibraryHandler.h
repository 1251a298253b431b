#pragma once

#include "resources/FileHandler.h"
#include "resources/FileHeader.h"
#include "resources/FileInstance.h"
#include "resources/LibraryScope.h"

#include <cstdint>

class TiXmlElement;

namespace Resources
{

// A resource library: a document whose "resource" elements declare further resources, its members.
class LibraryHeader : public GenericDocumentHeader
{
  public:
    LibraryHeader() : GenericDocumentHeader(kLibraryTypeId)
    {
    }
};

// The library's document and its members. Resetting releases (and deletes) the members.
class LibraryInstance : public GenericDocumentInstance, public LibraryScope
{
  public:
    ResourceId LibraryId() const override
    {
        return Owner();
    }
    void Reset() override;
    void UpdateReady() override
    {
        SetReady(document != nullptr);
    }

    /// Starts acquiring every member not started yet; true once all are loaded or failed, member libraries
    /// with all their own members. Runs over the whole list on every call.
    bool AllMembersAcquired();
    /// The same with deployment.
    bool AllMembersDeployed();
    /// True when every member not failed is ready, member libraries with all their own members; drives nothing.
    bool AllMembersReady();
};

// The "library" type.
class LibraryHandler : public GenericHandler<kLibraryTypeId>, public GenericDocumentHandler
{
  public:
    LibraryHandler();

    void CloneHeader(HeaderPtr& out, const HeaderPtr& base) override;
    void CreateHeader(HeaderPtr& out) override;
    void CreateInstance(InstancePtr& out) override;

    ReadStepFn ReadStep() const override;
    /// The file header check, and a library may not nest itself, directly or through other libraries.
    CheckStepFn CheckStep() const override;
    EntityStepFn RequestStep() const override;
    EntityStepFn LoadStep() const override;
    EntityStepFn DiscardStep() const override;
    EntityStepFn DeployStep() const override;
    EntityStepFn ReleaseStep() const override;
    CompleteStepFn CompleteStep() const override;
};

/// Reads one "resource" element into a new member of the library; the member's id, or -1 (logged on
/// "core.resources.library"). The first entry of a type and name wins: a later one gives the first one's id.
ResourceId ReadLibraryEntry(const TiXmlElement* element, ResourceId libraryId);
/// Reads every "resource" child of the library's document; true.
bool DeployLibrary(const EntityPtr& entity);
/// Releases the library's members; true.
bool ReleaseLibrary(const EntityPtr& entity);
/// The library file check of the library type.
bool CheckLibraryHeader(const HeaderPtr& header);
/// The header of a live library entity, created through its handler when missing; null when the entity is
/// absent, deleted or not a library.
boost::intrusive_ptr<LibraryHeader> GetLibraryHeader(const EntityPtr& entity);

/// The library's status: Invalid for an id not of a library; Idle is reported as Requested.
Status GetLibraryStatus(ResourceId id);
/// The member checks by id; true when the library has no instance.
bool AllLibraryMembersAcquired(ResourceId id);
bool AllLibraryMembersDeployed(ResourceId id);
bool AllLibraryMembersReady(ResourceId id);
/// The header's flags as immediate 1, auto-acquire 2, auto-deploy 4; 0 without entity or header.
uint32_t GetHeaderFlags(ResourceId id);

// Registration flags.
constexpr uint32_t kRegisterImmediate = 1;
constexpr uint32_t kRegisterAutoAcquire = 2;
constexpr uint32_t kRegisterAutoDeploy = 4;
constexpr uint32_t kRegisterAlwaysNew = 8;

/// Registers and dispatches a library for a document path, with no parent library. Unless kRegisterAlwaysNew
/// is given, a published library of that name is returned unchanged. -1 for an empty path or name.
ResourceId RegisterLibrary(const FileSystem::Path& path, uint32_t flags);
/// A published texture of the path's name (as given, then as resolved through the file system), else a new
/// one with no parent library, acquired and deployed at once when dispatched. -1 when the path does not resolve.
ResourceId RegisterTexture(const FileSystem::Path& path);
ResourceId RegisterTextureFile(const char* path);
/// The same looked up in the owner's library first; a new one joins that library and takes the owner's flags.
ResourceId RegisterTextureForOwner(const FileSystem::Path& path, ResourceId owner);
ResourceId RegisterRawFileForOwner(const FileSystem::Path& path, ResourceId owner);

} // namespace Resources
