/*
 * Declares the interface library's classes and structs by name only, so headers can name them in
 * pointers and references without including their definitions.
 */
#pragma once

// Forward declarations of the game/interface library.
class uiInterface;
class uiInterfaceTaskCallback;
class uiInterfaceAbstractController;
class uiInterfaceStateController;
class uiInterfaceTransformController;
class uiInterfaceDefaultTaskCallback;
class uiManager;
class uiController;
class uiInterfaceController;
struct uiInterfaceRequest;
struct uiInterfacePresence;
class uiInterfaceTask;
struct uiInterfaceTaskParams;
struct uiInterfaceTransformTaskParams;
class uiInterfaceQueueTaskManager;
class uiInterfaceTransformTask;
class uiLocalization;
class uiGenericButton;
class uiArrowIcon;
class uiArrowSpriteIcon;
class uiArrowAnimationIcon;
class uiArrowEyeAnimationIcon;
class uiArrowCursor;
class uiClockCursor;
class uiCursorDispatcher;
class uiEndGameHelper;
class uiYesNoDialog;

namespace UI
{
namespace Balloons
{
// Balloon is defined inside UI::Balloons, so its declaration must sit in the same namespaces to
// name the same class.
class Balloon;
} // namespace Balloons
} // namespace UI
