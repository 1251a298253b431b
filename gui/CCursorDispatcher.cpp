/*
 * m_count counts the consecutive Update calls that carry m_currentName and stops at m_delay, and
 * reaching m_delay is the only moment the handler hears of that name.
 */
#include "gui/CCursorDispatcher.h"

#include "core/CSettingsManager.h"
#include "core/SettingsSection.h"
#include "gui/ICursorDispatchHandler.h"

#include <algorithm>

CCursorDispatcher::~CCursorDispatcher()
{
    // The delay would be read again here; at process exit the settings may already be gone, and nobody asks.
    m_handler = nullptr;
    m_count = 0;
    m_currentName = Name();
}

void CCursorDispatcher::SetHandler(ICursorDispatchHandler* handler)
{
    if (handler == m_handler)
        return;
    m_handler = handler;
    m_count = 0;
    // The delay is read again only when the handler changes.
    m_delay = ReadDelay();
}

uint32_t CCursorDispatcher::ReadDelay()
{
    CSettingsManager* settings = CSettingsManager::InstancePointer();
    Settings::Section* section = settings ? settings->FindSection(Name("system"), Settings::CURRENT) : nullptr;
    unsigned delay = 0;
    if (!section || !section->GetUnsigned(Name("cursor-dispatch-delay"), delay))
        return kDefaultDelay;
    // A setting of 0 becomes 1, and a setting of 40 becomes 25.
    return std::clamp<uint32_t>(delay, 1, kMaxDelay);
}

void CCursorDispatcher::Update(Name name)
{
    if (name == m_currentName)
    {
        // Once a name is dispatched, more feeds of it do nothing, and a repeated empty name is
        // never sent twice.
        if (m_currentName.Empty() || m_count >= m_delay)
            return;
        // With a delay of 3, feeds of "a" count 1, 2 and 3, and the third feed dispatches.
        if (++m_count == m_delay)
            Dispatch();
        return;
    }
    m_currentName = name;
    m_count = 0;
    if (name.Empty())
    {
        Dispatch();
        return;
    }
    m_count = 1;
    // A delay of 1 must dispatch here, because the repeated-name branch only dispatches when the
    // count rises to the delay.
    if (m_delay == 1)
        Dispatch();
}

void CCursorDispatcher::Dispatch()
{
    if (m_handler)
        m_handler->OnCursorDispatch(m_currentName);
}
