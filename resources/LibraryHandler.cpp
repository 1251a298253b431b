/*
 * Drives library resources. Deploying a library reads its document, and each "resource" element
 * becomes a member entity whose header is created or cloned from an inherit base, filled from the
 * element, then dispatched. The handler reuses the generic file steps for reading, requesting,
 * loading, discarding and completing; its header check, deploy and release steps are its own.
 * Member progress works recursively: a member library counts as done only once its own members
 * are. The header check rejects a library whose file resolves to the same mount point and
 * canonical name as any library enclosing it.
 */
#include "resources/LibraryHandler.h"
#include "resources/ResourceAccess.h"

#include "core/Log.h"
#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "resources/CDocument.h"
#include "resources/DataSource.h"
#include "resources/Entity.h"
#include "resources/FileSteps.h"
#include "resources/MountPoint.h"
#include "resources/ResourceManager.h"

#include <tinyxml.h>

#include <cstring>
#include <string>

namespace Resources
{
namespace
{
const char* const kChannel = "core.resources.library";

LibraryInstance* LibraryOf(const EntityPtr& entity)
{
    return InstancePartAs<LibraryInstance>(entity);
}

// Destroys an entry's new entity when reading stops early, unless its library holds it (a member is locked).
class EntityGuard
{
  public:
    explicit EntityGuard(EntityPtr entity) : m_entity(std::move(entity))
    {
    }
    EntityGuard(const EntityGuard&) = delete;
    EntityGuard& operator=(const EntityGuard&) = delete;
    ~EntityGuard()
    {
        if (m_entity && !m_entity->Has(EntityFlags::Locked))
            Destroy(m_entity);
    }
    void Dismiss()
    {
        m_entity.reset();
    }

  private:
    EntityPtr m_entity;
};

// The type attribute, else the "type" param; empty when neither gives a name.
std::string TypeNameOf(const TiXmlElement* element)
{
    // An empty type attribute counts as absent, so the param is consulted instead.
    const char* type = element->Attribute("type");
    if (type && *type)
        return type;
    const TiXmlElement* param = XmlFindParamElement(element, Name("type"));
    const char* value = param ? param->Attribute("value") : nullptr;
    return value ? value : "";
}

// A flag from its attribute when present, else from its "param"; otherwise unchanged.
void ReadFlag(const TiXmlElement* element, const char* key, bool& flag)
{
    // The param is read only when the attribute is missing, so an attribute that is present always
    // takes precedence over the param.
    if (element->Attribute(key))
        XmlReadBoolAttribute(element, Name(key), flag);
    else
        ReadParamBool(Name(key), element, flag);
}

// Where a library's file is found: its mount point and its name there, letter case ignored, "." segments
// dropped. Nothing when the file is not found (such a library fails to load anyway).
struct FileIdentity
{
    const FileSystem::MountPoint* mountPoint = nullptr;
    ResourceName name;

