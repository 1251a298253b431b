// The sample game's smartphone and cutscene dialogues, read from the built pack: both storage documents handed
// over as the game does, every picture, font and tone they and the panels name, and masks with real alpha.
#include "PhoneFixture.h"

#include "game/dialogues/CCutsceneDialogsStorage.h"
#include "game/dialogues/uiSmartphone.h"
#include "render/hgeAnimation.h"
#include "resources/Buffer.h"
#include "resources/DataSource.h"
#include "resources/FileInstance.h"
#include "text/FontResource.h"

using namespace PhoneTest;

namespace
{

class SamplePhoneTest : public PhoneFixture
{
  protected:
    void SetUp() override
    {
        PhoneFixture::SetUp();
        // The sample libraries are loaded after the base fixture is set up, so every test can look
        // up their resources.
        LoadSampleLibraries();
    }
    /// The records at warning level or above.
    Log Faults()
    {
        Log lines;
        // Each kept line reads "channel: text", so a failed comparison against an empty Log prints
        // every fault in full.
        for (const auto& entry : captured.Entries())
            if (entry.level >= 3)
                lines.push_back(entry.channel + ": " + entry.text);
        return lines;
    }
    static bool HasSprite(const std::string& name)
    {
        // A name counts as a picture only if a sprite resource is published under it.
        return Resources::GetSprite(ResourceName(name.c_str())) != nullptr;
    }
};

TEST_F(SamplePhoneTest, TheStoragesLoadWholeWithEveryPictureFontAndTone)
{
    LoadSampleStorages();
    // Comparing with an empty Log makes any warning from loading the storages fail the test and be
    // printed.
    EXPECT_EQ(Faults(), Log{});

    // Five tasks: more than the three places of the history, so that it scrolls.
    const CSmartphoneModel::TaskMap& tasks = CSmartphoneModel::Instance()->GetTasks();
    EXPECT_EQ(tasks.size(), 5u);
    // Each task's image must name a sprite, and its title and description must both be non-empty.
    for (const auto& [name, task] : tasks)
    {
        SCOPED_TRACE(name.str());
        EXPECT_TRUE(HasSprite(task.image));
        EXPECT_FALSE(task.title.empty());
        EXPECT_FALSE(task.description.empty());
    }

    const CCutsceneDialogsStorage& dialogs = *CCutsceneDialogsStorage::Instance();
    const CutsceneDialogInfo* intro = dialogs.FindDialog("intro");
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(dialogs.FindDialog("farewell"), nullptr);
    // The ASSERTs stop the test before the cue walk if either dialogue is missing or intro does
    // not have three cues.
    ASSERT_EQ(intro->cues.size(), 3u);
    // The left character changes once, the right one never.
    int leftChanges = 0;
    std::string left = intro->initialLeftCharacter;
    // A change is counted each time a cue's left character differs from the one before it,
    // starting from the initial one. For example, an initial A followed by cues A, B, B counts one
    // change. The right character is compared to the initial one on every cue.
    for (const CutsceneDialogCue& cue : intro->cues)
    {
        leftChanges += cue.leftCharacter != left ? 1 : 0;
        left = cue.leftCharacter;
        EXPECT_EQ(cue.rightCharacter, intro->initialRightCharacter);
    }
    EXPECT_EQ(leftChanges, 1);
    // Every dialogue in the storage is checked here, not only intro and farewell.
    for (const auto& [name, dialog] : dialogs.GetDialogs())
    {
        SCOPED_TRACE(name);
        // Character names are sprite names, so each one must resolve to a sprite.
        EXPECT_TRUE(HasSprite(dialog.initialLeftCharacter) && HasSprite(dialog.initialRightCharacter));
        for (const CutsceneDialogCue& cue : dialog.cues)
        {
            EXPECT_TRUE(HasSprite(cue.leftCharacter) && HasSprite(cue.rightCharacter));
            EXPECT_FALSE(cue.text.empty());
        }
    }

    for (const char* sprite :
         {"ui-smartphone", "ui-smartphonemask", "ui-fullscreen-smartphone", "ui-phonelight",
          "ui-smartphone-history-screen", "ui-smartphone-allanscreen", "ui-smartphone-greenframe",
          "ui-smartphone-taskbackground", "ui-smartphone-taskcircle", "ui-smartphone-taskquestion",
          "ui-smartphone-taskcompl", "ui-smartphone-btn-answermask", "ui-smartphone-btn-cancelmask",
          "ui-cutscene-dialog-gradient", "ui-cutscene-dialog-textwindow"})
        EXPECT_TRUE(HasSprite(sprite)) << sprite;
    for (const char* key : {"ui-smartphone-btn-answer", "ui-smartphone-btn-cancel", "ui-smartphone-btn-uparrow",
                            "ui-smartphone-btn-downarrow"})
    {
        const hgeAnimation* animation = Resources::GetAnimation(ResourceName(key));
        // An ASSERT inside this loop ends the test at the first missing animation, which skips the
        // font and tone checks below.
        ASSERT_NE(animation, nullptr) << key;
        EXPECT_EQ(animation->GetFrames(), 2) << key << ": normal and hovered";
    }
    for (const char* font :
         {"font-ui-smartphone-task-title", "font-ui-smartphone-task-description", "font-ui-cutscene-dialog"})
        EXPECT_NE(Resources::GetFontX(ResourceName(font)), nullptr) << font;
    for (const char* tone :
         {"snd-smartphone-open", "snd-smartphone-close", "snd-smartphone-accept-button", "snd-smartphone-cancel-button",
          "snd-smartphone-scroll-button", "snd-smartphone-scroll-item", "snd-cutscene-dialog-click"})
    {
        FileSystem::BufferPtr wave;
        // Each tone must exist as sounds/ui/<tone>.wav in the mounted data. The loaded buffer is
        // not inspected.
        EXPECT_TRUE(DataSource::Instance()->LoadFile((std::string("sounds/ui/") + tone + ".wav").c_str(), wave))
            << tone;
    }
}

// The phone button's mask is solid on the phone and clear around it: only the phone takes a click.
TEST_F(SamplePhoneTest, ThePhoneButtonAnswersOnThePhoneOnly)
{
    auto* button = new uiSmartphoneButton();
    // Each interface must register under its name. The test keeps the raw pointers so it can
    // inspect them later.
    ASSERT_TRUE(Interfaces()->RegisterInterface(Name("smartphone-button"), button));
    auto* phone = new uiSmartphone();
    ASSERT_TRUE(Interfaces()->RegisterInterface(Name("smartphone"), phone));
    uiController::Instance()->ActivateInterface(Name("smartphone-button"));
    // Half a second lets the button's activation finish before its state is checked.
    RunFor(0.5f);
    ASSERT_EQ(button->GetState(), uiInterfaceState::Active);

    const Box2<float> rect = button->GetRootWidget()->GetScreenRect();
    // A point 3 px in from the rect's top-left corner falls where the mask is clear, so the phone
    // must not attach.
    Click(static_cast<int>(rect.min.x) + 3, static_cast<int>(rect.min.y) + 3);
    RunFor(0.2f);
    EXPECT_FALSE(phone->IsAttached()) << "the corner beside the phone is clear";
    // The centre of the rect falls on the solid part of the mask, and this click attaches the
    // phone.
    Click(static_cast<int>((rect.min.x + rect.max.x) / 2), static_cast<int>((rect.min.y + rect.max.y) / 2));
    RunFor(0.2f);
    EXPECT_TRUE(phone->IsAttached());
}

} // namespace
