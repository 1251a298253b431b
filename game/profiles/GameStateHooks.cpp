/*
 * Keeps the single hook table that game libraries fill and the game profile calls, and logs at
 * start-up which rows are incomplete. Each row is turned into name/filled pairs and passed to
 * ReportUnfilledRow on the "game.state" channel. The per-row results add up to the number of
 * incomplete rows.
 */
#include "game/profiles/GameStateHooks.h"

#include "game/profiles/HookRows.h"

namespace Game
{

namespace
{
// The default consequence is used by every row except saveNotice, which passes its own.
size_t ReportRow(const char* row, std::initializer_list<HookEntry> entries,
                 const char* consequence = "no game keeps or resets it")
{
    return ReportUnfilledRow("game.state", "game-state", row, entries, consequence);
}

// Both SavedPart rows share one layout, so they are reported through this one helper.
size_t ReportSavedPart(const char* row, const StateHooks::SavedPart& part)
{
    return ReportRow(
        row, {{"save", part.save != nullptr}, {"load", part.load != nullptr}, {"clear", part.clear != nullptr}});
}
} // namespace

StateHooks& AccessStateHooks()
{
    // The function-local static is built on first use, so a library can fill its row at start-up
    // before the report runs.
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
    reported += ReportRow("saveNotice",
                          {{"tell", hooks.saveNotice.tell != nullptr},
                           {"tellUnreadable", hooks.saveNotice.tellUnreadable != nullptr},
                           {"tellOptionsUnreadable", hooks.saveNotice.tellOptionsUnreadable != nullptr},
                           {"tellNotOnDisk", hooks.saveNotice.tellNotOnDisk != nullptr},
                           {"tellNotReset", hooks.saveNotice.tellNotReset != nullptr}},
                          "the player is not told when a save fails or a saved file cannot be read");
    // Example: if hintBar.setCharge and inventory.load are empty, two lines are logged and 2 is
    // returned.
    return reported;
}

} // namespace Game
