/*
 * Picks the shown cursor from four per-source cursor types and pushes the winner to the toolkit's
 * cursor controller. SetCursor, the hover dispatch and location activation each change m_sources
 * and then call Refresh, so the display follows the latest change. Initialize must run before
 * dispatches arrive, and the destructor undoes only the registrations that took effect.
 */
#include "game/interface/uiCursorDispatcher.h"

#include "game/interface/CursorTypes.h"
#include "game/interface/uiArrowCursor.h"
#include "gui/CCursorDispatcher.h"
#include "gui/xguiCursorController.h"
#include "gui/xguiCursorManager.h"
#include "scene/CGameManagerListenerHub.h"

uiCursorDispatcher::~uiCursorDispatcher()
{
    // m_listening is what AddLocationListener answered, so only a registration that succeeded is
    // removed.
    if (m_listening)
        CGameManagerListenerHub::RemoveLocationListener(this);
    // The handler is cleared only while it is still this object, so a handler set later is not
    // dropped.
    if (CCursorDispatcher* dispatch = CCursorDispatcher::InstancePointer())
        if (dispatch->GetHandler() == this)
            dispatch->SetHandler(nullptr);
}

void uiCursorDispatcher::Initialize()
{
    CCursorDispatcher::Instance()->SetHandler(this);
    m_listening = CGameManagerListenerHub::AddLocationListener(this);
    ResetSources();
    Refresh();
}

void uiCursorDispatcher::ResetSources()
{
    m_sources = {CursorType::Default, CursorType::Empty, CursorType::Empty, CursorType::Empty};
}

int32_t uiCursorDispatcher::GetCursor(int32_t source) const
{
    // An index outside 0..SourceCount-1, such as -1 or 4, reads as Empty instead of going out of
    // bounds.
    return source >= 0 && source < SourceCount ? m_sources[source] : CursorType::Empty;
}

void uiCursorDispatcher::SetCursor(int32_t source, int32_t type)
{
    // Source 0 never holds Empty or None, so after ResetSources the scan in GetEffectiveCursor
    // always finds at least the default.
    if (source == DefaultSource)
        m_sources[source] = (type == CursorType::Empty || type == CursorType::None) ? CursorType::Default : type;
    else if (source > DefaultSource && source < SourceCount)
        m_sources[source] = type;
    // Refresh also runs for an index that stored nothing.
    Refresh();
}

int32_t uiCursorDispatcher::GetEffectiveCursor() const
{
    // The scan goes from the highest index down. With sources {Default, X, Empty, Use}, the
    // inventory's Use wins; once the inventory is Empty, the hovered X shows.
    for (int32_t source = SourceCount - 1; source >= 0; --source)
        if (m_sources[source] != CursorType::Empty)
            return m_sources[source];
    return CursorType::Empty;
}

void uiCursorDispatcher::Refresh()
{
    const int32_t type = GetEffectiveCursor();
    // A type outside Empty..Wait leaves the controller untouched.
    if (type < CursorType::Empty || type > CursorType::Wait)
        return;
    xguiCursorController* cursors = xguiCursorController::Instance();
    if (type == CursorType::Empty || type == CursorType::None)
    {
        cursors->SetVisible(false);
        // A hidden cursor gets a default-constructed Name as its default.
        cursors->SetDefaultCursor(Name());
        return;
    }
    cursors->SetVisible(true);
    if (type == CursorType::Wait)
    {
        // The wait cursor gets no action icon.
        cursors->SetDefaultCursor(GetWaitCursorName());
        return;
    }
    cursors->SetDefaultCursor(GetDefaultCursorName());
    // A missing default cursor, or one of another type, only goes without its action icon.
    if (auto* arrow = dynamic_cast<uiArrowCursor*>(xguiCursorManager::Instance()->FindCursor(GetDefaultCursorName())))
        arrow->SetAction(type - CursorType::Default);
}

void uiCursorDispatcher::OnCursorDispatch(Name name)
{
    // An Empty mapping clears the hover source, which lets the lower sources show again.
    m_sources[HoverSource] = GetCursorType(name);
    Refresh();
}

void uiCursorDispatcher::OnLocationActivating(const Name&)
{
    // Script, hover and inventory cursors do not outlive the location.
    ResetSources();
    Refresh();
}
