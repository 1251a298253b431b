// The main menu's logos over a logo library of the test's: the layout documents' faults, the logo widgets, hover
// scaling and click targets through the real input, and a library that finishes loading after the panel was made.
#include "MenusFixture.h"

#include "gui/xguiImageWidget.h"
#include "render/CHitBody.h"
#include "render/SpriteResource.h"

#include <algorithm>

using namespace MenusTest;

namespace
{

// Wraps the logo entries in the layout root element; LoadLogos writes the result as one developer
// or publisher layout document.
std::string Layout(const std::string& params)
{
    return "<layout>" + params + "</layout>";
}

/// One logo entry of a layout document; `params` are its "param" children.
std::string LogoEntry(const std::string& name, const std::string& params)
{
    return "<param name=\"" + name + "\" type=\"params\">" + params + "</param>";
}

// Builds one typed param element, such as Typed("sprite", "resource", "logo-plain"). The tests
// vary the type on purpose: a "string" sprite fails to read, while an int "rect" reads like a
// "rectf".
std::string Typed(const char* name, const char* type, const std::string& value)
{
    return "<param name=\"" + std::string(name) + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
}

// Adds logo helpers to the menus fixture. That fixture's SetUp resets the logo table and points
// the opener at `opened`, so no test reaches a real desktop opener.
class MainMenuLogosTest : public MenusFixture
{
  protected:
    /// The logo library: pictures of 64 x 32 whose left half is transparent, "logo-developer", "logo-publisher"
    /// and "logo-plain", and the two layouts as given (an empty string leaves a layout out).
    void LoadLogos(const std::string& developer, const std::string& publisher)
    {
        // All three sprites cover this one texture. Its columns 0..31 have alpha 0, which gives
        // the hover and click mask a dead half.
        WriteImage("logo.png", 64, 32, true);
        std::string entries = Entry("texture", "tex-logo", Param("filename", "logo.png")) +
                              Sprite("logo-developer", "tex-logo", 64, 32) +
                              Sprite("logo-publisher", "tex-logo", 64, 32) + Sprite("logo-plain", "tex-logo", 64, 32);
        // An empty layout string writes no document and adds no library entry. That layout is
        // simply absent, with no warning (see the second test).
        if (!developer.empty())
        {
            ASSERT_TRUE(TestSupport::WriteFile(resources->folder / "developer.xml", developer));
            entries += Entry("document", "logo-developer-layout", Param("filename", "developer.xml"));
        }
        if (!publisher.empty())
        {
            ASSERT_TRUE(TestSupport::WriteFile(resources->folder / "publisher.xml", publisher));
            entries += Entry("document", "logo-publisher-layout", Param("filename", "publisher.xml"));
        }
        const Resources::ResourceId library = LoadLibraryWithId("lib-logo.xml", entries);
        ASSERT_NE(library, Resources::kNoResource);
        // The branding manager learns of the library only after it has loaded. The last test
        // relies on the panel being registered before this call.
        Branding::Manager::Instance()->SetLogoLibrary(library);
    }

    /// The panel, registered with the interface manager and attached.
    uiMainMenuLogos* AttachedPanel()
    {
        // The panel is registered as "mainmenu-logos", and Attach is what builds its widgets. Both
        // results are EXPECTed rather than ASSERTed, so the panel is returned even when one fails.
        auto* panel = new uiMainMenuLogos();
        EXPECT_TRUE(Interfaces()->RegisterInterface(Name("mainmenu-logos"), panel));
        EXPECT_TRUE(panel->Attach());
        return panel;
    }

    static xguiImageWidget* Picture(uiMainMenuLogos* panel, const char* logo)
    {
        // Each logo has a holder widget under the root, named after the logo, with its image under
        // that holder tagged ImageTag(). The result is null if either is missing or the child is
        // not an image widget.
        xguiWidget* holder = panel->GetRootWidget()->FindChild(Name(logo));
        if (!holder)
            return nullptr;
        return dynamic_cast<xguiImageWidget*>(holder->FindChild(uiMainMenuLogos::ImageTag()));
    }

    static float ScaleOf(xguiWidget* widget)
    {
        // Only the X scale is read; hover growth is judged by it alone.
        return widget->GetTransform().GetScaleX();
    }

