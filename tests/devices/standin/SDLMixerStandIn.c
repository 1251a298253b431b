/* A stand-in for SDL_mixer that exports every function the sound device needs except Mix_SetPosition.
   Loading it must fail before anything is called, so the functions only need to exist. */
#define STAND_IN(name)                                                                                                 \
    int name(void);                                                                                                    \
    int name(void)                                                                                                     \
    {                                                                                                                  \
        return -1;                                                                                                     \
    }

/* Each STAND_IN use declares and then defines a C function with the SDL_mixer name, taking no
   arguments and returning -1. The prototype before the definition satisfies compilers that warn on
   definitions without a prior declaration. The argument lists need not match the real library,
   because only the symbol names matter here. Any name the sound device needs that is missing from
   this list, other than Mix_SetPosition, would make loading fail for a second reason. */
STAND_IN(Mix_OpenAudio)
STAND_IN(Mix_CloseAudio)
STAND_IN(Mix_QuerySpec)
STAND_IN(Mix_LoadWAV_RW)
STAND_IN(Mix_QuickLoad_RAW)
STAND_IN(Mix_VolumeChunk)
STAND_IN(Mix_FreeChunk)
STAND_IN(Mix_AllocateChannels)
STAND_IN(Mix_PlayChannelTimed)
STAND_IN(Mix_FadeInChannelTimed)
STAND_IN(Mix_HaltChannel)
STAND_IN(Mix_Pause)
STAND_IN(Mix_Resume)
STAND_IN(Mix_Volume)
STAND_IN(Mix_ChannelFinished)
STAND_IN(Mix_Playing)
STAND_IN(Mix_Paused)
STAND_IN(Mix_GetChunk)
STAND_IN(Mix_LoadMUS_RW)
STAND_IN(Mix_LoadMUS)
STAND_IN(Mix_FreeMusic)
STAND_IN(Mix_PlayMusic)
STAND_IN(Mix_FadeInMusic)
STAND_IN(Mix_VolumeMusic)
STAND_IN(Mix_PauseMusic)
STAND_IN(Mix_ResumeMusic)
STAND_IN(Mix_HaltMusic)
STAND_IN(Mix_FadeOutMusic)
STAND_IN(Mix_PlayingMusic)
STAND_IN(Mix_PausedMusic)
STAND_IN(Mix_HookMusicFinished)
STAND_IN(Mix_UnregisterAllEffects)
STAND_IN(Mix_SetPanning)
STAND_IN(Mix_SetDistance)
STAND_IN(Mix_Init)
STAND_IN(Mix_Quit)
