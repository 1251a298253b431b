/*
 * Declares the handle types and the abstract interface through which modules reach the engine,
 * plus the factory that hands it out. hgeCore implements it as a process-wide singleton. It
 * forwards each call to the current application, graphics or sound device, input manager, data
 * source, random generator or timer. Its life cycle runs Initialize, then Start to run the
 * application, then Shutdown. Each trailing number is the method's position in declaration order,
 * the destructor included, counted from 0.
 */
#pragma once

#include <cstdint>

// Only pointers to SDL's thread and mutex types appear in the interface, so declaring them here
// lets this header compile without SDL's own headers.
struct SDL_Thread;
struct SDL_mutex;
namespace Graphics
{
// DrawTriple and DrawQuad take these only by pointer, so a declaration is enough and the graphics
// headers stay out of this one.
struct Triple;
struct Quad;
} // namespace Graphics

// Handles: textures and render targets are resource ids (-1 for none); sounds are resource ids too;
// channels are the sound device's channel handles (-1 for none).
using HTEXTURE = int32_t;
using HTARGET = int32_t;
using HSOUND = uint32_t;
using HCHANNEL = int32_t;

/// Version of the interface that CreateEngineInterface hands out.
constexpr int32_t kHgeVersion = 2310;

// The interface through which engine and game modules reach the application, the devices, the input,
// the file system, random numbers, time, threads and the log. The order of the operations is part of the
// interface; the Reserved ones keep their places and do nothing useful.
class HGE
{
  public:
    virtual void DropReference() = 0;                                                    // 0
    // In hgeCore this configures the application instance and creates the system environment and
    // the input singletons. It then makes a new SDL application active. It gives false when the
    // application cannot be allocated or activated.
    virtual bool Initialize() = 0;                                                       // 1
    // In hgeCore this waits for every thread that CreateThread started and drops the active
    // application, which quits and deletes it. It then destroys the singletons that Initialize
    // made.
    virtual void Shutdown() = 0;                                                         // 2
    // Marks the active application active and returns what its Run gives; false when Initialize
    // has left no application active.
    virtual bool Start() = 0;                                                            // 3
    virtual void Reserved4(int32_t) = 0;                                                 // 4
    virtual void Reserved5() = 0;                                                        // 5
    virtual int32_t Reserved6() = 0;                                                     // 6
    // The format attribute makes the compiler check the arguments as for printf. The format is
    // argument 2 because the implicit this counts as 1. hgeCore cuts the formatted text at 4095
    // characters and logs it at info level on the engine channel.
    virtual void Log(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0; // 7
    virtual int32_t Reserved8() = 0;                                                     // 8
    // In hgeCore, null and empty text are ignored, and other text goes to LaunchUrl with its
    // result dropped.
    virtual void Launch(const char* text) = 0;                                           // 9
    /// Opens a document, folder or web address with the desktop's opener; false for an empty text.
    virtual bool LaunchUrl(const char* text) = 0;                                   // 10
    // In hgeCore this gives null when SDL cannot start the thread. A thread that starts is tracked
    // until WaitThread or KillThread, or else until Shutdown waits for it.
    virtual SDL_Thread* CreateThread(int (*function)(void*), void* data) = 0;       // 11
    // Joins the thread; hgeCore then stops tracking it if it was tracked.
    virtual void WaitThread(SDL_Thread* thread) = 0;                                // 12
    // hgeCore never cancels the thread: it waits for the thread's function to return and then
    // gives true. For a thread it did not start it gives false at once, without waiting.
    virtual bool KillThread(SDL_Thread* thread) = 0;                                // 13
    // These four are thin wrappers over SDL's mutex creation, destruction, lock and unlock.
    virtual SDL_mutex* CreateMutex() = 0;                                           // 14
    virtual void DestroyMutex(SDL_mutex* mutex) = 0;                                // 15
    virtual void LockMutex(SDL_mutex* mutex) = 0;                                   // 16
    virtual void UnlockMutex(SDL_mutex* mutex) = 0;                                 // 17
    virtual void Reserved18(int32_t, int32_t) = 0;                                  // 18
    virtual void Reserved19(int32_t, int32_t) = 0;                                  // 19
    virtual void Reserved20(int32_t, int32_t) = 0;                                  // 20
    virtual void Reserved21(int32_t, int32_t) = 0;                                  // 21
    virtual int32_t Reserved22(int32_t) = 0;                                        // 22
    virtual bool Reserved23(int32_t) = 0;                                           // 23
    virtual int32_t Reserved24(int32_t) = 0;                                        // 24
    // hgeCore passes width, height and flag unchanged to RenderCore::CreateTexture, which decides
    // what the flag does.
    virtual HTEXTURE CreateTextureEx(int32_t width, int32_t height, bool flag) = 0; // 25
    virtual HTEXTURE CreateTexture(int32_t width, int32_t height) = 0;              // 26
    virtual HTEXTURE Reserved27(const char*, uint32_t, bool) = 0;                   // 27
    virtual void FreeTexture(HTEXTURE texture) = 0;                                 // 28
    // With imageSize true these give the image's own size, with false the size of the surface
    // holding it. Both give 0 for -1 or a handle that names no texture.
    virtual int32_t GetTextureWidth(HTEXTURE texture, bool imageSize) = 0;          // 29
    virtual int32_t GetTextureHeight(HTEXTURE texture, bool imageSize) = 0;         // 30
    // hgeCore forwards the rectangle unchanged to RenderCore; the lock is ended by UnlockTexture
    // with the same handle.
    virtual uint8_t* LockTexture(HTEXTURE texture, bool readOnly, int32_t left, int32_t top, int32_t width,
                                 int32_t height) = 0; // 31
    virtual uint8_t* LockTextureEx(HTEXTURE texture, bool read, bool write, int32_t left, int32_t top, int32_t width,
                                   int32_t height) = 0;                                // 32
    virtual void UnlockTexture(HTEXTURE texture, bool finish) = 0;                     // 33
    // In hgeCore, BeginScene through DrawLine call the active graphics device directly, so a
    // device must be active when they are called.
    virtual bool BeginScene(HTARGET target) = 0;                                       // 34
    virtual void EndScene() = 0;                                                       // 35
    virtual void Reserved36() = 0;                                                     // 36
    virtual void Reserved37() = 0;                                                     // 37
    virtual void Clear(uint32_t argb) = 0;                                             // 38
    virtual void SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height) = 0; // 39
    virtual void SetViewTransform(float x, float y, float dx, float dy, float rotation, float hscale,
                                  float vscale) = 0;                                                 // 40
    virtual void DrawTriple(const Graphics::Triple* triple) = 0;                                     // 41
    virtual void DrawQuad(const Graphics::Quad* quad) = 0;                                           // 42
    virtual void DrawLine(float x1, float y1, float x2, float y2, uint32_t argb, float z) = 0;       // 43
    virtual void Reserved44(float) = 0;                                                              // 44
    // `room` may be null. Otherwise it receives whatever the device writes to its room argument
    // while the batch is opened.
    virtual void* BeginBatch(int32_t primitive, HTEXTURE texture, int32_t blend, int32_t* room) = 0; // 45
    // In hgeCore this does nothing when no graphics device is active, unlike the drawing calls
    // above it.
    virtual void EndBatch(int32_t count) = 0;                                                        // 46
    virtual HTARGET CreateTarget(int32_t width, int32_t height, bool depthBuffer) = 0;               // 47
    virtual void FreeTarget(HTARGET target) = 0;                                                     // 48
    virtual HTEXTURE GetTargetTexture(HTARGET target) = 0;                                           // 49
    /// The file's bytes (free them with FreeFile) or null; `size` (may be null) gets their count.
    virtual void* LoadFile(const char* name, uint32_t* size) = 0;        // 50
    // Takes only bytes that LoadFile returned, because hgeCore allocates those with malloc and
    // releases them with free.
    virtual void FreeFile(void* bytes) = 0;                              // 51
    // True when the data source mounts the pack. hgeCore then records the name, so that RemovePack
    // and RemoveAllPacks can unmount it later.
    virtual bool AttachPack(const char* name, const char* password) = 0; // 52
    // Only names that AttachPack recorded are unmounted; null, empty and unrecorded names do
    // nothing.
    virtual void RemovePack(const char* name) = 0;                       // 53
    // Unmounts each recorded pack whose mount point is still found, then empties the record.
    virtual void RemoveAllPacks() = 0;                                   // 54
    virtual int32_t Reserved55(const char*) = 0;                         // 55
    virtual int32_t Reserved56(const char*) = 0;                         // 56
    /// The resolved path in a static buffer valid until the next call; empty when nothing resolves.
    virtual const char* ResolvePath(const char* name) = 0;                                                // 57
    // In hgeCore, 0 asks for a seed derived from the clock and a random draw. Any other value
    // seeds the generator directly, a negative one by its bit pattern.
    virtual void RandomSeed(int32_t seed) = 0;                                                            // 58
    // In hgeCore an empty range, with high below low, gives low.
    virtual int32_t RandomInt(int32_t low, int32_t high) = 0;                                             // 59
    virtual float RandomFloat(float low, float high) = 0;                                                 // 60
    // Seconds from the system timer; 0 while no system environment exists, before Initialize or
    // after Shutdown.
    virtual float GetTime() = 0;                                                                          // 61
    // The active application's frame time, and 0 when there is none; GetFPS likewise gives 0
    // without an application.
    virtual float GetDelta() = 0;                                                                         // 62
    virtual int32_t GetFPS() = 0;                                                                         // 63
    virtual void Sleep(uint32_t milliseconds) = 0;                                                        // 64
    // Either pointer may be null. With no mouse device neither output is written, so both keep
    // what the caller put there.
    virtual void GetMousePos(float* x, float* y) = 0;                                                     // 65
    // The coordinates are truncated toward zero to whole pixels before the warp, so 10.7 becomes
    // 10.
    virtual void SetMousePos(float x, float y) = 0;                                                       // 66
    // Gives 1 when the input broker reports the key down. It gives 0 otherwise, and also when
    // there is no broker.
    virtual int32_t GetKeyState(int32_t key) = 0;                                                         // 67
    // IsKeyDown and IsKeyUp both read GetKeyState, which gives only 0 or 1, so exactly one of them
    // is true.
    virtual bool IsKeyDown(int32_t key) = 0;                                                              // 68
    virtual bool IsKeyUp(int32_t key) = 0;                                                                // 69
    virtual int32_t Reserved70(int32_t) = 0;                                                              // 70
    // 0 when there is no input broker.
    virtual int32_t GetLastKey() = 0;                                                                     // 71
    virtual int32_t Reserved72() = 0;                                                                     // 72
    // The mouse device's focus flag; false when there is no mouse device.
    virtual bool IsMouseOver() = 0;                                                                       // 73
    virtual int32_t GetMouseWheel() = 0;                                                                  // 74
    virtual void Reserved75() = 0;                                                                        // 75
    virtual int32_t Reserved76(const char*, uint32_t) = 0;                                                // 76
    // Deletes the resource whose id the handle is; FreeEffect does the same.
    virtual void FreeSound(HSOUND sound) = 0;                                                             // 77
    // Volume runs 0..100, clamped, and becomes 0..1. Loop repeats until stopped, and value is the
    // fade-in. hgeCore remembers the returned channel, and the Stream calls below act on it.
    virtual HCHANNEL StreamPlay(HSOUND sound, bool loop, int32_t volume, int32_t value) = 0;              // 78
    // Stops the remembered channel and sets it to -1, so later Stream calls pass -1 until the next
    // StreamPlay.
    virtual void StreamStop() = 0;                                                                        // 79
    virtual void StreamSetVolume(int32_t volume) = 0;                                                     // 80
    virtual bool StreamIsPlaying() = 0;                                                                   // 81
    virtual void StreamPause() = 0;                                                                       // 82
    virtual void StreamResume() = 0;                                                                      // 83
    virtual int32_t Reserved84(const char*, uint32_t) = 0;                                                // 84
    virtual void FreeEffect(HSOUND sound) = 0;                                                            // 85
    virtual HCHANNEL EffectPlay(HSOUND sound) = 0;                                                        // 86
    // Pan -100..100 becomes -1..1, and any value outside that range becomes 0, the centre. Pitch
    // goes through unchanged as the play factor.
    virtual HCHANNEL EffectPlayEx(HSOUND sound, int32_t volume, int32_t pan, float pitch, bool loop) = 0; // 87
    // Pan maps as in EffectPlayEx; volume is clamped to 0..100 and scaled to 0..1.
    virtual void ChannelSetPanning(HCHANNEL channel, int32_t pan) = 0;                                    // 88
    virtual void ChannelSetVolume(HCHANNEL channel, int32_t volume) = 0;                                  // 89
    virtual void Reserved90(HCHANNEL, float) = 0;                                                         // 90
    virtual void ChannelPause(HCHANNEL channel) = 0;                                                      // 91
    virtual void ChannelResume(HCHANNEL channel) = 0;                                                     // 92
    virtual void ChannelStop(HCHANNEL channel) = 0;                                                       // 93
    // PauseAll, ResumeAll and StopAll go to the active sound device's own calls of the same names.
    virtual void PauseAll() = 0;                                                                          // 94
    virtual void ResumeAll() = 0;                                                                         // 95
    virtual void StopAll() = 0;                                                                           // 96
    virtual bool ChannelIsPlaying(HCHANNEL channel) = 0;                                                  // 97
    virtual float Reserved98(HCHANNEL) = 0;                                                               // 98
    virtual float Reserved99(HCHANNEL) = 0;                                                               // 99
    virtual void Reserved100(HCHANNEL, double) = 0;                                                       // 100
    virtual void Reserved101(int32_t, int32_t, int32_t, int32_t, int32_t) = 0;                            // 101
    virtual bool Reserved102(const char*) = 0;                                                            // 102
    virtual void Reserved103(const char*, const char*, int32_t) = 0;                                      // 103
    virtual int32_t Reserved104(const char*, const char*, int32_t) = 0;                                   // 104
    virtual void Reserved105(const char*, const char*, bool) = 0;                                         // 105
    virtual bool Reserved106(const char*, const char*, bool) = 0;                                         // 106
    virtual void Reserved107(const char*, const char*, float) = 0;                                        // 107
    virtual float Reserved108(const char*, const char*, float) = 0;                                       // 108
    virtual void Reserved109(const char*, const char*, int32_t) = 0;                                      // 109
    virtual int32_t Reserved110(const char*, const char*, int32_t) = 0;                                   // 110
    // Virtual, so deleting through an HGE pointer runs the implementing class's destructor.
    virtual ~HGE() = default;                                                                             // 111
};

/// The core for interface version 2310 (kHgeVersion); null for any other version.
HGE* CreateEngineInterface(int32_t version);