    bool operator==(const FileIdentity& other) const
    {
        return mountPoint == other.mountPoint && name == other.name;
    }
};

FileIdentity IdentityOf(const EntityPtr& entity)
{
    const auto* header = HeaderPartAs<const FileHeader>(entity);
    if (!header || header->fileName.empty())
        return {};
    FileSystem::Path path = header->fileName;
    const FileSystem::MountPointPtr mountPoint = DataSource::Instance()->Resolve(path);
    if (!mountPoint)
        return {};
    FileSystem::NormalisePath(path);
    std::string canonical;
    size_t start = 0;
    // Splits on '/' and keeps each nonempty segment other than ".", so "a//./b/" becomes "a/b";
    // ".." segments stay. The loop runs once more with start equal to the size, so that the last
    // segment is taken.
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (!segment.empty() && segment != ".")
            canonical += (canonical.empty() ? "" : "/") + segment;
        start = end + 1;
    }
    FileIdentity identity;
    // Only the mount point's address is kept, so two identities match only on the very same mount
    // point object.
    identity.mountPoint = mountPoint.get();
    MakeNameFromString(canonical, identity.name);
    return identity;
}

enum class Progress
{
    Acquire,
    Deploy
};

// The driving member checks: each member is started, then counted done once it reached the status.
bool AllMembersReach(const std::vector<ResourceId>& members, Progress progress)
{
    // allDone fails on a member below the target status. pending fails on a member library that
    // has reached the status itself but whose library status is not Ready or whose own members are
    // not all done. That last test recurses into nested libraries.
    bool allDone = true;
    bool pending = false;
    const Status reached = progress == Progress::Acquire ? Status::Loaded : Status::Deployed;
    for (ResourceId id : members)
    {
        // Every member is started on every check, including members already done, so each check
        // also moves along members not yet begun.
        if (progress == Progress::Acquire)
            Acquire(id);
        else
            Deploy(id);
        const Status status = GetStatus(Find(id));
        // Members whose status is Invalid are skipped and never hold the library back.
        if (status == Status::Invalid)
            continue;
        // Compares by enumerator order: a member counts as done at the target status or at any
        // later one.
        if (static_cast<int>(status) < static_cast<int>(reached))
        {
            allDone = false;
            continue;
        }
        const Status library = GetLibraryStatus(id);
        if (library != Status::Invalid)
        {
            const bool membersDone =
                progress == Progress::Acquire ? AllLibraryMembersAcquired(id) : AllLibraryMembersDeployed(id);
            if (library != Status::Ready || !membersDone)
                pending = true;
        }
    }
    return allDone && !pending;
}
} // namespace

void LibraryInstance::Reset()
{
    ReleaseMembers();
    GenericDocumentInstance::Reset();
}

bool LibraryInstance::AllMembersAcquired()
{
    const std::vector<ResourceId> members = Members(); // acquiring may change the list
    return AllMembersReach(members, Progress::Acquire);
}

bool LibraryInstance::AllMembersDeployed()
{
    // Copied for the same reason as in AllMembersAcquired.
    const std::vector<ResourceId> members = Members();
    return AllMembersReach(members, Progress::Deploy);
}

bool LibraryInstance::AllMembersReady()
{
    const std::vector<ResourceId> members = Members();
    // Unlike the two checks above, this one starts nothing; it only inspects, and it stops at the
    // first member that is not Ready.
    for (ResourceId id : members)
    {
        const Status status = GetStatus(Find(id));
        if (status == Status::Invalid)
            continue;
        if (status != Status::Ready)
            return false;
        const Status library = GetLibraryStatus(id);
        if (library != Status::Invalid && (library != Status::Ready || !AllLibraryMembersReady(id)))
            return false;
    }
    return true;
}

LibraryHandler::LibraryHandler() : GenericHandler<kLibraryTypeId>(Name("library"))
{
}

void LibraryHandler::CloneHeader(HeaderPtr& out, const HeaderPtr& base)
{
    CopyHeaderAs<LibraryHeader>(out, base);
}
void LibraryHandler::CreateHeader(HeaderPtr& out)
{
    out = new LibraryHeader();
}
void LibraryHandler::CreateInstance(InstancePtr& out)
{
    out = new LibraryInstance();
}
Handler::ReadStepFn LibraryHandler::ReadStep() const
{
    return &ReadFileHeader;
}
Handler::CheckStepFn LibraryHandler::CheckStep() const
{
    return &CheckLibraryHeader;
}
Handler::EntityStepFn LibraryHandler::RequestStep() const
{
    return &RequestDocumentFile;
}
Handler::EntityStepFn LibraryHandler::LoadStep() const
{
    return &LoadDocumentFile;
}
Handler::EntityStepFn LibraryHandler::DiscardStep() const
{
    return &DiscardFileObject;
}
Handler::EntityStepFn LibraryHandler::DeployStep() const
{
    return &DeployLibrary;
}
Handler::EntityStepFn LibraryHandler::ReleaseStep() const
{
    return &ReleaseLibrary;
}
Handler::CompleteStepFn LibraryHandler::CompleteStep() const
{
    return &CompleteDocumentFile;
}

