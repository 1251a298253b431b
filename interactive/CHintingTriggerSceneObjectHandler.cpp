/*
 * Loads and saves the hinting trigger's own keys after the common active ones: the mask threshold,
 * the sprite mask and the hint list. The hint list's element is kept on the object so that saving
 * can write it back unchanged.
 */
#include "interactive/CHintingTriggerSceneObjectHandler.h"

#include "core/CParamValue.h"
#include "core/ParamReaders.h"
#include "core/ParamXml.h"
#include "core/XmlAttributes.h"
#include "interactive/CHintingTriggerSceneObject.h"
#include "scene/CSceneObjectElementUserData.h"

#include <tinyxml.h>

namespace
{

// The key names are built once, on the first call of K().
struct Keys
{
    Name maskThreshold{"mask-threshold"};
    Name spriteMask{"spritemask"};
    Name hintList{"hintlist"};
};

const Keys& K()
{
    static const Keys s_keys;
    return s_keys;
}

/// Appends every name of the param's array value to the trigger's list; other values add nothing.
void ReadHintList(const TiXmlElement* param, CHintingTriggerSceneObject& trigger)
{
    Name key;
    CParamValue value;
    // A param that fails to read or is not an array adds nothing; entries that are not names are
    // skipped, so an array of a, 3, b adds a and b.
    if (!ReadParamValue(param, key, value) || value.GetType() != typeArray)
        return;
    for (const CParamValue& entry : value.GetArray())
        if (entry.GetType() == typeName)
            trigger.AddHint(entry.GetName());
}

} // namespace

std::unique_ptr<CSceneObject> CHintingTriggerSceneObjectHandler::Create(Name)
{
    return std::make_unique<CHintingTriggerSceneObject>();
}

bool CHintingTriggerSceneObjectHandler::LoadActiveObjectProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* trigger = dynamic_cast<CHintingTriggerSceneObject*>(object);
    if (!trigger)
        return false;
    int32_t threshold = 0;
    if (ReadParamInt(K().maskThreshold, element, threshold))
        trigger->SetMaskThreshold(static_cast<uint8_t>(threshold & 0xFF));
    ResourceName sprite;
    if (ReadParamResource(K().spriteMask, element, sprite))
        trigger->SetSpriteMask(sprite);
    if (const TiXmlElement* param = XmlFindParamElement(element, K().hintList))
    {
        trigger->SetUserData(new CSceneObjectElementUserData(param));
        ReadHintList(param, *trigger);
    }
    return true;
}

bool CHintingTriggerSceneObjectHandler::SaveActiveObjectProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* trigger = dynamic_cast<CHintingTriggerSceneObject*>(object);
    if (!trigger)
        return false;
    WriteParamInt(XmlObtainParamElement(element, K().maskThreshold), "value", trigger->GetMaskThreshold());
    // The threshold is written on every save, but the sprite mask only when one is set.
    if (!trigger->GetSpriteMask().Empty())
        WriteParamResource(element, K().spriteMask, trigger->GetSpriteMask());
    const CSceneObjectElementUserDataPtr& userData = trigger->GetUserData();
    if (const TiXmlElement* kept = userData ? userData->GetElement() : nullptr)
        element->InsertEndChild(*kept);
    return true;
}
