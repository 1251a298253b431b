/*
 * Holds one process-wide, unowned player pointer. PlaySoundEffect forwards to it, and refuses
 * empty sounds, or a missing player, without calling out.
 */
#include "scene/ISoundEffectPlayer.h"

namespace
{

ISoundEffectPlayer* s_player = nullptr; // not owned

} // namespace

void SetSoundEffectPlayer(ISoundEffectPlayer* player)
{
    s_player = player;
}

ISoundEffectPlayer* GetSoundEffectPlayer()
{
    return s_player;
}

bool PlaySoundEffect(ResourceName sound, Name effectName, bool track, bool withProxy)
{
    if (sound.Empty() || !s_player)
        return false;
    return s_player->PlaySoundEffect(sound, effectName, track, withProxy);
}