boost::intrusive_ptr<LibraryHeader> GetLibraryHeader(const EntityPtr& entity)
{
    return GetHeaderOf<LibraryHeader>(entity, kLibraryTypeId);
}

bool CheckLibraryHeader(const HeaderPtr& header)
{
    if (!CheckFileHeader(header))
        return false;
    // A library whose file is its own or an enclosing library's would nest new copies of itself forever.
    EntityPtr self = Find(header->Owner());
    // A library outside any library, or one whose file does not resolve, cannot be caught nesting
    // itself by this test.
    if (!self || self->Library() == kNoResource)
        return true;
    const FileIdentity file = IdentityOf(self);
    if (file.name.Empty())
        return true;
    constexpr int kMaxDepth = 4096; // parent chains are short; this only bounds a malformed one
    int depth = 0;
    // Walks outward through each Library() link and compares only libraries. Example: library X
    // read from "packs/x.xml" holds a library entry whose file is "./packs/x.xml". The new
    // entity's first outer is X, both identities give the same mount point and "packs/x.xml", and
    // the entry is rejected.
    for (EntityPtr outer = Find(self->Library()); outer && depth < kMaxDepth; outer = Find(outer->Library()), ++depth)
    {
        if (outer->TypeId() == kLibraryTypeId && IdentityOf(outer) == file)
        {
            LogPrint(LOG_ERROR, kChannel, "Library nests itself: \"%s\"",
                     dynamic_cast<const FileHeader&>(*header).fileName.c_str());
            return false;
        }
    }
    return true;
}

ResourceId ReadLibraryEntry(const TiXmlElement* element, ResourceId libraryId)
{
    if (!element)
        return kNoResource;
    const std::string typeName = TypeNameOf(element);
    if (typeName.empty())
    {
        LogPrint(LOG_DEBUG, kChannel, "Missing resource type");
        return kNoResource;
    }
    const HandlerPtr& handler = FindHandlerByName(Name(typeName));
    if (!handler)
    {
        LogPrint(LOG_DEBUG, kChannel, "Missing resource handler: \"%s\"", typeName.c_str());
        return kNoResource;
    }
    const int typeId = handler->TypeId();
    const char* nameAttribute = element->Attribute("name");
    if (!nameAttribute)
        LogPrint(LOG_DEBUG, kChannel, "Resource name not specified");
    const std::string nameText = nameAttribute ? nameAttribute : "";
    const char* inheritAttribute = element->Attribute("inherit");

    ResourceName name;
    // An entry without a name, or with one that MakeName rejects, skips the duplicate lookup and
    // still becomes an entity, with an empty name.
    if (!nameText.empty() && MakeName(nameText.c_str(), name))
    {
        if (LibraryScope* library = LibraryInstanceOf(libraryId))
        {
            const ResourceId first = library->FindMember(typeId, name);
            // A repeated entry returns the first member with that type and name; nothing more of
            // the later element is read.
            if (first != kNoResource)
                return first;
        }
    }

    HeaderPtr header;
    ResourceName inherit;
    if (inheritAttribute && MakeName(inheritAttribute, inherit))
    {
        // An inherit base that is not found, or that has no header, falls back to a fresh header
        // without any message.
        EntityPtr base = FindByNameOrIndex(typeId, inherit, libraryId);
        if (base && base->HeaderPart())
            handler->CloneHeader(header, base->HeaderPart());
        else
            handler->CreateHeader(header);
    }
    else
    {
        handler->CreateHeader(header);
    }
    if (!header)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to create resource header: \"%s\" (%s)", nameText.c_str(),
                 typeName.c_str());
        return kNoResource;
    }

    EntityPtr entity = CreateInLibrary(typeId, libraryId);
    if (!entity)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to create resource: \"%s\" (%s)", nameText.c_str(), typeName.c_str());
        return kNoResource;
    }
    // From here on, each early return destroys the new entity unless it has been locked by then;
    // Dismiss keeps the entity once dispatch succeeds.
    EntityGuard guard(entity);
    entity->SetHeader(header);
    SetName(entity, name);

    // Flags are read after the inherited or default values are in place, so an entry that omits a
    // flag keeps its base's value or the header's default.
    ReadFlag(element, "immediate", header->immediate);
    ReadFlag(element, "auto-acquire", header->autoAcquire);
    ReadFlag(element, "auto-deploy", header->autoDeploy);

    if (!handler->ReadHeader(header, element))
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to read resource header: \"%s\" (%s)", nameText.c_str(),
                 typeName.c_str());
        return kNoResource;
    }
    if (!Dispatch(entity))
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to dispatch resource: \"%s\" (%s)", nameText.c_str(), typeName.c_str());
        return kNoResource;
    }
    LogPrint(LOG_TRACE, kChannel, "Read resource: \"%s\" (%s)", nameText.c_str(), typeName.c_str());
    guard.Dismiss();
    return entity->Id();
}

