// The script classes of the sprite, animation, text and video scene objects over real resources and clips.
#include "SceneScriptFixture.h"

#include "platform/video/Clip.h"
#include "render/SpriteResource.h"
#include "render/TextureResource.h"
#include "render/hgeSprite.h"
#include "resources/ResourceAccess.h"
#include "scene/CAnimationSceneObject.h"
#include "scene/CSpriteSceneObject.h"
#include "scene/CTextSceneObject.h"
#include "scene/CVideoSceneObject.h"

using namespace SceneScriptTest;

namespace
{

// Two textures, sprites on the first and a 4-frame animation.
class VisualClassesTest : public SceneScriptFixture
{
  protected:
    // Writes two images, then loads one library declaring both textures, two sprites cut from the
    // top-left corner of "sheet" (32x32 and 64x32) and the 4-frame "walk" animation at 10 fps; a
    // fatal assertion here means the test body does not run, so every test can rely on "badge"
    // having loaded.
    void SetUp() override
    {
        SceneScriptFixture::SetUp();
        WriteImage("art/sheet.png", 256, 64);
        WriteImage("art/other.png", 128, 128);
        // Each Entry gives a resource type, a name and its parameters; the entries are joined with
        // + into one library document.
        LoadLibrary("art.xml",
                    Entry("texture", "sheet", Param("filename", "art/sheet.png"), kAutoAcquire) +
                        Entry("texture", "other", Param("filename", "art/other.png"), kAutoAcquire) +
                        Entry("sprite", "badge", Param("texture", "sheet") + Param("rect", "0 0 32 32"), kAutoAcquire) +
                        Entry("sprite", "strip", Param("texture", "sheet") + Param("rect", "0 0 64 32"), kAutoAcquire) +
                        Entry("animation", "walk",
                              Param("texture", "sheet") + Param("rect", "0 0 32 32") + Param("frames", "4") +
                                  Param("fps", "10"),
                              kAutoAcquire));
        ASSERT_TRUE(Resources::GetSprite(ResourceName("badge")));
    }

    // Gives a texture resource's handle as an int32_t, the form a sprite's GetTexture is compared
    // against in the tests below.
    static int32_t Texture(const char* name)
    {
        return static_cast<int32_t>(GetResourceHandle(Resources::kTextureTypeId, ResourceName(name)));
    }
};

// Script setters must reach the C++ object, and reading a colour property must give a copy:
// changing `copy.r` leaves the object's red at 0.5.
TEST_F(VisualClassesTest, DisplayMembersReachTheObjectAndColoursAreCopies)
{
    auto* sprite = Add(new CSpriteSceneObject(), "badge");
    ASSERT_TRUE(Run("badge = Scene.FindObject('badge')\n"
                    "badge:SetColor(Color(0.5, 0.25, 1, 1)) badge.z = 0.75 badge:SetVisible(false)\n"
                    "copy = badge.color copy.r = 0"));
    EXPECT_FLOAT_EQ(sprite->GetColor().r, 0.5f) << "a colour read is a copy";
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.25f);
    EXPECT_FLOAT_EQ(sprite->GetZ(), 0.75f);
    EXPECT_FALSE(sprite->IsVisible());
    // Each pair is a script expression and the text it must print; the method form and the
    // property form read the same state.
    ExpectCases({{"badge:GetColor().r", "0.5"},
                 {"badge:GetZ()", "0.75"},
                 {"badge.visible", "false"},
                 {"badge:IsVisible()", "false"}});
    ASSERT_TRUE(Run("badge.visible = true badge.renderLayer = Name('scene-background')"));
    EXPECT_TRUE(sprite->IsVisible());
    EXPECT_EQ(sprite->GetRenderLayer(), Name("scene-background"));
    EXPECT_EQ("scene-background", Eval("badge.renderLayer"));
    // Assigning a string to the number property `z` fails as an overload error, and the next check
    // shows that z kept its value of 0.75.
    EXPECT_NE(std::string::npos, ErrorOf("badge.z = 'deep'").find("No matching overload"));
    EXPECT_FLOAT_EQ(sprite->GetZ(), 0.75f);
}

