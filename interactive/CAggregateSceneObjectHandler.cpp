/*
 * Reads and writes the aggregate scene object's document properties: loading sets the expendable
 * flag, builds the tree from the first component element and keeps that element; saving copies the
 * kept element back and then writes the flag.
 */
#include "interactive/CAggregateSceneObjectHandler.h"

#include "components/CComponent.h"
#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "interactive/CAggregateSceneObject.h"
#include "interactive/ComponentReader.h"
#include "scene/CSceneObjectElementUserData.h"

#include <tinyxml.h>

namespace
{
Name ExpendableKey()
{
    static const Name s_key("expendable");
    return s_key;
}
} // namespace

std::unique_ptr<CSceneObject> CAggregateSceneObjectHandler::Create(Name)
{
    return std::make_unique<CAggregateSceneObject>();
}

bool CAggregateSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* aggregate = dynamic_cast<CAggregateSceneObject*>(object);
    if (!aggregate || !element)
        return false;
    // An absent or unreadable flag leaves the object's own default.
    bool expendable = true;
    if (ReadParamBool(ExpendableKey(), element, expendable))
        aggregate->SetExpendable(expendable);
    const TiXmlElement* componentElement = element->FirstChildElement("component");
    // A missing or unreadable component still counts as a successful load: the object simply has
    // no tree.
    if (!componentElement)
        return true;
    CComponentPtr root;
    if (!ReadComponent(componentElement, root))
        return true;
    // Parameters are applied before SetComponent, so the tree is complete before SyncRegistration
    // may register it.
    ReadComponentParams(componentElement, root.get());
    CSceneObjectElementUserDataPtr kept(new CSceneObjectElementUserData(componentElement));
    aggregate->SetComponent(root);
    aggregate->SetUserData(kept);
    return true;
}

bool CAggregateSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* aggregate = dynamic_cast<CAggregateSceneObject*>(object);
    if (!aggregate || !element)
        return false;
    // A copy: the kept element stays for the next save (moving it out would leave later saves without the tree).
    const CSceneObjectElementUserDataPtr& userData = aggregate->GetUserData();
    if (const TiXmlElement* kept = userData ? userData->GetElement() : nullptr)
        element->InsertEndChild(*kept);
    // The flag is written on every save, after the copied tree, so the default value is stored
    // explicitly too.
    return WriteParamBool(XmlObtainParamElement(element, ExpendableKey()), "value", aggregate->IsExpendable());
}
