/*
 * Implements the engine interface as a singleton that is never freed. It forwards almost every
 * call to the subsystem that is current: the active application, the graphics and sound devices,
 * the input device manager, the data source, the random generator or the system timer. Initialize
 * builds the environment and input singletons and activates a new SDL application. Start runs it,
 * and Shutdown waits for tracked threads, drops the application and destroys the singletons. The
 * core itself holds only the threads it started, the packs it attached and the current stream
 * channel.
 */
#include "app/hgeCore.h"

#include "app/CEngineApplication.h"
#include "app/CSDLApplication.h"
#include "core/CSystemEnvironment.h"
#include "core/CSystemTimer.h"
#include "core/Log.h"
#include "core/Random.h"
#include "devices/CGraphicsDevice.h"
#include "devices/CInputDevice.h"
#include "devices/CInputDeviceManager.h"
#include "devices/CSDLInputBrokerDevice.h"
#include "devices/CSound.h"
#include "devices/CSoundDevice.h"
#include "platform/os/ShellOpen.h"
#include "render/RenderCore.h"
#include "render/TextureResource.h"
#include "resources/ApplicationInstance.h"
#include "resources/Buffer.h"
#include "resources/DataSource.h"
#include "resources/Entity.h"
#include "resources/MountPoint.h"
#include "resources/ResourceManager.h"

#include <SDL.h>
#include <SDL_thread.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

HGE* g_hge = nullptr;

// Every matching call gets the same singleton, so all callers share one core.
HGE* CreateEngineInterface(int32_t version)
{
    return version == kHgeVersion ? hgeCore::Instance() : nullptr;
}

namespace
{
constexpr int kTargetType = 4;

// Null outside the span from Initialize to Shutdown, when no environment exists, so every caller
// checks it.
CSystemTimer* Timer()
{
    CSystemEnvironment* environment = CSystemEnvironment::InstancePointer();
    return environment ? environment->GetTimer() : nullptr;
}

CGraphicsDevice* ActiveGraphics()
{
    return CGraphicsDevice::GetActiveDevice();
}

CSoundDevice* ActiveSound()
{
    return CSoundDevice::GetActiveDevice();
}

// The dynamic_cast gives null when the Mouse slot holds some other kind of device, and the
// function also gives null when no manager exists.
CMouseDevice* Mouse()
{
    CInputDeviceManager* manager = CInputDeviceManager::InstancePointer();
    return manager ? dynamic_cast<CMouseDevice*>(manager->GetDevice(CInputDevice::Mouse)) : nullptr;
}

CSDLInputBrokerDevice* Broker()
{
    CInputDeviceManager* manager = CInputDeviceManager::InstancePointer();
    return manager ? dynamic_cast<CSDLInputBrokerDevice*>(manager->GetDevice(CInputDevice::Mapper)) : nullptr;
}

// For example, 40 gives 0.4, 150 is clamped to 1.0 and -5 to 0.0.
float ClampedVolume(int32_t volume)
{
    return static_cast<float>(std::clamp(volume, 0, 100)) * 0.01f;
}

// The device's defaults with the core's 0..100 volume and its loop switch (looping repeats until stopped).
SoundPlayParams PlayParams(int32_t volume, bool loop)
{
    SoundPlayParams params;
    params.volume = ClampedVolume(volume);
    // In the device's parameters 0 loops means repeat until stopped, and 1 means play once.
    params.loops = loop ? 0 : 1;
    return params;
}

float PanFraction(int32_t pan)
{
    // For example, -50 gives -0.5. A value outside -100..100, such as 150, is centred at 0 rather
    // than clamped to the edge.
    return pan >= -100 && pan <= 100 ? static_cast<float>(pan) * 0.01f : 0.0f;
}

// The texture a handle names; null for -1 and for handles naming none.
boost::intrusive_ptr<CTexture> FoundTexture(HTEXTURE handle)
{
    boost::intrusive_ptr<CTexture> texture;
    if (handle != -1)
        CGraphicsDevice::LookupTexture(handle, texture);
    return texture;
}

// Hook: the texture of a render target. No device makes render targets, so there is none to give.
HTEXTURE TextureOfTarget(const Resources::EntityPtr&)
{
    return -1;
}

void DeleteHalfMade(const Resources::EntityPtr& entity)
{
    if (entity)
        Resources::Delete(entity->Id());
}
} // namespace

