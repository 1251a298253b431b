/*
 * Creates animation scene objects and moves their keys between XML and the object. Load and save
 * first check the object's type. They then pass the shared renderable keys to the base, and only
 * after that handle "autoplay" and "animation".
 */
#include "scene/CAnimationHandler.h"

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "scene/CAnimationSceneObject.h"

std::unique_ptr<CSceneObject> CAnimationHandler::Create(Name)
{
    return std::make_unique<CAnimationSceneObject>();
}

bool CAnimationHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* animation = dynamic_cast<CAnimationSceneObject*>(object);
    if (!animation || !LoadRenderable(element, object))
        return false;
    bool autoplay = false;
    // Autoplay is applied before the resource because SetResource starts the animation only when
    // autoplay is on, so it must already see the loaded value.
    if (ReadParamBool(Name("autoplay"), element, autoplay))
        animation->SetAutoplay(autoplay);
    ResourceName resource;
    if (ReadParamResource(Name("animation"), element, resource))
        animation->SetResource(resource);
    return true;
}

bool CAnimationHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* animation = dynamic_cast<CAnimationSceneObject*>(object);
    if (!animation || !SaveRenderable(element, object))
        return false;
    WriteParamBool(XmlObtainParamElement(element, Name("autoplay")), "value", animation->GetAutoplay());
    WriteParamResource(element, Name("animation"), animation->GetResource());
    return true;
}
