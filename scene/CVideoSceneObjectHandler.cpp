/*
 * Creates video scene objects and moves their settings between an XML element and the object.
 * Loading and saving both run the common renderable part first, then handle the file path and four
 * on/off switches. On load, a value missing from the document leaves the object's setting as it
 * was.
 */
#include "scene/CVideoSceneObjectHandler.h"

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "scene/CVideoSceneObject.h"

#include <tinyxml.h>

std::unique_ptr<CSceneObject> CVideoSceneObjectHandler::Create(Name)
{
    return std::make_unique<CVideoSceneObject>();
}

bool CVideoSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    // Objects of another type fail the cast and are refused before anything is read.
    auto* video = dynamic_cast<CVideoSceneObject*>(object);
    if (!video || !LoadRenderable(element, object))
        return false;
    const TiXmlElement* path = XmlFindParamElement(element, Name("filepath"));
    if (const char* value = path ? path->Attribute("value") : nullptr)
        video->SetFilePath(value);
    const struct
    {
        const char* key;
        void (CVideoSceneObject::*set)(bool);
    } switches[] = {
        {"view-last-frame", &CVideoSceneObject::SetViewLastFrame},
        {"fullscreen", &CVideoSceneObject::SetFullscreen},
        {"center", &CVideoSceneObject::SetCenter},
        {"proportional", &CVideoSceneObject::SetProportional},
    };
    // A switch absent from the document keeps the member's default or earlier value, since the
    // setter runs only when ReadParamBool succeeds.
    for (const auto& s : switches)
        if (bool on = false; ReadParamBool(Name(s.key), element, on))
            (video->*s.set)(on);
    return true;
}

bool CVideoSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* video = dynamic_cast<CVideoSceneObject*>(object);
    if (!video || !SaveRenderable(element, object))
        return false;
    auto param = [element](const char* key) { return XmlObtainParamElement(element, Name(key)); };
    // The && chain stops at the first failed write, which leaves the later keys unwritten.
    return WriteParamText(param("filepath"), "value", video->GetFilePath()) &&
           WriteParamBool(param("view-last-frame"), "value", video->GetViewLastFrame()) &&
           WriteParamBool(param("fullscreen"), "value", video->GetFullscreen()) &&
           WriteParamBool(param("center"), "value", video->GetCenter()) &&
           WriteParamBool(param("proportional"), "value", video->GetProportional());
}
