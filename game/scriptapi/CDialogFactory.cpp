/*
 * Keeps the map from names to creators that Create looks up; each Create calls the creator again,
 * so each call returns a new window.
 */
#include "game/scriptapi/CDialogFactory.h"

bool CDialogFactory::RegisterCreator(Name name, Creator creator)
{
    if (name.Empty() || !creator)
        return false;
    m_creators[name] = creator;
    return true;
}

xguiWindowWidget* CDialogFactory::Create(Name name) const
{
    // The empty name is never looked up, so it always yields null.
    const auto found = name.Empty() ? m_creators.end() : m_creators.find(name);
    return found == m_creators.end() ? nullptr : found->second();
}

xguiWindowWidget* CreateDialogWindow(Name name)
{
    return CDialogFactory::Instance()->Create(name);
}
