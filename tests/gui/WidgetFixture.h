#pragma once

// The toolkit over a recording graphics device (every quad it is asked to draw is kept) and a font of fixed glyph
// measures: each printable character advances 10 pixels, the space 5; line height and baseline 16.
#include "GuiFixture.h"
#include "tests/render/FakeDevice.h"
#include "tests/text/TextFixture.h"

#include <vector>

namespace GuiTesting
{

class WidgetTest : public GuiTest
{
  protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        FillFixedGlyphs(font);
    }

    /// Quads drawn since the last call, then forgotten.
    std::vector<Graphics::Quad> TakeQuads()
    {
        std::vector<Graphics::Quad> quads;
        quads.swap(graphics.device->quads);
        return quads;
    }
    /// Draws the whole widget tree and answers the quads drawn.
    std::vector<Graphics::Quad> Draw()
    {
        TakeQuads();
        Root()->Render();
        return TakeQuads();
    }

    /// A key press and its character, as SDL delivers them.
    bool Type(int key, char16_t character)
    {
        Key(key, true);
        const bool handled = Dispatch(SystemEventType::Character, key, 1, 0, character);
        Key(key, false);
        return handled;
    }

    FakeGraphics graphics;
    hgexFont font;
};

} // namespace GuiTesting
