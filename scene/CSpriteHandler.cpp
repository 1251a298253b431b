/*
 * Creates sprite scene objects and moves the instance flag and sprite name between them and the
 * scene XML, after the renderable keys.
 */
#include "scene/CSpriteHandler.h"

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "scene/CSpriteSceneObject.h"

std::unique_ptr<CSceneObject> CSpriteHandler::Create(Name)
{
    return std::make_unique<CSpriteSceneObject>();
}

bool CSpriteHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* sprite = dynamic_cast<CSpriteSceneObject*>(object);
    if (!sprite || !LoadRenderable(element, object))
        return false;
    bool instance = false;
    // The flag is set before the resource because SetInstance only acts at the next resource
    // change; in the other order a loaded instance sprite would share the resource's sprite.
    if (ReadParamBool(Name("instance"), element, instance))
        sprite->SetInstance(instance);
    ResourceName resource;
    if (ReadParamResource(Name("sprite"), element, resource))
        sprite->SetResource(resource);
    return true;
}

bool CSpriteHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* sprite = dynamic_cast<CSpriteSceneObject*>(object);
    if (!sprite || !SaveRenderable(element, object))
        return false;
    WriteParamBool(XmlObtainParamElement(element, Name("instance")), "value", sprite->IsInstance());
    WriteParamResource(element, Name("sprite"), sprite->GetResource());
    return true;
}
