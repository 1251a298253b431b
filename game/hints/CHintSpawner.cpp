/*
 * Looks up a prototype in the prototype storage and its dispatcher in the hint system, both
 * fetched through InstancePointer, so a missing storage or system counts as no prototype or no
 * dispatcher. The default spawner adds two rules on top of that: Accept checks what the dispatcher
 * currently shows, and IsAvailable checks the saved settings for unique prototypes.
 */
#include "game/hints/CHintSpawner.h"

#include "core/CSettingsManager.h"
#include "core/SettingsSection.h"
#include "game/hints/CHint.h"
#include "game/hints/CHintDispatcher.h"
#include "game/hints/CHintProtoStorage.h"
#include "game/hints/CHintSystem.h"
#include "game/hints/HintDesc.h"

namespace
{
const CHintProto* Prototype(Name key)
{
    const CHintProtoStorage* storage = CHintProtoStorage::InstancePointer();
    return storage ? storage->FindPrototype(key) : nullptr;
}

CHintDispatcherPtr DispatcherOf(const CHintProto& proto)
{
    const CHintSystem* system = CHintSystem::InstancePointer();
    return system ? system->FindDispatcher(proto.dispatcher) : nullptr;
}
} // namespace

bool CHintSpawner::IsDispatchable(Name prototype)
{
    const CHintProto* proto = Prototype(prototype);
    return proto && DispatcherOf(*proto);
}

Name CHintDefaultSpawner::TypeName()
{
    static const Name s_name("default");
    return s_name;
}

bool CHintDefaultSpawner::Accept(Name prototype)
{
    const CHintProto* proto = Prototype(prototype);
    const CHintDispatcherPtr dispatcher = proto ? DispatcherOf(*proto) : nullptr;
    if (!dispatcher)
        return false;
    // A dispatcher with no current hint, or one whose hint has finished, is free, so any prototype
    // is accepted whatever its flags.
    const CHintPtr& current = dispatcher->GetCurrent();
    if (!current || current->IsFinished())
        return true;
    // Without the multiple flag, a hint of this prototype that the dispatcher already knows (found
    // by dispatcher and prototype) blocks a second one.
    if (!proto->HasFlag(HintProtoFlags::kMultiple))
    {
        Hint::PhysicalDesc desc;
        desc.dispatcher = dispatcher->GetName();
        desc.prototype = prototype;
        if (dispatcher->Find(desc))
            return false;
    }
    // Reached only while the dispatcher is busy; the three flags are tested as one combined mask
    // passed to HasFlag.
    return proto->HasFlag(HintProtoFlags::kQueued | HintProtoFlags::kBreaker | HintProtoFlags::kTerminator);
}

bool CHintDefaultSpawner::IsAvailable(Name prototype)
{
    const CHintProto* proto = Prototype(prototype);
    if (!proto || !DispatcherOf(*proto))
        return false;
    if (proto->HasFlag(HintProtoFlags::kUnique))
    {
        // visited stays false when the section or the key is missing, so a unique prototype with
        // no record remains available.
        bool visited = false;
        const Settings::Section* section =
            CSettingsManager::Instance()->FindSection(Name("hint/visited"), Settings::CURRENT);
        if (section && section->GetBool(prototype, visited) && visited)
            return false;
    }
    return true;
}
