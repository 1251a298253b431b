/*
 * Reads and writes the mouse-shake object's XML parameters. Loading takes the callback from the
 * "value" attribute of the "onactivate" element. It passes each of the four detector settings to
 * its clamping setter only when that key reads, so a missing key keeps the detector's default.
 * Saving writes all five values in order, and the && chain stops at the first write that fails.
 */
#include "interactive/CMouseShakeSceneObjectHandler.h"

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "interactive/CMouseShakeSceneObject.h"

#include <tinyxml.h>

namespace
{

struct Keys
{
    Name onActivate{"onactivate"};
    Name time{"time"};
    Name magnitude{"magnitude"};
    Name threshold{"threshold"};
    Name sensitivity{"sensitivity"};
};

const Keys& K()
{
    // The key names are built once, on first use, and shared by load and save.
    static const Keys s_keys;
    return s_keys;
}

/// Passes the key's float to the setter when it reads.
template <class Setter> void ReadSetting(Name key, const TiXmlElement* element, Setter set)
{
    float value = 0.0f;
    if (ReadParamFloat(key, element, value))
        set(value);
}

bool WriteSetting(TiXmlElement* element, Name key, float value)
{
    // Each setting goes in the "value" attribute of its key's parameter element, which is obtained
    // or made under the object's element.
    return WriteParamFloat(XmlObtainParamElement(element, key), "value", value);
}

} // namespace

std::unique_ptr<CSceneObject> CMouseShakeSceneObjectHandler::Create(Name)
{
    return std::make_unique<CMouseShakeSceneObject>();
}

bool CMouseShakeSceneObjectHandler::LoadActiveObjectProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* shake = dynamic_cast<CMouseShakeSceneObject*>(object);
    // An object that is not a mouse-shake object fails the load.
    if (!shake)
        return false;
    const TiXmlElement* param = XmlFindParamElement(element, K().onActivate);
    if (const char* value = param ? param->Attribute("value") : nullptr)
        shake->SetCallback(value);
    CMouseShakeDetector& detector = shake->GetDetector();
    ReadSetting(K().time, element, [&](float v) { detector.SetTime(v); });
    ReadSetting(K().magnitude, element, [&](float v) { detector.SetMagnitude(v); });
    ReadSetting(K().threshold, element, [&](float v) { detector.SetThreshold(v); });
    ReadSetting(K().sensitivity, element, [&](float v) { detector.SetSensitivity(v); });
    return true;
}

bool CMouseShakeSceneObjectHandler::SaveActiveObjectProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* shake = dynamic_cast<CMouseShakeSceneObject*>(object);
    if (!shake)
        return false;
    const CMouseShakeDetector& detector = shake->GetDetector();
    return WriteParamText(XmlObtainParamElement(element, K().onActivate), "value", shake->GetCallback()) &&
           WriteSetting(element, K().time, detector.GetTime()) &&
           WriteSetting(element, K().magnitude, detector.GetMagnitude()) &&
           WriteSetting(element, K().threshold, detector.GetThreshold()) &&
           WriteSetting(element, K().sensitivity, detector.GetSensitivity());
}
