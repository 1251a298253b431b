/*
 * Moves the properties shared by renderable and active scene objects between an element's "param"
 * children and the object's getters and setters. Each load calls a setter only after its key was
 * read, so absent or unreadable keys keep the object's value. Each save writes every key, except
 * the hit body, which needs a body to describe. The keys are interned once in a static reached
 * through K(), and the hit body travels as a ParamMap turned into or out of a CHitBody.
 */
#include "scene/SceneProperties.h"

#include "core/CParamValue.h"
#include "core/Color.h"
#include "core/ParamReaders.h"
#include "core/ParamXml.h"
#include "core/ValueText.h"
#include "core/XmlAttributes.h"
#include "scene/HitBodyParams.h"
#include "scene/IActiveSceneObject.h"
#include "scene/IRenderableSceneObject.h"

#include <tinyxml.h>

#include <cstdint>

namespace
{

// The keys, interned once.
struct Keys
{
    Name renderStage{"render-stage"};
    Name renderLayer{"render-layer"};
    Name visible{"visible"};
    Name defParams{"defparams"};
    Name defTransform{"deftransform"};
    Name color{"color"};
    Name zOrder{"zorder"};
    Name blendMode{"blendmode"};
    Name priority{"priority"};
    Name active{"active"};
    Name enabled{"enabled"};
    Name debug{"debug"};
    Name occluder{"occluder"};
    Name autoHint{"autohint"};
    Name cursor{"cursor"};
    Name hitBody{"hitbody"};
};

// The function-local static is built on the first call, only once even with several threads, and
// every reader and writer here reuses it.
const Keys& K()
{
    static const Keys s_keys;
    return s_keys;
}

// Gives the param child for a key; every save that writes a "value" attribute itself goes through
// it.
TiXmlElement* Param(TiXmlElement* element, Name key)
{
    return XmlObtainParamElement(element, key);
}

void ReadBlendMode(const TiXmlElement* element, IRenderableSceneObject* object)
{
    const TiXmlElement* param = XmlFindParamElement(element, K().blendMode);
    const char* text = param ? param->Attribute("value") : nullptr;
    // The mode starts at the current one, so an unreadable value leaves it unchanged, and the
    // setter is called only on a real change.
    int mode = object->GetBlendMode();
    if (ParseBlendMode(text, mode) && mode != object->GetBlendMode())
        object->SetBlendMode(mode);
}

void ReadHitBody(const TiXmlElement* element, IActiveSceneObject* object)
{
    const TiXmlElement* param = XmlFindParamElement(element, K().hitBody);
    ParamMap description;
    // A missing param or an unreadable list keeps the current body. So does a description that
    // CreateHitBody refuses.
    if (!param || !ReadParamsElement(param, description))
        return;
    if (CHitBody* body = CreateHitBody(description))
        object->SetHitBody(body);
}

void WriteHitBodyParam(TiXmlElement* element, CHitBody* body)
{
    ParamMap description;
    // Without a body, or when the body cannot be described, no "hitbody" param is written at all.
    if (body && WriteHitBody(*body, description))
        WriteParamsElement(Param(element, K().hitBody), description);
}

} // namespace

bool ReadSceneColor(Name key, const TiXmlElement* element, Color& out)
{
    const TiXmlElement* param = XmlFindParamElement(element, key);
    const char* text = param ? param->Attribute("value") : nullptr;
    // There are five slots, one more than a colour uses, so a fifth number pushes the count past
    // four and the text is refused.
    float numbers[5];
    int count = 0;
    if (!ParseNumberList(text, numbers, 5, count) || count == 0 || count > 4)
        return false;
    // Two to four numbers are read again from the whole text by the colour text parser.
    if (count > 1)
        return ParseColorText(text, out);
    // One number: a packed ARGB value scaled down by 2^32.
    uint32_t packed = 0;
    if (!PackedColorNumber(numbers[0], packed))
        return false;
    out = Color::FromARGB(packed);
    return true;
}

bool LoadRenderableProperties(const TiXmlElement* element, IRenderableSceneObject* object)
{
    if (!element || !object)
        return false;
    // The same Name and the same flag are reused across keys; each setter runs only after its own
    // read succeeded.
    Name name;
    if (ReadParamName(K().renderStage, element, name))
        object->SetRenderStage(name);
    if (ReadParamName(K().renderLayer, element, name))
        object->SetRenderLayer(name);
    bool flag = false;
    if (ReadParamBool(K().visible, element, flag))
        object->SetVisible(flag);
    if (ReadParamBool(K().defParams, element, flag))
        object->SetDefParams(flag);
    if (ReadParamBool(K().defTransform, element, flag))
        object->SetDefTransform(flag);
    Color color;
    if (ReadSceneColor(K().color, element, color))
        object->SetColor(color);
    float z = 0.0f;
    if (ReadParamFloat(K().zOrder, element, z))
        object->SetZ(z);
    ReadBlendMode(element, object);
    // True whatever keys were found or read.
    return true;
}

bool SaveRenderableProperties(TiXmlElement* element, IRenderableSceneObject* object)
{
    if (!element || !object)
        return false;
    WriteParamName(element, K().renderStage, object->GetRenderStage());
    WriteParamName(element, K().renderLayer, object->GetRenderLayer());
    WriteParamBool(Param(element, K().visible), "value", object->IsVisible());
    WriteParamBool(Param(element, K().defParams), "value", object->GetDefParams());
    WriteParamBool(Param(element, K().defTransform), "value", object->GetDefTransform());
    WriteParamColor(Param(element, K().color), "value", object->GetColor());
    WriteParamText(Param(element, K().blendMode), "value", FormatBlendMode(object->GetBlendMode()));
    WriteParamFloat(Param(element, K().zOrder), "value", object->GetZ());
    return true;
}

bool LoadActiveProperties(const TiXmlElement* element, IActiveSceneObject* object, bool skipHitBody)
{
    if (!element || !object)
        return false;
    int32_t priority = 0;
    if (ReadParamInt(K().priority, element, priority))
        object->SetPriority(priority);
    bool flag = false;
    // "enabled" is read only when "active" is missing or unreadable, so a document that holds both
    // takes "active".
    if (ReadParamBool(K().active, element, flag) || ReadParamBool(K().enabled, element, flag))
        object->SetEnabled(flag);
    if (ReadParamBool(K().debug, element, flag))
        object->SetDebug(flag);
    if (ReadParamBool(K().occluder, element, flag))
        object->SetOccluder(flag);
    if (ReadParamBool(K().autoHint, element, flag))
        object->SetAutoHint(flag);
    Name cursor;
    if (ReadParamName(K().cursor, element, cursor))
        object->SetCursor(cursor);
    if (!skipHitBody)
        ReadHitBody(element, object);
    return true;
}

bool SaveActiveProperties(TiXmlElement* element, IActiveSceneObject* object, bool skipHitBody)
{
    if (!element || !object)
        return false;
    WriteParamInt(Param(element, K().priority), "value", object->GetPriority());
    // The enabled flag is always written as "active", so a document that was read through
    // "enabled" comes back with "active".
    WriteParamBool(Param(element, K().active), "value", object->IsEnabled());
    WriteParamBool(Param(element, K().debug), "value", object->IsDebug());
    WriteParamBool(Param(element, K().occluder), "value", object->IsOccluder());
    WriteParamBool(Param(element, K().autoHint), "value", object->IsAutoHint());
    WriteParamName(element, K().cursor, object->GetCursor());
    if (!skipHitBody)
        WriteHitBodyParam(element, object->GetHitBody());
    return true;
}