    /// A clickable logo "dev" at (100, 100) .. (164, 132) with the target given.
    static std::string ClickableLogo(const std::string& target, const char* name = "logo-dev")
    {
        // The rect is 64 x 32, the sprite's own size. With the transparent left half, only x
        // 132..164 is opaque, so the tests use x = 110 for "transparent" and x = 150 for "opaque".
        return LogoEntry(name, Typed("sprite", "resource", "logo-developer") +
                                   Typed("layout-rect", "rectf", "100 100 164 132") +
                                   Typed("clickable", "bool", "true") + Typed("scale-normal", "float", "1.0") +
                                   Typed("scale-hover", "float", "1.25") + Typed("click-target", "string", target));
    }

    Log Warnings()
    {
        // Each line is "level text" from the "branding.logos" channel. Sorting makes comparisons
        // independent of the order in which entries and layouts were read.
        Log lines = Logged("branding.logos");
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

TEST_F(MainMenuLogosTest, DamagedLayoutsWarnAndTheRestIsRead)
{
    // The developer's layout holds four faulty or odd entries: one with no sprite, one whose
    // sprite is a string, one also in the publisher's layout, and a plain string param that is no
    // logo entry at all.
    LoadLogos(Layout(LogoEntry("logo-nosprite", Typed("layout-rect", "rectf", "0 0 10 10")) +
                     LogoEntry("logo-wrongtype", Typed("sprite", "string", "logo-plain")) +
                     LogoEntry("logo-both", Typed("sprite", "resource", "logo-plain") +
                                                Typed("layout-rect", "rect", "10 20 74 52") +
                                                Typed("layout-alignment", "name", "left")) +
                     Typed("logo-notalogo", "string", "ignored")),
              Layout(LogoEntry("logo-both", Typed("sprite", "resource", "logo-publisher") +
                                                Typed("layout-rect", "rectf", "500 500 600 600")) +
                     LogoEntry("logo-pub", Typed("sprite", "resource", "predefined-publisher-logo") +
                                               Typed("layout-rect", "rectf", "10.5 20 74.5 52.25") +
                                               Typed("layout-alignment", "name", "client"))));

    const uiMainMenuLogos::LogoTable& logos = uiMainMenuLogos::GetLogos();
    // Only logo-both and logo-pub survive. The bad entries are dropped, and the non-params
    // "logo-notalogo" is passed over without a warning.
    EXPECT_EQ(logos.size(), 2u);
    // Each unreadable entry logs two level-3 lines. The duplicate logs one line and keeps the
    // first definition read, the developer's.
    EXPECT_EQ(Warnings(), (Log{"3 Duplicate logo - skipped [logo-both]", "3 Failed to read logo [logo-nosprite]",
                               "3 Failed to read logo [logo-wrongtype]", "3 Logo sprite not specified [logo-nosprite]",
                               "3 Logo sprite not specified [logo-wrongtype]"}));

    // The developer's entry stays; an int "rect" is the same rectangle in floats.
    const uiMainMenuLogos::Logo& both = logos.at(Name("logo-both"));
    EXPECT_EQ(both.sprite, ResourceName("logo-plain"));
    EXPECT_EQ(std::vector<float>({both.left, both.top, both.right, both.bottom}), std::vector<float>({10, 20, 74, 52}));
    // "left" maps to 1, as the alignment table in the next test shows.
    EXPECT_EQ(both.alignment, 1);
    EXPECT_FLOAT_EQ(both.scaleNormal, 1.0f);
    // Unset values read as scale-hover 1.1 and clickable false.
    EXPECT_FLOAT_EQ(both.scaleHover, 1.1f);
    EXPECT_FALSE(both.clickable);
    const uiMainMenuLogos::Logo& publisher = logos.at(Name("logo-pub"));
    EXPECT_EQ(std::vector<float>({publisher.left, publisher.top, publisher.right, publisher.bottom}),
              std::vector<float>({10.5f, 20, 74.5f, 52.25f}));

    // Both logos are shown, each on its own panel.
    uiMainMenuLogos* panel = AttachedPanel();
    // Each logo's holder is a direct child of the root, so two logos give exactly two children.
    for (const char* name : {"logo-both", "logo-pub"})
        EXPECT_NE(Picture(panel, name), nullptr) << name;
    EXPECT_EQ(panel->GetRootWidget()->GetChildCount(), 2u);
    // The holder takes the rect's top-left as its position and its extent as its size: 74 - 10 by
    // 52 - 20 = 64 x 32.
    EXPECT_EQ(panel->GetRootWidget()->FindChild(Name("logo-both"))->GetPosition(), Vector2<float>(10, 20));
    EXPECT_EQ(panel->GetRootWidget()->FindChild(Name("logo-both"))->GetSize(), Vector2<float>(64, 32));
}

TEST_F(MainMenuLogosTest, AlignmentWordsAndPredefinedSprites)
{
    const struct
    {
        const char* word;
        int32_t mode;
    } words[] = {{"left", 1}, {"right", 2}, {"top", 3}, {"bottom", 4}, {"client", 5}, {"middle", 0}, {"", 0}};
    // Unknown words, "middle" and the empty name, give mode 0 just as no alignment would.
    for (const auto& word : words)
        EXPECT_EQ(uiMainMenuLogos::GetLogoAlignment(Name(word.word)), word.mode) << word.word;

    // "predefined-developer-logo" resolves to the library's "logo-developer" sprite. "logo-absent"
    // is in no library.
    LoadLogos(Layout(LogoEntry("logo-a", Typed("sprite", "resource", "predefined-developer-logo") +
                                             Typed("layout-rect", "rectf", "0 0 200 100") +
                                             Typed("layout-alignment", "name", "right")) +
                     LogoEntry("logo-missing", Typed("sprite", "resource", "logo-absent"))),
              "");
    uiMainMenuLogos* panel = AttachedPanel();
    xguiImageWidget* picture = Picture(panel, "logo-a");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSprite(), Resources::GetSprite(ResourceName("logo-developer")));
    EXPECT_EQ(picture->GetAlignment(), 2);
    // Right alignment inside a 200 x 100 rect with a 64 x 32 picture gives x = 200 - 64 = 136 and
    // y = (100 - 32) / 2 = 34.
    EXPECT_EQ(picture->GetPosition(), Vector2<float>(136, 34)) << "at the right edge, the picture's size, centred";
    EXPECT_EQ(panel->GetRootWidget()->FindChild(Name("logo-missing")), nullptr) << "a sprite not there is left off";
    // A sprite that cannot be found drops the logo silently, and a missing publisher layout is
    // silent too.
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(MainMenuLogosTest, AClickableLogoGrowsUnderThePointerAndOpensItsWebAddress)
{
    // The publisher's logo is not clickable. It sits at x 300..364 and has scale-normal 2.0 and a
    // target, all of which the panel ignores.
    LoadLogos(Layout(ClickableLogo("https://brindlemoor.example/")),
              Layout(LogoEntry("logo-still", Typed("sprite", "resource", "logo-publisher") +
                                                 Typed("layout-rect", "rectf", "300 100 364 132") +
                                                 Typed("scale-normal", "float", "2.0") +
                                                 Typed("click-target", "string", "https://x.example/"))));
    uiMainMenuLogos* panel = AttachedPanel();
    xguiImageWidget* picture = Picture(panel, "logo-dev");
    xguiImageWidget* still = Picture(panel, "logo-still");
    ASSERT_TRUE(picture && still);
    ASSERT_NE(picture->GetHitBody(), nullptr);
    EXPECT_EQ(still->GetHitBody(), nullptr) << "a logo that is not clickable takes no clicks";
    EXPECT_FLOAT_EQ(ScaleOf(still), 1.0f) << "and keeps scale 1 whatever its scale-normal";

    // The left half of the picture is transparent: the mask leaves it to what is behind.
    Move(110, 116);
    // x = 110 lies in the transparent half, so the pointer is not over the logo.
    EXPECT_FLOAT_EQ(ScaleOf(picture), 1.0f);
    Move(150, 116);
    EXPECT_FLOAT_EQ(ScaleOf(picture), 1.25f);
    // A button-2 click over the opaque half must not open the target.
    ClickWith(2, 150, 116);
    EXPECT_TRUE(opened.empty()) << "only button 1 opens the target";
    ClickWith(1, 150, 116);
    EXPECT_EQ(opened, std::vector<std::string>{"https://brindlemoor.example/"});
    Move(600, 600);
    EXPECT_FLOAT_EQ(ScaleOf(picture), 1.0f);
    // A click on the transparent half reaches nothing, and `opened` keeps its single entry.
    ClickWith(1, 110, 116);
    EXPECT_EQ(opened.size(), 1u);
    Move(330, 116);
    // Moving over and clicking the non-clickable logo neither grows it nor opens its target.
    ClickWith(1, 330, 116);
    EXPECT_FLOAT_EQ(ScaleOf(still), 1.0f);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MainMenuLogosTest, TargetsOtherThanWebAddressesAreRefused)
{
    const struct
    {
        const char* target;
        bool opens;
    } cases[] = {{"file:///readme.txt", false},
                 {"mailto:a@b.c", false},
                 {"-x", false},
                 {"http://", false},
                 {"javascript:alert(1)", false},
                 {"HTTPS://Upper.example/", true},
                 {"http://a.example", true}};
    std::string layout;
    // Each case gets its own logo, logo-target<i>, all sharing one rect. The empty-target logo
    // comes last.
    for (size_t i = 0; i < std::size(cases); ++i)
        layout += ClickableLogo(cases[i].target, ("logo-target" + std::to_string(i)).c_str());
    LoadLogos(Layout(layout + ClickableLogo("", "logo-empty")), "");
    uiMainMenuLogos* panel = AttachedPanel();

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].target);
        const std::string name = "logo-target" + std::to_string(i);
        // Logs and opens are cleared per case, so each expectation sees only that case's call.
        captured.Clear();
        opened.clear();
        // OpenLogoTarget is called directly, without going through the pointer.
        panel->OpenLogoTarget(Name(name.c_str()));
        EXPECT_EQ(opened, cases[i].opens ? std::vector<std::string>{cases[i].target} : std::vector<std::string>{});
        EXPECT_EQ(Warnings(),
                  cases[i].opens ? Log{} : Log{"3 Logo target is not a web address - not opened [" + name + "]"});
    }