// SetTexture swaps the texture on the sprite the object shows and refuses when there is no sprite
// or no such texture; the instance flag only matters when the resource changes.
TEST_F(VisualClassesTest, TextureReplacementAndTheInstanceRule)
{
    auto* sprite = Add(new CSpriteSceneObject(), "sprite");
    ASSERT_TRUE(Run("sprite = Scene.FindObject('sprite') bare = SpriteSceneObject()"));
    // The object has no resource yet, so there is no sprite whose texture could change.
    EXPECT_EQ("false", Eval("sprite:SetTexture('other')")) << "no sprite yet";
    ASSERT_TRUE(Run("sprite.resource = Resource('badge')"));
    // The pointer is kept so that later checks show each texture swap acts on this same shared
    // sprite.
    hgeSprite* shown = sprite->GetSprite();
    ASSERT_EQ(shown, Resources::GetSprite(ResourceName("badge"))) << "the resource's own sprite";
    // `bare` is a SpriteSceneObject made in script and never given a resource, so it refuses like
    // the empty object did.
    ExpectCases({
        {"sprite:SetTexture('')", "false"},
        {"sprite:SetTexture('missing')", "false"},
        {"sprite:SetTexture(Resource(''))", "false"},
        {"bare:SetTexture('other')", "false"},
    });
    EXPECT_EQ(shown->GetTexture(), Texture("sheet")) << "refusals leave the sprite alone";
    // "OTHER" in capitals still succeeds, so the texture lookup here does not depend on letter
    // case.
    EXPECT_EQ("true", Eval("sprite:SetTexture('OTHER')"));
    EXPECT_EQ(shown->GetTexture(), Texture("other"));
    EXPECT_EQ("true", Eval("sprite:SetTexture(Resource('sheet'))"));
    EXPECT_EQ(shown->GetTexture(), Texture("sheet"));
    EXPECT_EQ("badge", Eval("sprite:GetResource()")) << "the sprite resource name stays";

    // The instance flag is only read when the resource changes.
    ASSERT_TRUE(Run("sprite.instance = true sprite:SetResource(Resource('badge'))"));
    // Setting the resource the object already holds keeps the shared sprite, even with instance
    // set.
    EXPECT_EQ(sprite->GetSprite(), shown) << "the same resource builds nothing";
    EXPECT_EQ("true", Eval("sprite.instance"));
    ASSERT_TRUE(Run("sprite.resource = Resource('strip')"));
    ASSERT_NE(sprite->GetSprite(), nullptr);
    // With instance set, switching to "strip" gives a sprite of the object's own rather than the
    // resource's.
    EXPECT_NE(sprite->GetSprite(), Resources::GetSprite(ResourceName("strip"))) << "an own copy";
    EXPECT_NE(std::string::npos, ErrorOf("sprite:SetResource('strip')").find("No matching overload"))
        << "a string is no Resource";
}

// Without an animation, Play, Resume and frame writes change nothing and frame reads -1; with
// "walk", the frame number wraps at its four frames.
TEST_F(VisualClassesTest, AnimationStateWithAndWithoutAnAnimation)
{
    auto* bare = Add(new CAnimationSceneObject(), "bare");
    auto* walk = Add(new CAnimationSceneObject(), "walk");
    walk->SetResource(ResourceName("walk"));
    ASSERT_TRUE(Run("bare = Scene.FindObject('bare') walk = Scene.FindObject('walk')\n"
                    "bare:Play() bare:Resume() bare.frame = 2"));
    // An object with no resource prints its resource as "[resource:null]".
    ExpectCases({{"bare.frame", "-1"}, {"bare.playing", "false"}, {"bare.resource", "[resource:null]"}});
    EXPECT_EQ(bare->GetFrame(), -1);

    // Start and Play are one operation: both restart from the first frame.
    for (const char* start : {"Play", "Start"})
    {
        SCOPED_TRACE(start);
        // Frame 6 is set after Stop, yet the start must still begin again at frame 0.
        ASSERT_TRUE(Run(std::string("walk:Stop() walk.frame = 6 walk:") + start + "()"));
        ExpectCases({{"walk.frame", "0"}, {"walk.playing", "true"}});
    }
    // On the 4-frame animation, frame 6 wraps to 2 (6 mod 4), and Stop keeps that frame rather
    // than rewinding.
    ASSERT_TRUE(Run("walk.frame = 6 walk:Stop()"));
    ExpectCases({{"walk.frame", "2"}, {"walk.playing", "false"}});
    ASSERT_TRUE(Run("walk:Resume()"));
    ExpectCases({{"walk.frame", "2"}, {"walk.playing", "true"}});
    // `playing` can only be changed through Play, Start, Stop and Resume.
    EXPECT_NE(std::string::npos, ErrorOf("walk.playing = false").find("read only"));
}