hgeCore* hgeCore::Instance()
{
    // Never released: the core lives until process exit.
    static hgeCore* s_core = new hgeCore();
    return s_core;
}

bool hgeCore::Initialize()
{
    // These singletons live until Shutdown destroys them; Timer, Mouse and Broker give null
    // outside that span.
    LowLevel::ApplicationInstance::Instance()->Configure();
    CSystemEnvironment::Instance();
    CInputDeviceManager::Instance();
    CInputControllerManager::Instance();

    // The nothrow form turns an allocation failure into null, which is reported as a failed
    // Initialize instead of being thrown.
    CSDLApplication* application = new (std::nothrow) CSDLApplication();
    if (!application)
    {
        LogPrint(LOG_ERROR, "engine", "Failed to initialize SDL application");
        LogPrint(LOG_ERROR, "engine", "Failed to initialize");
        return false;
    }
    LogPrint(LOG_TRACE, "engine", "Created application instance (system: %s)",
             CEngineApplication::SystemName(application->GetSystemId()));
    // On failure the singletons created above stay; only Shutdown destroys them.
    if (!SetActiveApplication(application))
    {
        LogPrint(LOG_ERROR, "engine", "Failed to initialize application");
        return false;
    }
    LogPrint(LOG_TRACE, "engine", "Initialized application instance");
    return true;
}

void hgeCore::Shutdown()
{
    // KillThread removes each thread from the list after waiting for it, so the loop ends once
    // every tracked thread has finished.
    while (!m_threads.empty())
        KillThread(m_threads.back());

    // Making "no application" current asks the current one to quit, shuts it down and deletes it.
    if (GetActiveApplication() && !SetActiveApplication(nullptr))
        LogPrint(LOG_TRACE, "engine", "Failed to reset application instance");
    LogPrint(LOG_TRACE, "engine", "Application shut down");

    // The singletons are destroyed only after the application is gone; from here on Timer, Mouse
    // and Broker give null.
    CInputDeviceManager::DestroyInstance();
    CInputControllerManager::DestroyInstance();
    CSystemEnvironment::DestroyInstance();

    if (LowLevel::ApplicationInstance* instance = LowLevel::ApplicationInstance::InstancePointer())
        instance->Shutdown();
    LowLevel::ApplicationInstance::DestroyInstance();
}

bool hgeCore::Start()
{
    CEngineApplication* application = GetActiveApplication();
    if (!application)
        return false;
    // Without an active application, which happens when Initialize was not called or failed, Start
    // gives false before this point.
    application->SetActive(true);
    return application->Run();
}

void hgeCore::Log(const char* format, ...)
{
    char text[4096];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts longer text at 4095 characters and still terminates it. The result is then
    // passed as data to "%s", so any % signs in it are not read as format directives again.
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    LogPrint(LOG_INFO, "engine", "%s", text);
}

void hgeCore::Launch(const char* text)
{
    if (text && *text)
        LaunchUrl(text);
}

bool hgeCore::LaunchUrl(const char* text)
{
    if (!text || !*text)
        return false;
    return Platform::OpenWithDesktop(text);
}

SDL_Thread* hgeCore::CreateThread(int (*function)(void*), void* data)
{
    // Only a thread that actually starts is tracked, for Shutdown to wait for.
    SDL_Thread* thread = SDL_CreateThread(function, data);
    if (thread)
        m_threads.push_back(thread);
    return thread;
}

