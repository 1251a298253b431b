/*
 * hgeCore implements the HGE interface, and since its constructor is private the only way to get
 * one is the static Instance(). The overrides written inline here are fixed stubs: they ignore
 * their arguments and return a constant or hand back an argument. The other overrides are only
 * declared here. Beyond the base class, the core keeps three pieces of state: the list of attached
 * pack names, a stream channel handle, and a list of thread handles. GetAttachedPacks and
 * GetThreadCount expose the first and the last of these read-only.
 */
#pragma once

#include "app/HGE.h"

#include <string>
#include <vector>

// The core object: forwards each operation to the object that does the work (the graphics and sound
// devices, the input devices, the data source, the timer, the resource manager, the current application)
// and runs the engine's life cycle. Lives until process exit; main thread only.
class hgeCore : public HGE
{
  public:
    // Returns the core object. Because the constructor is private, this is the only way to obtain
    // an hgeCore.
    static hgeCore* Instance();

    // Releasing a reference does nothing, so the core is never freed through this call.
    void DropReference() override
    {
    }
    bool Initialize() override;
    void Shutdown() override;
    bool Start() override;
    void Reserved4(int32_t) override
    {
    }
    void Reserved5() override
    {
    }
    int32_t Reserved6() override
    {
        return 0;
    }
    // The printf format attribute counts the implicit this as argument 1. The format string is
    // therefore argument 2 and the variadic arguments start at 3, which lets the compiler check
    // the arguments against the format.
    void Log(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    int32_t Reserved8() override
    {
        return 0;
    }
    void Launch(const char* text) override;
    bool LaunchUrl(const char* text) override;
    SDL_Thread* CreateThread(int (*function)(void*), void* data) override;
    void WaitThread(SDL_Thread* thread) override;
    bool KillThread(SDL_Thread* thread) override;
    SDL_mutex* CreateMutex() override;
    void DestroyMutex(SDL_mutex* mutex) override;
    void LockMutex(SDL_mutex* mutex) override;
    void UnlockMutex(SDL_mutex* mutex) override;
    void Reserved18(int32_t, int32_t) override
    {
    }
    void Reserved19(int32_t, int32_t) override
    {
    }
    void Reserved20(int32_t, int32_t) override
    {
    }
    void Reserved21(int32_t, int32_t) override
    {
    }
    int32_t Reserved22(int32_t) override
    {
        return 0;
    }
    bool Reserved23(int32_t) override
    {
        return false;
    }
    int32_t Reserved24(int32_t) override
    {
        return 0;
    }
    HTEXTURE CreateTextureEx(int32_t width, int32_t height, bool flag) override;
    HTEXTURE CreateTexture(int32_t width, int32_t height) override;
    // Returns -1 without using any of its arguments.
    HTEXTURE Reserved27(const char*, uint32_t, bool) override
    {
        return -1;
    }
    void FreeTexture(HTEXTURE texture) override;
    int32_t GetTextureWidth(HTEXTURE texture, bool imageSize) override;
    int32_t GetTextureHeight(HTEXTURE texture, bool imageSize) override;
    uint8_t* LockTexture(HTEXTURE texture, bool readOnly, int32_t left, int32_t top, int32_t width,
                         int32_t height) override;
    uint8_t* LockTextureEx(HTEXTURE texture, bool read, bool write, int32_t left, int32_t top, int32_t width,
                           int32_t height) override;
    void UnlockTexture(HTEXTURE texture, bool finish) override;
    bool BeginScene(HTARGET target) override;
    void EndScene() override;
    void Reserved36() override
    {
    }
    void Reserved37() override
    {
    }
    void Clear(uint32_t argb) override;
    void SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetViewTransform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale) override;
    void DrawTriple(const Graphics::Triple* triple) override;
    void DrawQuad(const Graphics::Quad* quad) override;
    void DrawLine(float x1, float y1, float x2, float y2, uint32_t argb, float z) override;
    void Reserved44(float value) override;
    void* BeginBatch(int32_t primitive, HTEXTURE texture, int32_t blend, int32_t* room) override;
    void EndBatch(int32_t count) override;
    HTARGET CreateTarget(int32_t width, int32_t height, bool depthBuffer) override;
    void FreeTarget(HTARGET target) override;
    // Reserved104, 106, 108 and 110 ignore both strings and return their last argument unchanged.
    // The caller gets back exactly the value it passed, for example 7 in gives 7 out.
    HTEXTURE GetTargetTexture(HTARGET target) override;
    void* LoadFile(const char* name, uint32_t* size) override;
    void FreeFile(void* bytes) override;
    bool AttachPack(const char* name, const char* password) override;
    void RemovePack(const char* name) override;
    void RemoveAllPacks() override;
    int32_t Reserved55(const char*) override
    {
        return 0;
    }
    int32_t Reserved56(const char*) override
    {
        return 0;
    }
    const char* ResolvePath(const char* name) override;
    void RandomSeed(int32_t seed) override;
    int32_t RandomInt(int32_t low, int32_t high) override;
    float RandomFloat(float low, float high) override;
    float GetTime() override;
    float GetDelta() override;
    int32_t GetFPS() override;
    void Sleep(uint32_t milliseconds) override;
    void GetMousePos(float* x, float* y) override;
    void SetMousePos(float x, float y) override;
    int32_t GetKeyState(int32_t key) override;
    bool IsKeyDown(int32_t key) override;
    bool IsKeyUp(int32_t key) override;
    int32_t Reserved70(int32_t) override
    {
        return 0;
    }
    int32_t GetLastKey() override;
    int32_t Reserved72() override
    {
        return 0;
    }
    bool IsMouseOver() override;
    int32_t GetMouseWheel() override;
    void Reserved75() override
    {
    }
    int32_t Reserved76(const char*, uint32_t) override
    {
        return -1;
    }
    void FreeSound(HSOUND sound) override;
    HCHANNEL StreamPlay(HSOUND sound, bool loop, int32_t volume, int32_t value) override;
    void StreamStop() override;
    void StreamSetVolume(int32_t volume) override;
    bool StreamIsPlaying() override;
    void StreamPause() override;
    void StreamResume() override;
    int32_t Reserved84(const char*, uint32_t) override
    {
        return -1;
    }
    void FreeEffect(HSOUND sound) override;
    HCHANNEL EffectPlay(HSOUND sound) override;
    HCHANNEL EffectPlayEx(HSOUND sound, int32_t volume, int32_t pan, float pitch, bool loop) override;
    void ChannelSetPanning(HCHANNEL channel, int32_t pan) override;
    void ChannelSetVolume(HCHANNEL channel, int32_t volume) override;
    void Reserved90(HCHANNEL channel, float value) override;
    void ChannelPause(HCHANNEL channel) override;
    void ChannelResume(HCHANNEL channel) override;
    void ChannelStop(HCHANNEL channel) override;
    void PauseAll() override;
    void ResumeAll() override;
    void StopAll() override;
    bool ChannelIsPlaying(HCHANNEL channel) override;
    float Reserved98(HCHANNEL channel) override;
    float Reserved99(HCHANNEL channel) override;
    void Reserved100(HCHANNEL channel, double value) override;
    void Reserved101(int32_t, int32_t, int32_t, int32_t, int32_t) override
    {
    }
    bool Reserved102(const char*) override
    {
        return false;
    }
    void Reserved103(const char*, const char*, int32_t) override
    {
    }
    int32_t Reserved104(const char*, const char*, int32_t value) override
    {
        return value;
    }
    void Reserved105(const char*, const char*, bool) override
    {
    }
    bool Reserved106(const char*, const char*, bool value) override
    {
        return value;
    }
    void Reserved107(const char*, const char*, float) override
    {
    }
    float Reserved108(const char*, const char*, float value) override
    {
        return value;
    }
    void Reserved109(const char*, const char*, int32_t) override
    {
    }
    int32_t Reserved110(const char*, const char*, int32_t value) override
    {
        return value;
    }

    // The reference points at the core's own list, so it sees later changes. It must not be held
    // across calls that may change that list.
    const std::vector<std::string>& GetAttachedPacks() const
    {
        return m_attachedPacks;
    }
    // Reports how many thread handles m_threads holds at the moment of the call.
    size_t GetThreadCount() const
    {
        return m_threads.size();
    }

  private:
    // Private, so that only Instance() can construct the core.
    hgeCore() = default;
    void ForgetThread(SDL_Thread* thread);

    // The list that GetAttachedPacks returns by reference.
    std::vector<std::string> m_attachedPacks;
    // Starts at -1 when the core is constructed.
    HCHANNEL m_streamChannel = -1;
    // The thread handles whose number GetThreadCount reports.
    std::vector<SDL_Thread*> m_threads;
};

/// The core pointer the entry point keeps; other modules read it.
extern HGE* g_hge;
