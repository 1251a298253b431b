#pragma once

#include "core/StringEdict.h"

#include <string>

class CLocation;
class LocationPersistenceContext;
class TiXmlDocument;

// The scene documents of locations, as the location manager reads and writes them: files (in the player's folder,
// or named by the location's definition) and stock documents published by the location's library. Messages go to
// "location.manager". Main thread only.
namespace LocationScenes
{

/// Empties both lists and makes the context the location's stock scene: every text of its definition's "scene"
/// param is a file, every resource a stock document; arrays are walked depth first.
void MakeStockContext(const CLocation& location, LocationPersistenceContext& context);

/// What loading a scene file came to.
enum class SceneLoad
{
    Loaded,
    Failed,    ///< damaged, or not the player's scene (a stock file: missing too)
    Missing,   ///< a saved scene on disk that is not there (two looks found nothing)
    Unreadable ///< a saved scene whose bytes could not be read (a permission, an input/output error): not damage
};

/// Loads the "sceneObject" children of the file's root element into the current scene; Failed (logged) when the
/// file cannot be read or parsed, or, for a scene the game saved (`saved`), when its root is not "scene": such a
/// file is not the player's scene, and loading it as an empty one would have the next save write over it. A saved
/// scene of which an object does not load is not loaded either: what it loaded is taken out again. A saved scene on
/// disk that is not there is Missing; one whose bytes could not be read is Unreadable, with the system's words in
/// `cause`. `read`, when given, is the saved file's document as read already: the disk is not read again.
SceneLoad LoadSceneFile(Name location, const std::string& file, bool saved, std::string* cause = nullptr,
                        const TiXmlDocument* read = nullptr);
/// Loads a saved scene kept in memory (one that could not be written) as LoadSceneFile loads a saved file.
bool LoadKeptScene(Name location, const TiXmlDocument& document);
/// Loads the "sceneObject" children of the stock document's root element; false (logged) when it is missing.
bool LoadStockDocument(Name location, ResourceName document);

/// Moves a scene file that was read and did not load (damaged, not a scene) out of the way as "<file>.bad" (".bad.2"
/// and on beside earlier copies), so that the next save of the location cannot destroy it; the warning says where it
/// went. False when the file is not there or is not a file of a folder on disk, or the move failed (also warned).
bool MoveSceneFileAside(Name location, const std::string& file);

/// Writes the current scene as a "scene" document to the file; false (logged) when it could not be written.
/// `document` holds what was written, or what could not be (empty when the scene itself could not be saved).
bool SaveSceneFile(Name location, const std::string& file, TiXmlDocument& document);

} // namespace LocationScenes
