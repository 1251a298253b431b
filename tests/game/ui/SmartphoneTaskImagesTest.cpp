// The pictures of tasks handed to the player flying into the phone: waves of four, staggered in time and height,
// missing pictures, a detach in mid-flight, and the end of a picture's drop.
#include "PhoneFixture.h"

#include "game/dialogues/CutsceneDialogParts.h"
#include "game/dialogues/uiSmartphoneTasksImages.h"
#include "gui/xguiImageWidget.h"

#include <cmath>

using namespace PhoneTest;

namespace
{

// The task XML below gives every task the key T for its title and description, so the table
// phone-strings is loaded first to give T a text.
class SmartphoneTaskImagesTest : public PhoneFixture
{
  protected:
    void SetUp() override
    {
        PhoneFixture::SetUp();
        LoadStrings("phone-strings", "T = \"Title\"\n");
        WriteImage("pictures.png", 128, 128);
        // One 128 by 128 image backs a single 100 by 80 sprite, task-picture, which every real
        // task shares, so the flights differ only in timing and row.
        LoadLibrary("pictures.xml", Entry("texture", "pictures", Param("filename", "pictures.png")) +
                                        Sprite("task-picture", "pictures", 100, 80));
        std::string tasks;
        // Six tasks with a real picture: enough for a full wave of four, with extras left over
        // that the wave cannot take.
        for (const char* name : {"lamp", "key", "map", "coin", "rope", "bell"})
            tasks += std::string("<task name=\"") + name + "\" image=\"task-picture\" title=\"T\" description=\"T\"/>";
        // The task ghost names a sprite that is not in the library, which is the case where no
        // picture is made.
        tasks += "<task name=\"ghost\" image=\"no-such-picture\" title=\"T\" description=\"T\"/>";
        ASSERT_TRUE(CSmartphoneModel::Instance()->LoadStorage(
            Document("<s><stringTable name=\"phone-strings\"/><tasks>" + tasks + "</tasks></s>")));
        images = new uiSmartphoneTasksImages();
        ASSERT_TRUE(Interfaces()->RegisterInterface(Name("smartphone-task-images"), images));
        // Through the controller, whose start asks to detach the standard panels.
        uiController::Instance()->ActivateInterface(Name("smartphone-task-images"));
        // Activation goes through the controller and completes over ticks, so a fifth of a second
        // passes before attachment is checked.
        RunFor(0.2f);
        ASSERT_TRUE(images->IsAttached());
    }
    void Hand(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            CSmartphoneModel::Instance()->AddTaskNote(name);
        // The panel sees the added notes only once the pump delivers what was posted, so pictures
        // can be counted as soon as this returns.
        Pump();
    }
    /// The pictures on the panel, in the order they were made.
    std::vector<xguiWidget*> Pictures()
    {
        std::vector<xguiWidget*> pictures;
        // Walks the root's children from the first to the last sibling, so index 0 is the first
        // picture made, which flies on the bottom row.
        for (xguiWidget* child = images->GetRootWidget()->GetFirstChild(); child; child = child->GetNextSibling())
            pictures.push_back(child);
        return pictures;
    }

