/*
 * Declares the hidden-object classes and their intrusive-pointer aliases, so that headers can name
 * them without including the definitions; each pointed-to class must supply the counting that
 * boost::intrusive_ptr calls.
 */
#pragma once

#include <boost/intrusive_ptr.hpp>

// Forward declarations of the game/hiddenobjects library.

class CHiddenObjectComponent;
class CHiddenObjectController;
class CHiddenObjectGameContext;
class CHiddenObjectManager;
class CHiddenObjectSupervisor;
class uiHiddenObjectController;
class uiHiddenObjectSupervisor;

using CHiddenObjectComponentPtr = boost::intrusive_ptr<CHiddenObjectComponent>;
using CHiddenObjectControllerPtr = boost::intrusive_ptr<CHiddenObjectController>;
using CHiddenObjectGameContextPtr = boost::intrusive_ptr<CHiddenObjectGameContext>;
using uiHiddenObjectControllerPtr = boost::intrusive_ptr<uiHiddenObjectController>;
