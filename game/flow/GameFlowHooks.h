#pragma once

#include "core/StringEdict.h"

#include <cstddef>

class TiXmlElement;

namespace Game
{

// What the game application, its bootstrapper and its phases need of the game libraries built above the game flow.
// Each library fills its rows at start-up, before the game application is created, in one file of its own (the
// library is named beside each row): play (game/hiddenobjects, GamePlayFlowHooks.cpp), hints (game/hints,
// GameHintsFlowHooks.cpp), screens (game/screens, UiFlowHooks.cpp) and script modules (game/scriptapi,
// GameScriptApi.cpp).
// Tests put doubles in. An empty row does nothing; so that none is left empty without a word, the game
// application's start reports every row still empty (ReportUnfilledFlowHooks). Main thread only.
struct FlowHooks
{
    /// A singleton of a later library that the game application creates and deletes.
    struct Lifetime
    {
        void (*create)() = nullptr;
        void (*destroy)() = nullptr;
    };

    /// Registrations of the game's own types with the engine's factories, run by the application's initialisation.
    struct Registrations
    {
        /// Screens: "sceneobject/hint/events" and "sceneobject/game/events".
        void (*sceneObjectHandlers)() = nullptr;
        /// Play: the component type "hiddenobject" with the factory, and its manager with the global manager.
        void (*components)() = nullptr;
        /// Screens: the cursor types "arrow" and "clock".
        void (*cursorTypes)() = nullptr;
        /// Script modules: the dialog types "confirmation" and "itemtransfer".
        void (*dialogTypes)() = nullptr;
    };

    /// Definition documents of the game library handed to their owners (the root element, never null).
    struct Documents
    {
        /// Play: one items document added to the item prototypes without clearing them.
        void (*loadItems)(const TiXmlElement* root) = nullptr;
        /// Hints: the hint prototypes ("hint-def").
        void (*loadHintPrototypes)(const TiXmlElement* root) = nullptr;
        /// Screens: the cutscene dialogues ("cutscene-dialogs-storage-def").
        void (*loadCutsceneDialogs)(const TiXmlElement* root) = nullptr;
        /// Screens: the smartphone's storage ("smartphone-storage-def").
        void (*loadSmartphoneStorage)(const TiXmlElement* root) = nullptr;
    };

    Registrations registrations;
    Documents documents;

    /// Play, created in this order by the application's initialisation: the item prototypes, the hidden-object
    /// supervisor (both deleted by the application's destructor) and the inventory, with 8 visible slots (it
    /// deletes itself at exit).
    Lifetime itemProtoStorage;
    Lifetime hiddenObjectSupervisor;
    Lifetime inventory;
    /// Script modules, the game script systems: the Lua one is created before the framework script system, the game one
    /// after it; deleted in reverse order at shut-down.
    Lifetime luaGameScriptSystem;
    Lifetime gameScriptSystem;
    /// Screens, created with the game services and deleted with them: the game hint system and the rush blocker's
    /// view (created only when it does not exist yet).
    Lifetime hintSystem;
    Lifetime rushBlockerView;
    /// Screens: the interface manager, created by the bootstrapper once the fonts and the interface libraries
    /// have both loaded, deleted by the application's destructor.
    Lifetime interfaceManager;

    /// Screens: forgets the hints given so far (a new or continued game).
    void (*resetHintSystem)() = nullptr;
    /// Screens, for the game's scripts: the skip-click counter back to 0, and the hint bar's dispatcher reset (its
    /// pending request and timer dropped).
    void (*resetSkipCounter)() = nullptr;
    void (*resetHintBarDispatcher)() = nullptr;
    /// Screens: the name of the cursor shown while the game's libraries load; "wait" without the row.
    Name (*waitCursorName)() = nullptr;
};

/// The installed rows. A library sets its own (`Game::AccessFlowHooks().hintSystem = {&Create, &Destroy};`);
/// `Game::AccessFlowHooks() = Game::FlowHooks();` empties them again.
FlowHooks& AccessFlowHooks();

/// Logs one error line on "game.flow" for each row of the installed table with an empty entry, naming the row and
/// the entries it lacks (the inventory's end is not asked for: it deletes itself at exit). Returns the number of
/// such rows.
size_t ReportUnfilledFlowHooks();

/// Runs a row when it is filled.
inline void Call(void (*row)())
{
    if (row)
        row();
}

} // namespace Game
