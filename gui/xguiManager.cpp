/*
 * Starts, ticks, draws and tears down the GUI singletons, reaching the root widget through the GUI
 * controller each time instead of keeping it. Attaching and detaching go through the root and then
 * refresh hover. The static UI switches create the manager first, then change the root's
 * visibility or the controller's registration.
 */
#include "gui/xguiManager.h"

#include "gui/xguiController.h"
#include "gui/xguiCursor.h"
#include "gui/xguiCursorController.h"
#include "gui/xguiEventSource.h"
#include "gui/xguiWidget.h"
#include "gui/xguiWindowManager.h"

namespace
{

xguiWidget* RootWidget()
{
    // Null when there is no controller or it has no root; every caller checks for null.
    xguiController* controller = xguiController::InstancePointer();
    return controller ? controller->GetRootWidget() : nullptr;
}

} // namespace

xguiManager::~xguiManager()
{
    // The window manager goes first and the event source last, the opposite ends from Init.
    xguiWindowManager::DestroyInstance();
    xguiController::DestroyInstance();
    xguiCursorController::DestroyInstance();
    xguiEventSource::DestroyInstance();
}

void xguiManager::Init()
{
    xguiEventSource::Instance();
    xguiController::Instance();
    xguiCursorController::Instance();
    xguiWindowManager::Instance();
}

void xguiManager::Update(float dt)
{
    if (xguiWidget* root = RootWidget())
        root->Update(dt);
    if (xguiCursorController* cursors = xguiCursorController::InstancePointer())
        if (xguiCursor* cursor = cursors->GetCurrentCursor())
            cursor->Update(dt);
}

void xguiManager::Render()
{
    if (xguiWidget* root = RootWidget())
        root->Render();
}

bool xguiManager::AttachWidget(xguiWidget* widget)
{
    xguiWidget* root = RootWidget();
    if (!root || !widget || !root->AddChild(widget))
        return false;
    // The new widget may now lie under the pointer, so hover is re-evaluated at once.
    xguiController::Instance()->RefreshHover();
    return true;
}

bool xguiManager::DetachWidget(xguiWidget* widget)
{
    xguiWidget* root = RootWidget();
    if (!root || !widget || widget->GetParent() != root)
        return false;
    root->RemoveChild(widget);
    xguiController* controller = xguiController::Instance();
    // Each slot is cleared before RefreshHover so the controller no longer points at a widget that
    // is now outside the tree.
    if (controller->GetFocusWidget() == widget)
        controller->SetFocusWidget(nullptr);
    if (controller->GetHoverWidget() == widget)
        controller->SetHoverWidget(nullptr);
    controller->ClearPressWidget(widget);
    controller->RefreshHover();
    return true;
}

void xguiManager::HideUI()
{
    // Instance makes sure the manager exists, and through Init the controller and root, before
    // RootWidget is asked.
    Instance();
    if (xguiWidget* root = RootWidget())
        root->SetVisible(false);
}

void xguiManager::ShowUI()
{
    Instance();
    if (xguiWidget* root = RootWidget())
        root->SetVisible(true);
}

void xguiManager::DisableUI()
{
    Instance();
    xguiController* controller = xguiController::InstancePointer();
    if (controller && controller->IsRegistered())
        controller->Unregister();
}

void xguiManager::EnableUI()
{
    Instance();
    xguiController* controller = xguiController::InstancePointer();
    if (controller && !controller->IsRegistered())
        controller->Register();
}
