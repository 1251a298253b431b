/*
 * Free functions that pass calls on to the game hint singletons: the hint bar's charge, the game
 * hint system with its first dispatcher, the rush blocker view and the scene-object handler
 * manager. CreateHintSystem calls Instance, while the calls that read, reset or request go through
 * InstancePointer, so they do nothing (or return 0) when no hint system exists. The charge
 * accessors look up CHintBar::Instance() on every call.
 */
#include "game/screens/GameHintHooks.h"

#include "core/Log.h"
#include "game/hints/GameHintsEntryPoints.h"
#include "game/screens/CGameEventsSceneObject.h"
#include "game/screens/CGameHintSystem.h"
#include "game/screens/CGameRushBlockerView.h"
#include "game/screens/CHintBar.h"
#include "game/screens/CHintEventsSceneObjectHandler.h"
#include "game/screens/uiGameScreenPanels.h"
#include "game/screens/uiHintBarWidget.h"
#include "scene/CGenericObjectHandlerManager.h"

namespace UI::GameHintRows
{
float GetCharge()
{
    return CHintBar::Instance()->charge.GetCharge();
}

float GetChargeTime()
{
    return CHintBar::Instance()->charge.GetChargeTime();
}

void SetChargeTime(float seconds)
{
    CHintBar::Instance()->charge.SetChargeTime(seconds);
}

void SetCharge(float value)
{
    CHintBar::Instance()->charge.SetCharge(value);
}

bool IsCharged()
{
    return CHintBar::Instance()->charge.GetState() == HintBarCharge::Ready;
}

void CreateHintSystem()
{
    CGameHintSystem::Instance();
}

void DestroyHintSystem()
{
    CGameHintSystem::DestroyInstance();
}

void ResetHintSystem()
{
    if (CGameHintSystem* system = CGameHintSystem::InstancePointer())
        system->Reset();
}

int GetSkipCounter()
{
    CGameHintSystem* system = CGameHintSystem::InstancePointer();
    // The skip counter is narrowed to int, and a missing system reads as 0.
    return system ? static_cast<int>(system->GetSkipCounter()) : 0;
}

void ResetSkipCounter()
{
    if (CGameHintSystem* system = CGameHintSystem::InstancePointer())
        system->ResetSkipCounter();
}

void ResetHintBarDispatcher()
{
    CGameHintSystem* system = CGameHintSystem::InstancePointer();
    // Index 0 is the dispatcher this file treats as the hint bar's; with no system the pointer is
    // null and nothing is reset.
    if (const CHintDispatcherPtr dispatcher = system ? system->GetDispatcher(0) : nullptr)
        dispatcher->Reset();
}

xguiWidget* MakeHintBarWidget()
{
    return new uiHintBarWidget();
}

// The widget argument is ignored: readiness is the global charge being in the Ready state and
// nothing else.
bool IsHintBarReady(xguiWidget*)
{
    return IsCharged();
}

void RequestHintBarHint()
{
    if (CGameHintSystem* system = CGameHintSystem::InstancePointer())
        system->RequestHint(0);
}

void StartRushBlocker()
{
    GameHints::Start();
    CGameRushBlockerView::Instance();
}

void StopRushBlocker()
{
    CGameRushBlockerView::DestroyInstance();
    GameHints::Stop();
}

void RegisterHandlers()
{
    if (!RegisterHintSceneObjectHandlers())
        LogPrint(LOG_ERROR, "game.hint", "The hint scene-object types could not all be registered");
}

bool RegisterHintSceneObjectHandlers()
{
    CSceneObjectHandlerManager* handlers = CSceneObjectHandlerManager::Instance();
    // Both registrations run even when the first fails, because &= does not short-circuit; the
    // result is true only when both succeed.
    bool registered = handlers->RegisterHandler(CHintEventsSceneObject::TypeKey(),
                                                CSceneObjectHandlerPtr(new CHintEventsSceneObjectHandler()));
    registered &= handlers->RegisterHandler(CGameEventsSceneObject::TypeKey(),
                                            CSceneObjectHandlerPtr(new CGameEventsSceneObjectHandler()));
    return registered;
}
} // namespace UI::GameHintRows
