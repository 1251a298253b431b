#include "effects/CEffectSoundPlayer.h"

#include "effects/CEffectManager.h"
#include "effects/CEffectProxySceneObject.h"
#include "effects/CSoundEffect.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"

namespace
{

/// The proxy joins the current scene's registry (queued while it iterates); without a scene there is none.
void AddProxy(CSoundEffect* effect)
{
    CSceneManager* scenes = CSceneManager::InstancePointer();
    CSceneObjectManager* registry = scenes ? scenes->GetObjectManager() : nullptr;
    if (!registry)
        return;
    auto* proxy = new CEffectProxySceneObject(effect);
    // A refused proxy is nobody's: deleting it removes the effect it stood for, as leaving the scene would.
    if (!registry->RegisterObject(proxy))
        delete proxy;
}

} // namespace

CEffectSoundPlayer& CEffectSoundPlayer::Get()
{
    static CEffectSoundPlayer s_player;
    return s_player;
}

bool CEffectSoundPlayer::PlaySoundEffect(ResourceName sound, Name effectName, bool track, bool withProxy)
{
    if (sound.Empty())
        return false;
    auto* effect = new CSoundEffect(sound, track);
    effect->SetName(effectName);
    CEffectManager* manager = CEffectManager::Instance();
    if (manager->IsUpdating())
        manager->AddEffect(effect);
    else if (!manager->DoAddEffect(effect))
    {
        delete effect;
        return false;
    }
    else if (!manager->IsManaged(effect))
        return true; // a listener of the addition removed it again, and the manager deleted it
    // Started before the proxy exists, so that whatever the scene's registration sets off finds it playing.
    effect->Play();
    if (withProxy)
        AddProxy(effect);
    return true;
}

bool PlaySound(ResourceName sound, bool track)
{
    return CEffectSoundPlayer::Get().PlaySoundEffect(sound, Name(), track, false);
}

bool PlaySoundWithProxy(ResourceName sound, bool track)
{
    return CEffectSoundPlayer::Get().PlaySoundEffect(sound, Name(), track, true);
}

bool PlayNamedSoundWithProxy(ResourceName sound, Name effectName, bool track)
{
    return CEffectSoundPlayer::Get().PlaySoundEffect(sound, effectName, track, true);
}
