/*
 * Keeps cursors by name, each made by the cursor factory and owned in m_cursors, plus a one-step
 * alias map that only FindCursor consults. CreateCursor refuses empty names and hands back an
 * existing cursor rather than making a second one. Clear has the controller drop its cursors
 * before destroying them.
 */
#include "gui/xguiCursorManager.h"

#include "core/Log.h"
#include "gui/xguiCursor.h"
#include "gui/xguiCursorController.h"
#include "gui/xguiCursorFactory.h"

namespace
{
const char* const kChannel = "xgui.cursor.manager";
}

xguiCursorManager::~xguiCursorManager()
{
    Clear();
}

xguiCursor* xguiCursorManager::CreateCursor(Name type, Name name)
{
    if (type.Empty())
    {
        LogPrint(LOG_ERROR, kChannel, "Cannot create cursor - type is not specified");
        return nullptr;
    }
    if (name.Empty())
    {
        LogPrint(LOG_ERROR, kChannel, "Cannot create cursor - name is not specified");
        return nullptr;
    }
    auto it = m_cursors.find(name);
    if (it != m_cursors.end())
    {
        LogPrint(LOG_ERROR, kChannel, "Cannot create cursor '%s' - duplicate name", name.c_str());
        // The first cursor is returned even though an error is logged, so a repeated definition
        // reuses it; its type is not compared.
        return it->second.get();
    }
    std::unique_ptr<xguiCursor> cursor(xguiCursorFactory::Instance()->Create(type, name));
    if (!cursor)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to create cursor '%s'", name.c_str());
        return nullptr;
    }
    xguiCursor* created = cursor.get();
    m_cursors[name] = std::move(cursor);
    return created;
}

xguiCursor* xguiCursorManager::FindCursor(Name name) const
{
    if (name.Empty())
        return nullptr;
    auto alias = m_aliases.find(name);
    if (alias != m_aliases.end())
        name = alias->second;
    auto it = m_cursors.find(name);
    return it == m_cursors.end() ? nullptr : it->second.get();
}

bool xguiCursorManager::BindAlias(Name alias, Name name)
{
    // Rebinding an existing alias also fails, since the alias is checked as a key.
    if (IsAlias(alias) || IsAlias(name))
        return false;
    m_aliases[alias] = name;
    return true;
}

Name xguiCursorManager::ResolveAlias(Name alias) const
{
    auto it = m_aliases.find(alias);
    return it == m_aliases.end() ? Name() : it->second;
}

void xguiCursorManager::Clear()
{
    // The controller is told first so it keeps no pointers to the cursors destroyed below.
    if (xguiCursorController* controller = xguiCursorController::InstancePointer())
        controller->ForgetCursors();
    m_cursors.clear();
    m_aliases.clear();
}
