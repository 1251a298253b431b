/*
 * Reads and writes a layer's element. Loading first applies the container's display keys and the
 * enabled flag, then loads each nested scene object and adopts it at once, and finally records the
 * GUIDs listed under "references"; the layer itself turns those GUIDs into children when it is
 * registered. Saving writes the display keys, "enabled" and one "reference" element per GUID the
 * layer reports.
 */
#include "scene/CLayerSceneObjectHandler.h"

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "scene/CLayerSceneObject.h"
#include "scene/SceneDocument.h"
#include "scene/SceneProperties.h"

#include <tinyxml.h>

#include <memory>

std::unique_ptr<CSceneObject> CLayerSceneObjectHandler::Create(Name)
{
    return std::make_unique<CLayerSceneObject>();
}

bool CLayerSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* layer = dynamic_cast<CLayerSceneObject*>(object);
    if (!layer || !element)
        return false;
    LoadDisplayProperties(element, layer);
    bool enabled = true;
    // "active" is read only when reading "enabled" fails; with neither key the layer keeps its
    // current state, which is enabled at construction.
    if (ReadParamBool(Name("enabled"), element, enabled) || ReadParamBool(Name("active"), element, enabled))
        layer->SetEnabled(enabled);
    for (const TiXmlElement* child = element->FirstChildElement("sceneObject"); child;
         child = child->NextSiblingElement("sceneObject"))
    {
        CSceneObject* loaded = nullptr;
        // A nested object that fails to load is skipped, and a false answer from AdoptChild is
        // ignored, so neither makes the whole load fail.
        if (LoadSceneObject(child, loaded) && loaded)
            layer->AdoptChild(loaded);
    }
    if (const TiXmlElement* references = XmlFindParamElement(element, Name("references")))
        for (const TiXmlElement* reference = references->FirstChildElement("reference"); reference;
             reference = reference->NextSiblingElement("reference"))
        {
            Guid guid{};
            // A reference without a readable guid is skipped; AddReference itself drops all-zero
            // and duplicate GUIDs.
            if (XmlReadGuidAttribute(reference, Name("guid"), guid))
                layer->AddReference(guid);
        }
    return true;
}

bool CLayerSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* layer = dynamic_cast<CLayerSceneObject*>(object);
    if (!layer || !element)
        return false;
    SaveDisplayProperties(element, layer);
    WriteParamBool(XmlObtainParamElement(element, Name("enabled")), "value", layer->IsEnabled());
    TiXmlElement* references = XmlObtainParamElement(element, Name("references"));
    // The list also holds GUIDs that found no object and the GUIDs children received after
    // adoption, so all of them are written back.
    for (const Guid& guid : layer->GetReferences())
    {
        auto reference = std::make_unique<TiXmlElement>("reference");
        WriteGuidAttribute(reference.get(), "guid", guid);
        references->LinkEndChild(reference.release());
    }
    return true;
}
