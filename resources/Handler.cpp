/*
 * Drives a resource entity through its life cycle by flags: acquisition, then deployment,
 * discarding of the source, and release. Acquisition is either asynchronous, through the request
 * step and later Complete calls, or immediate, through the load step. The type-specific work comes
 * from step functions the handler returns; the defaults here succeed without doing anything, so a
 * type replaces only the steps it needs. The entity's context counts outstanding requests, and
 * Complete finishes acquisition once each one has an outcome.
 */
#include "resources/Handler.h"

#include "resources/Context.h"
#include "resources/Entity.h"
#include "resources/Header.h"
#include "resources/Index.h"
#include "resources/Instance.h"
#include "resources/ResourceManager.h"

namespace Resources
{
namespace
{
bool ReadAlways(const HeaderPtr&, const TiXmlElement*)
{
    return true;
}
bool CheckAlways(const HeaderPtr&)
{
    return true;
}
bool StepAlways(const EntityPtr&)
{
    return true;
}
void CompleteNothing(const EntityPtr&, const RequestPtr&)
{
}

using namespace EntityFlags;
} // namespace

Handler::ReadStepFn Handler::ReadStep() const
{
    return &ReadAlways;
}
Handler::CheckStepFn Handler::CheckStep() const
{
    return &CheckAlways;
}
Handler::EntityStepFn Handler::RequestStep() const
{
    return &StepAlways;
}
Handler::EntityStepFn Handler::LoadStep() const
{
    return &StepAlways;
}
Handler::EntityStepFn Handler::DiscardStep() const
{
    return &StepAlways;
}
Handler::EntityStepFn Handler::DeployStep() const
{
    return &StepAlways;
}
Handler::EntityStepFn Handler::ReleaseStep() const
{
    return &StepAlways;
}
Handler::EntityStepFn Handler::DispatchStep() const
{
    return &StepAlways;
}
Handler::CompleteStepFn Handler::CompleteStep() const
{
    return &CompleteNothing;
}

// Every part comes from this handler's own Create methods, so an entity built here carries the
// parts of the handler's type.
void Handler::CreateEntity(EntityPtr& out, ResourceId id)
{
    out = new Entity(id);
    IndexPtr index;
    CreateIndex(index);
    out->SetIndex(index);
    HeaderPtr header;
    CreateHeader(header);
    out->SetHeader(header);
    ContextPtr context;
    CreateContext(context);
    out->SetContext(context);
    InstancePtr instance;
    CreateInstance(instance);
    out->SetInstance(instance);
}

void Handler::ResetEntity(const EntityPtr& entity)
{
    // Each part is cleared before it is detached, so any other holder of the same part sees it
    // empty; the load-state flags are cleared last.
    if (entity->IndexPart())
        entity->IndexPart()->Clear();
    if (entity->HeaderPart())
        entity->HeaderPart()->Clear();
    if (entity->ContextPart())
        entity->ContextPart()->Clear();
    if (entity->InstancePart())
        entity->InstancePart()->Clear();
    entity->SetIndex(nullptr);
    entity->SetHeader(nullptr);
    entity->SetContext(nullptr);
    entity->SetInstance(nullptr);
    entity->Clear(LoadState);
}

bool Handler::ReadHeader(const HeaderPtr& header, const TiXmlElement* element)
{
    return ReadStep()(header, element);
}

bool Handler::CheckHeader(const HeaderPtr& header)
{
    return CheckStep()(header);
}

bool Handler::AcquireAsync(const EntityPtr& entity)
{
    // A requested, loaded or ready entity answers true without a second request. A Failed entity
    // is refused until that flag is cleared.
    if (!entity->Has(Registered) || entity->Has(Deleted | Failed))
        return false;
    if (entity->Has(Ready | Requested | SourceLoaded))
        return true;
    if (!entity->HeaderPart() || !CheckHeader(entity->HeaderPart()))
    {
        entity->Set(Failed);
        return false;
    }
    // Context and instance are created on demand because ResetEntity detaches them, and the
    // request step needs both to submit and to fill.
    if (!entity->ContextPart())
    {
        ContextPtr context;
        CreateContext(context);
        entity->SetContext(context);
    }
    if (!entity->InstancePart())
    {
        InstancePtr instance;
        CreateInstance(instance);
        entity->SetInstance(instance);
    }
    const bool result = RequestStep()(entity);
    entity->Set(Requested);
    if (!result)
    {
        entity->Set(Failed);
        return false;
    }
    entity->Clear(Failed);
    // A type with nothing to load asynchronously (no request made) is loaded at once, rather than
    // waiting for a completion that will never come.
    if (entity->Has(Requested) && entity->ContextPart() && entity->ContextPart()->Total() == 0)
        FinishAcquisition(entity, true);
    return true;
}

void Handler::Complete(const EntityPtr& entity, const RequestPtr& request)
{
    CompleteStep()(entity, request);
    const Context* context = entity->ContextPart().get();
    const uint32_t total = context ? context->Total() : 0;
    const uint32_t failed = context ? context->Failed() : 0;
    // done counts both outcomes. The acquisition finishes only when every counted request has one,
    // and it succeeds only when none failed. With 3 requests, 2 succeeded and 1 failed, done is 3
    // and the entity ends Failed. With only 2 of 3 done, Complete returns and waits.
    const uint32_t done = context ? context->Succeeded() + failed : 0;
    if (total != 0 && total != done)
        return;
    FinishAcquisition(entity, total == 0 || failed == 0);
}

void Handler::FinishAcquisition(const EntityPtr& entity, bool succeeded)
{
    // The context is emptied and Requested replaced by SourceLoaded whether or not acquisition
    // succeeded; only a success may deploy automatically.
    if (entity->ContextPart())
        entity->ContextPart()->Clear();
    entity->Clear(Requested);
    entity->Set(SourceLoaded);
    if (!succeeded)
    {
        entity->Set(Failed);
        return;
    }
    entity->Clear(Failed);
    if (entity->HeaderPart() && entity->HeaderPart()->autoDeploy)
        Deploy(entity);
}

bool Handler::AcquireImmediate(const EntityPtr& entity)
{
    if (!entity->Has(Registered) || entity->Has(Deleted | Failed))
        return false;
    if (entity->Has(Ready | SourceLoaded))
        return true;
    if (!entity->HeaderPart() || !CheckHeader(entity->HeaderPart()))
    {
        entity->Set(Failed);
        return false;
    }
    if (entity->ContextPart())
        entity->ContextPart()->Clear(); // a pending asynchronous acquisition is overtaken
    entity->Clear(Requested);
    if (!entity->InstancePart())
    {
        InstancePtr instance;
        CreateInstance(instance);
        entity->SetInstance(instance);
    }
    // The load step runs synchronously, so SourceLoaded is set right after it, success or not,
    // with Failed marking a failure.
    const bool result = LoadStep()(entity);
    entity->Set(SourceLoaded);
    if (!result)
    {
        entity->Set(Failed);
        return false;
    }
    entity->Clear(Failed);
    if (entity->HeaderPart()->autoDeploy)
        Deploy(entity);
    return true;
}

bool Handler::Deploy(const EntityPtr& entity)
{
    if (entity->Has(Deployed | Ready))
        return true;
    if (!entity->Has(SourceLoaded) || entity->Has(Failed))
        return false;
    if (entity->ContextPart())
        entity->ContextPart()->Clear();
    entity->Clear(Requested);
    const bool result = DeployStep()(entity);
    if (result)
        entity->Set(Deployed);
    else
        entity->Clear(Deployed);
    // Ready is set whatever the deploy step answered, with Deployed telling success. UpdateReady
    // then lets the instance decide its own readiness before DiscardSource runs, since
    // RawInstance's readiness reads the file object a discard step may drop.
    entity->Set(Ready);
    if (entity->InstancePart())
        entity->InstancePart()->UpdateReady();
    DiscardSource(entity);
    return result;
}

bool Handler::DiscardSource(const EntityPtr& entity)
{
    // While a request is pending the source cannot be discarded. A header with keepSource keeps
    // it, which counts as success.
    if (entity->Has(Requested))
        return false;
    if (!entity->Has(SourceLoaded) || (entity->HeaderPart() && entity->HeaderPart()->keepSource))
        return true;
    const bool result = DiscardStep()(entity);
    if (result)
        entity->Clear(SourceLoaded);
    return result;
}

bool Handler::Release(const EntityPtr& entity)
{
    // The release step runs while the instance still holds its data. Afterwards the instance is
    // cleared, and every load-state flag except Failed is cleared.
    const bool result = ReleaseStep()(entity);
    if (entity->ContextPart())
        entity->ContextPart()->Clear();
    entity->Clear(Requested);
    if (entity->InstancePart())
        entity->InstancePart()->Clear();
    entity->Clear(SourceLoaded | Deployed | Ready);
    return result;
}

bool Handler::Dispatch(const EntityPtr& entity)
{
    if (!entity->HeaderPart())
    {
        entity->Set(Failed);
        return false;
    }
    if (!entity->HeaderPart()->autoAcquire)
        return true;
    // A header without autoAcquire is left for a later Acquire call; immediate picks the
    // synchronous path.
    return entity->HeaderPart()->immediate ? AcquireImmediate(entity) : AcquireAsync(entity);
}

bool Acquire(ResourceId id)
{
    EntityPtr entity = Find(id);
    if (!entity)
        return false;
    // Any progress flag means acquisition already started, so a second Acquire does not restart
    // it. A Failed entity is passed on to the handler, which refuses it.
    if (entity->Has(Requested | SourceLoaded | Deployed | Ready))
        return true;
    const HandlerPtr handler = GetHandler(id);
    if (!handler || !entity->HeaderPart())
        return false;
    return entity->HeaderPart()->immediate ? handler->AcquireImmediate(entity) : handler->AcquireAsync(entity);
}

bool Deploy(ResourceId id)
{
    EntityPtr entity = Find(id);
    if (!entity)
        return false;
    if (entity->Has(Deployed | Ready))
        return true;
    // A pending request or a source not yet loaded cannot be deployed.
    if (entity->Has(Requested) || !entity->Has(SourceLoaded))
        return false;
    const HandlerPtr handler = GetHandler(id);
    return handler && handler->Deploy(entity);
}

bool Dispatch(const EntityPtr& entity)
{
    if (!entity)
        return false;
    const HandlerPtr handler = GetHandler(entity->Id());
    return handler && handler->Dispatch(entity);
}

Status GetStatus(const EntityPtr& entity)
{
    // States are checked from the most advanced down, so an entity with several flags reports the
    // furthest one; Deleted or Failed overrides them all.
    if (!entity || !entity->Has(Registered) || entity->Has(Deleted | Failed))
        return Status::Invalid;
    if (entity->Has(Ready))
        return Status::Ready;
    if (entity->Has(EntityFlags::Deployed))
        return Status::Deployed;
    if (entity->Has(SourceLoaded))
        return Status::Loaded;
    if (entity->Has(EntityFlags::Requested))
        return Status::Requested;
    return Status::Idle;
}

} // namespace Resources
