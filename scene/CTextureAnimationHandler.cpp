/*
 * Loads and saves texture animation scene objects: after the renderable keys, "sprite", "angle"
 * and "speed" are each optional on load and applied only when present, while saving writes all
 * three.
 */
#include "scene/CTextureAnimationHandler.h"

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "scene/CTextureAnimationSceneObject.h"

std::unique_ptr<CSceneObject> CTextureAnimationHandler::Create(Name)
{
    return std::make_unique<CTextureAnimationSceneObject>();
}

bool CTextureAnimationHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* scroll = dynamic_cast<CTextureAnimationSceneObject*>(object);
    if (!scroll || !LoadRenderable(element, object))
        return false;
    ResourceName resource;
    // A missing sprite keeps the current resource.
    if (ReadParamResource(Name("sprite"), element, resource))
        scroll->SetResource(resource);
    float value = 0.0f;
    // The value is reused; each setter runs only when its own param was read.
    if (ReadParamFloat(Name("angle"), element, value))
        scroll->GetScroller().SetAngle(value);
    if (ReadParamFloat(Name("speed"), element, value))
        scroll->GetScroller().SetSpeed(value);
    return true;
}

bool CTextureAnimationHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* scroll = dynamic_cast<CTextureAnimationSceneObject*>(object);
    if (!scroll || !SaveRenderable(element, object))
        return false;
    // Angle and speed are read back from the scroller, so a load followed by a save keeps the
    // values as they were set.
    WriteParamResource(element, Name("sprite"), scroll->GetResource());
    WriteParamFloat(XmlObtainParamElement(element, Name("angle")), "value", scroll->GetScroller().GetAngle());
    WriteParamFloat(XmlObtainParamElement(element, Name("speed")), "value", scroll->GetScroller().GetSpeed());
    return true;
}
