/*
 * Loads and saves the sprite trigger's document keys around its renderable properties and callback
 * names. A missing "sprite" key leaves the resource unset, so no hit body is built from it during
 * the load. On save, success is decided by the renderable and callback writes.
 */
#include "interactive/CSpriteTriggerSceneObjectHandler.h"

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "interactive/CSpriteTriggerSceneObject.h"
#include "scene/SceneProperties.h"

namespace
{
Name SpriteKey()
{
    static const Name s_key("sprite");
    return s_key;
}
} // namespace

std::unique_ptr<CSceneObject> CSpriteTriggerSceneObjectHandler::Create(Name)
{
    return std::make_unique<CSpriteTriggerSceneObject>();
}

bool CSpriteTriggerSceneObjectHandler::LoadActiveObjectProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* trigger = dynamic_cast<CSpriteTriggerSceneObject*>(object);
    if (!trigger || !LoadRenderableProperties(element, trigger))
        return false;
    ResourceName sprite;
    if (ReadParamResource(SpriteKey(), element, sprite))
        trigger->SetResource(sprite);
    LoadCallbacks(element, *trigger);
    return true;
}

bool CSpriteTriggerSceneObjectHandler::SaveActiveObjectProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* trigger = dynamic_cast<CSpriteTriggerSceneObject*>(object);
    if (!trigger || !SaveRenderableProperties(element, trigger))
        return false;
    WriteParamResource(element, SpriteKey(), trigger->GetResource());
    return SaveCallbacks(element, *trigger);
}
