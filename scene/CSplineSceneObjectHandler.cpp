/*
 * Loads and saves spline scene objects: the renderable keys, the visualize flag, then the spline
 * read from its own param element.
 */
#include "scene/CSplineSceneObjectHandler.h"

#include "core/ParamReaders.h"
#include "core/ParamXml.h"
#include "core/Spline.h"
#include "core/XmlAttributes.h"
#include "scene/CSplineSceneObject.h"

std::unique_ptr<CSceneObject> CSplineSceneObjectHandler::Create(Name)
{
    return std::make_unique<CSplineSceneObject>();
}

bool CSplineSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* spline = dynamic_cast<CSplineSceneObject*>(object);
    if (!spline)
        return false;
    LoadRenderable(element, object);
    bool visualize = false;
    // Visualize is set before the spline: with no spline yet no arrows are made, and SetSpline
    // then builds them once.
    if (ReadParamBool(Name("visualize"), element, visualize))
        spline->SetVisualize(visualize);
    boost::intrusive_ptr<Spline> read;
    // A spline that cannot be read fails the load, with the flag already applied.
    if (!ReadSpline(XmlFindParamElement(element, Name("spline")), read))
        return false;
    spline->SetSpline(read);
    return true;
}

bool CSplineSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* spline = dynamic_cast<CSplineSceneObject*>(object);
    if (!spline || !SaveRenderable(element, object))
        return false;
    // The results of these writes are not checked; only the renderable save decides failure.
    WriteParamBool(XmlObtainParamElement(element, Name("visualize")), "value", spline->GetVisualize());
    // Without a spline an empty one is written: the object then loads again, answering (0, 0) as it does now.
    const Spline none;
    WriteSpline(XmlObtainParamElement(element, Name("spline")), spline->GetSpline() ? *spline->GetSpline() : none);
    return true;
}
