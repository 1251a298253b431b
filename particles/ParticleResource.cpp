/*
 * Resource handlers for the "particle" and "particlex" types. Reading a header takes the sprite
 * name, and for particlex also the part type names and parameters. The request or load step turns
 * that name into a sprite id, stores it in the instance and fetches the description file.
 * Deploying parses the file's bytes as XML or as the binary record, attaches the deployed sprite
 * and builds the system the instance then holds. The typed getters hand that system out only while
 * the instance is ready.
 */
#include "particles/ParticleResource.h"

#include "core/Log.h"
#include "core/ParamReaders.h"
#include "core/ParamXml.h"
#include "core/XmlAttributes.h"
#include "render/SpriteResource.h"
#include "resources/BaseTask.h"
#include "resources/CFileObject.h"
#include "resources/Context.h"
#include "resources/Entity.h"
#include "resources/FileSteps.h"
#include "resources/Loader.h"
#include "resources/Request.h"
#include "resources/ResourceAccess.h"
#include "resources/ResourceManager.h"

#include <tinyxml.h>

#include <cstdarg>

namespace Resources
{

namespace
{

const char* const kParticleChannel = "core.resources.particle";
const char* const kParticleXChannel = "core.resources.particlex";

// Null becomes "", so no %s in a log message is given a null pointer.
const char* NameText(const char* text)
{
    return text ? text : "";
}

/// The sprite name of either header; null for another header.
const std::string* SpriteNameOf(const EntityPtr& entity)
{
    if (const auto* classic = HeaderPartAs<ParticleHeader>(entity))
        return &classic->sprite;
    if (const auto* extended = HeaderPartAs<ParticleXHeader>(entity))
        return &extended->sprite;
    return nullptr;
}

/// The declared sprite resource: in the particle resource's library first, then among the published
/// ones; -1, said in the log, when the name finds nothing live.
ResourceId ResolveSprite(const EntityPtr& entity)
{
    // A header of another kind, or a name MakeNameFromString rejects, returns kNoResource with no
    // log line; only a well-formed name that yields no id is reported.
    const std::string* name = SpriteNameOf(entity);
    ResourceName sprite;
    if (!name || !MakeNameFromString(*name, sprite))
        return kNoResource;
    const ResourceId id = AcquireResourceId(kSpriteTypeId, sprite, entity->Id());
    // The channel is picked by type id: a "particle" entity logs on its own channel, and any other
    // entity on the particlex one.
    if (id == kNoResource)
        LogPrint(LOG_ERROR, entity->TypeId() == kParticleTypeId ? kParticleChannel : kParticleXChannel,
                 "Sprite \"%s\" is not declared [%s]", name->c_str(), NameText(GetName(entity).c_str()));
    return id;
}

// Null for any other instance type, which makes the request and load steps fail.
ResourceId* SpriteIdSlot(const EntityPtr& entity)
{
    if (auto* classic = InstancePartAs<ParticleInstance>(entity))
        return &classic->spriteId;
    if (auto* extended = InstancePartAs<ParticleXInstance>(entity))
        return &extended->spriteId;
    return nullptr;
}

/// Lets the entity's context wait, on the main thread, until the resource `id` is ready or invalid.
bool WaitForResource(const EntityPtr& entity, ResourceId id)
{
    if (!entity->ContextPart())
        return false;
    // The task is tied to a fresh request that the context holds. The result only says whether the
    // loader accepted the task, not whether the sprite became ready.
    RequestPtr request(new Request());
    boost::intrusive_ptr<WaitResourceTask> task(new WaitResourceTask(id));
    task->SetRequest(request);
    entity->ContextPart()->AddRequest(request);
    return Loader::Instance()->Submit(task, true);
}

// Writes `out` only when a "sprite" param with a "value" attribute exists, so a header that omits
// it keeps the name it already had.
bool ReadSpriteName(const TiXmlElement* element, std::string& out)
{
    const TiXmlElement* param = XmlFindParamElement(element, Name("sprite"));
    const char* value = param ? param->Attribute("value") : nullptr;
    if (value)
        out = value;
    return value != nullptr;
}

/// The description in the instance's loaded file, read by the form its name says.
bool ReadDescription(const GenericFileInstance& instance, ParticleDescription& description, const char* channel)
{
    if (!instance.file || !instance.file->IsLoaded())
        return false;
    const FileSystem::Buffer* data = instance.file->GetBuffer().get();
    // The form is picked only by the extension: "fire.XML" is parsed as XML, and any other name as
    // the 128-byte record.
    return IsXmlDescription(*instance.file) ? ReadDescriptionXml(data, description, channel)
                                            : ReadDescriptionBinary(data, description, channel);
}

/// The sprite of the deployed, ready sprite resource `id`; null otherwise (nothing logged).
hgeSprite* DeployedSprite(ResourceId id)
{
    EntityPtr sprite = Find(id);
    // A sprite resource that exists but is not Ready counts as missing, so deployment fails.
    if (!sprite || !sprite->Has(EntityFlags::Ready))
        return nullptr;
    return GetSpriteOf(sprite);
}

/// The description of the instance's file with the sprite set; false when either is not usable.
bool PrepareDescription(const GenericFileInstance& instance, ResourceId spriteId, ParticleDescription& description,
                        const char* channel)
{
    if (!ReadDescription(instance, description, channel))
        return false;
    // A null sprite fails the whole deploy step, even when the file parsed.
    description.sprite = DeployedSprite(spriteId);
    return description.sprite.Get() != nullptr;
}

/// One warning when a part named by the resource was not made, so that a misspelt type is found.
void WarnUnknownPart(const char* family, StringEdict<0> type, bool made, const Header& header)
{
    // An empty type name means the part is not wanted (userBehavior defaults to empty). Only a
    // named part the system did not create is reported: a renderer named "standrad" leaves
    // GetRenderer() null and logs one warning naming the resource.
    if (!type.Empty() && !made)
        LogPrint(LOG_WARN, kParticleXChannel, "Unknown particle %s type \"%s\" [%s]", family, NameText(type.c_str()),
                 NameText(header.name.c_str()));
}

} // namespace

void ParticleInstance::Reset()
{
    // Marks the instance not ready along with dropping the system, so GetParticle gives null from
    // here on.
    spriteId = kNoResource;
    system.reset();
    SetReady(false);
    GenericFileInstance::Reset();
}

void ParticleXInstance::Reset()
{
    // Here the instance is the template's only owner, so resetting the unique_ptr destroys it.
    spriteId = kNoResource;
    system.reset();
    SetReady(false);
    GenericFileInstance::Reset();
}

bool ReadParticleHeader(const HeaderPtr& header, const TiXmlElement* element)
{
    auto* particle = dynamic_cast<ParticleHeader*>(header.get());
    if (!particle || !ReadFileHeader(header, element))
        return false;
    // The result is ignored; an empty sprite name is rejected later by the check step.
    ReadSpriteName(element, particle->sprite);
    return true;
}

bool ReadParticleXHeader(const HeaderPtr& header, const TiXmlElement* element)
{
    auto* particle = dynamic_cast<ParticleXHeader*>(header.get());
    if (!particle || !ReadFileHeader(header, element))
        return false;
    ReadSpriteName(element, particle->sprite);
    ReadParamName(Name("emitter"), element, particle->emitter);
    ReadParamName(Name("behavior"), element, particle->behavior);
    ReadParamName(Name("renderer"), element, particle->renderer);
    ReadParamName(Name("user-behavior"), element, particle->userBehavior);
    // Without a "parameters" element the header's map is left as it was.
    if (const TiXmlElement* parameters = XmlFindParamElement(element, Name("parameters")))
        ReadParamsElement(parameters, particle->parameters.ToMap());
    return true;
}

bool CheckParticleHeader(const HeaderPtr& header)
{
    const auto* particle = dynamic_cast<const ParticleHeader*>(header.get());
    return particle && !particle->fileName.empty() && !particle->sprite.empty();
}

bool CheckParticleXHeader(const HeaderPtr& header)
{
    const auto* particle = dynamic_cast<const ParticleXHeader*>(header.get());
    return particle && !particle->fileName.empty() && !particle->sprite.empty();
}

bool RequestParticle(const EntityPtr& entity)
{
    // The sprite first: a request step that fails after the file was submitted would have its failure
    // undone when the file arrives.
    ResourceId* slot = SpriteIdSlot(entity);
    const ResourceId sprite = ResolveSprite(entity);
    // Short-circuit order matters: the file is requested only once the slot and the sprite id are
    // known. The slot is written only after that request succeeds, so a failure leaves the
    // previous id.
    if (!slot || sprite == kNoResource || !RequestDataFile(entity))
        return false;
    *slot = sprite;
    return WaitForResource(entity, sprite);
}

bool LoadParticle(const EntityPtr& entity)
{
    ResourceId* slot = SpriteIdSlot(entity);
    const ResourceId sprite = ResolveSprite(entity);
    // As in RequestParticle, the slot is written only after the file load succeeds.
    if (!slot || sprite == kNoResource || !LoadDataFile(entity))
        return false;
    *slot = sprite;
    return true;
}

bool DeployParticle(const EntityPtr& entity)
{
    auto* instance = InstancePartAs<ParticleInstance>(entity);
    if (!instance)
        return false;
    ParticleDescription description;
    if (!PrepareDescription(*instance, instance->spriteId, description, kParticleChannel))
        return false;
    // The intrusive pointer takes the new system, and a system held from an earlier deploy loses
    // the resource's reference.
    instance->system = new hgeParticleSystem(description);
    instance->SetReady(true);
    return true;
}

bool DeployParticleX(const EntityPtr& entity)
{
    auto* header = HeaderPartAs<ParticleXHeader>(entity);
    auto* instance = InstancePartAs<ParticleXInstance>(entity);
    if (!header || !instance)
        return false;
    ParticleDescription description;
    if (!PrepareDescription(*instance, instance->spriteId, description, kParticleXChannel))
        return false;
    // The instance takes the system only after its parameters and parts are set and the checks
    // have run. On any earlier failure the instance is left untouched.
    auto system = std::make_unique<hgexParticleSystem>(description);
    system->SetParams(header->parameters.ToMap());
    system->SetEmitter(header->emitter);
    system->SetBehavior(header->behavior);
    system->SetRenderer(header->renderer);
    system->SetUserBehavior(header->userBehavior);
    WarnUnknownPart("emitter", header->emitter, system->GetEmitter() != nullptr, *header);
    WarnUnknownPart("behavior", header->behavior, system->GetBehavior() != nullptr, *header);
    WarnUnknownPart("renderer", header->renderer, system->GetRenderer() != nullptr, *header);
    WarnUnknownPart("user behavior", header->userBehavior, system->GetUserBehavior() != nullptr, *header);
    instance->system = std::move(system);
    instance->SetReady(true);
    return true;
}

// Only the read, check and deploy steps differ between the two types; request and load come from
// ParticleHandlerBase.
Handler::ReadStepFn ParticleHandler::ReadStep() const
{
    return &ReadParticleHeader;
}
Handler::CheckStepFn ParticleHandler::CheckStep() const
{
    return &CheckParticleHeader;
}
Handler::EntityStepFn ParticleHandler::DeployStep() const
{
    return &DeployParticle;
}

Handler::ReadStepFn ParticleXHandler::ReadStep() const
{
    return &ReadParticleXHeader;
}
Handler::CheckStepFn ParticleXHandler::CheckStep() const
{
    return &CheckParticleXHeader;
}
Handler::EntityStepFn ParticleXHandler::DeployStep() const
{
    return &DeployParticleX;
}

hgeParticleSystem* GetParticle(ResourceName name)
{
    // The pointer returned is the instance's own system, so it lives only as long as the resource
    // stays deployed.
    auto* instance = GetReadyInstance<ParticleInstance>(kParticleTypeId, name);
    return instance ? instance->system.get() : nullptr;
}

hgexParticleSystem* GetParticleX(ResourceName name)
{
    auto* instance = GetReadyInstance<ParticleXInstance>(kParticleXTypeId, name);
    return instance ? instance->system.get() : nullptr;
}

hgeParticleSystem* GetParticleF(hgeResourceManager& facade, const char* format, ...)
{
    // The arguments are formatted once into a ResourceName, and va_end runs before the lookup. An
    // empty name skips the lookup.
    va_list args;
    va_start(args, format);
    const ResourceName name = facade.FormatNameV(format, args);
    va_end(args);
    return name.Empty() ? nullptr : GetParticle(name);
}

hgexParticleSystem* GetParticleXF(hgeResourceManager& facade, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const ResourceName name = facade.FormatNameV(format, args);
    va_end(args);
    return name.Empty() ? nullptr : GetParticleX(name);
}

} // namespace Resources

void RegisterParticleResourceHandlers()
{
    Resources::RegisterHandler(new Resources::ParticleHandler());
    Resources::RegisterHandler(new Resources::ParticleXHandler());
}
