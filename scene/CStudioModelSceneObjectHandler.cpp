/*
 * Creates studio model scene objects and reads and writes their "model" param: loading reads the
 * renderable keys and the name, loads that model document and hands the model to the object.
 */
#include "scene/CStudioModelSceneObjectHandler.h"

#include "core/Log.h"
#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "scene/CStudioModel.h"
#include "scene/CStudioModelSceneObject.h"

#include <memory>

namespace
{

Name ModelKey()
{
    static const Name s_key("model");
    return s_key;
}

} // namespace

std::unique_ptr<CSceneObject> CStudioModelSceneObjectHandler::Create(Name)
{
    return std::make_unique<CStudioModelSceneObject>();
}

bool CStudioModelSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* studio = dynamic_cast<CStudioModelSceneObject*>(object);
    if (!studio || !LoadRenderable(element, object))
        return false;
    ResourceName name;
    // A missing or empty name fails the load, as does a model that does not load, which is also
    // logged.
    if (!ReadParamResource(ModelKey(), element, name) || name.Empty())
        return false;
    auto model = std::make_unique<CStudioModel>();
    if (!model->Load(name))
    {
        LogPrint(LOG_WARN, "sceneobject.studiomodel", "Studio model \"%s\": model \"%s\" could not be loaded",
                 object->GetName().str().c_str(), name.c_str());
        return false;
    }
    studio->SetModel(std::move(model), name);
    // Places the model at once, with no turn, so it shows at the object's position before the
    // first update.
    studio->UpdateModel(0.0f);
    return true;
}

bool CStudioModelSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* studio = dynamic_cast<CStudioModelSceneObject*>(object);
    if (!studio || !SaveRenderable(element, object))
        return false;
    return studio->GetModelName().Empty() || WriteParamResource(element, ModelKey(), studio->GetModelName());
}
