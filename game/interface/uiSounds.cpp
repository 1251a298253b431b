/*
 * Plays an interface sound by name after telling the observer, which is kept in a function-local
 * static; a null or empty name plays nothing and tells nobody.
 */
#include "game/interface/uiSounds.h"

#include "effects/CEffectSoundPlayer.h"

namespace
{
uiSounds::Observer& TheObserver()
{
    static uiSounds::Observer observer;
    return observer;
}
} // namespace

namespace uiSounds
{

void Play(const char* sound)
{
    if (!sound || !*sound)
        return;
    if (TheObserver())
        TheObserver()(sound);
    PlaySound(ResourceName(sound), false);
}

void SetObserver(Observer observer)
{
    TheObserver() = std::move(observer);
}

} // namespace uiSounds
