/*
 * Both overrides forward to static helpers that cast the object to the renderable interface.
 * Subclasses with keys of their own can then call the same helpers in their own order.
 */
#include "scene/CRenderableHandler.h"

#include "scene/IRenderableSceneObject.h"
#include "scene/SceneProperties.h"

bool CRenderableHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    return LoadRenderable(element, object);
}

bool CRenderableHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    return SaveRenderable(element, object);
}

bool CRenderableHandler::LoadRenderable(const TiXmlElement* element, CSceneObject* object)
{
    // The cast yields null for an object that is not renderable, and that null is passed on as it
    // is.
    return LoadRenderableProperties(element, dynamic_cast<IRenderableSceneObject*>(object));
}

bool CRenderableHandler::SaveRenderable(TiXmlElement* element, CSceneObject* object)
{
    return SaveRenderableProperties(element, dynamic_cast<IRenderableSceneObject*>(object));
}
