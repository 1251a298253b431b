#pragma once

#include <cstddef>
#include <string>

// The parts of a saved game that live in the game libraries built above the game flow: the inventory, the
// smartphone model, the hint bar and the hint system, the hidden-object supervisor, and the notice that tells the
// player a save failed. The game profile reaches them only through this table; each of those libraries fills its
// rows at start-up, and tests put doubles in:
// - play (game/hiddenobjects): "inventory" (at the application's initialisation, when the inventory is made) and
//   "hiddenObjects" (with its flow rows);
// - interface (game/screens): "smartphone" (with its flow rows), "saveNotice" (with them), "hintBar" and "hintSystem"
//   (with its hint rows).
// An empty entry does nothing: a part without its row stores, restores and resets nothing, and a question it would
// answer gets the fallback given beside it. So that no part is left out of the game without a word, the game
// application's start reports every entry still empty (ReportUnfilledStateHooks). Main thread only.
namespace Game
{

struct StateHooks
{
    /// A part that keeps its own sections in the settings' "user" domain (creating itself when needed).
    struct SavedPart
    {
        void (*save)() = nullptr;
        void (*load)() = nullptr;
        /// Empties the part for a game that starts anew; need not create it.
        void (*clear)() = nullptr;
    };

    /// The hint bar's charge.
    struct HintBar
    {
        float (*getCharge)() = nullptr;         ///< 1 when ready; nothing is stored without it
        float (*getChargeTime)() = nullptr;     ///< seconds; nothing is stored without it
        void (*setChargeTime)(float) = nullptr; ///< clamps the time to the bar's own range
        void (*setCharge)(float) = nullptr;
        bool (*isCharged)() = nullptr; ///< the ready state; false without it
    };

    /// The game hint system.
    struct HintSystem
    {
        int (*getSkipCounter)() = nullptr;           ///< accepted helper requests; no skip without it
        unsigned (*getHelperSkipClicks)() = nullptr; ///< the requests a skip needs; 2 without it
        /// Forgets the hints given so far (their use counts, the skip counter, the dispatchers' queues and timers)
        /// for a game that starts anew.
        void (*reset)() = nullptr;
    };

    /// The hidden-object supervisor's listeners: the game profile joins them for its whole life and lets every
    /// object be selected.
    struct HiddenObjects
    {
        void (*attachGameProfile)() = nullptr;
        void (*detachGameProfile)() = nullptr;
    };

    /// How the player learns in the game that progress cannot be kept (SaveOutcomeRecorder decides when).
    struct SaveNotice
    {
        /// Shows that the player's progress cannot be kept in `folder` now, without stopping play; false when
        /// nothing could show it (no interface yet, or none any more).
        bool (*tell)(const std::string& folder) = nullptr;
        /// Shows that a saved file in `folder` could not be read (`cause`, the system's words) and is left as it is;
        /// false when nothing could show it. A notice of another such file that shows already is not cut short.
        bool (*tellUnreadable)(const std::string& folder, const std::string& cause) = nullptr;
        /// Shows that the options' file `file` could not be read (`cause`) and is left as it is, as tellUnreadable
        /// does for a saved file.
        bool (*tellOptionsUnreadable)(const std::string& file, const std::string& cause) = nullptr;
        /// Shows that the player's progress was saved in `folder`, but the folder could not be put on disk (`cause`):
        /// a power cut may undo the save. False when nothing could show it.
        bool (*tellNotOnDisk)(const std::string& folder, const std::string& cause) = nullptr;
        /// Shows that no new game was begun: the saved game in `folder` could not be emptied (`cause`) and stays.
        /// False when nothing could show it.
        bool (*tellNotReset)(const std::string& folder, const std::string& cause) = nullptr;
        /// Shows that no new game was begun: the saved game in `folder` could not be read (`cause`), so nobody chose
        /// to lose it, and it stays as it is. False when nothing could show it.
        bool (*tellNotResetUnread)(const std::string& folder, const std::string& cause) = nullptr;
    };

    SavedPart inventory;
    SavedPart smartphone;
    HintBar hintBar;
    HintSystem hintSystem;
    HiddenObjects hiddenObjects;
    SaveNotice saveNotice;
};

/// The installed table. A library sets its own row (`Game::AccessStateHooks().inventory = {&Save, &Load, &Clear};`);
/// `Game::AccessStateHooks() = Game::StateHooks();` empties it again.
StateHooks& AccessStateHooks();

/// Logs one error line on "game.state" for each row of the installed table with an empty entry, naming the row and
/// the entries it lacks. Returns the number of such rows.
size_t ReportUnfilledStateHooks();

} // namespace Game
