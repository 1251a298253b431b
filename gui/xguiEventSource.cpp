#include "gui/xguiEventSource.h"

#include "core/CSDLEventSource.h"
#include "core/CSystemEventManager.h"

void xguiEventSource::Initialize()
{
    CSystemEventManager::Instance()->AddSource(this);
}

void xguiEventSource::OnPosted()
{
    // A message posted while the application sleeps in SDL's wait must not wait for the next input.
    CSDLEventSource::WakeWaiter();
}
