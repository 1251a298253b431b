#pragma once

// Text tests: the real resource types over a temporary data folder (ResourceFixture), drawing on the SDL
// device over the recording GL driver, whose textures keep their pixels in memory. The device also keeps
// every quad written into its batches.
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "platform/gl/GLRecordingDriver.h"
#include "tests/render/ResourceFixture.h"
#include "text/CFontSymbolMap.h"
#include "text/FontResource.h"
#include "text/hgexFont.h"
#include "text/hgexText.h"

#include <memory>
#include <string>
#include <vector>

class RecordingTextDevice : public CSDLDirect3D9Device
{
  public:
    RecordingTextDevice() : CSDLDirect3D9Device(std::make_unique<GL::GLRecordingDriver>())
    {
    }

    Graphics::Vertex* BeginBatch(int32_t primitive, int32_t texture, int32_t blend, int32_t& room) override
    {
        m_open = CSDLDirect3D9Device::BeginBatch(primitive, texture, blend, room);
        rooms.push_back(room);
        return m_open;
    }
    void EndBatch(int32_t primitives) override
    {
        if (m_open)
            vertices.insert(vertices.end(), m_open, m_open + primitives * 4);
        batches.push_back(primitives);
        m_open = nullptr;
        CSDLDirect3D9Device::EndBatch(primitives);
    }
    void CreateTexture(boost::intrusive_ptr<CTexture>& out, const TextureDescription& description) override
    {
        out = nullptr;
        if (!failTextures)
            CSDLDirect3D9Device::CreateTexture(out, description);
    }

    GL::GLRecordingDriver& Recorder()
    {
        return static_cast<GL::GLRecordingDriver&>(Driver());
    }
    /// Primitives the driver was asked to draw since the log was last cleared.
    uint32_t DrawnPrimitives()
    {
        uint32_t total = 0;
        for (const GL::GLRecordingDriver::Draw& draw : Recorder().Draws())
            total += draw.primitives;
        return total;
    }
    void ClearRecords()
    {
        vertices.clear();
        batches.clear();
        rooms.clear();
        Recorder().ClearLog();
    }

    bool failTextures = false;
    std::vector<Graphics::Vertex> vertices; // four per quad, in the order written
    std::vector<int32_t> batches;           // quads per ended batch
    std::vector<int32_t> rooms;             // room given per begun batch

  private:
    Graphics::Vertex* m_open = nullptr;
};

/// Glyphs of fixed measures without FreeType, for layout and drawing tests: every printable ASCII
/// character advances 10 and has an 8 x 10 bitmap whose top is 10 above the baseline; the space advances
/// 5 and has no bitmap. The font's size is 16, so its line height and baseline are 16.
inline void FillFixedGlyphs(hgexBaseFont& font)
{
    hgexFonts::CFontSymbolMap& map = font.GetSymbolMap();
    for (char16_t code = 32; code < 127; ++code)
    {
        hgexFonts::GlyphInfo& glyph = *map.CreateGlyph(code);
        const bool blank = code == 32;
        glyph.left = blank ? 0 : 1;
        glyph.top = blank ? 0 : 10;
        glyph.width = blank ? 0 : 8;
        glyph.height = blank ? 0 : 10;
        glyph.advanceX = blank ? 5 : 10;
        glyph.leftF = float(glyph.left), glyph.topF = float(glyph.top);
        glyph.widthF = float(glyph.width), glyph.heightF = float(glyph.height);
        glyph.advanceXF = float(glyph.advanceX);
        glyph.tx0 = glyph.ty0 = 0.0f;
        glyph.tx1 = glyph.ty1 = 1.0f;
        glyph.rasterised = true;
    }
    font.GetParams().size = 16.0f;
    font.GetParams().Update();
}

class TextFixture : public ResourceFixture
{
  protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterFontResourceHandlers();
        settings.windowed = true;
        settings.width = 320u;
        settings.height = 240u;
        settings.bitsPerPixel = 32u;
        device = new RecordingTextDevice();
        device->SetSettings(&settings);
        ASSERT_TRUE(CGraphicsDevice::SetActiveDevice(device));
        device->ClearRecords();
    }

    /// DejaVu Sans from Debian's fonts-dejavu-core, copied into the data folder as `path`.
    void CopyDejaVu(const std::string& path)
    {
        const std::string bytes = TestSupport::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        ASSERT_FALSE(bytes.empty()) << "fonts-dejavu-core is not installed";
        ASSERT_TRUE(TestSupport::WriteFile(folder / path, bytes));
    }

    /// A raw resource of DejaVu Sans, loaded; its id.
    Resources::ResourceId LoadDejaVu(const char* name = "dejavu")
    {
        CopyDejaVu("fonts/DejaVuSans.ttf");
        LoadLibrary(
            std::string("raw-") + name + ".xml",
            Entry("resource", name, Param("filename", "fonts/DejaVuSans.ttf"), "immediate=\"1\" auto-acquire=\"1\""));
        const Resources::EntityPtr raw = Named(Resources::kRawTypeId, name);
        EXPECT_TRUE(raw && raw->Has(Resources::EntityFlags::Ready));
        return raw ? raw->Id() : Resources::kNoResource;
    }

    /// The line's quads as (left, top) of their first vertex.
    std::vector<std::pair<float, float>> QuadCorners() const
    {
        std::vector<std::pair<float, float>> corners;
        for (size_t i = 0; i + 3 < device->vertices.size(); i += 4)
            corners.emplace_back(device->vertices[i].x, device->vertices[i].y);
        return corners;
    }

    GraphicsSettings settings;
    RecordingTextDevice* device = nullptr; // owned by the device registry
};
