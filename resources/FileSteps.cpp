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

namespace Resources
{
namespace
{
template <class T> T* InstanceAs(const EntityPtr& entity)
{
    return entity ? dynamic_cast<T*>(entity->InstancePart().get()) : nullptr;
}

const FileHeader* FileHeaderOf(const EntityPtr& entity)
{
    return entity ? dynamic_cast<const FileHeader*>(entity->HeaderPart().get()) : nullptr;
}

// Gives the task a new request, lets the entity's context wait for it and hands the task to the workers.
bool Submit(const EntityPtr& entity, const boost::intrusive_ptr<BaseTask>& task)
{
    if (!entity->ContextPart())
        return false;
    RequestPtr request(new Request());
    task->SetRequest(request);
    entity->ContextPart()->AddRequest(request);
    return Loader::Instance()->Submit(task, true);
}
} // namespace

bool RequestDataFile(const EntityPtr& entity)
{
    auto* instance = InstanceAs<GenericFileInstance>(entity);
    const FileHeader* header = FileHeaderOf(entity);
    if (!instance || !header)
        return false;
    instance->file = new CDataFileObject(header->fileName);
    return Submit(entity, new FileTask(CFileObjectPtr(instance->file.get())));
}

bool LoadDataFile(const EntityPtr& entity)
{
    auto* instance = InstanceAs<GenericFileInstance>(entity);
    const FileHeader* header = FileHeaderOf(entity);
    if (!instance || !header)
        return false;
    instance->file = new CDataFileObject(header->fileName);
    return instance->file->Load();
}

bool RequestImageFile(const EntityPtr& entity)
{
    auto* instance = InstanceAs<GenericImageInstance>(entity);
    const FileHeader* header = FileHeaderOf(entity);
    if (!instance || !header)
        return false;
    instance->file = new CImageFileObject(header->fileName);
    instance->image.reset();
    return Submit(entity, new ImageTask(instance->file));
}

bool LoadImageFile(const EntityPtr& entity)
{
    auto* instance = InstanceAs<GenericImageInstance>(entity);
    const FileHeader* header = FileHeaderOf(entity);
    if (!instance || !header)
        return false;
    instance->file = new CImageFileObject(header->fileName);
    instance->image.reset();
    if (!instance->file->Load())
        return false;
    instance->image = instance->file->GetImage();
    return true;
}

bool DiscardImageFile(const EntityPtr& entity)
{
    if (auto* instance = InstanceAs<GenericImageInstance>(entity))
    {
        instance->file.reset();
        instance->image.reset();
    }
    return true;
}

void CompleteImageFile(const EntityPtr& entity, const RequestPtr& request)
{
    auto* instance = InstanceAs<GenericImageInstance>(entity);
    if (!instance)
        return;
    if (request && request->Result() && instance->file)
        instance->image = instance->file->GetImage();
    else
        instance->image.reset();
}

bool RequestDocumentFile(const EntityPtr& entity)
{
    auto* instance = InstanceAs<GenericDocumentInstance>(entity);
    const FileHeader* header = FileHeaderOf(entity);
    if (!instance || !header)
        return false;
    instance->file = new CDocumentFileObject(header->fileName);
    instance->document.reset();
    return Submit(entity, new DocumentTask(instance->file));
}

bool LoadDocumentFile(const EntityPtr& entity)
{
    auto* instance = InstanceAs<GenericDocumentInstance>(entity);
    const FileHeader* header = FileHeaderOf(entity);
    if (!instance || !header)
        return false;
    instance->file = new CDocumentFileObject(header->fileName);
    instance->document.reset();
    if (!instance->file->Load())
        return false;
    instance->file->MergeIncludes();
    instance->document = instance->file->GetDocument();
    return true;
}

void CompleteDocumentFile(const EntityPtr& entity, const RequestPtr& request)
{
    auto* instance = InstanceAs<GenericDocumentInstance>(entity);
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
    if (auto* files = dynamic_cast<GenericFileInstance*>(instance))
        files->file.reset();
    else if (auto* images = dynamic_cast<GenericImageInstance*>(instance))
        images->file.reset();
    else if (auto* documents = dynamic_cast<GenericDocumentInstance*>(instance))
        documents->file.reset();
    return true;
}

} // namespace Resources