    // A clickable logo without a target neither grows nor opens anything.
    opened.clear();
    xguiImageWidget* empty = Picture(panel, "logo-empty");
    ASSERT_NE(empty, nullptr);
    // Even with hover passed as true, a clickable logo whose target is empty stays at scale 1.
    panel->SetLogoScale(Name("logo-empty"), empty, true);
    EXPECT_FLOAT_EQ(ScaleOf(empty), 1.0f);
    panel->OpenLogoTarget(Name("logo-empty"));
    // Unknown and empty logo names are ignored as well, and nothing is opened.
    panel->OpenLogoTarget(Name("logo-unknown"));
    panel->OpenLogoTarget(Name());
    EXPECT_TRUE(opened.empty());
}

TEST_F(MainMenuLogosTest, ALibraryLoadedAfterThePanelWasMadeStillGivesItsLogos)
{
    // The interface manager makes the panel while the logo library is still loading.
    auto* panel = new uiMainMenuLogos();
    ASSERT_TRUE(Interfaces()->RegisterInterface(Name("mainmenu-logos"), panel));
    // Before Attach the panel has no widgets, even though it is registered.
    EXPECT_FALSE(panel->IsBuilt());
    LoadLogos(Layout(ClickableLogo("https://brindlemoor.example/")), "");
    // Attach builds from the library that finished loading after registration.
    ASSERT_TRUE(panel->Attach());
    EXPECT_TRUE(panel->IsBuilt());
    EXPECT_NE(Picture(panel, "logo-dev"), nullptr);

    // Detached, the panel hears no clicks; attached again, it keeps its one set of widgets.
    ASSERT_TRUE(panel->Detach());
    // This click at the opaque half would open the target if the detached panel still took input.
    ClickWith(1, 150, 116);
    EXPECT_TRUE(opened.empty());
    ASSERT_TRUE(panel->Attach());
    // Re-attaching reuses the built widgets, so the root still holds one holder rather than two.
    EXPECT_EQ(panel->GetRootWidget()->GetChildCount(), 1u);
    ClickWith(1, 150, 116);
    EXPECT_EQ(opened.size(), 1u);
}

} // namespace
