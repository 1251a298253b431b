/*
 * Runs the engine application's life cycle and its main loop, and holds the one current
 * application that the free functions reach. SetActiveApplication swaps applications: it quits,
 * shuts down and deletes the old one, then initializes the new one. Run attaches the application
 * to the services core and to the system event manager, and Shutdown detaches it and tears down
 * the event singletons. MainLoop pumps events, hands quit handling to CMainLoopQuit, times each
 * iteration and calls Frame.
 */
#include "app/CEngineApplication.h"

#include "app/CMainLoopQuit.h"
#include "app/GameHooks.h"
#include "core/CCustomEvent.h"
#include "core/CQueueEventSource.h"
#include "core/CSDLEventSource.h"
#include "core/CSystemEnvironment.h"
#include "core/CSystemEventManager.h"
#include "core/CSystemEventPump.h"
#include "core/CSystemTimer.h"
#include "core/Log.h"
#include "core/Profiler.h"
#include "core/SystemEvent.h"
#include "resources/CImageFactory.h"
#include <algorithm>

namespace
{
// The current application. Only SetActiveApplication changes it, and it owns the object it holds.
CEngineApplication* s_activeApplication = nullptr;

// Returns 0 when there is no environment or no timer, so every measured frame time is then 0.
float TimerMilliseconds()
{
    CSystemEnvironment* environment = CSystemEnvironment::InstancePointer();
    CSystemTimer* timer = environment ? environment->GetTimer() : nullptr;
    return timer ? timer->GetMilliseconds() : 0.0f;
}

void TimerSleep(uint32_t milliseconds)
{
    CSystemEnvironment* environment = CSystemEnvironment::InstancePointer();
    if (CSystemTimer* timer = environment ? environment->GetTimer() : nullptr)
        timer->Sleep(milliseconds);
}
} // namespace

void CEngineApplicationPerformance::AddFrameTime(float milliseconds)
{
    m_frameTime = milliseconds;
    m_windowTime += milliseconds;
    if (m_windowTime >= 1000.0f)
    {
        // The rate is the average over the frames counted in the window. For example, 60 frames in
        // 1010 ms gives 1000 / (1010 / 60) ≈ 59.4, and 10 ms carries over into the next window.
        // With no counted frames the rate is 0.
        m_framesPerSecond = m_frameCount >= 1 ? 1000.0f / (m_windowTime / static_cast<float>(m_frameCount)) : 0.0f;
        m_windowTime -= 1000.0f;
        m_frameCount = 0;
    }
}

CEngineApplication::CEngineApplication(int32_t systemId) : m_systemId(systemId)
{
}

CEngineApplication::~CEngineApplication()
{
    // Only removes the listener that Run registered, so an application that never ran does not
    // touch the core's listener list.
    if (m_servicesCore && m_listeningToCore)
        m_servicesCore->RemoveListener(this);
}

const char* CEngineApplication::SystemName(int32_t systemId)
{
    switch (systemId)
    {
    case kSystemWindows:
        return "Windows";
    case kSystemSDL:
        return "SDL";
    default:
        return "unknown";
    }
}

bool CEngineApplication::Init()
{
    GameHooks::LoadProfiles();
    CImageFactory::Instance();
    return true;
}

bool CEngineApplication::Run()
{
    // The flag keeps a repeated Run from registering the same listener twice; frames are only
    // counted while it is registered.
    if (m_servicesCore && !m_listeningToCore)
    {
        m_servicesCore->AddListener(this);
        m_listeningToCore = true;
    }
    CSystemEventManager* manager = CSystemEventManager::Instance();
    // Makes sure the custom and queue event sources exist before anything pushes events into them.
    CCommonCustomEventSource::Instance();
    CCommonQueueEventSource::Instance();
    if (m_eventSource)
    {
        const auto& sources = manager->GetSources();
        // The source is added only when absent, but the pump is added on every call.
        if (std::find(sources.begin(), sources.end(), m_eventSource) == sources.end())
            manager->AddSource(m_eventSource);
    }
    if (m_eventPump)
        manager->AddPump(m_eventPump.get());
    // Always reports false; CSDLApplication::Run ignores this result and checks its devices
    // itself.
    return false;
}

bool CEngineApplication::Quit()
{
    // Only sets the flag, which MainLoop tests before each pump.
    m_quitRequested = true;
    return true;
}

void CEngineApplication::Shutdown()
{
    CImageFactory::DestroyInstance();
    GameHooks::SaveProfiles();
    // The manager may already be gone, so every use of it below is checked for null.
    CSystemEventManager* manager = CSystemEventManager::InstancePointer();
    if (m_eventSource)
    {
        // The source is a process-wide singleton: it leaves the manager but is not deleted here.
        if (manager)
            manager->RemoveSource(m_eventSource);
        m_eventSource = nullptr;
    }
    if (m_eventPump)
    {
        if (manager)
            manager->RemovePump(m_eventPump.get());
        m_eventPump.reset();
    }
    // These singletons are destroyed after the source and pump have left the manager, and the
    // manager itself goes last.
    CCommonCustomEventSource::DestroyInstance();
    CCommonQueueEventSource::DestroyInstance();
    CSystemEventManager::DestroyInstance();
    if (m_servicesCore && m_listeningToCore)
        m_servicesCore->RemoveListener(this);
    m_listeningToCore = false;
    Profiler::Manager::Instance()->Report();
}

void CEngineApplication::MainLoop()
{
    float t0 = TimerMilliseconds();
    CSystemEventManager* manager = CSystemEventManager::Instance();
    CMainLoopQuit quit;

    while (!m_quitRequested)
    {
        manager->PumpAll();
        // This runs after each pump, so a quit answered in one pump ends the loop in the next one.
        if (quit.AfterPump())
            break;
        // An inactive application that is not kept running blocks here until SDL has an event, and
        // it runs no frame.
        if (!m_active && !m_keepRunning)
        {
            CSDLEventSource::WaitForEvent();
            continue;
        }
        const float t = TimerMilliseconds();
        const float frameTime = t - t0;
        t0 = t;
        AddFrameTime(frameTime);
        // An iteration shorter than 1 ms yields for 1 ms so that the loop does not spin.
        if (frameTime < 1.0f)
            TimerSleep(1);
        Frame();
    }
    // The listeners leave the manager in their destructors.
}

bool SetActiveApplication(CEngineApplication* application)
{
    // Making the current application current again does nothing and succeeds.
    if (application == s_activeApplication)
        return true;
    if (CEngineApplication* previous = s_activeApplication)
    {
        if (!previous->Quit())
        {
            LogPrint(LOG_FATAL, "engine.application", "Failed to quit active application");
            return false;
        }
        previous->Shutdown();
        // Cleared before the delete, so the object being destroyed is never returned as current.
        s_activeApplication = nullptr;
        delete previous;
    }
    // Set before Init, so code run by Init already finds this application through
    // GetActiveApplication.
    s_activeApplication = application;
    if (application && !application->Init())
    {
        s_activeApplication = nullptr;
        delete application;
        LogPrint(LOG_FATAL, "engine.application", "Failed to initialize application");
        return false;
    }
    return true;
}

CEngineApplication* GetActiveApplication()
{
    return s_activeApplication;
}

CServicesCore* GetServicesCore()
{
    return s_activeApplication ? s_activeApplication->GetServicesCore() : nullptr;
}

void RequestQuit(uint8_t flag)
{
    // The query goes through the common queue and is handled by CMainLoopQuit after the pump that
    // dispatches it.
    CCommonQueueEventSource::Instance()->Push(MakeQuitEvent(SystemEventType::QuitQuery, 1, flag));
}
