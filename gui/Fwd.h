/*
 * Declares the toolkit's classes and structs by name only, so headers can hold pointers and
 * references to them without including their definitions.
 */
#pragma once

// Forward declarations of the widget toolkit.
class xguiRectProperty;
class xguiAbstractWidget;
class xguiAbstractEventHandler;
class xguiWidget;
class xguiController;
class xguiEventSource;
class xguiMessagePredicate;
class xguiMessageHeaderPredicate;
class xguiMessageSenderPredicate;
class xguiWindowWidget;
class xguiWindowManager;
class xguiWindowManagerListener;
struct xguiMessageHeader;
struct xguiWindowInfo;
