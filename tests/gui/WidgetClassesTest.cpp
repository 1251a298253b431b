/*
 * Tests concrete widget classes over the recording graphics fixture, reading back the quads each
 * widget draws. A button over a four-frame animation shows the frame set for its current visual
 * state, and the visual state is refreshed only when the button draws. The text widget follows its
 * wrapped text's height through its size limits. The image widget takes its picture's size and
 * advances an animation on update. The black screen catches the pointer across the whole display
 * and dims the viewport.
 */
#include "WidgetFixture.h"

#include "gui/xguiBlackScreenWidget.h"
#include "gui/xguiButtonWidget.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextWidget.h"
#include "render/hgeAnimation.h"

#include <gtest/gtest.h>

using namespace GuiTesting;

namespace
{

// A button of 40 x 20 at (10, 10) over a four-frame animation of 16 x 16 cells.
class ButtonTest : public WidgetTest
{
  protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the root and the controller exist before the button is
        // added.
        WidgetTest::SetUp();
        button = new xguiButtonWidget;
        Label(button, "button");
        button->SetSizeRaw(40, 20);
        button->SetHitBody(MakeRectBody(40, 20));
        // The button is added to the root before it is positioned, so its position is local to the
        // root.
        Root()->AddChild(button);
        button->SetPosition(10, 10);
        // The animation is a fixture member, so it outlives every drawing the button makes during
        // the test.
        button->SetSprite(&animation);
    }

    /// The frame drawn now (its texture coordinates tell it), or -1 when the button draws nothing.
    int DrawnFrame()
    {
        // Renders the whole tree. The button is the only child, so these are its quads.
        const std::vector<Graphics::Quad> quads = Draw();
        if (quads.empty())
            return -1;
        EXPECT_EQ(quads.size(), 1u);
        // The button spans 10..50 by 10..30, and its centre (10 + 40 / 2, 10 + 20 / 2) is (30,
        // 20).
        EXPECT_FLOAT_EQ(quads[0].v[0].x, 30.0f) << "the animation's hot spot (0, 0) lands on the button's centre";
        EXPECT_FLOAT_EQ(quads[0].v[0].y, 20.0f);
        // Reads the frame back from the animation, which the button set before drawing.
        return animation.GetFrame();
    }

    hgeAnimation animation{-1, 4, 1.0f, 0, 0, 16, 16};
    xguiButtonWidget* button = nullptr;
};

} // namespace

TEST_F(ButtonTest, EachVisualStateDrawsItsFrameAndAStateWithoutOneDrawsNothing)
{
    // No state has a frame yet, so the button draws no quad.
    EXPECT_EQ(DrawnFrame(), -1) << "no frames set yet";
    button->SetStateFrame(xguiButton::StateNormal, 2);
    EXPECT_EQ(DrawnFrame(), 2);

    // No frame for the hovered state: nothing while hovered, the normal frame again once the pointer leaves.
    Move(20, 15);
    Messages();
    EXPECT_EQ(DrawnFrame(), -1);
    EXPECT_EQ(button->GetVisualState(), xguiButton::StateHovered);
    Move(200, 200);
    Messages();
    EXPECT_EQ(DrawnFrame(), 2);

    // A frame at or above the animation's frame count draws nothing.
    button->SetStateFrame(xguiButton::StateNormal, 4);
    EXPECT_EQ(DrawnFrame(), -1);
    button->SetStateFrame(xguiButton::StateNormal, 3);
    EXPECT_EQ(DrawnFrame(), 3);

    // Disabling tells the button nothing; its next drawing shows state 4.
    button->SetStateFrame(xguiButton::StateDisabled, 1);
    button->SetEnabled(false);
    // Disabling alone leaves the visual state as it was; only drawing moves it to disabled.
    EXPECT_EQ(button->GetVisualState(), xguiButton::StateNormal);
    EXPECT_EQ(DrawnFrame(), 1);
    EXPECT_EQ(button->GetVisualState(), xguiButton::StateDisabled);

    button->SetSprite(nullptr);
    EXPECT_EQ(DrawnFrame(), -1) << "without an animation nothing is drawn";
}

