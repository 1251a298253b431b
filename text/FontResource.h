#pragma once

#include "core/Color.h"
#include "resources/FileHandler.h"
#include "resources/FileHeader.h"
#include "resources/FileInstance.h"
#include "text/hgexFont.h"

#include <memory>

class TiXmlElement;

// "font" (type 10): the text attributes of a font, read and kept; it loads and builds nothing.
// "fontx" (type 11): a TrueType font file (a raw "resource" it finds or declares) and the attributes;
// deploying it builds the hgexFont that texts draw with.
namespace Resources
{

constexpr int kFontTypeId = 10;
constexpr int kFontXTypeId = 11;

class FontHeader : public GenericFileHeader
{
  public:
    explicit FontHeader(int typeId = kFontTypeId) : GenericFileHeader(typeId)
    {
    }

    bool filter = false; // "mipmap" for "font", "filter" for "fontx": the glyph texture's filter flag
    float zorder = 0.5f;
    float scale = 1.0f;
    float proportion = 1.0f;
    float tracking = 0.0f;
    float spacing = 1.0f;
    float rotation = 0.0f; // read and kept; fonts have no rotation of their own
    int blendMode = 18;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

class FontXHeader : public FontHeader
{
  public:
    FontXHeader() : FontHeader(kFontXTypeId)
    {
    }

    int32_t size = 10;
    bool wrapping = true;
    bool bold = false;
    bool italic = false;
    bool stroke = false;

    /// The face's style bits: bold 1, italic 2, stroke 4.
    uint32_t StyleBits() const;
};

// A "font" builds nothing, so its instance is never ready.
class FontInstance : public GenericFileInstance
{
  public:
    void UpdateReady() override
    {
        SetReady(false);
    }
};

class FontXInstance : public Instance
{
  public:
    void Reset() override
    {
        fontFileId = kNoResource;
        font.reset();
    }
    void UpdateReady() override
    {
        SetReady(font != nullptr);
    }

    std::unique_ptr<hgexFont> font;
    ResourceId fontFileId = kNoResource; // the raw resource holding the TrueType file
};

bool ReadFontHeader(const HeaderPtr& header, const TiXmlElement* element);
bool ReadFontXHeader(const HeaderPtr& header, const TiXmlElement* element);
/// Finds or declares the raw resource of the font file and waits for it on the loader.
bool RequestFontX(const EntityPtr& entity);
/// Finds or declares the raw resource of the font file.
bool LoadFontX(const EntityPtr& entity);
/// Builds the font on the raw resource; false when it no longer exists.
bool DeployFontX(const EntityPtr& entity);

class FontHandler : public GenericHandler<kFontTypeId>, public GenericFileHandler
{
  public:
    FontHandler() : GenericHandler(Name("font"))
    {
    }

    void CloneHeader(HeaderPtr& out, const HeaderPtr& base) override;
    void CreateHeader(HeaderPtr& out) override;
    void CreateInstance(InstancePtr& out) override;
    ReadStepFn ReadStep() const override;
};

class FontXHandler : public GenericHandler<kFontXTypeId>, public GenericFileHandler
{
  public:
    FontXHandler() : GenericHandler(Name("fontx"))
    {
    }

    void CloneHeader(HeaderPtr& out, const HeaderPtr& base) override;
    void CreateHeader(HeaderPtr& out) override;
    void CreateInstance(InstancePtr& out) override;
    ReadStepFn ReadStep() const override;
    CheckStepFn CheckStep() const override;
    EntityStepFn RequestStep() const override;
    EntityStepFn LoadStep() const override;
    EntityStepFn DeployStep() const override;
};

/// The font of the ready "fontx" resource of that name, or null.
hgexFont* GetFontX(ResourceName name);
/// The same with the name formatted printf-style.
hgexFont* GetFontXF(const char* format, ...) __attribute__((format(printf, 1, 2)));
hgexFont* GetFontXById(ResourceId id);

} // namespace Resources

/// Registers the "font" and "fontx" resource types.
void RegisterFontResourceHandlers();
