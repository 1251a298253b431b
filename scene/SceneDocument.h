#pragma once

#include "scene/Fwd.h"

#include <string>

class TiXmlDocument;
class TiXmlElement;

// Scene documents: a root element (written "scene", any name read) holding one "sceneObject" element per object,
// each with "name", "guid" and "type" attributes and its "param" children. Every object is read and written by the
// handler registered under its type key.

/// A walk over the children of `parent` named `name`, starting at `current`.
struct SceneElementIterator
{
    const TiXmlElement* parent = nullptr;
    const TiXmlElement* current = nullptr;
    std::string name;
};
/// Where a saved object's element goes: appended to `parent` under the element name `name`.
struct SceneElementInserter
{
    TiXmlElement* parent = nullptr;
    std::string name;
};

/// While one is alive, the loads on this thread note every "sceneObject" element they skip or whose object does
/// not load, nested ones included, for a caller that must know whether a document loaded whole (a player's saved
/// scene). Nested reports all hear of a failure.
class SceneLoadReport
{
  public:
    SceneLoadReport();
    ~SceneLoadReport();
    SceneLoadReport(const SceneLoadReport&) = delete;
    SceneLoadReport& operator=(const SceneLoadReport&) = delete;

    /// Called by the loader for each element that did not give an object.
    static void NoteFailure(const char* name, const char* type);

    unsigned GetFailures() const
    {
        return m_failures;
    }
    /// The "name" and "type" of the first element that did not load (empty when it had none).
    const std::string& GetFirstName() const
    {
        return m_firstName;
    }
    const std::string& GetFirstType() const
    {
        return m_firstType;
    }

  private:
    SceneLoadReport* m_outer = nullptr; // the report alive before this one, if any; not owned
    unsigned m_failures = 0;
    std::string m_firstName;
    std::string m_firstType;
};

/// The iterator over the "sceneObject" children of `parent` (current is the first of them, or null).
SceneElementIterator SceneObjectElements(const TiXmlElement* parent);

/// Loads every element of the walk into the current scene. Elements of a missing or unknown type are skipped;
/// an object whose load fails is destroyed and the next element loaded. False only when the name is empty or the
/// parent or the first child is missing.
bool LoadSceneObjects(const SceneElementIterator& elements);
/// Appends one "sceneObject" element per registered, non-temporary object of the current scene, in registration
/// order; objects whose save fails are left out. False only for a missing parent or when there is no scene.
bool SaveSceneObjects(TiXmlElement* parent);

/// Loads one element; true with the registered (or queued) object in `object`, false (and null) otherwise.
bool LoadSceneObject(const TiXmlElement* element, CSceneObject*& object);
/// Creates the element, fills it through SaveSceneObject and appends it when that succeeded.
bool SaveSceneObjectElement(const SceneElementInserter& inserter, CSceneObject* object);
/// The handler's Save, then the "type" attribute; false without a handler or when Save failed.
bool SaveSceneObject(CSceneObject* object, TiXmlElement* element);

/// The "sceneObject" children of the document's first element, whatever its name.
bool LoadSceneDocument(const TiXmlDocument& document);
/// Appends a "scene" root element holding the current scene's objects.
bool SaveSceneDocument(TiXmlDocument& document);
