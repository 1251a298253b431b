/*
 * Builds sound scene objects and moves their settings between them and the scene XML. Loading goes
 * through the object's setters, so the resource name is resolved and the volume clamped just as at
 * run time; saving writes all six keys.
 */
#include "scene/CSoundSceneObjectHandler.h"

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "scene/CSoundSceneObject.h"

std::unique_ptr<CSceneObject> CSoundSceneObjectHandler::Create(Name)
{
    return std::make_unique<CSoundSceneObject>();
}

bool CSoundSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* sound = dynamic_cast<CSoundSceneObject*>(object);
    if (!sound)
        return false;
    ResourceName resource;
    // SetResource looks the name up at once, and a name that finds nothing leaves the resource
    // empty, so it is also saved as empty.
    if (ReadParamResource(Name("resource"), element, resource))
        sound->SetResource(resource);
    bool flag = false;
    if (ReadParamBool(Name("autoPlay"), element, flag))
        sound->SetAutoPlay(flag);
    if (ReadParamBool(Name("looped"), element, flag))
        sound->SetLooped(flag);
    float volume = 0.0f;
    if (ReadParamFloat(Name("volume"), element, volume))
        sound->SetVolume(volume);
    uint32_t milliseconds = 0;
    if (ReadParamUInt(Name("fadein"), element, milliseconds))
        sound->SetFadeIn(milliseconds);
    if (ReadParamUInt(Name("fadeout"), element, milliseconds))
        sound->SetFadeOut(milliseconds);
    return true;
}

bool CSoundSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* sound = dynamic_cast<CSoundSceneObject*>(object);
    if (!sound)
        return false;
    auto param = [element](const char* key) { return XmlObtainParamElement(element, Name(key)); };
    // The writes are chained with &&, so the first one that fails skips the rest and the save
    // returns false.
    return WriteParamResource(element, Name("resource"), sound->GetResource()) &&
           WriteParamBool(param("autoPlay"), "value", sound->GetAutoPlay()) &&
           WriteParamBool(param("looped"), "value", sound->GetLooped()) &&
           WriteParamFloat(param("volume"), "value", sound->GetVolume()) &&
           WriteParamUInt(param("fadein"), "value", sound->GetFadeIn()) &&
           WriteParamUInt(param("fadeout"), "value", sound->GetFadeOut());
}
