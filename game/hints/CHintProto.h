#pragma once

#include "core/CParams.h"
#include "core/StringEdict.h"

#include <cstdint>
#include <memory>

// How hints of a prototype behave in their dispatcher's queue and towards the spawner.
namespace HintProtoFlags
{
constexpr uint32_t kDefault = 0x1;     ///< a candidate when a dispatcher asks for any hint
constexpr uint32_t kUnique = 0x2;      ///< shown at most once ("hint/visited")
constexpr uint32_t kMultiple = 0x4;    ///< may be spawned while one of the same prototype is live
constexpr uint32_t kQueued = 0x8;      ///< waits in the queue when it cannot start at once; dropped otherwise
constexpr uint32_t kBlocker = 0x10;    ///< while current, only a breaker interrupts it
constexpr uint32_t kBreaker = 0x20;    ///< hides a current blocker and goes first in the urgent queue
constexpr uint32_t kTerminator = 0x40; ///< terminates the current hint and starts at once
constexpr uint32_t kUrgent = 0x80;     ///< queued in the urgent queue, served before the normal one
} // namespace HintProtoFlags

// A named template of live hints: the hint class, its dispatcher and spawner, the queue flags, the controller's
// stage blocks and the view block. Owned by the prototype storage and never changed once stored.
class CHintProto
{
  public:
    /// A new prototype whose three parameter maps are copies of this one's; the dispatch fields are not copied
    /// (ReadDispatchParams derives them again).
    std::unique_ptr<CHintProto> Clone() const;

    /// Reads "type", the eight flags (a bool sets or clears its bit; another kind leaves it), "dispatcher" and
    /// "spawner" from `params`; warns on "hint.proto" when the dispatcher or the spawner stays empty.
    void ReadDispatchParams();

    bool HasFlag(uint32_t flag) const
    {
        return (flags & flag) != 0;
    }

    CParams viewParams;       ///< the "view" block
    CParams controllerParams; ///< the "controller" block: "appear", "display", "disappear"
    CParams params;           ///< every other parameter
    Name type;                ///< hint class for the hint factory; empty when absent
    Name dispatcher;          ///< empty when absent
    Name spawner;             ///< empty when absent
    uint32_t flags = 0;       ///< HintProtoFlags bits
    /// The stages were built once: what is wrong with them has been told (the blocks never change once stored).
    mutable bool stagesReported = false;
};
