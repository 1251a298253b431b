/*
 * Resets play parameters to their declared defaults, ignoring a null pointer.
 */
#include "devices/CSound.h"

void InitSoundPlayParams(SoundPlayParams* params)
{
    if (params)
        *params = SoundPlayParams();
}
