/*
 * Reads the XML of "font" and "fontx" resources and carries a "fontx" through its steps. Request
 * and load both resolve the header's font file to a raw resource and store its id in the instance;
 * request also waits for it on the loader. Deploy then builds an hgexFont from that resource and
 * the header's attributes, moves it into the instance and marks it ready. The lookups hand out
 * that font only once the instance is ready.
 */
#include "text/FontResource.h"

#include "core/ParamReaders.h"
#include "core/ValueText.h"
#include "core/XmlAttributes.h"
#include "devices/ColorPacking.h"
#include "resources/BaseTask.h"
#include "resources/Context.h"
#include "resources/Entity.h"
#include "resources/Lent.h"
#include "resources/LibraryHandler.h"
#include "resources/Loader.h"
#include "resources/Request.h"
#include "resources/ResourceAccess.h"
#include "resources/ResourceManager.h"
#include "text/CTextRenderer.h"
#include "text/FontFace.h"

#include <tinyxml.h>

#include <cstdarg>
#include <typeinfo>

namespace Resources
{

namespace
{

void ReadBlendMode(const TiXmlElement* element, FontHeader& header)
{
    // Without the param or its value, the header keeps its blend mode, 18 by default.
    const TiXmlElement* param = XmlFindParamElement(element, Name("blendmode"));
    if (const char* text = param ? param->Attribute("value") : nullptr)
        ParseBlendMode(text, header.blendMode);
}

/// The keys both types share after the filter flag, in the order they are read.
void ReadTextKeys(const TiXmlElement* element, FontHeader& header)
{
    ReadParamFloat(Name("zorder"), element, header.zorder);
    ReadParamFloat(Name("scale"), element, header.scale);
    ReadParamFloat(Name("proportion"), element, header.proportion);
    ReadParamFloat(Name("tracking"), element, header.tracking);
    ReadParamFloat(Name("spacing"), element, header.spacing);
    ReadParamFloat(Name("rotation"), element, header.rotation);
    ReadParamColor(Name("color"), element, header.color);
}

/// The raw resource of the header's font file, found or declared for the entity; -1 when it does not resolve.
ResourceId ResolveFontFile(const EntityPtr& entity, FontXInstance*& instance)
{
    // Both parts must be of the fontx kinds; otherwise the id is the no-resource value and the
    // instance pointer may be null.
    auto* header = HeaderPartAs<FontXHeader>(entity);
    instance = InstancePartAs<FontXInstance>(entity);
    if (!header || !instance)
        return kNoResource;
    return RegisterRawFileForOwner(header->fileName, entity->Id());
}

} // namespace

uint32_t FontXHeader::StyleBits() const
{
    // E.g. bold and stroke give 1 | 4 = 5.
    return (bold ? hgexFonts::kStyleBold : 0u) | (italic ? hgexFonts::kStyleItalic : 0u) |
           (stroke ? hgexFonts::kStyleStroke : 0u);
}

bool ReadFontHeader(const HeaderPtr& header, const TiXmlElement* element)
{
    auto* font = dynamic_cast<FontHeader*>(header.get());
    if (!font || !ReadFileHeader(header, element))
        return false;
    // The shared keys follow the filter flag here too, but a "font" calls it "mipmap".
    ReadParamBool(Name("mipmap"), element, font->filter);
    ReadTextKeys(element, *font);
    ReadBlendMode(element, *font);
    return true;
}

bool ReadFontXHeader(const HeaderPtr& header, const TiXmlElement* element)
{
    auto* font = dynamic_cast<FontXHeader*>(header.get());
    if (!font || !ReadFileHeader(header, element))
        return false;
    ReadParamBool(Name("filter"), element, font->filter);
    ReadTextKeys(element, *font);
    ReadParamInt(Name("size"), element, font->size);
    ReadParamBool(Name("wrapping"), element, font->wrapping);
    ReadParamBool(Name("bold"), element, font->bold);
    ReadParamBool(Name("italic"), element, font->italic);
    ReadParamBool(Name("stroke"), element, font->stroke);
    ReadBlendMode(element, *font);
    return true;
}

bool RequestFontX(const EntityPtr& entity)
{
    FontXInstance* instance = nullptr;
    const ResourceId file = ResolveFontFile(entity, instance);
    // Without a context there is nothing to attach the wait request to.
    if (file == kNoResource || !entity->ContextPart())
        return false;
    RequestPtr request(new Request());
    // The wait task and the entity's context share one request.
    boost::intrusive_ptr<WaitResourceTask> task(new WaitResourceTask(file));
    task->SetRequest(request);
    entity->ContextPart()->AddRequest(request);
    // Stored before submitting, so the id is in place whatever the submission does.
    instance->fontFileId = file;
    return Loader::Instance()->Submit(task, true);
}

bool LoadFontX(const EntityPtr& entity)
{
    FontXInstance* instance = nullptr;
    // Same resolution as the request step, with no waiting.
    const ResourceId file = ResolveFontFile(entity, instance);
    if (file == kNoResource)
        return false;
    instance->fontFileId = file;
    return true;
}

bool DeployFontX(const EntityPtr& entity)
{
    auto* header = HeaderPartAs<FontXHeader>(entity);
    auto* instance = InstancePartAs<FontXInstance>(entity);
    // A file id that no longer resolves stops deployment before any font is built.
    if (!header || !instance || !Find(instance->fontFileId))
        return false;
    auto font = std::make_unique<hgexFont>();
    // The face comes from the raw file at the header's size and style bits.
    font->SetFace(instance->fontFileId, header->size, header->StyleBits());
    font->SetScale(header->scale);
    font->SetProportion(header->proportion);
    font->SetTracking(header->tracking);
    font->SetSpacing(header->spacing);
    // Wrapping and filter are set only when they differ from the new font's own value, so an equal
    // value calls no setter.
    if (font->GetWrapping() != header->wrapping)
        font->SetWrapping(header->wrapping);
    // Colour, blend mode and depth belong to the font's renderer, not to the font.
    hgexFonts::CTextRenderer& renderer = font->GetRenderer();
    renderer.SetColor(PackColor(header->color));
    renderer.SetBlendMode(header->blendMode);
    renderer.SetDepth(header->zorder);
    if (font->GetFilter() != header->filter)
        font->SetFilter(header->filter);
    LabelLentObject(*font, "font", header->name);
    // The instance now owns the font; any font it held before is destroyed.
    instance->font = std::move(font);
    instance->SetReady(true);
    return true;
}

void FontHandler::CloneHeader(HeaderPtr& out, const HeaderPtr& base)
{
    // Exactly a font header: a fontx header would lose its face fields.
    const Header* header = base.get();
    // typeid matches only the exact dynamic type, so any derived header, fontx included, yields a
    // null copy.
    out = header && typeid(*header) == typeid(FontHeader) ? new FontHeader(static_cast<const FontHeader&>(*header))
                                                          : nullptr;
}
void FontHandler::CreateHeader(HeaderPtr& out)
{
    out = new FontHeader();
}
void FontHandler::CreateInstance(InstancePtr& out)
{
    out = new FontInstance();
}
Handler::ReadStepFn FontHandler::ReadStep() const
{
    return &ReadFontHeader;
}

void FontXHandler::CloneHeader(HeaderPtr& out, const HeaderPtr& base)
{
    CopyHeaderAs<FontXHeader>(out, base);
}
void FontXHandler::CreateHeader(HeaderPtr& out)
{
    out = new FontXHeader();
}
void FontXHandler::CreateInstance(InstancePtr& out)
{
    out = new FontXInstance();
}
Handler::ReadStepFn FontXHandler::ReadStep() const
{
    return &ReadFontXHeader;
}
Handler::CheckStepFn FontXHandler::CheckStep() const
{
    return &CheckFileHeader;
}
Handler::EntityStepFn FontXHandler::RequestStep() const
{
    return &RequestFontX;
}
Handler::EntityStepFn FontXHandler::LoadStep() const
{
    return &LoadFontX;
}
Handler::EntityStepFn FontXHandler::DeployStep() const
{
    return &DeployFontX;
}

hgexFont* GetFontX(ResourceName name)
{
    auto* instance = GetReadyInstance<FontXInstance>(kFontXTypeId, name);
    return instance ? instance->font.get() : nullptr;
}

hgexFont* GetFontXF(const char* format, ...)
{
    // One static manager formats the names for every call.
    static hgeResourceManager formatter;
    va_list args;
    va_start(args, format);
    const ResourceName name = formatter.FormatNameV(format, args);
    va_end(args);
    // The formatted name is looked up like any other, so an unready font still gives null.
    return GetFontX(name);
}

hgexFont* GetFontXById(ResourceId id)
{
    // Null unless the instance of that id is ready.
    auto* instance = GetReadyInstanceById<FontXInstance>(id);
    return instance ? instance->font.get() : nullptr;
}

} // namespace Resources

void RegisterFontResourceHandlers()
{
    Resources::RegisterHandler(new Resources::FontHandler());
    Resources::RegisterHandler(new Resources::FontXHandler());
}
