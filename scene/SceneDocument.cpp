/*
 * Reads and writes scene objects as "sceneObject" elements, each through the handler found for its
 * "type" key. Loading walks the sibling elements and loads one object per element inside a single
 * ParamReadScope. Every element that gives no object goes to SceneLoadReport::NoteFailure, which
 * reaches each report alive on the thread through the m_outer chain headed by s_report. Saving
 * gives each non-temporary object of the current scene a fresh element for its handler to fill,
 * then appends it.
 */
#include "scene/SceneDocument.h"

#include "core/Log.h"
#include "core/ParamXml.h"
#include "core/XmlAttributes.h"
#include "scene/CGenericObjectHandler.h"
#include "scene/CGenericObjectHandlerManager.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"

#include <tinyxml.h>

#include <memory>
#include <vector>

namespace
{

/// Creates and loads the object of one element through the handler of its type; null when the element was skipped
/// or its load failed (the object is destroyed then: it was never registered).
thread_local SceneLoadReport* s_report = nullptr;

// Each early return notes exactly one failure before giving null. On a failed Load the unique_ptr
// destroys the object.
CSceneObject* LoadElement(const TiXmlElement* element)
{
    const char* typeText = element->Attribute("type");
    const char* name = element->Attribute("name");
    if (!typeText || !*typeText)
    {
        SceneLoadReport::NoteFailure(name, typeText);
        return nullptr;
    }
    const Name type(typeText);
    // Held for the load, which may register handlers itself.
    const CSceneObjectHandlerPtr handler = CSceneObjectHandlerManager::Instance()->FindHandler(type);
    if (!handler)
    {
        LogPrint(LOG_DEBUG, "scene.document", "Scene object \"%s\" of unknown type \"%s\" skipped", name ? name : "",
                 typeText);
        SceneLoadReport::NoteFailure(name, typeText);
        return nullptr;
    }
    std::unique_ptr<CSceneObject> object = handler->Create(type);
    if (!object)
    {
        SceneLoadReport::NoteFailure(name, typeText);
        return nullptr;
    }
    if (!handler->Load(element, object.get()))
    {
        LogPrint(LOG_DEBUG, "scene.document", "Scene object \"%s\" of type \"%s\" not loaded", name ? name : "",
                 typeText);
        SceneLoadReport::NoteFailure(name, typeText);
        return nullptr;
    }
    return object.release(); // the registry owns it now
}

} // namespace

// The newest report becomes the head of the chain and the destructor restores the previous head,
// so reports must end in the reverse order of their creation.
SceneLoadReport::SceneLoadReport() : m_outer(s_report)
{
    s_report = this;
}

SceneLoadReport::~SceneLoadReport()
{
    s_report = m_outer;
}

void SceneLoadReport::NoteFailure(const char* name, const char* type)
{
    // Every report in the chain counts the failure, but only one with no earlier failure records
    // the name and type. For example, with an outer report at 2 failures and a fresh inner one,
    // the inner records this element and the outer just goes to 3.
    for (SceneLoadReport* report = s_report; report; report = report->m_outer)
    {
        if (report->m_failures++ > 0)
            continue;
        report->m_firstName = name ? name : "";
        report->m_firstType = type ? type : "";
    }
}

SceneElementIterator SceneObjectElements(const TiXmlElement* parent)
{
    SceneElementIterator elements;
    elements.parent = parent;
    elements.current = parent ? parent->FirstChildElement("sceneObject") : nullptr;
    elements.name = "sceneObject";
    return elements;
}

bool LoadSceneObjects(const SceneElementIterator& elements)
{
    // True means only that there were elements to walk, not that any of them loaded; a
    // SceneLoadReport tells the difference.
    if (elements.name.empty() || !elements.parent || !elements.current)
        return false;
    // One element budget for the whole document, not one per object: the objects keep what they read.
    const ParamReadScope scope;
    for (const TiXmlElement* element = elements.current; element;
         element = element->NextSiblingElement(elements.name.c_str()))
        LoadElement(element);
    return true;
}

bool SaveSceneObjects(TiXmlElement* parent)
{
    CSceneObjectManager* registry = CSceneManager::Instance()->GetObjectManager();
    if (!parent || !registry)
        return false;
    const SceneElementInserter inserter{parent, "sceneObject"};
    // The loop walks its own vector of the registry's objects. A failed save of one object is
    // ignored and the next one is saved.
    const std::vector<CSceneObject*> objects = registry->GetObjects();
    for (CSceneObject* object : objects)
        if (!object->IsTemporary())
            SaveSceneObjectElement(inserter, object);
    return true;
}

bool LoadSceneObject(const TiXmlElement* element, CSceneObject*& object)
{
    object = element ? LoadElement(element) : nullptr;
    return object != nullptr;
}

bool SaveSceneObjectElement(const SceneElementInserter& inserter, CSceneObject* object)
{
    if (inserter.name.empty() || !inserter.parent || !object)
        return false;
    // The unique_ptr holds the element until it is linked, so a failed save frees it and leaves
    // the parent unchanged. LinkEndChild takes ownership.
    auto element = std::make_unique<TiXmlElement>(inserter.name.c_str());
    if (!SaveSceneObject(object, element.get()))
        return false;
    inserter.parent->LinkEndChild(element.release());
    return true;
}

bool SaveSceneObject(CSceneObject* object, TiXmlElement* element)
{
    if (!object || !element)
        return false;
    const CSceneObjectHandlerPtr handler = CSceneObjectHandlerManager::Instance()->FindHandler(object->GetType());
    if (!handler || !handler->Save(element, object))
        return false;
    return WriteNameAttribute(element, "type", object->GetType());
}

bool LoadSceneDocument(const TiXmlDocument& document)
{
    // A document with no element gives a null parent, so the walk is empty and the result is
    // false.
    return LoadSceneObjects(SceneObjectElements(document.FirstChildElement()));
}

bool SaveSceneDocument(TiXmlDocument& document)
{
    // The root is linked before the objects are saved, so it stays in the document even when
    // saving returns false.
    auto* root = new TiXmlElement("scene");
    document.LinkEndChild(root);
    return SaveSceneObjects(root);
}