void hgeCore::ForgetThread(SDL_Thread* thread)
{
    // Swap-and-pop removal does not keep the list's order. Shutdown takes threads from the back
    // and does not need that order. A thread not in the list is left alone.
    auto found = std::find(m_threads.begin(), m_threads.end(), thread);
    if (found == m_threads.end())
        return;
    *found = m_threads.back();
    m_threads.pop_back();
}

void hgeCore::WaitThread(SDL_Thread* thread)
{
    // Joins any thread, tracked or not; ForgetThread then drops it only if it was tracked.
    SDL_WaitThread(thread, nullptr);
    ForgetThread(thread);
}

bool hgeCore::KillThread(SDL_Thread* thread)
{
    // An untracked thread gets false without a wait. A tracked one is joined, so this call blocks
    // until the thread's function returns.
    if (std::find(m_threads.begin(), m_threads.end(), thread) == m_threads.end())
        return false;
    // Cancelling a thread midway can leave its locks held and its memory half-written: wait for it.
    LogPrint(LOG_WARN, "engine", "Waiting for thread %u to end instead of killing it",
             static_cast<unsigned>(SDL_GetThreadID(thread)));
    SDL_WaitThread(thread, nullptr);
    ForgetThread(thread);
    return true;
}

SDL_mutex* hgeCore::CreateMutex()
{
    return SDL_CreateMutex();
}

void hgeCore::DestroyMutex(SDL_mutex* mutex)
{
    SDL_DestroyMutex(mutex);
}

void hgeCore::LockMutex(SDL_mutex* mutex)
{
    // SDL_mutexP and SDL_mutexV are SDL's names for locking and unlocking a mutex.
    SDL_mutexP(mutex);
}

void hgeCore::UnlockMutex(SDL_mutex* mutex)
{
    SDL_mutexV(mutex);
}

HTEXTURE hgeCore::CreateTextureEx(int32_t width, int32_t height, bool flag)
{
    return RenderCore::CreateTexture(width, height, flag);
}

HTEXTURE hgeCore::CreateTexture(int32_t width, int32_t height)
{
    return RenderCore::CreateTexture(width, height);
}

void hgeCore::FreeTexture(HTEXTURE texture)
{
    RenderCore::FreeTexture(texture);
}

int32_t hgeCore::GetTextureWidth(HTEXTURE handle, bool imageSize)
{
    const boost::intrusive_ptr<CTexture> texture = FoundTexture(handle);
    if (!texture)
        return 0;
    // Both -1 and a handle that names no texture give 0 above. imageSize picks the image's size
    // over the size of the surface that holds it.
    return imageSize ? texture->GetWidth() : texture->GetSurfaceWidth();
}

int32_t hgeCore::GetTextureHeight(HTEXTURE handle, bool imageSize)
{
    const boost::intrusive_ptr<CTexture> texture = FoundTexture(handle);
    if (!texture)
        return 0;
    return imageSize ? texture->GetHeight() : texture->GetSurfaceHeight();
}

uint8_t* hgeCore::LockTexture(HTEXTURE texture, bool readOnly, int32_t left, int32_t top, int32_t width, int32_t height)
{
    return RenderCore::LockTexture(texture, readOnly, left, top, width, height);
}

uint8_t* hgeCore::LockTextureEx(HTEXTURE texture, bool read, bool write, int32_t left, int32_t top, int32_t width,
                                int32_t height)
{
    return RenderCore::LockTextureEx(texture, read, write, left, top, width, height);
}

void hgeCore::UnlockTexture(HTEXTURE texture, bool finish)
{
    RenderCore::UnlockTexture(texture, finish);
}

bool hgeCore::BeginScene(HTARGET target)
{
    return ActiveGraphics()->BeginScene(target);
}

void hgeCore::EndScene()
{
    ActiveGraphics()->EndScene();
}

void hgeCore::Clear(uint32_t argb)
{
    ActiveGraphics()->Clear(argb);
}

void hgeCore::SetClipRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    ActiveGraphics()->SetClipRect(x, y, width, height);
}

