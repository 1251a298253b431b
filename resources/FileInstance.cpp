/*
 * Defines how the file-based instances reset and decide readiness, and the accessors that reach
 * their loaded bytes or parsed XML root. Each accessor goes through dynamic_cast, so it accepts
 * any Instance and answers null or 0 when the instance is of another class, holds no file object,
 * or its file has not loaded. GetDocumentRoot first checks that the entity is live and its
 * instance ready before reading the root through GetDocumentRootOf.
 */
#include "resources/FileInstance.h"

#include "resources/Buffer.h"
#include "resources/CDocumentFileObject.h"
#include "resources/CFileObject.h"
#include "resources/CImageFileObject.h"
#include "resources/ResourceAccess.h"

namespace Resources
{

// Out of line: the file objects are complete only here.
GenericFileInstance::GenericFileInstance() = default;
GenericFileInstance::~GenericFileInstance() = default;
GenericImageInstance::GenericImageInstance() = default;
GenericImageInstance::~GenericImageInstance() = default;
GenericDocumentInstance::GenericDocumentInstance() = default;
GenericDocumentInstance::~GenericDocumentInstance() = default;

void GenericFileInstance::Reset()
{
    file.reset();
}

void GenericImageInstance::Reset()
{
    file.reset();
    image.reset();
}

void GenericDocumentInstance::Reset()
{
    file.reset();
    document.reset();
}

void RawInstance::UpdateReady()
{
    SetReady(file && file->IsLoaded());
}

namespace
{
// Both buffer accessors share these checks, so data pointer and size always agree. Only
// GenericFileInstance and its subclasses qualify, so image and document instances give null and 0.
// A buffer that exists but holds no data counts as absent.
const FileSystem::Buffer* LoadedBuffer(const Instance* instance)
{
    const auto* files = dynamic_cast<const GenericFileInstance*>(instance);
    if (!files || !files->file || !files->file->IsLoaded())
        return nullptr;
    const FileSystem::BufferPtr& buffer = files->file->GetBuffer();
    return buffer && buffer->HasData() ? buffer.get() : nullptr;
}
} // namespace

const uint8_t* GetFileBuffer(const Instance* instance)
{
    const FileSystem::Buffer* buffer = LoadedBuffer(instance);
    return buffer ? buffer->Data() : nullptr;
}

uint32_t GetFileBufferSize(const Instance* instance)
{
    const FileSystem::Buffer* buffer = LoadedBuffer(instance);
    return buffer ? buffer->Size() : 0;
}

TiXmlElement* GetDocumentRootOf(const Instance* instance)
{
    const auto* documents = dynamic_cast<const GenericDocumentInstance*>(instance);
    // A document whose parse reported an error yields null rather than whatever root it may have.
    if (!documents || !documents->document || documents->document->document.Error())
        return nullptr;
    return documents->document->document.RootElement();
}

boost::intrusive_ptr<DocumentInstance> CastDocumentInstance(const InstancePtr& instance)
{
    // The raw pointer is wrapped in a new intrusive_ptr, which takes its own count; a failed cast
    // gives a null pointer.
    return boost::intrusive_ptr<DocumentInstance>(dynamic_cast<DocumentInstance*>(instance.get()));
}

TiXmlElement* GetDocumentRoot(const EntityPtr& entity)
{
    if (!entity || entity->Has(EntityFlags::Deleted))
        return nullptr;
    const auto* instance = InstancePartAs<DocumentInstance>(entity);
    return instance && instance->IsReady() ? GetDocumentRootOf(instance) : nullptr;
}

TiXmlElement* GetDocumentRootByName(ResourceName name)
{
    return GetDocumentRootOf(GetReadyInstance<DocumentInstance>(kDocumentTypeId, name));
}

} // namespace Resources
