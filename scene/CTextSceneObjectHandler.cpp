/*
 * Reads and writes the params of text scene objects. Loading needs "font" and "rect" and fails
 * without either. It sets the flags before the font and rectangle, so the fit and placement are
 * computed with them already in force. The text comes from a string table key when that table is
 * ready, else it is taken literally. Saving writes every key back, with the current text escaped.
 */
#include "scene/CTextSceneObjectHandler.h"

#include "core/ParamReaders.h"
#include "core/ValueText.h"
#include "core/XmlAttributes.h"
#include "resources/StringTableHandler.h"
#include "scene/CTextSceneObject.h"

#include <tinyxml.h>

#include <string>

namespace
{

/// The "value" text of a param; false when the param or the attribute is missing.
bool ReadParamText(const TiXmlElement* element, const char* key, std::string& out)
{
    return XmlGetAttribute(XmlFindParamElement(element, Name(key)), "value", out);
}

/// A parsed alignment flag word, or 0 when the key is missing or does not parse.
int32_t ReadAlignment(const TiXmlElement* element, const char* key)
{
    std::string text;
    int flags = 0;
    // Example: a missing key and text that ParseTextAlign rejects both give 0, so loading always
    // sets both alignments.
    if (!ReadParamText(element, key, text) || !ParseTextAlign(text.c_str(), flags))
        return 0;
    return flags;
}

/// Line breaks and tabs as the escapes that reading decodes, so that the text reads back as it is.
std::string EscapeText(const std::string& text)
{
    std::string escaped;
    // Each character is copied except \n, \r and \t, which become two characters each; other
    // control bytes pass unchanged.
    for (char c : text)
    {
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\t')
            escaped += "\\t";
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

std::unique_ptr<CSceneObject> CTextSceneObjectHandler::Create(Name)
{
    return std::make_unique<CTextSceneObject>();
}

bool CTextSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* text = dynamic_cast<CTextSceneObject*>(object);
    if (!text || !LoadRenderable(element, object))
        return false;
    ResourceName font;
    float rect[4] = {};
    // The rect is x, y, width, height; SetRect turns it into left, top, right, bottom.
    if (!ReadParamResource(Name("font"), element, font) || !ReadParamFloats(Name("rect"), element, 4, rect))
        return false;
    bool flag = false;
    // An absent flag leaves the object's current setting.
    if (ReadParamBool(Name("relative"), element, flag))
        text->SetRelative(flag);
    if (ReadParamBool(Name("fit"), element, flag))
        text->SetFit(flag);
    // Relative and fit are already set, so SetFont and SetRect below fit and place the text with
    // them.
    text->SetFont(font);
    text->SetRect(rect[0], rect[1], rect[2], rect[3]);

    std::string table, value;
    // A table name that is empty or not loaded yet makes "text" a literal string instead of a key.
    const bool hasTable = ReadParamText(element, "string-table", table) && !table.empty() &&
                          Resources::GetStringTable(ResourceName(table)) != nullptr;
    if (ReadParamText(element, "text", value))
    {
        if (hasTable)
            text->SetTextFromTable(ResourceName(table), value.c_str(), true);
        else
            text->GetTextObject().AssignNarrow(value.c_str(), hgexString::kUtf8);
    }
    if (ReadParamBool(Name("wordwrap"), element, flag))
        text->GetTextObject().SetWordWrap(flag);
    text->GetTextObject().SetTextAlignment(ReadAlignment(element, "text-align"));
    text->GetTextObject().SetLineAlignment(ReadAlignment(element, "line-align"));
    return true;
}

bool CTextSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* text = dynamic_cast<CTextSceneObject*>(object);
    if (!text || !SaveRenderable(element, object))
        return false;
    const Box2<float>& rect = text->GetRect();
    WriteParamResource(element, Name("font"), text->GetFontName());
    // Width and height are written rather than right and bottom, matching what loading reads.
    WriteParamText(XmlObtainParamElement(element, Name("rect")), "value",
                   FormatFloat(rect.min.x) + " " + FormatFloat(rect.min.y) + " " + FormatFloat(rect.GetWidth()) + " " +
                       FormatFloat(rect.GetHeight()));
    WriteParamBool(XmlObtainParamElement(element, Name("relative")), "value", text->IsRelative());
    WriteParamBool(XmlObtainParamElement(element, Name("fit")), "value", text->GetFit());
    WriteParamText(XmlObtainParamElement(element, Name("text")), "value", EscapeText(text->GetText()));
    WriteParamBool(XmlObtainParamElement(element, Name("wordwrap")), "value", text->GetTextObject().GetWordWrap());
    WriteParamText(XmlObtainParamElement(element, Name("text-align")), "value",
                   FormatTextAlign(text->GetTextObject().GetTextAlignment()));
    WriteParamText(XmlObtainParamElement(element, Name("line-align")), "value",
                   FormatTextAlign(text->GetTextObject().GetLineAlignment()));
    return true;
}
