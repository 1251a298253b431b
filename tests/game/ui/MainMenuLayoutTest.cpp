// The main menu's scene document: the backdrop's ridge line, drawn by the sample's recipe, keeps off every row of
// the options (their labels, values and buttons), as the document places them; the player's name is fitted to
// its place; the options' lower and raise signs, drawn from the sample's built pack, stand at one height.
#include "UiFixture.h"

#include "devices/CSDLDirect3D9Device.h"
#include "devices/ColorPacking.h"
#include "devices/GraphicsSettings.h"
#include "platform/gl/GLRecordingDriver.h"
#include "scene/CTextSceneObject.h"
#include "scene/CTextSceneObjectHandler.h"
#include "tests/devices/DeviceFixture.h"
#include "tests/game/ui/SampleRecipes.h"
#include "tests/support/LibraryLoading.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct Rect
{
    std::string name;
    float x, y, width, height;
};

struct Line
{
    float x1, y1, x2, y2, width;
};

/// The line the recipe draws on the main menu's backdrop and marks "the ridge".
bool RidgeLine(Line& ridge)
{
    for (const std::string& text :
         SampleRecipes::EntryLines("recipes/locations.txt", "zr1/locations/mainmenu/pictures/backdrop.png"))
    {
        std::istringstream words(text);
        std::string word;
        if (words >> word && word == "line" && text.find("# the ridge") != std::string::npos)
            return static_cast<bool>(words >> ridge.x1 >> ridge.y1 >> ridge.x2 >> ridge.y2 >> ridge.width);
    }
    return false;
}

/// The main menu's scene document.
bool LoadMenuScene(TiXmlDocument& document)
{
    return document.LoadFile(
               (std::string(BRINDLEMOOR_DATA_DIR) + "/zr1/locations/mainmenu/mainmenu-scene.xml").c_str()) &&
           document.RootElement();
}

/// The value of the parameter `key` of a scene object; null when it has none.
const char* ParamValue(const TiXmlElement* object, const std::string& key)
{
    for (const TiXmlElement* param = object->FirstChildElement("param"); param;
         param = param->NextSiblingElement("param"))
        if (const char* name = param->Attribute("name"); name && key == name)
            return param->Attribute("value");
    return nullptr;
}

/// The rectangles of the options' texts in the main menu's scene document.
std::vector<Rect> OptionTexts()
{
    TiXmlDocument document;
    std::vector<Rect> rects;
    if (!LoadMenuScene(document))
        return rects;
    for (const TiXmlElement* object = document.RootElement()->FirstChildElement("sceneObject"); object;
         object = object->NextSiblingElement("sceneObject"))
    {
        const char* type = object->Attribute("type");
        const char* name = object->Attribute("name");
        if (!type || !name || std::string(type) != "sceneobject/text" || std::string(name).rfind("options-", 0) != 0)
            continue;
        if (const char* value = ParamValue(object, "rect"))
        {
            Rect rect{name, 0, 0, 0, 0};
            std::istringstream(value) >> rect.x >> rect.y >> rect.width >> rect.height;
            rects.push_back(rect);
        }
    }
    return rects;
}

TEST(MainMenuLayoutTest, TheRidgeLineKeepsOffTheOptionsRows)
{
    Line ridge{};
    ASSERT_TRUE(RidgeLine(ridge)) << "the ridge in the main menu's backdrop recipe";
    const std::vector<Rect> rects = OptionTexts();
    ASSERT_GE(rects.size(), 10u) << "the options' title, two rows of four and the two buttons";
    const auto ridgeAt = [&ridge](float x) {
        return ridge.y1 + (ridge.y2 - ridge.y1) * (x - ridge.x1) / (ridge.x2 - ridge.x1);
    };
    for (const Rect& rect : rects)
    {
        SCOPED_TRACE(rect.name);
        // The line is straight: over the rectangle's width it runs between its heights at the two sides.
        const float a = ridgeAt(rect.x), b = ridgeAt(rect.x + rect.width);
        const float top = std::min(a, b) - ridge.width / 2.0f, bottom = std::max(a, b) + ridge.width / 2.0f;
        EXPECT_TRUE(bottom < rect.y || top > rect.y + rect.height)
            << "the ridge runs from y " << top << " to " << bottom << " across the row's " << rect.y << " to "
            << rect.y + rect.height;
    }
}