void hgeCore::SetViewTransform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale)
{
    ActiveGraphics()->SetViewTransform(x, y, dx, dy, rotation, hscale, vscale);
}

void hgeCore::DrawTriple(const Graphics::Triple* triple)
{
    ActiveGraphics()->DrawTriple(triple);
}

void hgeCore::DrawQuad(const Graphics::Quad* quad)
{
    ActiveGraphics()->DrawQuad(quad);
}

void hgeCore::DrawLine(float x1, float y1, float x2, float y2, uint32_t argb, float z)
{
    ActiveGraphics()->DrawLine(x1, y1, x2, y2, argb, z);
}

void hgeCore::Reserved44(float value)
{
    ActiveGraphics()->ReservedFloatHook(value);
}

void* hgeCore::BeginBatch(int32_t primitive, HTEXTURE texture, int32_t blend, int32_t* room)
{
    // The device takes the room by reference. A null room pointer gets a local to write into
    // instead, and its value is dropped.
    int32_t ignored = 0;
    return ActiveGraphics()->BeginBatch(primitive, texture, blend, room ? *room : ignored);
}

void hgeCore::EndBatch(int32_t count)
{
    if (CGraphicsDevice* device = ActiveGraphics())
        device->EndBatch(count);
}

HTARGET hgeCore::CreateTarget(int32_t width, int32_t height, bool depthBuffer)
{
    Resources::EntityPtr entity = Resources::Create(kTargetType);
    if (!entity)
        return -1;
    boost::intrusive_ptr<CRenderTarget> target;
    if (CGraphicsDevice* device = ActiveGraphics())
    {
        RenderTargetDescription description;
        description.width = width;
        description.height = height;
        description.depthBuffer = depthBuffer;
        device->CreateRenderTarget(target, description);
    }
    // Neither device makes render targets, and no resource type holds one yet.
    DeleteHalfMade(entity);
    return -1;
}

void hgeCore::FreeTarget(HTARGET target)
{
    Resources::Delete(static_cast<Resources::ResourceId>(target));
}

HTEXTURE hgeCore::GetTargetTexture(HTARGET target)
{
    if (target == -1)
        return -1;
    return TextureOfTarget(Resources::Find(static_cast<Resources::ResourceId>(target)));
}

void* hgeCore::LoadFile(const char* name, uint32_t* size)
{
    // The size is zeroed first, so every failure path below leaves 0 in it.
    if (size)
        *size = 0;
    DataSource* source = DataSource::InstancePointer();
    FileSystem::BufferPtr buffer;
    // A null name, a missing data source, a failed load and an empty buffer all give null.
    if (!source || !name || !source->LoadFile(name, buffer) || !buffer || !buffer->HasData())
        return nullptr;
    // The malloc here pairs with the free in FreeFile.
    void* bytes = std::malloc(buffer->Size() + 1);
    if (!bytes)
        return nullptr;
    std::memcpy(bytes, buffer->Data(), buffer->Size() + 1);
    if (size)
        *size = buffer->Size();
    return bytes;
}

void hgeCore::FreeFile(void* bytes)
{
    std::free(bytes);
}

bool hgeCore::AttachPack(const char* name, const char* password)
{
    if (!name)
        return false;
    const bool mounted = DataSource::Instance()->MountPack(name, password);
    // Only packs that mount are recorded, so the two Remove calls never unmount packs mounted by
    // other means. Attaching one name twice records it twice.
    if (mounted)
        m_attachedPacks.emplace_back(name);
    return mounted;
}

void hgeCore::RemovePack(const char* name)
{
    if (!name || !*name)
        return;
    // The match is an exact string match. An unrecorded name does nothing, even when some mount
    // point carries it.
    auto found = std::find(m_attachedPacks.begin(), m_attachedPacks.end(), std::string(name));
    if (found == m_attachedPacks.end())
        return;
    m_attachedPacks.erase(found);
    DataSource* source = DataSource::Instance();
    if (FileSystem::MountPointPtr mountPoint = source->FindMountPointA(name))
        source->Unmount(mountPoint);
}

