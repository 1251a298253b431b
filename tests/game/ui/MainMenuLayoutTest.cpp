// The main menu's scene document: the backdrop's ridge line, drawn by the sample's recipe, keeps off every row of
// the options (their labels, values and buttons), as the document places them; the player's name is fitted to
// its place.
#include "tests/game/ui/SampleRecipes.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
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

} // namespace
