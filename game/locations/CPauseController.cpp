/*
 * Turns the application's system events into nested pauses over three independent counters:
 * activity, sound and video. Pause raises each counter and stops its part only on the step from 0
 * to 1. Resume lowers each counter and restarts its part only on the step from 1 to 0. For
 * example, two focus losses and one focus gain leave every counter at 1, so everything stays
 * paused. The services core and the active sound device are looked up on every call, and a missing
 * one is skipped without touching the counters.
 */
#include "game/locations/CPauseController.h"

#include "app/CEngineApplication.h"
#include "core/CServicesCore.h"
#include "devices/CSoundDevice.h"

namespace
{
Name VideoServiceName()
{
    // The name is built once, on first use, and reused by every enable and disable.
    static const Name s_name("EngineVideoService");
    return s_name;
}

void SetActive(bool active)
{
    if (CEngineApplication* application = GetActiveApplication())
        application->SetActive(active);
}

void SetVideoEnabled(bool enabled)
{
    CServicesCore* core = GetServicesCore();
    if (!core)
        return;
    if (enabled)
        core->EnableService(VideoServiceName());
    else
        core->DisableService(VideoServiceName());
}

/// 0 to 1: true.
bool Raise(uint32_t& counter)
{
    // Only the first of nested pauses reports true, so a part is stopped once however deep the
    // nesting goes.
    return ++counter == 1;
}

/// 1 to 0: true; nothing at 0.
bool Lower(uint32_t& counter)
{
    // A resume without a matching pause stays at 0 instead of wrapping to the maximum unsigned
    // value.
    if (counter == 0)
        return false;
    return --counter == 0;
}
} // namespace

CPauseController::CPauseController() : CSystemEventListener(kListenerOrder)
{
}

void CPauseController::OnSystemEvent(SystemEvent& event)
{
    switch (event.type)
    {
    case SystemEventType::AppDeactivated:
    case SystemEventType::InputFocusLost:
        Pause();
        break;
    case SystemEventType::AppActivated:
    case SystemEventType::InputFocusGained:
        Resume();
        break;
    default:
        break;
    }
}

void CPauseController::Pause()
{
    if (Raise(m_activity))
        SetActive(false);
    if (Raise(m_sound))
        if (CSoundDevice* sound = CSoundDevice::GetActiveDevice())
        {
            sound->PauseAllChannels();
            sound->PauseAll();
        }
    if (Raise(m_video))
        SetVideoEnabled(false);
}

void CPauseController::Resume()
{
    if (Lower(m_activity))
        SetActive(true);
    if (Lower(m_sound))
        if (CSoundDevice* sound = CSoundDevice::GetActiveDevice())
            sound->ResumePausedChannels();
    if (Lower(m_video))
        SetVideoEnabled(true);
}
