/*
 * Copies hint prototypes and derives their dispatch fields (class type, queue flags, dispatcher
 * and spawner) from the generic params map.
 */
#include "game/hints/CHintProto.h"

#include "core/Log.h"

namespace
{
struct FlagKey
{
    const char* key;
    uint32_t bit;
};

// The order in which the flags are read.
const FlagKey kFlagKeys[] = {
    {"default", HintProtoFlags::kDefault},   {"unique", HintProtoFlags::kUnique},
    {"multiple", HintProtoFlags::kMultiple}, {"terminator", HintProtoFlags::kTerminator},
    {"blocker", HintProtoFlags::kBlocker},   {"breaker", HintProtoFlags::kBreaker},
    {"queued", HintProtoFlags::kQueued},     {"urgent", HintProtoFlags::kUrgent},
};
} // namespace

std::unique_ptr<CHintProto> CHintProto::Clone() const
{
    // Only the three maps are copied; flags, type and the names start fresh and are derived again
    // from the merged params.
    auto clone = std::make_unique<CHintProto>();
    clone->viewParams = viewParams;
    clone->controllerParams = controllerParams;
    clone->params = params;
    return clone;
}

void CHintProto::ReadDispatchParams()
{
    const ParamMap& map = params.ToMap();
    GetTypedParam(map, Name("type"), type);
    for (const FlagKey& flag : kFlagKeys)
    {
        bool value = false;
        // GetBool gives no answer for an absent or non-bool value, which keeps the bit. A true
        // sets the bit and a false clears it, so "unique" = false in a derived prototype clears
        // 0x2 even when its base set it.
        if (params.GetBool(Name(flag.key), value))
            flags = value ? (flags | flag.bit) : (flags & ~flag.bit);
    }
    GetTypedParam(map, Name("dispatcher"), dispatcher);
    GetTypedParam(map, Name("spawner"), spawner);
    // A missing dispatcher or spawner only warns; the prototype is still built with the name
    // empty.
    if (dispatcher.Empty())
        LogPrint(LOG_WARN, "hint.proto", "Missing dispatcher");
    if (spawner.Empty())
        LogPrint(LOG_WARN, "hint.proto", "Missing spawner");
}
