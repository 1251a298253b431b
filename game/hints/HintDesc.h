#pragma once

#include "core/SmartBase.h"
#include "core/StringEdict.h"
#include "game/hints/Fwd.h"
#include "interactive/HintEvents.h"

#include <cstdint>

namespace Hint
{

/// What a request names: the dispatcher, the prototype and the hint's name (any of them may be empty).
using LogicalDesc = HintEvents::HintEvent;

/// Where a lookup found a hint.
enum class Location : int32_t
{
    NotFound = 0,
    Current = 1,
    NormalQueue = 2,
    UrgentQueue = 3
};

/// A lookup: the names asked for, and what was found.
struct PhysicalDesc : LogicalDesc
{
    Location location = Location::NotFound;
    CHintPtr hint;
};

/// What a hint class keeps about its target; nothing in the base.
class Context : public SmartBase::Simple
{
};

/// What the scene answers for a request of a hint ("hint-activate").
enum class Action : int32_t
{
    None = 0,         ///< refused
    Default = 1,      ///< chosen among every default prototype
    SceneDefault = 2, ///< chosen among the scene's proto units' defaults, else every default
    Custom = 3        ///< the scene answers itself
};

/// The stages of a hint's task chain.
namespace Stage
{
constexpr int32_t kAppear = 0;
constexpr int32_t kDisplay = 1;
constexpr int32_t kDisappear = 2;
} // namespace Stage

} // namespace Hint
