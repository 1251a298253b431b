#include "game/profiles/GameStateHooks.h"

#include "core/Log.h"

#include <initializer_list>
#include <string>

namespace Game
{

namespace
{
constexpr const char* kChannel = "game.state";

struct Entry
{
    const char* name;
    bool filled;
};

/// One line for a row with an empty entry; true when it was written.
bool ReportRow(const char* row, std::initializer_list<Entry> entries)
{
    std::string missing;
    for (const Entry& entry : entries)
        if (!entry.filled)
            missing += (missing.empty() ? "" : ", ") + std::string(entry.name);
    if (missing.empty())
        return false;
    LogPrint(LOG_ERROR, kChannel, "The game-state row '%s' is not filled (%s): no game keeps or resets it", row,
             missing.c_str());
    return true;
}

bool ReportSavedPart(const char* row, const StateHooks::SavedPart& part)
{
    return ReportRow(
        row, {{"save", part.save != nullptr}, {"load", part.load != nullptr}, {"clear", part.clear != nullptr}});
}
} // namespace

StateHooks& AccessStateHooks()
{
    static StateHooks s_hooks;
    return s_hooks;
}

size_t ReportUnfilledStateHooks()
{
    const StateHooks& hooks = AccessStateHooks();
    size_t reported = 0;
    reported += ReportSavedPart("inventory", hooks.inventory);
    reported += ReportSavedPart("smartphone", hooks.smartphone);
    reported += ReportRow("hintBar", {{"getCharge", hooks.hintBar.getCharge != nullptr},
                                      {"getChargeTime", hooks.hintBar.getChargeTime != nullptr},
                                      {"setChargeTime", hooks.hintBar.setChargeTime != nullptr},
                                      {"setCharge", hooks.hintBar.setCharge != nullptr},
                                      {"isCharged", hooks.hintBar.isCharged != nullptr}});
    reported += ReportRow("hintSystem", {{"getSkipCounter", hooks.hintSystem.getSkipCounter != nullptr},
                                         {"getHelperSkipClicks", hooks.hintSystem.getHelperSkipClicks != nullptr},
                                         {"reset", hooks.hintSystem.reset != nullptr}});
    reported += ReportRow("hiddenObjects", {{"attachGameProfile", hooks.hiddenObjects.attachGameProfile != nullptr},
                                            {"detachGameProfile", hooks.hiddenObjects.detachGameProfile != nullptr}});
    return reported;
}

} // namespace Game
