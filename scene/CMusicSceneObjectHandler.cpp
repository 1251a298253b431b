/*
 * Maps the music object's four keys to and from XML. Loading applies a key only when its read
 * succeeds. Saving writes the keys in order and stops at the first write that fails.
 */
#include "scene/CMusicSceneObjectHandler.h"

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "scene/CMusicSceneObject.h"

std::unique_ptr<CSceneObject> CMusicSceneObjectHandler::Create(Name)
{
    return std::make_unique<CMusicSceneObject>();
}

bool CMusicSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* music = dynamic_cast<CMusicSceneObject*>(object);
    if (!music)
        return false;
    // Volume is read before the resource, because SetResource on a playing track creates the new
    // context with the current volume. A resource switched during loading therefore plays at the
    // loaded volume.
    float volume = 0.0f;
    if (ReadParamFloat(Name("volume"), element, volume))
        music->SetVolume(volume);
    ResourceName resource;
    if (ReadParamResource(Name("resource"), element, resource))
        music->SetResource(resource);
    // One variable serves both flags; a failed second read leaves autoplay-immediate unchanged,
    // since its setter runs only after a successful read.
    bool flag = false;
    if (ReadParamBool(Name("autoplay"), element, flag))
        music->SetAutoPlay(flag);
    if (ReadParamBool(Name("autoplay-immediate"), element, flag))
        music->SetAutoPlayImmediate(flag);
    return true;
}

bool CMusicSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* music = dynamic_cast<CMusicSceneObject*>(object);
    if (!music)
        return false;
    // Finds or creates the param element for a key. The resource key is written through its own
    // helper, which takes the element and the key instead.
    auto param = [element](const char* key) { return XmlObtainParamElement(element, Name(key)); };
    // The && chain short-circuits: after the first failed write, later keys are left unwritten and
    // false is returned.
    return WriteParamFloat(param("volume"), "value", music->GetVolume()) &&
           WriteParamResource(element, Name("resource"), music->GetResource()) &&
           WriteParamBool(param("autoplay"), "value", music->GetAutoPlay()) &&
           WriteParamBool(param("autoplay-immediate"), "value", music->GetAutoPlayImmediate());
}
