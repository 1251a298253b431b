/*
 * Forward declarations of the hint library's types, with boost::intrusive_ptr aliases for the
 * counted ones. Headers can then name hint objects and hold references to them without including
 * their definitions.
 */
#pragma once

#include <boost/intrusive_ptr.hpp>

// Forward declarations of the game/hints library.

class CHint;
class CHintCallback;
class CHintClient;
class CHintController;
class CHintCustomProtoUnit;
class CHintCustomProtoUnitSceneObject;
class CHintDispatcher;
class CHintGameTask;
class CHintGameTaskCallback;
class CHintGameTaskListener;
class CHintManager;
class CHintProto;
class CHintProtoStorage;
class CHintProtoStorageListener;
class CHintSpawner;
class CHintSpawnerManager;
class CHintSystem;
class CHintSystemCallback;
class CHintView;
class CHintBaseView;

namespace Hint
{
// Context and PhysicalDesc are defined in HintDesc.h.
class Context;
struct PhysicalDesc;
} // namespace Hint

using CHintPtr = boost::intrusive_ptr<CHint>;
using CHintCallbackPtr = boost::intrusive_ptr<CHintCallback>;
using CHintControllerPtr = boost::intrusive_ptr<CHintController>;
using CHintDispatcherPtr = boost::intrusive_ptr<CHintDispatcher>;
using CHintGameTaskCallbackPtr = boost::intrusive_ptr<CHintGameTaskCallback>;
using CHintSpawnerPtr = boost::intrusive_ptr<CHintSpawner>;
using CHintViewPtr = boost::intrusive_ptr<CHintView>;
using HintContextPtr = boost::intrusive_ptr<Hint::Context>;