// SetText takes either a literal or a table and key; a failed lookup returns false and empties the
// text, logging an error unless a third argument of true is given.
TEST_F(VisualClassesTest, TextFromStringsAndFromStringTables)
{
    LoadStringTable("ui", "greeting = \"Hello there\"\n");
    auto* label = Add(new CTextSceneObject(), "label");
    ASSERT_TRUE(Run("label = Scene.FindObject('label')"));

    // In Lua, \195\169 are the two UTF-8 bytes of "é" and \\n is a backslash followed by n, not a
    // newline.
    ASSERT_TRUE(Run("ok = label:SetText('caf\\195\\169\\\\nnext')"));
    EXPECT_EQ("true", Eval("ok"));
    EXPECT_EQ("caf\xC3\xA9\\nnext", Eval("label:GetText()")) << "kept as given, escapes and all";
    // The displayed object holds UTF-16 text with the UTF-8 decoded and the backslash-n turned
    // into a real newline.
    EXPECT_EQ(u"caf\u00E9\nnext", label->GetTextObject().GetText()) << "shown decoded";
    ASSERT_TRUE(Run("label.text = 'plain'"));
    EXPECT_EQ("plain", Eval("label.text"));

    // The log is cleared so that only the errors of these cases are compared.
    log.Clear();
    const struct
    {
        const char* call;
        const char* result;
        const char* text;
        const char* logged; // the error on "sceneobject.text", or ""
    } cases[] = {
        {"label:SetText('ui', 'greeting')", "true", "Hello there", ""},
        {"label:SetText(Resource('UI'), Name('greeting'), false)", "true", "Hello there", ""},
        {"label:SetText('nowhere', 'greeting', true)", "false", "", ""},
        {"label:SetText('nowhere', 'greeting')", "false", "", "No such string table \"nowhere\""},
        {"label:SetText(Resource('ui'), Name('absent'))", "false", "", "No such string \"absent\" in table \"ui\""},
        {"label:SetText('ui', '', true)", "false", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        // Setting 'before' first shows that a failed call empties the text rather than leaving it
        // unchanged.
        ASSERT_TRUE(Run("label:SetText('before') result = " + std::string(c.call)));
        EXPECT_EQ(c.result, Eval("result"));
        EXPECT_EQ(c.text, Eval("label:GetText()"));
        const std::vector<std::string> errors = Logged("sceneobject.text", LOG_ERROR);
        // An empty `logged` means no error may be logged at all.
        EXPECT_EQ(errors, *c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
        log.Clear();
    }
    // The table and key must be of the same kind, both strings or Resource and Name, so mixing
    // them matches no overload.
    EXPECT_NE(std::string::npos, ErrorOf("label:SetText(Resource('ui'), 'greeting')").find("No matching overload"));
}

TEST_F(VisualClassesTest, VideoPlayRestartsOrKeepsAClipAndEndsPlaying)
{
    // Writes a three-frame clip file into the test folder for the video object to stream.
    TestSupport::WriteFile(folder.Path() + "/clip.ogv", Clip({0x102030, 0x405060, 0x708090}));
    auto* video = Load<CVideoSceneObject>("sceneobject/video", "video", "");
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(Run("video = Scene.FindObject('video') video:SetStream('clip.ogv') video.holdLastFrame = true"));
    EXPECT_EQ(video->GetFilePath(), "clip.ogv");
    EXPECT_TRUE(video->GetViewLastFrame());
    // Before Play, the object is neither playing nor ready; Play itself answers true.
    ExpectCases({{"video:IsPlaying()", "false"}, {"video.ready", "false"}, {"video:Play()", "true"}});
    const VideoRecord* record = video->GetFrameSprite().GetRecord();
    // An update with zero elapsed time uploads the first frame; the next update advances the clip
    // by one frame time, so its time is past 0.
    ASSERT_TRUE(record && UpdateUntilUploaded(record, 0.0f));
    ASSERT_TRUE(UpdateUntilUploaded(record, kFrameTime));
    ExpectCases({{"video.playing", "true"}, {"video:IsReady()", "true"}});
    EXPECT_GT(record->clip->GetTime(), 0.0);

    // Play(false) must keep the same record and leave the clip's time where it was.
    EXPECT_EQ("true", Eval("video:Play(false)"));
    ASSERT_EQ(video->GetFrameSprite().GetRecord(), record);
    EXPECT_GT(record->clip->GetTime(), 0.0) << "Play (false) leaves it running";
    EXPECT_EQ("true", Eval("video:Start()"));
    // The record is read again after Start rather than assumed unchanged, and its clip must be
    // back at time 0.
    record = video->GetFrameSprite().GetRecord();
    ASSERT_TRUE(record && record->clip);
    EXPECT_EQ(record->clip->GetTime(), 0.0) << "Play () starts it again";

    // Played to its end without a stop: no longer playing.
    ASSERT_TRUE(UpdateUntilUploaded(record, 0.0f));
    // Frames 1 and 2 follow the first, after which updates continue until the clip reports its
    // end.
    for (int frame = 1; frame < 3; ++frame)
        ASSERT_TRUE(UpdateUntilUploaded(record, kFrameTime));
    ASSERT_TRUE(UpdateUntilEnded(record, kFrameTime));
    // Reaching the end clears both playing and ready with no call to Stop.
    ExpectCases({{"video:IsPlaying()", "false"}, {"video.playing", "false"}, {"video.ready", "false"}});
    ASSERT_TRUE(Run("video:Stop()"));
    // Stop drops the frame sprite's record.
    EXPECT_EQ(video->GetFrameSprite().GetRecord(), nullptr);
}

} // namespace
