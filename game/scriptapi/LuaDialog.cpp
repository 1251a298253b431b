/*
 * Dialog ties a script-facing object to one window, made by name through the dialog factory. It
 * passes show, hide, close and text requests to that window and returns false for each when it has
 * none. SetWindow keeps two subscriptions in step with holding a window. The window-manager
 * listener lets a removed window be dropped. The registration for the shown and hidden messages,
 * routed by the static handler entries, leads to the OnShow and OnClose hooks.
 */
#include "game/scriptapi/LuaDialog.h"

#include "game/scriptapi/CDialogFactory.h"
#include "gui/xguiWindowWidget.h"
#include "resources/ResourceManager.h"
#include "resources/StringTable.h"
#include "resources/StringTableHandler.h"

namespace
{
SystemEventHandlerEntry<LuaDialog::Dialog> s_onShown(xguiWindowShownMessage::kKey, &LuaDialog::Dialog::OnWindowShown);
SystemEventHandlerEntry<LuaDialog::Dialog> s_onHidden(xguiWindowHiddenMessage::kKey,
                                                      &LuaDialog::Dialog::OnWindowHidden);

/// The string table of the name as resources are named; null when it is not ready or the name is not one.
const StringTable* FindStringTable(const std::string& name)
{
    // A length of 0 or less means the text is not a resource name, so no table is looked up.
    const int length = Resources::NormalizeName(name.c_str());
    if (length <= 0)
        return nullptr;
    return Resources::GetStringTable(Resources::InternNormalizedName(length));
}
} // namespace

namespace LuaDialog
{

Dialog::Dialog() : CGenericSystemEventListenerHandler<Dialog>(false, kListenerOrder)
{
}

Dialog::Dialog(Name name) : Dialog()
{
    SetWindow(CreateDialogWindow(name));
}

Dialog::~Dialog()
{
    // Dropping the window also removes the listener and the registration, so no message reaches
    // the destroyed object.
    SetWindow(nullptr);
}

void Dialog::OnShow(bool)
{
}

void Dialog::OnClose(bool, int32_t)
{
}

void Dialog::SetWindow(xguiWindowWidget* window)
{
    // Setting the same window again returns early and keeps the recorded modal flag.
    if (window == m_window)
        return;
    m_window = window;
    m_shownModal = false;
    xguiWindowManager* windows = xguiWindowManager::Current();
    if (window)
    {
        // The flag records that the listener was added, so it is removed only if it was.
        if (windows && !m_managerListener)
            m_managerListener = windows->AddListener(this);
        if (!IsRegistered())
            Register();
        return;
    }
    if (windows && m_managerListener)
        windows->RemoveListener(this);
    m_managerListener = false;
    if (IsRegistered())
        Unregister();
}

void Dialog::OnWindowRemoved(xguiWindowWidget* window)
{
    if (window == m_window)
        SetWindow(nullptr);
}

bool Dialog::Show()
{
    if (!m_window || m_window->IsVisible())
        return false;
    return m_window->Show(false);
}

bool Dialog::ShowModal()
{
    return m_window && m_window->Show(true);
}

bool Dialog::Hide()
{
    // A modal window is not hidden here; it has to be closed instead.
    if (!m_window || !m_window->IsVisible() || m_window->IsModal())
        return false;
    m_window->SetVisible(false);
    return true;
}

bool Dialog::Close()
{
    return m_window && m_window->Close();
}

bool Dialog::SetText(const std::string& text)
{
    return m_window && m_window->SetText(text);
}

bool Dialog::SetLocalizedText(const std::string& key, const std::string& table)
{
    if (!m_window)
        return false;
    // With no table name, the key itself becomes the text.
    if (table.empty())
        return m_window->SetText(key);
    const char* text = FindStringInTable(FindStringTable(table), key.c_str());
    return text && m_window->SetText(text);
}

bool Dialog::OnWindowShown(xguiMessageHeader*, xguiWindowInfo* info)
{
    if (m_window && info && info->windowId == m_window->GetId())
    {
        m_shownModal = info->modal;
        OnShow(info->modal);
    }
    return false;
}

bool Dialog::OnWindowHidden(xguiMessageHeader*, xguiWindowInfo* info)
{
    if (m_window && info && info->windowId == m_window->GetId())
        OnClose(info->modal || m_shownModal, info->modalResult);
    return false;
}

} // namespace LuaDialog