bool DeployLibrary(const EntityPtr& entity)
{
    LibraryInstance* library = LibraryOf(entity);
    if (!library)
        return true;
    const CDocumentPtr document = library->document; // kept while its entries are read
    if (const TiXmlElement* root = GetDocumentRootOf(library))
    {
        for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            // Only elements named "resource" become entries. A failed entry is logged inside
            // ReadLibraryEntry and does not stop the others, and the deploy step reports success
            // either way.
            if (std::strcmp(child->Value(), "resource") == 0)
                ReadLibraryEntry(child, entity->Id());
        }
    }
    library->UpdateReady();
    return true;
}

bool ReleaseLibrary(const EntityPtr& entity)
{
    // Releasing drops the members but leaves the library entity itself to the shared release.
    if (LibraryInstance* library = LibraryOf(entity))
        library->ReleaseMembers();
    return true;
}

Status GetLibraryStatus(ResourceId id)
{
    // Any id that is not a library gives Invalid, which the member checks read as having no
    // members to wait for; an Idle library reads as Requested.
    if (TypeOf(id) != kLibraryTypeId)
        return Status::Invalid;
    const Status status = GetStatus(Find(id));
    return status == Status::Idle ? Status::Requested : status;
}

bool AllLibraryMembersAcquired(ResourceId id)
{
    // A non-library, or a library without its instance, counts as having all members done, and
    // this ends the recursion through nested libraries.
    LibraryInstance* library = TypeOf(id) == kLibraryTypeId ? LibraryOf(Find(id)) : nullptr;
    return !library || library->AllMembersAcquired();
}

bool AllLibraryMembersDeployed(ResourceId id)
{
    LibraryInstance* library = TypeOf(id) == kLibraryTypeId ? LibraryOf(Find(id)) : nullptr;
    return !library || library->AllMembersDeployed();
}

bool AllLibraryMembersReady(ResourceId id)
{
    LibraryInstance* library = TypeOf(id) == kLibraryTypeId ? LibraryOf(Find(id)) : nullptr;
    return !library || library->AllMembersReady();
}

uint32_t GetHeaderFlags(ResourceId id)
{
    EntityPtr entity = Find(id);
    const Header* header = entity ? entity->HeaderPart().get() : nullptr;
    if (!header)
        return 0;
    // Translates the header's three acquisition flags into register bits; keepSource has no bit,
    // and a missing entity or header gives 0.
    return (header->immediate ? kRegisterImmediate : 0) | (header->autoAcquire ? kRegisterAutoAcquire : 0) |
           (header->autoDeploy ? kRegisterAutoDeploy : 0);
}

} // namespace Resources
