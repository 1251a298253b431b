#pragma once

class xguiWidget;

// The game hint layer's entries of the game's hook tables (listed with the interface's in UiFlowHooks.cpp): the game
// hint system (made and deleted with the game's services, reset when a game starts or continues, its skip counter
// and its reset, the hint bar's dispatcher reset), the hint bar's saved values, the hint and game events scene-object
// types, the rush blocker with its mist; and the hint-bar panel's link to the hint bar (its widget, its readiness,
// the hint bar's request).
namespace UI::GameHintRows
{
float GetCharge();
float GetChargeTime();
void SetChargeTime(float seconds);
void SetCharge(float value);
bool IsCharged();

void CreateHintSystem();
void DestroyHintSystem();
void ResetHintSystem();
int GetSkipCounter();
void ResetSkipCounter();
void ResetHintBarDispatcher();

xguiWidget* MakeHintBarWidget();
bool IsHintBarReady(xguiWidget* widget);
void RequestHintBarHint();

/// The rush blocker and its mist: the view follows the blocker's events, so it comes after it and goes before it.
void StartRushBlocker();
void StopRushBlocker();

/// Registers the hint scene-object types, logging an error when one could not be.
void RegisterHandlers();
/// "sceneobject/hint/events" and "sceneobject/game/events" with the scene-object handlers; false when one could
/// not be registered.
bool RegisterHintSceneObjectHandlers();
} // namespace UI::GameHintRows
