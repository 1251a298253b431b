/*
 * Reads a simple tooltip from its scene element: the common renderable keys first, then the shared
 * tooltip font, the animation, the position, a text looked up by key in a string table, and the
 * text box. The load fails for an object that is not a tooltip, a failed renderable load or a
 * missing font. The element itself is kept as user data, and saving writes its children back, not
 * the object's current state.
 */
#include "scene/CSimpleTooltipHandler.h"

#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "resources/StringTableHandler.h"
#include "scene/CSceneObjectElementUserData.h"
#include "scene/CSimpleTooltip.h"
#include "text/FontResource.h"
#include "text/TextAlignment.h"

#include <tinyxml.h>

#include <string>

std::unique_ptr<CSceneObject> CSimpleTooltipHandler::Create(Name)
{
    return std::make_unique<CSimpleTooltip>();
}

bool CSimpleTooltipHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* tooltip = dynamic_cast<CSimpleTooltip*>(object);
    if (!tooltip || !LoadRenderable(element, object))
        return false;
    hgexFont* font = Resources::GetFontX(ResourceName("SimpleTooltipFont"));
    if (!font)
        return false;
    // Bound first: binding takes the font's colour, blend mode and depth into the text, and the depth must
    // stay the one the animation gives (just in front of it).
    hgexText& text = tooltip->GetText();
    text.SetFont(font);
    ResourceName animation;
    if (ReadParamResource(Name("animation"), element, animation))
        tooltip->SetAnimation(animation);
    float position[2] = {};
    if (ReadParamFloats(Name("position"), element, 2, position))
        tooltip->SetPosition(position[0], position[1]);
    std::string key;
    const char* string = nullptr;
    // When the "text" param or its "value" is missing, or the table lookup yields null, no text is
    // assigned and wrapping and alignment stay untouched.
    if (XmlGetAttribute(XmlFindParamElement(element, Name("text")), "value", key))
        string = FindStringInTable(Resources::GetStringTable(ResourceName("simple-tooltip-strings")), key.c_str());
    if (string)
    {
        text.SetWordWrap(true);
        const int32_t centred = hgexFonts::kAlignCenter | hgexFonts::kAlignMiddle;
        text.SetTextAlignment(centred);
        text.SetLineAlignment(centred);
        text.AssignNarrow(string, hgexString::kUtf8);
    }
    float textPos[4] = {};
    if (ReadParamFloats(Name("textPos"), element, 4, textPos))
        tooltip->SetTextPos(textPos[0], textPos[1], textPos[2], textPos[3]);
    tooltip->SetUserData(new CSceneObjectElementUserData(element));
    return true;
}

bool CSimpleTooltipHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    const CSceneObjectElementUserDataPtr& userData = object->GetUserData();
    // Without user data, as for an object this handler never loaded, the save fails.
    return userData && userData->WriteChildren(element);
}
