/*
 * Reads each location's typed parameters through the location manager's map for a name. Every
 * getter returns its default when the lookup finds no value of the wanted type. Transition lookups
 * go through one shared helper for the enter and leave blocks.
 */
#include "game/locations/LocationParams.h"

#include "core/CParamValue.h"
#include "core/CParams.h"
#include "core/ParamLookup.h"
#include "game/locations/CLocationManager.h"

namespace
{

const ParamMap& ParamsOf(Name location)
{
    // The static empty map gives a reference that stays valid when there is no location manager.
    static const ParamMap s_empty;
    const CLocationManager* manager = CLocationManager::InstancePointer();
    return manager ? manager->GetLocationParams(location).ToMap() : s_empty;
}

bool Has(const ParamMap& params, const char* key)
{
    return params.find(Name(key)) != params.end();
}

Name Transition(Name location, Name other, const char* key)
{
    const ParamMap* block = FindTypedParam<ParamMap>(ParamsOf(location), Name(key));
    if (!block)
        return Name();
    // An empty `other` skips the per-location entry and goes straight to "default".
    if (!other.Empty())
    {
        const auto entry = block->find(other);
        if (entry != block->end())
        {
            const Name* effect = entry->second.TryGet<Name>();
            // An entry that exists but is not a name returns empty at once, without falling back
            // to "default".
            return effect ? *effect : Name();
        }
    }
    const Name* fallback = FindTypedParam<Name>(*block, Name("default"));
    return fallback ? *fallback : Name();
}

} // namespace

Name GetLocationMode(Name location)
{
    const Name* mode = FindTypedParam<Name>(ParamsOf(location), Name("mode"));
    return mode ? *mode : Name();
}

bool IsHiddenObjectLocation(Name location)
{
    return GetLocationMode(location) == Name("hiddenobject");
}

bool IsMinigameLocation(Name location)
{
    return GetLocationMode(location) == Name("minigame");
}

bool IsRushBlockLocation(Name location)
{
    const bool* rushBlock = FindTypedParam<bool>(ParamsOf(location), Name("rush-block"));
    // An explicit bool wins; otherwise a hidden-object location throttles by default and any other
    // location does not.
    return rushBlock ? *rushBlock : IsHiddenObjectLocation(location);
}

bool GetLocationSaveScene(Name location)
{
    const ParamMap& params = ParamsOf(location);
    // "save-scene" is checked first: when present but not a bool, the answer is true and
    // "stock-only" is never read.
    if (Has(params, "save-scene"))
    {
        const bool* save = FindTypedParam<bool>(params, Name("save-scene"));
        return save ? *save : true;
    }
    if (Has(params, "stock-only"))
    {
        const bool* stockOnly = FindTypedParam<bool>(params, Name("stock-only"));
        // Only a "stock-only" of true disables saving; false or a value of another type keeps the
        // default true.
        return !(stockOnly && *stockOnly);
    }
    return true;
}

int32_t GetLocationGroupsToSelect(Name location)
{
    const int32_t* groups = FindTypedParam<int32_t>(ParamsOf(location), Name("groupstoselect"));
    // -1 is the answer for a location without a "groupstoselect" int.
    return groups ? *groups : -1;
}

Name GetLocationEnterTransition(Name location, Name other)
{
    return Transition(location, other, "transition-enter");
}

Name GetLocationLeaveTransition(Name location, Name other)
{
    return Transition(location, other, "transition-leave");
}

Name GetMainMenuLocationName()
{
    // This is a fixed name, not read from parameters, whereas IsMainMenuLocation tests a
    // location's "mode".
    return Name("mainmenu");
}

bool IsMainMenuLocation(Name location)
{
    return GetLocationMode(location) == Name("mainmenu");
}

bool IsCreditsLocation(Name location)
{
    return GetLocationMode(location) == Name("credits");
}

bool IsMainMenuOrCreditsLocation(Name location)
{
    return IsMainMenuLocation(location) || IsCreditsLocation(location);
}

bool IsSmartphoneEnabledLocation(Name location)
{
    // A location without an "enable-smartphone" bool allows the smartphone.
    const bool* enabled = FindTypedParam<bool>(ParamsOf(location), Name("enable-smartphone"));
    return enabled ? *enabled : true;
}
