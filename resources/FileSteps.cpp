/*
 * Implements the request, load, complete and discard steps for data, image and document resources.
 * StartFile gives an entity's instance a fresh file object named by its file header. Request steps
 * then hand that object to a worker task through Submit, while load steps read it at once on the
 * calling thread. Complete steps later take the decoded image or document from the file object
 * when the request succeeded.
 */
#include "resources/FileSteps.h"

#include "resources/CDocumentFileObject.h"
#include "resources/CFileObject.h"
#include "resources/CImageFileObject.h"
#include "resources/Context.h"
#include "resources/DocumentTask.h"
#include "resources/Entity.h"
#include "resources/FileHeader.h"
#include "resources/FileInstance.h"
#include "resources/FileTask.h"
#include "resources/Loader.h"
#include "resources/Request.h"
#include "resources/ResourceAccess.h"

#include <type_traits>

namespace Resources
{
namespace
{
const FileHeader* FileHeaderOf(const EntityPtr& entity)
{
    return HeaderPartAs<const FileHeader>(entity);
}

// Gives the task a new request, lets the entity's context wait for it and hands the task to the workers.
bool Submit(const EntityPtr& entity, const boost::intrusive_ptr<BaseTask>& task)
{
    // Without a context nothing would count the request, so the task is never submitted and the
    // step fails.
    if (!entity->ContextPart())
        return false;
    // The request is added to the context before the task reaches the loader, so the context
    // already counts it whenever the worker finishes.
    RequestPtr request(new Request());
    task->SetRequest(request);
    entity->ContextPart()->AddRequest(request);
    return Loader::Instance()->Submit(task, true);
}

// Points the entity's instance at a fresh file object for its header's file name and drops what the
// previous one produced; null when the entity lacks that instance or a file header.
template <class InstanceT, class FileT> InstanceT* StartFile(const EntityPtr& entity)
{
    auto* instance = InstancePartAs<InstanceT>(entity);
    const FileHeader* header = FileHeaderOf(entity);
    if (!instance || !header)
        return nullptr;
    // Assigning releases only this instance's reference to the previous file object; a task still
    // loading that object keeps it alive through its own pointer.
    instance->file = new FileT(header->fileName);
    // if constexpr keeps each reset to the instance class that has that member;
    // GenericFileInstance has no decoded result to clear.
    if constexpr (std::is_same_v<InstanceT, GenericImageInstance>)
        instance->image.reset();
    if constexpr (std::is_same_v<InstanceT, GenericDocumentInstance>)
        instance->document.reset();
    return instance;
}
} // namespace

bool RequestDataFile(const EntityPtr& entity)
{
    auto* instance = StartFile<GenericFileInstance, CDataFileObject>(entity);
    if (!instance)
        return false;
    // FileTask takes a base CFileObject pointer, so the data file object is wrapped again as one,
    // sharing the same object.
    return Submit(entity, new FileTask(CFileObjectPtr(instance->file.get())));
}

bool LoadDataFile(const EntityPtr& entity)
{
    auto* instance = StartFile<GenericFileInstance, CDataFileObject>(entity);
    if (!instance)
        return false;
    return instance->file->Load();
}

bool RequestImageFile(const EntityPtr& entity)
{
    auto* instance = StartFile<GenericImageInstance, CImageFileObject>(entity);
    if (!instance)
        return false;
    return Submit(entity, new ImageTask(instance->file));
}

bool LoadImageFile(const EntityPtr& entity)
{
    auto* instance = StartFile<GenericImageInstance, CImageFileObject>(entity);
    if (!instance)
        return false;
    if (!instance->file->Load())
        return false;
    instance->image = instance->file->GetImage();
    return true;
}

bool DiscardImageFile(const EntityPtr& entity)
{
    if (auto* instance = InstancePartAs<GenericImageInstance>(entity))
    {
        instance->file.reset();
        instance->image.reset();
    }
    return true;
}

void CompleteImageFile(const EntityPtr& entity, const RequestPtr& request)
{
    auto* instance = InstancePartAs<GenericImageInstance>(entity);
    if (!instance)
        return;
    // Without a request, a successful result or a file object, any earlier image is dropped, so a
    // failed load never leaves one from a previous file.
    if (request && request->Result() && instance->file)
        instance->image = instance->file->GetImage();
    else
        instance->image.reset();
}

bool RequestDocumentFile(const EntityPtr& entity)
{
    auto* instance = StartFile<GenericDocumentInstance, CDocumentFileObject>(entity);
    if (!instance)
        return false;
    return Submit(entity, new DocumentTask(instance->file));
}

bool LoadDocumentFile(const EntityPtr& entity)
{
    auto* instance = StartFile<GenericDocumentInstance, CDocumentFileObject>(entity);
    if (!instance)
        return false;
    if (!instance->file->Load())
        return false;
    // Includes are merged before GetDocument is called, so the document stored in the instance is
    // taken after the merge.
    instance->file->MergeIncludes();
    instance->document = instance->file->GetDocument();
    return true;
}

void CompleteDocumentFile(const EntityPtr& entity, const RequestPtr& request)
{
    auto* instance = InstancePartAs<GenericDocumentInstance>(entity);
    if (!instance)
        return;
    if (request && request->Result() && instance->file)
        instance->document = instance->file->GetDocument();
    else
        instance->document.reset();
}

bool DiscardFileObject(const EntityPtr& entity)
{
    Instance* instance = entity ? entity->InstancePart().get() : nullptr;
    // The three generic instance classes each derive from Instance directly, so at most one cast
    // succeeds. Other instance classes are left alone, and the step still reports success.
    if (auto* files = dynamic_cast<GenericFileInstance*>(instance))
        files->file.reset();
    else if (auto* images = dynamic_cast<GenericImageInstance*>(instance))
        images->file.reset();
    else if (auto* documents = dynamic_cast<GenericDocumentInstance*>(instance))
        documents->file.reset();
    return true;
}

} // namespace Resources
