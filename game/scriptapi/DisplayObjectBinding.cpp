// Script class DisplayObject (CDisplayObject): colour, depth, visibility and the render stage and layer of every drawn
// scene object. It has no holder of its own: display objects reach scripts only as scene-object classes.
#include "core/Color.h"
#include "game/scriptapi/SceneBinding.h"
#include "game/scriptapi/SceneScriptApi.h"
#include "render/CDisplayObject.h"

namespace
{

Color ColorOf(const CDisplayObject& object)
{
    return object.GetColor();
}

float DepthOf(const CDisplayObject& object)
{
    return object.GetZ();
}

bool IsVisible(const CDisplayObject& object)
{
    return object.IsVisible();
}

Name StageOf(const CDisplayObject& object)
{
    return object.GetRenderStage();
}

void SetStage(CDisplayObject& object, const Name& stage)
{
    object.SetRenderStage(stage);
}

Name LayerOf(const CDisplayObject& object)
{
    return object.GetRenderLayer();
}

void SetLayer(CDisplayObject& object, const Name& layer)
{
    object.SetRenderLayer(layer);
}

} // namespace

void RegisterDisplayObjectScriptApi(lua_State* state)
{
    luabind::module(state)[luabind::class_<CDisplayObject>("DisplayObject")
                               .def("GetColor", &ColorOf)
                               .def("SetColor", &CDisplayObject::SetColor)
                               .def("GetZ", &DepthOf)
                               .def("SetZ", &CDisplayObject::SetZ)
                               .def("IsVisible", &IsVisible)
                               .def("SetVisible", &CDisplayObject::SetVisible)
                               .property("color", &ColorOf, &CDisplayObject::SetColor)
                               .property("z", &DepthOf, &CDisplayObject::SetZ)
                               .property("visible", &IsVisible, &CDisplayObject::SetVisible)
                               .property("renderStage", &StageOf, &SetStage)
                               .property("renderLayer", &LayerOf, &SetLayer)];
}
