/*
 * Creates or finds entities for file paths. Each entry point first turns the path into a resource
 * name and returns an existing entity of that name. Otherwise it creates one, copies the register
 * flags into its file header, sets its file name and dispatches it. Textures and raw files are
 * also looked up under the name of the path as the data source resolves it, and are given that
 * name as an alias. The owner variants search the owner's library, create the entity inside it and
 * take the owner's header flags.
 */
#include "resources/DataSource.h"
#include "resources/Entity.h"
#include "resources/LibraryHandler.h"
#include "resources/MountPoint.h"
#include "resources/ResourceManager.h"

// Registering libraries, textures and raw files for a file path.
namespace Resources
{
namespace
{
constexpr int kTextureType = 3;

// Only the lower three bits are stored, so kRegisterAlwaysNew never reaches the header; flags 6
// give immediate false, auto-acquire true and auto-deploy true.
void SetFlags(Header& header, uint32_t flags)
{
    header.immediate = (flags & kRegisterImmediate) != 0;
    header.autoAcquire = (flags & kRegisterAutoAcquire) != 0;
    header.autoDeploy = (flags & kRegisterAutoDeploy) != 0;
}

// Looks the file up by the path's name, then by its name as the file system resolves it; a new entity
// (created by `create`) gets both names and the resolved path as its file.
template <class Lookup, class Create>
ResourceId RegisterFile(const FileSystem::Path& path, int typeId, Lookup lookup, Create create, uint32_t flags)
{
    ResourceName name;
    if (path.empty() || !MakeNameFromString(path, name))
        return kNoResource;
    // Looking up the given name first avoids resolving a path that is already registered.
    if (EntityPtr found = lookup(typeId, name))
        return found->Id();
    FileSystem::Path resolved = path;
    // Resolve rewrites the copy in place; a path that does not resolve yields -1 even though its
    // name was valid.
    if (!DataSource::Instance()->Resolve(resolved))
        return kNoResource;
    ResourceName resolvedName;
    if (!MakeNameFromString(resolved, resolvedName))
        return kNoResource;
    // Two different paths that resolve to the same file therefore share one entity.
    if (EntityPtr found = lookup(typeId, resolvedName))
        return found->Id();
    EntityPtr entity = create(typeId);
    // An entity without a file header is destroyed, so no nameless entity is left behind.
    auto* header = entity ? dynamic_cast<FileHeader*>(GetHeader(entity).get()) : nullptr;
    if (!header)
    {
        if (entity)
            Destroy(entity);
        return kNoResource;
    }
    // Giving both names means a later call with either the given path or the resolved one finds
    // this entity.
    SetName(entity, name);
    AddAlias(entity, resolvedName);
    SetFlags(*header, flags);
    header->SetFileName(resolved);
    Dispatch(entity);
    return entity->Id();
}

ResourceId RegisterForOwner(const FileSystem::Path& path, ResourceId owner, int typeId)
{
    // Flags come from the owner's header, which yields 0 when the owner has no entity or header.
    return RegisterFile(
        path, typeId, [owner](int type, ResourceName name) { return FindByNameOrIndex(type, name, owner); },
        [owner](int type) { return CreateInLibrary(type, owner); }, GetHeaderFlags(owner));
}
} // namespace

ResourceId RegisterLibrary(const FileSystem::Path& path, uint32_t flags)
{
    ResourceName name;
    if (path.empty() || !MakeNameFromString(path, name))
        return kNoResource;
    // Without kRegisterAlwaysNew an existing library is returned with its flags untouched; with
    // it, a second library of the same name is created.
    if (!(flags & kRegisterAlwaysNew))
    {
        if (EntityPtr published = FindByName(kLibraryTypeId, name))
            return published->Id();
    }
    EntityPtr entity = Create(kLibraryTypeId);
    auto* header = entity ? dynamic_cast<FileHeader*>(GetHeader(entity).get()) : nullptr;
    if (!header)
    {
        if (entity)
            Destroy(entity);
        return kNoResource;
    }
    SetName(entity, name);
    SetFlags(*header, flags);
    // The library's file is the path as given: unlike files, it is neither resolved nor aliased.
    header->SetFileName(path);
    Dispatch(entity); // a failed dispatch leaves the library failed, which its loader reports
    return entity->Id();
}

ResourceId RegisterTexture(const FileSystem::Path& path)
{
    // Textures registered this way always get immediate, auto-acquire and auto-deploy.
    return RegisterFile(
        path, kTextureType, [](int type, ResourceName name) { return FindByName(type, name); },
        [](int type) { return Create(type); }, kRegisterImmediate | kRegisterAutoAcquire | kRegisterAutoDeploy);
}

ResourceId RegisterTextureFile(const char* path)
{
    // A null or empty string is refused before any Path is built.
    if (!path || !*path)
        return kNoResource;
    return RegisterTexture(FileSystem::Path(path));
}

ResourceId RegisterTextureForOwner(const FileSystem::Path& path, ResourceId owner)
{
    return RegisterForOwner(path, owner, kTextureType);
}

ResourceId RegisterRawFileForOwner(const FileSystem::Path& path, ResourceId owner)
{
    return RegisterForOwner(path, owner, kRawTypeId);
}

} // namespace Resources
