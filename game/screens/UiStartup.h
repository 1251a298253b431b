#pragma once

#include <string>

class TiXmlElement;

// What the game's start-up and shut-down do for the interface, in one place for the game flow's hook rows. Main
// thread only.
namespace UI
{
/// Registers the cursor types "arrow" (uiArrowCursor) and "clock" (uiClockCursor) with the toolkit's cursor
/// factory, replacing what those names held.
void RegisterCursorTypes();
/// Makes the interface manager, and with it the panels and the interface controller, when it does not exist yet.
/// The fonts and the interface libraries must be loaded: the panels take their pictures and texts at creation.
void CreateInterfaceManager();
/// Deletes the interface manager (its panels and the interface controller with it); before the widget toolkit.
void DestroyInterfaceManager();

/// The hand-overs of the misc library's storage documents (their root elements): the cutscene dialogues to their
/// storage, the smartphone's tasks to its model, each made when it does not exist yet.
void LoadCutsceneDialogs(const TiXmlElement* root);
void LoadSmartphoneStorage(const TiXmlElement* root);
/// The smartphone's part of the saved game: the handed-out tasks written into, and read back from, the user
/// settings' section "smartphone".
void SaveSmartphone();
void LoadSmartphone();
/// Empties the smartphone model for a game that starts anew (nothing to do before it exists).
void ClearSmartphone();
/// Shows the notice that progress cannot be kept in `folder`; false while there is no notice (before the interface
/// is made, and after it is gone).
bool TellProgressNotKept(const std::string& folder);
/// Shows the notice that a saved file in `folder` could not be read for `cause`; false while there is no notice.
bool TellSavedFileNotRead(const std::string& folder, const std::string& cause);
/// Shows the notice that the options' file `file` could not be read for `cause`; false while there is no notice.
bool TellOptionsNotRead(const std::string& file, const std::string& cause);
/// Shows the notice that progress was saved in `folder`, which could not be put on disk for `cause`; false while there
/// is no notice.
bool TellProgressNotOnDisk(const std::string& folder, const std::string& cause);
/// Shows the notice that no new game was begun, the saved game in `folder` not emptied for `cause`; false while there
/// is no notice.
bool TellNewGameNotBegun(const std::string& folder, const std::string& cause);
/// Shows the notice that no new game was begun, the saved game in `folder` not read for `cause`; false while there is
/// no notice.
bool TellNewGameNotBegunUnread(const std::string& folder, const std::string& cause);
} // namespace UI