    uiSmartphoneTasksImages* images = nullptr;
};

TEST_F(SmartphoneTaskImagesTest, AWaveFliesFourPicturesFromTheBottomRowUpOneAfterAnother)
{
    // Five notes are handed but only four pictures are made, so rope gets no picture in this wave.
    Hand({"lamp", "key", "map", "coin", "rope"});
    std::vector<xguiWidget*> pictures = Pictures();
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(images->GetWave().started, 4);
    // The rows rise by 136 from the bottom, 452, to the top, 44, and every picture starts at x
    // -100 until its turn comes.
    const float rows[] = {452.0f, 316.0f, 180.0f, 44.0f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(pictures[i]->GetPosition(), Vector2<float>(-100.0f, rows[i])) << i;

    // Each sets off half a second after the one below it.
    RunFor(0.2f);
    EXPECT_GT(pictures[0]->GetPosition().x, -100.0f);
    EXPECT_EQ(pictures[1]->GetPosition().x, -100.0f);
    RunFor(0.5f);
    EXPECT_GT(pictures[1]->GetPosition().x, -100.0f);
    EXPECT_EQ(pictures[2]->GetPosition().x, -100.0f);
    // At 0.7 s the first picture, which started at 0, rests at x 29 on its row, while the second,
    // which started at 0.5, has only just left.
    EXPECT_EQ(pictures[0]->GetPosition(), Vector2<float>(29.0f, 452.0f)); // arrived, waiting
    // The total is now 1.7 s, past the fourth picture's start at 1.5 s.
    RunFor(1.0f);
    EXPECT_GT(pictures[3]->GetPosition().x, -100.0f);

    // When the four have dropped, the wave is over and the next picture starts at the bottom row at once.
    RunFor(3.0f);
    // By 4.7 s every picture has dropped and been removed, and the wave count is back to 0, so the
    // next note opens a fresh wave.
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(images->GetWave().started, 0);
    Hand({"bell"});
    ASSERT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(Pictures()[0]->GetPosition().y, 452.0f);
    RunFor(0.2f);
    EXPECT_GT(Pictures()[0]->GetPosition().x, -100.0f);
}

TEST_F(SmartphoneTaskImagesTest, AMissingPictureOrADetachedPanelShowsNothing)
{
    // The sprite for ghost is missing, so no picture is made and the wave does not count it.
    Hand({"ghost"});
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(images->GetWave().started, 0);
    // Once the panel is detached, even a task with a real picture makes nothing.
    ASSERT_TRUE(images->Detach());
    Hand({"lamp"});
    EXPECT_TRUE(Pictures().empty());
}

TEST_F(SmartphoneTaskImagesTest, DetachingDropsThePicturesInFlightAndStartsANewWave)
{
    Hand({"lamp", "key"});
    // After 0.8 s both pictures exist and the second has already set off.
    RunFor(0.8f);
    ASSERT_EQ(Pictures().size(), 2u);
    // Detaching removes the pictures in flight and resets the wave. After reattaching, the next
    // picture therefore takes the bottom row at once instead of the third.
    ASSERT_TRUE(images->Detach());
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(images->GetWave().started, 0);
    ASSERT_TRUE(images->Attach());
    Hand({"map"});
    ASSERT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(Pictures()[0]->GetPosition().y, 452.0f);
    RunFor(0.2f);
    EXPECT_GT(Pictures()[0]->GetPosition().x, -100.0f);
}

TEST_F(SmartphoneTaskImagesTest, APictureDropsTiltedShrunkAndFadedAndIsHidden)
{
    // The picture is made directly, bypassing tasks and waves, so that one drop can be driven by
    // hand.
    xguiImageWidget* picture = images->CreateTaskImage("task-picture");
    ASSERT_NE(picture, nullptr);
    // An empty or unknown sprite name gives no widget.
    EXPECT_EQ(images->CreateTaskImage(""), nullptr);
    EXPECT_EQ(images->CreateTaskImage("no-such-picture"), nullptr);
    picture->SetPosition(29.0f, 452.0f);
    const int32_t id = picture->GetId();
    {
        // The drop runs from the resting point (29, 452) down to (29, 650), and the task lives
        // only in this scope.
        MoveImageToSmartphoneSpaceTask drop(picture, 29.0f, 650.0f);
        drop.OnEntry();
        // At most 16 ticks of 1/30 s, about 0.53 s, bound the drop, so a task that never finishes
        // fails the assert below instead of looping.
        for (int tick = 0; tick < 16 && !drop.IsFinished(); ++tick)
            drop.Update(1.0f / 30.0f);
        ASSERT_TRUE(drop.IsFinished());
        const EX::Transform& transform = picture->GetTransform();
        EXPECT_FLOAT_EQ(transform.GetX(), 29.0f);
        EXPECT_FLOAT_EQ(transform.GetY(), 650.0f);
        EXPECT_NEAR(transform.GetAngleDegrees(), -21.0f, 0.01f);
        EXPECT_FLOAT_EQ(transform.GetScaleX(), 0.3f);
        EXPECT_NEAR(CutsceneDialogAlpha::OfSprite(picture->GetSprite()), 0.1f, 0.003f);
        // OnExit hides the picture. Leaving the scope then destroys the task and, with it, the
        // widget.
        drop.OnExit();
        EXPECT_FALSE(picture->IsVisible());
    }
    // The task owned the picture.
    EXPECT_EQ(xguiWidget::FindLiveWidget(id), nullptr);
}

} // namespace
