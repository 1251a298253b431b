/*
 * Turns "sound", "music" and "stream" resource entities into sounds of the active sound device, by
 * one of two paths. RequestSoundFile hands a file task to the loader, and CompleteSoundFile later
 * takes the sound from the finished request. LoadSoundFile instead reads the file and makes the
 * sound on the calling thread. Both paths begin with StartSoundFile giving the instance a new file
 * object and end in HoldSound, whose SetSound also sets the instance's readiness.
 * FindResourceSound serves the device's look-up and returns a ready instance's sound only when the
 * resource's type matches the asked kind.
 */
#include "media/SoundResource.h"

#include "core/ParamReaders.h"
#include "devices/CSound.h"
#include "devices/CSoundDevice.h"
#include "devices/SoundFileTask.h"
#include "resources/Buffer.h"
#include "resources/CFileObject.h"
#include "resources/Context.h"
#include "resources/Entity.h"
#include "resources/FileSteps.h"
#include "resources/Loader.h"
#include "resources/ResourceAccess.h"
#include "resources/ResourceManager.h"

namespace Resources
{
namespace
{
/// The device's sound of `kind` made from `bytes`; null without a device or when it makes none.
SoundPtr MakeSound(int kind, const FileSystem::BufferPtr& bytes)
{
    // With no active device, or a buffer that is null or has no data, no sound is made, so
    // LoadSoundFile reports false.
    CSoundDevice* device = CSoundDevice::GetActiveDevice();
    if (!device || !bytes || !bytes->HasData())
        return nullptr;
    // The kind comes from SoundKindOfType; its -1 for an unknown type lands in the default branch
    // and yields null.
    switch (kind)
    {
    case SoundEffect:
        return device->LoadEffect(bytes->Data(), bytes->Size());
    case SoundMusic:
        return device->LoadMusic(bytes->Data(), bytes->Size());
    case SoundStream:
        return device->LoadStream(bytes->Data(), bytes->Size());
    default:
        return nullptr;
    }
}

/// Gives the sound the header's volume and holds it in the instance.
void HoldSound(const EntityPtr& entity, const SoundPtr& sound)
{
    auto* instance = InstancePartAs<SoundInstance>(entity);
    if (!instance)
        return;
    // Volume is applied only when both a sound and a header exist; a null sound is still stored,
    // which drops and releases the earlier one.
    if (const auto* header = HeaderPartAs<const SoundHeader>(entity); sound && header)
        sound->SetVolume(header->volume);
    instance->SetSound(sound);
}

/// Points the instance at a fresh file object for the header's file name; null without the parts.
SoundInstance* StartSoundFile(const EntityPtr& entity)
{
    auto* instance = InstancePartAs<SoundInstance>(entity);
    const auto* header = HeaderPartAs<const SoundHeader>(entity);
    if (!instance || !header)
        return nullptr;
    // Each call replaces the file object with a new one for the header's file name, so a repeated
    // request or load starts from a fresh file.
    instance->file = new CDataFileObject(header->fileName);
    return instance;
}
} // namespace

// For example type 6 gives SoundMusic, while type 4 gives -1, which FindResourceSound never
// matches to a real kind.
int SoundKindOfType(int typeId)
{
    switch (typeId)
    {
    case kSoundTypeId:
        return SoundEffect;
    case kMusicTypeId:
        return SoundMusic;
    case kStreamTypeId:
        return SoundStream;
    default:
        return -1;
    }
}

SoundInstance::SoundInstance() = default;

SoundInstance::~SoundInstance()
{
    // Going through SetSound lets the active device release the held sound instead of merely
    // dropping the pointer.
    SetSound(nullptr);
}

void SoundInstance::Reset()
{
    // A stream decodes from the file's bytes while it plays: its mixer data goes first, then the bytes.
    SetSound(nullptr);
    GenericFileInstance::Reset();
}

void SoundInstance::UpdateReady()
{
    SetReady(m_sound != nullptr);
}

void SoundInstance::SetSound(const SoundPtr& newSound)
{
    // Re-setting the held sound returns early, so it is never released while it is still held.
    if (newSound == m_sound)
        return;
    // The earlier sound is released only while a device is active; without one the pointer is just
    // replaced.
    if (m_sound)
        if (CSoundDevice* device = CSoundDevice::GetActiveDevice())
            device->ReleaseSound(m_sound);
    m_sound = newSound;
    SetReady(m_sound != nullptr);
}

bool ReadSoundHeader(const HeaderPtr& header, const TiXmlElement* element)
{
    if (!ReadFileHeader(header, element))
        return false;
    // The casts decide the keys: every SoundHeader reads "volume", and only a MusicHeader also
    // reads "amplify".
    if (auto* sound = dynamic_cast<SoundHeader*>(header.get()))
        ReadParamFloat(Name("volume"), element, sound->volume);
    if (auto* music = dynamic_cast<MusicHeader*>(header.get()))
        ReadParamInt(Name("amplify"), element, music->amplify);
    return true;
}

bool RequestSoundFile(const EntityPtr& entity)
{
    SoundInstance* instance = StartSoundFile(entity);
    // The file object is already set by StartSoundFile even when this fails for want of a context
    // part.
    if (!instance || !entity->ContextPart())
        return false;
    // The same request goes to both the task and the entity's context; CompleteSoundFile later
    // reads the made sound from it.
    RequestPtr request(new SoundRequest(SoundKindOfType(entity->TypeId())));
    boost::intrusive_ptr<SoundFileTask> task(new SoundFileTask(CFileObjectPtr(instance->file.get())));
    task->SetRequest(request);
    entity->ContextPart()->AddRequest(request);
    return Loader::Instance()->Submit(task, true);
}

bool LoadSoundFile(const EntityPtr& entity)
{
    SoundInstance* instance = StartSoundFile(entity);
    // A file that fails to load leaves the held sound untouched and reports false.
    if (!instance || !instance->file->Load())
        return false;
    const SoundPtr sound = MakeSound(SoundKindOfType(entity->TypeId()), instance->file->GetBuffer());
    HoldSound(entity, sound);
    // HoldSound runs even for a null sound, so a failed load clears any sound held before.
    return sound != nullptr;
}

void CompleteSoundFile(const EntityPtr& entity, const RequestPtr& request)
{
    // A request of another class is ignored, leaving the instance as it was.
    const auto* soundRequest = dynamic_cast<const SoundRequest*>(request.get());
    if (!soundRequest)
        return;
    HoldSound(entity, soundRequest->GetSound());
}

SoundPtr FindResourceSound(uint32_t resource, int32_t kind)
{
    // For example a music resource looked up with kind SoundEffect gives null before any instance
    // is searched.
    if (!IsValidId(resource) || SoundKindOfType(TypeOf(resource)) != kind)
        return nullptr;
    // Only ready instances count, so a resource still loading answers null.
    const auto* instance = GetReadyInstanceById<SoundInstance>(resource);
    return instance ? instance->GetSound() : nullptr;
}

} // namespace Resources

void RegisterSoundResourceHandlers()
{
    Resources::RegisterHandler(new Resources::EffectHandler());
    Resources::RegisterHandler(new Resources::MusicHandler());
    Resources::RegisterHandler(new Resources::StreamHandler());
    // The handlers are registered first; the look-up installed last lets the device resolve
    // resource ids to these sounds.
    CSoundDevice::SetSoundLookup(&Resources::FindResourceSound);
}
