/*
 * Ties a music-player track to a scene object. Registration joins the location listeners, so
 * auto-play can start the track once the location's activation is done. Every playback request
 * goes to the player by the stored track id. That id is replaced only when a new context is
 * created; pausing, stopping and unregistering leave it as it is.
 */
#include "scene/CMusicSceneObject.h"

#include "devices/CSound.h"
#include "media/CMusicPlayer.h"
#include "scene/CGameManagerListenerHub.h"

Name CMusicSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/music");
    return s_key;
}

CMusicSceneObject::CMusicSceneObject() : CSceneObject(TypeKey())
{
}

CMusicSceneObject::~CMusicSceneObject()
{
    // Normally gone already with the unregistration; an object deleted while registered must not stay a listener.
    CGameManagerListenerHub::RemoveLocationListener(this);
}

void CMusicSceneObject::OnRegistered()
{
    CSceneObject::OnRegistered();
    CGameManagerListenerHub::AddLocationListener(this);
}

void CMusicSceneObject::OnUnregistered()
{
    CGameManagerListenerHub::RemoveLocationListener(this);
    CSceneObject::OnUnregistered();
}

void CMusicSceneObject::OnLocationActivationDone(const Name&)
{
    if (m_autoPlay)
        Play(m_autoPlayImmediate);
}

void CMusicSceneObject::SetResource(ResourceName name)
{
    // Setting the same name again does nothing, so it never replaces a playing track.
    if (name == m_resource)
        return;
    m_resource = name;
    // A track that is not playing only takes the new name, and the next Play creates the context.
    // A switch while playing picks fade or cut by the auto-play-immediate flag.
    if (IsPlaying())
        m_trackId = CMusicPlayer::Instance()->CreateContext({m_resource, m_volume}, m_autoPlayImmediate);
}

void CMusicSceneObject::Play(bool immediate)
{
    CMusicPlayer* player = CMusicPlayer::Instance();
    // A new context is created on the first play and whenever the player no longer reports the id
    // as playing. It takes the current name and volume, so a volume set since takes effect here.
    if (IsPlaying())
        player->Play(m_trackId, immediate);
    else
        m_trackId = player->CreateContext({m_resource, m_volume}, immediate);
}

void CMusicSceneObject::Pause(bool immediate)
{
    CMusicPlayer::Instance()->Pause(m_trackId, immediate);
}

void CMusicSceneObject::Stop(bool immediate)
{
    CMusicPlayer::Instance()->Stop(m_trackId, immediate);
}

bool CMusicSceneObject::IsPlaying() const
{
    // Id 0 means no context yet, and the player is not asked about it.
    return m_trackId != 0 && CMusicPlayer::Instance()->IsPlaying(m_trackId);
}

void CMusicSceneObject::SetVolume(float volume)
{
    m_volume = ClampSoundLevel(volume);
}