void hgeCore::RemoveAllPacks()
{
    DataSource* source = DataSource::Instance();
    for (const std::string& name : m_attachedPacks)
        if (FileSystem::MountPointPtr mountPoint = source->FindMountPointA(name.c_str()))
            source->Unmount(mountPoint);
    m_attachedPacks.clear();
}

const char* hgeCore::ResolvePath(const char* name)
{
    // One buffer is shared by all calls and cleared at the start of each. A file match wins over a
    // folder of the same name, because ResolveFolder runs only when ResolveFile fails.
    static std::string s_path;
    s_path.clear();
    DataSource* source = DataSource::InstancePointer();
    if (!source || !name)
        return s_path.c_str();
    FileSystem::ObjectInfo info;
    if (source->ResolveFile(name, info) || source->ResolveFolder(name, info))
        s_path = info.fullPath;
    return s_path.c_str();
}

void hgeCore::RandomSeed(int32_t seed)
{
    // Seed 0 is derived from a draw of the current generator times the clock. For example, a draw
    // of 2500.0 at 3.2 seconds gives floor(8000.0) = 8000. A product outside the int32 range falls
    // back to 0, which is then passed on as it is.
    if (seed == 0)
    {
        const double value = std::floor(static_cast<double>(RandomFloat(1000.0f, 10000.0f)) * GetTime());
        seed = value >= -2147483648.0 && value <= 2147483647.0 ? static_cast<int32_t>(value) : 0;
    }
    // A negative seed keeps its bit pattern, so -1 becomes 4294967295.
    Random::Seed(static_cast<uint32_t>(seed));
}

int32_t hgeCore::RandomInt(int32_t low, int32_t high)
{
    // An empty range (high below low) has nothing to draw from: the low bound, not a division by zero.
    return Random::Int(low, high);
}

float hgeCore::RandomFloat(float low, float high)
{
    return Random::Float(low, high);
}

float hgeCore::GetTime()
{
    CSystemTimer* timer = Timer();
    return timer ? timer->GetSeconds() : 0.0f;
}

float hgeCore::GetDelta()
{
    CEngineApplication* application = GetActiveApplication();
    return application ? application->GetFrameTime() : 0.0f;
}

int32_t hgeCore::GetFPS()
{
    CEngineApplication* application = GetActiveApplication();
    // The rate is cast to an integer, so any fraction is dropped rather than rounded.
    return application ? static_cast<int32_t>(application->GetFramesPerSecond()) : 0;
}

void hgeCore::Sleep(uint32_t milliseconds)
{
    if (CSystemTimer* timer = Timer())
        timer->Sleep(milliseconds);
}

void hgeCore::GetMousePos(float* x, float* y)
{
    CMouseDevice* mouse = Mouse();
    if (!mouse)
        return;
    if (x)
        *x = static_cast<float>(mouse->current.x);
    if (y)
        *y = static_cast<float>(mouse->current.y);
}