TEST_F(ButtonTest, PressingLeavingAndComingBackShowsTheHoveredState)
{
    // States 0 to 4 get frames 0, 1, 2, 3 and 0; state 4 wraps around to frame 0.
    for (int state = 0; state <= 4; ++state)
        button->SetStateFrame(state, state % 4);

    Move(20, 15);
    EXPECT_TRUE(Press(20, 15, 2)) << "any mouse button presses it";
    Messages();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->GetVisualState(), xguiButton::StatePressedHovered);

    Move(200, 200); // the button still held
    Messages();
    // The mouse button is still held at this point, so the pressed flag is cleared by leaving, not
    // by a release.
    EXPECT_FALSE(button->IsPressed()) << "leaving clears the pressed flag";
    Move(20, 15);
    Messages();
    // Drawn only for its side effect: the visual state is recomputed when the button draws.
    DrawnFrame();
    EXPECT_EQ(button->GetVisualState(), xguiButton::StateHovered);

    // The release over the button: the messages to it are answered, the click reaches the game.
    Press(20, 15);
    Messages();
    Release(20, 15);
    // After these messages the button is no longer pressed and stays hovered, because the pointer
    // is still over it.
    EXPECT_EQ(Messages(), (Log{"5 to button", "28 from button", "13 to button", "26 from button"}));
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->GetVisualState(), xguiButton::StateHovered);
}

TEST_F(WidgetTest, TextWidgetFollowsItsTextsHeightUntilAutoHeightIsOff)
{
    auto* text = new xguiTextWidget;
    Label(text, "text");
    text->SetHitBody(MakeRectBody(100, 100));
    Root()->AddChild(text);
    // The size is set through SetSize, which applies the limits that auto height keeps on the
    // height.
    text->SetSize(100, 10);
    text->GetText().SetFont(&font);
    text->GetText().SetWordWrap(true);
    // The fixture's fixed font gives 16.
    const float lineHeight = font.GetParams().lineHeight;

    // One short word fits on a single line, so the height becomes exactly one line height.
    text->GetText().SetText("short");
    EXPECT_FLOAT_EQ(text->GetHeight(), lineHeight);
    // Three words of 80 pixels wrap into three lines in 100 pixels.
    text->GetText().SetText("aaaaaaaa bbbbbbbb cccccccc");
    EXPECT_FLOAT_EQ(text->GetHeight(), 3 * lineHeight);
    EXPECT_FLOAT_EQ(text->GetWidth(), 100.0f);
    EXPECT_FLOAT_EQ(text->GetText().GetBoxHeight(), 3 * lineHeight) << "the text is laid out in the new size";
    // The requested height of 10 is overridden by the limits, which hold the height at three
    // lines.
    text->SetSize(100, 10);
    EXPECT_FLOAT_EQ(text->GetHeight(), 3 * lineHeight) << "the height limits hold it";

    // Turning auto height off disables the limits, so the next SetSize is taken as given.
    text->SetAutoHeight(false);
    EXPECT_FLOAT_EQ(text->GetHeight(), 3 * lineHeight) << "the last size is kept";
    EXPECT_FALSE(text->GetSizeLimits().IsEnabled());
    text->SetSize(100, 10);
    EXPECT_FLOAT_EQ(text->GetHeight(), 10.0f) << "and no longer held";

    // Transparent to the pointer: never hovered.
    Move(50, 5);
    EXPECT_EQ(m_controller->GetHoverWidget(), nullptr);
}

