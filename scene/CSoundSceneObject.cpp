/*
 * Plays a scene's sound resource on the active sound device and tracks the one channel it started.
 * SetResource turns a name into a resource handle, Play turns that handle into a channel by the
 * resource's type, and the other calls act on that channel. Registration makes the object a
 * location listener so an activation can auto-start it; unregistration and destruction stop the
 * channel. Each device call first checks for an active device, so without one nothing is played.
 */
#include "scene/CSoundSceneObject.h"

#include "devices/CSound.h"
#include "devices/CSoundDevice.h"
#include "media/SoundResource.h"
#include "resources/ResourceAccess.h"
#include "resources/ResourceManager.h"
#include "scene/CGameManagerListenerHub.h"

#include <cmath>

namespace
{
CSoundDevice* Device()
{
    return CSoundDevice::GetActiveDevice();
}
} // namespace

Name CSoundSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/sound");
    return s_key;
}

CSoundSceneObject::CSoundSceneObject() : CSceneObject(TypeKey())
{
}

CSoundSceneObject::~CSoundSceneObject()
{
    StopChannel();
    // Normally gone already with the unregistration; an object deleted while registered must not stay a listener.
    CGameManagerListenerHub::RemoveLocationListener(this);
}

void CSoundSceneObject::OnRegistered()
{
    CSceneObject::OnRegistered();
    CGameManagerListenerHub::AddLocationListener(this);
}

void CSoundSceneObject::OnUnregistered()
{
    CGameManagerListenerHub::RemoveLocationListener(this);
    StopChannel();
    CSceneObject::OnUnregistered();
}

void CSoundSceneObject::OnLocationActivationDone(const Name&)
{
    if (m_autoPlay)
        Play(true);
}

void CSoundSceneObject::StopChannel()
{
    if (CSoundDevice* device = Device(); device && m_channel != -1)
        device->Stop(m_channel);
    // Cleared even without a device, so a channel number is never kept past a stop.
    m_channel = -1;
}

void CSoundSceneObject::SetResource(ResourceName name)
{
    ResourceName normal;
    Resources::MakeNameFromEdict(name, normal);
    // The same normalised name changes nothing, so a playing sound goes on. A name whose lookup
    // failed before is tried again, since `m_resource` was left empty.
    if (normal == m_resource)
        return;
    StopChannel();
    m_resource = ResourceName();
    m_handle = -1;
    if (normal.Empty())
        return;
    for (int type : {Resources::kSoundTypeId, Resources::kStreamTypeId, Resources::kMusicTypeId})
    {
        const Resources::ResourceId handle = ::GetResourceHandle(type, normal);
        if (handle != Resources::kNoResource)
        {
            m_resource = normal;
            m_handle = int32_t(handle);
            return;
        }
    }
}

void CSoundSceneObject::Play(bool restart)
{
    CSoundDevice* device = Device();
    if (!device)
        return;
    // A restart stops first and goes on to a new channel; otherwise a paused channel resumes, a
    // playing one is left alone, and only a silent one gets a new channel.
    if (restart)
        StopChannel();
    else if (device->IsPaused(m_channel))
    {
        device->Resume(m_channel);
        return;
    }
    else if (device->IsPlaying(m_channel))
        return;
    if (m_handle == -1)
        return;
    SoundPlayParams params;
    InitSoundPlayParams(&params);
    params.volume = m_volume;
    // A looped sound passes 0 and a single play passes 1 as the device's loop count.
    params.loops = m_looped ? 0 : 1;
    params.fadeIn = int32_t(m_fadeIn);
    params.fadeOut = int32_t(m_fadeOut);
    const uint32_t resource = uint32_t(m_handle);
    switch (Resources::TypeOf(resource))
    {
    case Resources::kSoundTypeId:
        m_channel = device->PlayEffectWith(resource, params);
        break;
    case Resources::kMusicTypeId:
        m_channel = device->PlayMusicWith(resource, params);
        break;
    case Resources::kStreamTypeId:
        m_channel = device->PlayStreamWith(resource, params);
        break;
    // A handle of any other type starts nothing and leaves `m_channel` as it was.
    default:
        break;
    }
}

void CSoundSceneObject::Pause()
{
    if (CSoundDevice* device = Device())
        device->Pause(m_channel);
}

void CSoundSceneObject::Stop()
{
    StopChannel();
}

bool CSoundSceneObject::IsPlaying() const
{
    CSoundDevice* device = Device();
    return device && device->IsPlaying(m_channel);
}

bool CSoundSceneObject::IsPaused() const
{
    CSoundDevice* device = Device();
    return device && device->IsPaused(m_channel);
}

void CSoundSceneObject::SetVolume(float volume)
{
    // A change within single-precision epsilon of the stored volume is ignored.
    if (std::fabs(volume - m_volume) <= 1.1920929e-7f)
        return;
    m_volume = ClampSoundLevel(volume);
    if (CSoundDevice* device = Device(); device && device->IsPlaying(m_channel))
        device->SetVolume(m_channel, m_volume);
}