void hgeCore::SetMousePos(float x, float y)
{
    if (CMouseDevice* mouse = Mouse())
        mouse->WarpMouse(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

int32_t hgeCore::GetKeyState(int32_t key)
{
    CSDLInputBrokerDevice* broker = Broker();
    // Any true state maps to 1, and a false state or a missing broker maps to 0.
    return broker && broker->GetKeyState(key) ? 1 : 0;
}

bool hgeCore::IsKeyDown(int32_t key)
{
    return GetKeyState(key) == 1;
}

bool hgeCore::IsKeyUp(int32_t key)
{
    return GetKeyState(key) == 0;
}

int32_t hgeCore::GetLastKey()
{
    CSDLInputBrokerDevice* broker = Broker();
    return broker ? broker->GetLastCode() : 0;
}

bool hgeCore::IsMouseOver()
{
    CMouseDevice* mouse = Mouse();
    // False both without a mouse device and while the mouse device's focus flag is off.
    return mouse && mouse->current.focus;
}

int32_t hgeCore::GetMouseWheel()
{
    CMouseDevice* mouse = Mouse();
    return mouse ? mouse->current.wheel : 0;
}

void hgeCore::FreeSound(HSOUND sound)
{
    Resources::Delete(sound);
}

HCHANNEL hgeCore::StreamPlay(HSOUND sound, bool loop, int32_t volume, int32_t value)
{
    SoundPlayParams params = PlayParams(volume, loop);
    // The caller's value is the fade-in. StreamPlay(s, true, 80, v) thus plays at volume 0.8 with
    // loops 0, until stopped, and fades in by v.
    params.fadeIn = value;
    // The channel of the latest StreamPlay replaces the remembered one, and the Stream calls below
    // act only on that channel.
    m_streamChannel = ActiveSound()->PlayStreamWith(sound, params);
    return m_streamChannel;
}

void hgeCore::StreamStop()
{
    ActiveSound()->Stop(m_streamChannel);
    // Setting -1 marks that no stream is current.
    m_streamChannel = -1;
}

void hgeCore::StreamSetVolume(int32_t volume)
{
    ActiveSound()->SetVolume(m_streamChannel, ClampedVolume(volume));
}

bool hgeCore::StreamIsPlaying()
{
    return ActiveSound()->IsPlaying(m_streamChannel);
}

void hgeCore::StreamPause()
{
    ActiveSound()->Pause(m_streamChannel);
}

void hgeCore::StreamResume()
{
    ActiveSound()->Resume(m_streamChannel);
}

void hgeCore::FreeEffect(HSOUND sound)
{
    Resources::Delete(sound);
}

HCHANNEL hgeCore::EffectPlay(HSOUND sound)
{
    return ActiveSound()->PlayEffect(sound);
}

HCHANNEL hgeCore::EffectPlayEx(HSOUND sound, int32_t volume, int32_t pan, float pitch, bool loop)
{
    SoundPlayParams params = PlayParams(volume, loop);
    params.factor = pitch;
    // A pan of 30 gives 0.3, while a pan of 120 gives 0, the centre. The pitch is set unchanged as
    // the play factor.
    params.panning = PanFraction(pan);
    return ActiveSound()->PlayEffectWith(sound, params);
}

void hgeCore::ChannelSetPanning(HCHANNEL channel, int32_t pan)
{
    ActiveSound()->SetPanning(channel, PanFraction(pan));
}

void hgeCore::ChannelSetVolume(HCHANNEL channel, int32_t volume)
{
    ActiveSound()->SetVolume(channel, ClampedVolume(volume));
}

void hgeCore::Reserved90(HCHANNEL channel, float value)
{
    ActiveSound()->ReservedChannelSetA(channel, value);
}

void hgeCore::ChannelPause(HCHANNEL channel)
{
    ActiveSound()->Pause(channel);
}

void hgeCore::ChannelResume(HCHANNEL channel)
{
    ActiveSound()->Resume(channel);
}

void hgeCore::ChannelStop(HCHANNEL channel)
{
    ActiveSound()->Stop(channel);
}

void hgeCore::PauseAll()
{
    ActiveSound()->PauseAll();
}

void hgeCore::ResumeAll()
{
    ActiveSound()->ResumeAll();
}

void hgeCore::StopAll()
{
    ActiveSound()->StopAll();
}

bool hgeCore::ChannelIsPlaying(HCHANNEL channel)
{
    return ActiveSound()->IsPlaying(channel);
}

float hgeCore::Reserved98(HCHANNEL channel)
{
    return ActiveSound()->ReservedChannelGetA(channel);
}

float hgeCore::Reserved99(HCHANNEL channel)
{
    return ActiveSound()->ReservedChannelGetB(channel);
}

void hgeCore::Reserved100(HCHANNEL channel, double value)
{
    // The double is narrowed to float, and the device call gets 0 as its third argument.
    ActiveSound()->ReservedChannelSetB(channel, static_cast<float>(value), 0.0f);
}
