/*
 * Holds the one table of flow hook rows and checks it for gaps. AccessFlowHooks hands out a single
 * function-local table that libraries fill and tests replace. ReportUnfilledFlowHooks walks that
 * table row by row, turning each entry into a name and a filled flag, passing them to
 * ReportUnfilledRow and summing what each row returns. Nothing here calls a row.
 */
#include "game/flow/GameFlowHooks.h"

#include "game/profiles/HookRows.h"

namespace Game
{

namespace
{
// Every row goes to the same channel with the same consequence; the caller adds up what each call
// returns into the number of rows reported.
size_t ReportRow(const char* row, std::initializer_list<HookEntry> entries)
{
    return ReportUnfilledRow("game.flow", "game-flow", row, entries, "the game goes on without it");
}

// A lifetime row asks for both ends; the inventory row is built by hand instead, because only its
// create is wanted.
size_t ReportLifetime(const char* row, const FlowHooks::Lifetime& lifetime)
{
    return ReportRow(row, {{"create", lifetime.create != nullptr}, {"destroy", lifetime.destroy != nullptr}});
}
} // namespace

FlowHooks& AccessFlowHooks()
{
    // A function-local static is built on first use, so libraries can fill it at start-up without
    // depending on the order in which static objects are initialised.
    static FlowHooks s_hooks;
    return s_hooks;
}

size_t ReportUnfilledFlowHooks()
{
    const FlowHooks& hooks = AccessFlowHooks();
    const FlowHooks::Registrations& registrations = hooks.registrations;
    const FlowHooks::Documents& documents = hooks.documents;
    size_t reported = 0;
    reported += ReportRow("registrations", {{"sceneObjectHandlers", registrations.sceneObjectHandlers != nullptr},
                                            {"components", registrations.components != nullptr},
                                            {"cursorTypes", registrations.cursorTypes != nullptr},
                                            {"dialogTypes", registrations.dialogTypes != nullptr}});
    reported += ReportRow("documents", {{"loadItems", documents.loadItems != nullptr},
                                        {"loadHintPrototypes", documents.loadHintPrototypes != nullptr},
                                        {"loadCutsceneDialogs", documents.loadCutsceneDialogs != nullptr},
                                        {"loadSmartphoneStorage", documents.loadSmartphoneStorage != nullptr}});
    reported += ReportLifetime("itemProtoStorage", hooks.itemProtoStorage);
    reported += ReportLifetime("hiddenObjectSupervisor", hooks.hiddenObjectSupervisor);
    // The inventory deletes itself at exit: only its making is asked for.
    reported += ReportRow("inventory", {{"create", hooks.inventory.create != nullptr}});
    reported += ReportLifetime("luaGameScriptSystem", hooks.luaGameScriptSystem);
    reported += ReportLifetime("gameScriptSystem", hooks.gameScriptSystem);
    reported += ReportLifetime("hintSystem", hooks.hintSystem);
    reported += ReportLifetime("rushBlockerView", hooks.rushBlockerView);
    reported += ReportLifetime("interfaceManager", hooks.interfaceManager);
    reported += ReportRow("resets", {{"resetHintSystem", hooks.resetHintSystem != nullptr},
                                     {"resetSkipCounter", hooks.resetSkipCounter != nullptr},
                                     {"resetHintBarDispatcher", hooks.resetHintBarDispatcher != nullptr}});
    // A single-entry row, so a missing wait cursor name is reported by itself; without it the
    // loading phase falls back to "wait".
    reported += ReportRow("waitCursorName", {{"waitCursorName", hooks.waitCursorName != nullptr}});
    return reported;
}

} // namespace Game