// A profile name may be as long as the profile list allows; the menu scales it down into its place rather than
// drawing it across the whole screen.
TEST(MainMenuLayoutTest, TheProfileNameIsFittedToItsPlace)
{
    TiXmlDocument document;
    ASSERT_TRUE(LoadMenuScene(document));
    const TiXmlElement* label = nullptr;
    for (const TiXmlElement* object = document.RootElement()->FirstChildElement("sceneObject"); object && !label;
         object = object->NextSiblingElement("sceneObject"))
        if (const char* name = object->Attribute("name"); name && std::string(name) == "profile-name")
            label = object;
    ASSERT_NE(label, nullptr);
    const char* value = ParamValue(label, "fit");
    const std::string fit = value ? value : "";
    EXPECT_TRUE(fit == "1" || fit == "true") << "the name's text is fitted to its rectangle";
}

// A device over the recording driver that keeps every quad written into its batches.
class MenuQuadDevice : public CSDLDirect3D9Device
{
  public:
    MenuQuadDevice() : CSDLDirect3D9Device(std::make_unique<GL::GLRecordingDriver>())
    {
    }
    Graphics::Vertex* BeginBatch(int32_t primitive, int32_t texture, int32_t blend, int32_t& room) override
    {
        m_open = CSDLDirect3D9Device::BeginBatch(primitive, texture, blend, room);
        return m_open;
    }
    void EndBatch(int32_t primitives) override
    {
        if (m_open)
            vertices.insert(vertices.end(), m_open, m_open + primitives * 4);
        m_open = nullptr;
        CSDLDirect3D9Device::EndBatch(primitives);
    }

    std::vector<Graphics::Vertex> vertices; // four per quad, in the order written

  private:
    Graphics::Vertex* m_open = nullptr;
};

class MainMenuSignsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ClearGraphicsSettings();
        device = new MenuQuadDevice();
        device->SetSettings(&graphicsSettings);
        ASSERT_TRUE(CGraphicsDevice::SetActiveDevice(device));
        device->GetPresentation().SetDisplayMode(Graphics::DisplayMode{true, 1024, 768, 32});
        resources = std::make_unique<UiTest::ResourceScope>();
        UiTest::ResourceScope::MountSamplePack();
        TestSupport::LoadAndPublishLibrary("libraries/lib-fonts.xml");
    }
    void TearDown() override
    {
        resources.reset();
        CGraphicsDevice::SetActiveDevice(nullptr);
        SetColorPacking(StartupColorPacking());
        CSettingsManager::DestroyInstance();
    }

    /// The vertical middle of the one glyph the text object `name` of the menu's scene draws, from the top of its
    /// rectangle; negative when it draws no single glyph.
    float GlyphMiddle(const TiXmlElement* root, const std::string& name)
    {
        for (const TiXmlElement* object = root->FirstChildElement("sceneObject"); object;
             object = object->NextSiblingElement("sceneObject"))
        {
            const char* objectName = object->Attribute("name");
            if (!objectName || name != objectName)
                continue;
            CTextSceneObjectHandler handler;
            std::unique_ptr<CSceneObject> made = handler.Create(CTextSceneObject::TypeKey());
            auto* text = dynamic_cast<CTextSceneObject*>(made.get());
            if (!text || !handler.LoadProperties(object, text))
                return -1.0f;
            device->vertices.clear();
            if (!device->BeginScene(-1))
                return -1.0f;
            text->RenderContent();
            device->EndScene();
            if (device->vertices.size() != 4)
                return -1.0f;
            // The corners lie half a pixel outside the glyph's bitmap, top-left first and bottom-right third.
            const float top = device->vertices[0].y + 0.5f, bottom = device->vertices[2].y - 0.5f;
            return (top + bottom) / 2.0f - text->GetRect().min.y;
        }
        return -1.0f;
    }

    GraphicsSettings graphicsSettings;
    MenuQuadDevice* device = nullptr; // owned by the device registry
    std::unique_ptr<UiTest::ResourceScope> resources;
};

// "−" and "+" are drawn about the same middle height (the font's mathematical axis): in rectangles of one row they
// must stand level, not with the minus sign raised to the line's top.
TEST_F(MainMenuSignsTest, TheVolumeSignsOfARowStandLevel)
{
    TiXmlDocument document;
    ASSERT_TRUE(LoadMenuScene(document));
    for (const char* row : {"music", "sound"})
    {
        SCOPED_TRACE(row);
        const float lower = GlyphMiddle(document.RootElement(), std::string("options-") + row + "-lower-label");
        const float raise = GlyphMiddle(document.RootElement(), std::string("options-") + row + "-raise-label");
        ASSERT_GE(lower, 0.0f);
        ASSERT_GE(raise, 0.0f);
        EXPECT_NEAR(lower, raise, 1.0f);
    }
}

} // namespace