TEST_F(WidgetTest, FitImageTakesThePicturesSizeUnderAnyLayout)
{
    auto* panel = new xguiPanel;
    panel->SetSizeRaw(200, 100);
    Root()->AddChild(panel);
    auto* image = new xguiImageWidget;
    // Client alignment makes the panel's layout size the image, until a picture with fit takes
    // over.
    image->SetAlignment(xguiWidget::AlignClient);
    panel->AddChild(image);
    // The panel is positioned at (20, 30), which the screen-rect check below adds in.
    panel->SetPosition(20, 30);
    EXPECT_FLOAT_EQ(image->GetWidth(), 200.0f) << "no picture yet: the layout fills the panel";

    hgeSprite sprite(-1, 0, 0, 64, 32);
    // The hot spot is (8, 4), yet the drawing below still starts at the widget's corner.
    sprite.SetHotSpot(8, 4);
    image->SetSprite(&sprite);
    EXPECT_EQ(image->GetSize(), Vector2<float>(64, 32)) << "at once";
    // The panel grows to 300 x 150, but the image keeps the picture's size.
    panel->SetSize(300, 150);
    EXPECT_EQ(image->GetSize(), Vector2<float>(64, 32)) << "under the layout too";
    EXPECT_EQ(image->GetSprite(), &sprite);

    std::vector<Graphics::Quad> quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    const Box2<float> placed = image->GetScreenRect();
    // The panel is 300 x 150 by now, so centring places the image at ((300 - 64) / 2, (150 - 32) /
    // 2), which is (118, 59) inside the panel.
    EXPECT_EQ(placed.min, Vector2<float>(20 + 118, 30 + 59)) << "the layout centres it in the panel";
    EXPECT_FLOAT_EQ(quads[0].v[0].x, placed.min.x) << "the image's top-left corner on the widget's";
    EXPECT_FLOAT_EQ(quads[0].v[0].y, placed.min.y);

    // Without fit the widget may take any size; the image is still drawn at its own.
    image->SetFitToPicture(false);
    EXPECT_FALSE(image->GetSizeLimits().IsEnabled());
    panel->SetSize(200, 100);
    // Without fit, client alignment gives the image the panel's whole 200 x 100.
    EXPECT_EQ(image->GetSize(), Vector2<float>(200, 100));
    quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    // The quad's width stays at the sprite's 64 pixels, not the widget's 200.
    EXPECT_FLOAT_EQ(quads[0].v[1].x - quads[0].v[0].x, 64.0f);

    // An empty picture with fit sets limits of 0, which constrain nothing.
    image->SetFitToPicture(true);
    image->SetSprite(nullptr);
    const xguiRectProperty& limits = image->GetSizeLimits();
    EXPECT_TRUE(limits.IsEnabled());
    // Every limit is zero, and zero constrains nothing, so the free size set next is kept.
    EXPECT_EQ(limits.GetMinWidth() + limits.GetMaxWidth() + limits.GetMinHeight() + limits.GetMaxHeight(), 0.0f);
    image->SetAlignment(xguiWidget::AlignNone);
    image->SetSize(10, 15);
    EXPECT_EQ(image->GetSize(), Vector2<float>(10, 15));
    EXPECT_TRUE(Draw().empty());

    // An animation advances with the widget's update.
    hgeAnimation animation(-1, 4, 10.0f, 0, 0, 16, 16);
    animation.Play();
    image->SetAnimation(&animation);
    // Setting an animation clears the sprite, and fit resizes the image to the animation's 16 x 16
    // frame.
    EXPECT_EQ(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSize(), Vector2<float>(16, 16));
    Root()->Update(0.0f);
    Root()->Update(0.25f);
    // 0.25 seconds at 10 frames a second is 2.5 frames, which lands on frame 2.
    EXPECT_EQ(animation.GetFrame(), 2);
}

TEST_F(WidgetTest, BlackScreenDimsTheViewportAndCatchesThePointerOverTheWholeDisplay)
{
    Graphics::DisplayMode mode;
    mode.width = 640;
    mode.height = 480;
    // The display and the viewport are both set to 640 x 480, because the black screen measures
    // itself against them rather than against its parent.
    graphics.device->GetPresentation().SetDisplayMode(mode);
    Graphics::ViewportState viewport;
    viewport.width = 640;
    viewport.height = 480;
    graphics.device->GetRasterizer().SetViewport(viewport);

    // Something to click behind the dialog, and a dialog of 200 x 100 centred on the display.
    Probe* behind = AddProbe("behind", 0, 0, 100, 100);
    auto* dialog = new xguiPanel;
    dialog->SetSizeRaw(200, 100);
    Root()->AddChild(dialog);
    // The dialog is centred on the display: ((640 - 200) / 2, (480 - 100) / 2) is (220, 190).
    dialog->SetPosition(220, 190);
    auto* black = new xguiBlackScreenWidget;
    Label(black, "black");
    dialog->AddChild(black);
    EXPECT_EQ(black->GetSize(), Vector2<float>(200, 100)) << "it fills its parent";

    // The points include the display's corners and a point over the probe, all far outside the 200
    // x 100 dialog, and every one still hovers the black screen.
    for (const auto& [x, y] : {std::pair<int, int>{50, 50}, {1, 1}, {639, 479}, {320, 240}})
    {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_TRUE(Move(x, y));
        EXPECT_EQ(m_controller->GetHoverWidget(), black);
    }
    Press(50, 50);
    Pump();
    EXPECT_TRUE(behind->direct.empty()) << "nothing behind the black screen is hovered or pressed";
    // x = 700 lies beyond the 640-pixel display, so the move reaches no widget.
    EXPECT_FALSE(Move(700, 240)) << "outside the display";

    // The widget's own position has no effect on where it is drawn.
    black->SetPosition(500, 500); // drawn over the viewport wherever it is
    const std::vector<Graphics::Quad> quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    const Graphics::Quad& quad = quads[0];
    EXPECT_EQ(quad.texture, -1);
    EXPECT_EQ(quad.blend, 18);
    // The quad extends half a pixel past each edge of the 640 x 480 viewport.
    const float corners[4][2] = {{-0.5f, -0.5f}, {640.5f, -0.5f}, {640.5f, 480.5f}, {-0.5f, 480.5f}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(quad.v[i].x, corners[i][0]);
        EXPECT_FLOAT_EQ(quad.v[i].y, corners[i][1]);
        EXPECT_EQ(quad.v[i].color, 0x7F000000u);
        EXPECT_FLOAT_EQ(quad.v[i].z, 0.0f);
    }
}
