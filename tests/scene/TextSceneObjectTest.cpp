/*
 * Tests for the text scene object and the simple tooltip, both drawn with a TrueType font from a
 * resource library. CTextSceneObject shows a text in a rectangle. It can shrink the text to fit,
 * move the rectangle with its transform, and take its text from a string table. CSimpleTooltip
 * plays an opening animation, shows its text once the animation reaches a late frame, and asks the
 * sound effect player for a sound each time it is shown. The fixture installs a recording sound
 * player, and the recording device collects batches and vertices, so the tests judge drawing by
 * what reaches the device. The last tests release fonts while objects still use them, and expect
 * nothing drawn and one warning per font.
 */
#include "SceneTypesFixture.h"
#include "core/Transform.h"
#include "render/hgeAnimation.h"
#include "scene/CSimpleTooltip.h"
#include "scene/CTextSceneObject.h"
#include "scene/ISoundEffectPlayer.h"
#include "text/hgexBaseFont.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace SceneTest;

// Records the sound effects it is asked to play.
class RecordingSoundPlayer : public ISoundEffectPlayer
{
  public:
    // One recorded PlaySoundEffect call, with the names copied out as strings.
    struct Call
    {
        std::string sound, effectName;
        bool track, withProxy;
    };
    bool PlaySoundEffect(ResourceName sound, Name effectName, bool track, bool withProxy) override
    {
        calls.push_back({sound.str(), effectName.str(), track, withProxy});
        // Reports every request as played.
        return true;
    }
    std::vector<Call> calls;
};

// DejaVu Sans at 20 pixels as "body" and as the tooltip font, and the string tables both types read.
class TextSceneObjects : public SceneOver<TextFixture>
{
  protected:
    void SetUp() override
    {
        SceneOver<TextFixture>::SetUp();
        CopyDejaVu("fonts/DejaVuSans.ttf");
        WriteImage("art/tip.png", 256, 64);
        // Both font entries load the same face at size 20, so the tooltip's text measures like
        // "body".
        const std::string face = Param("filename", "fonts/DejaVuSans.ttf") + Param("size", "20");
        // "SimpleTooltipFont" is the font the tooltip needs; TooltipNeedsItsFont shows the tooltip
        // is refused without it. "tip" has 16 frames at 10 fps, plays forward once, has its hot
        // spot at 8,8 and sits at depth 0.4; the tooltip tests rely on each of these.
        library = LoadLibrary("fonts.xml",
                              Entry("fontx", "body", face, kAutoAcquire) +
                                  Entry("fontx", "SimpleTooltipFont", face, kAutoAcquire) +
                                  Entry("texture", "tip-sheet", Param("filename", "art/tip.png"), kAutoAcquire) +
                                  Entry("animation", "tip",
                                        Param("texture", "tip-sheet") + Param("rect", "0 0 16 16") +
                                            Param("frames", "16") + Param("fps", "10") + Param("hotspot", "8 8") +
                                            Param("mode", "FORWARD,NOLOOP") + Param("zorder", "0.4"),
                                        kAutoAcquire));
        ASSERT_TRUE(Resources::GetFontX(ResourceName("body")));
        LoadStringTable("ui", "greeting = \"Hello there\"\nfarewell = \"Good bye\"\n");
        // The tooltip takes its text key "hint" from this table.
        LoadStringTable("simple-tooltip-strings", "hint = \"Look closer\"\n");
        // Every PlaySoundEffect call during a test lands in `sounds`.
        SetSoundEffectPlayer(&sounds);
    }
    void TearDown() override
    {
        // Cleared before the fixture goes, so no later call can reach the destroyed recorder.
        SetSoundEffectPlayer(nullptr);
        SceneOver<TextFixture>::TearDown();
    }

    /// A text object with the font, fitting or not, in a rectangle of that size.
    CTextSceneObject* MakeText(const char* text, float width, float height, bool fit)
    {
        // The object is handed to the registry at the end, and the returned pointer is used while
        // the scene holds it.
        auto* object = new CTextSceneObject();
        EXPECT_TRUE(object->SetFont(ResourceName("body")));
        object->SetFit(fit);
        object->GetTextObject().SetText(text);
        object->SetRect(0, 0, width, height);
        Registry().AddObject(object);
        return object;
    }

    RecordingSoundPlayer sounds;
    Resources::ResourceId library = Resources::kNoResource;
};

TEST_F(TextSceneObjects, FittingShrinksByTheWidthRatioFirstAndNeverEnlarges)
{
    // A 1000 by 1000 rectangle with fit off measures the text at the font's own scale.
    CTextSceneObject* probe = MakeText("Hello world", 1000, 1000, false);
    const float width = probe->GetTextObject().GetMeasuredWidth();
    const float height = probe->GetTextObject().GetMeasuredHeight();
    ASSERT_GT(width, 50.0f);
    ASSERT_GT(height, 10.0f);
    // The font's own proportion, the scale that fitting never exceeds.
    const float base = probe->GetTextObject().GetFont()->GetProportion();

    // Too narrow: the width ratio, even when the height overflows too.
    CTextSceneObject* text = MakeText("Hello world", width / 2, height / 4, true);
    // Half the width and a quarter of the height: the width ratio 0.5 is used, not the height
    // ratio 0.25.
    EXPECT_NEAR(text->GetTextObject().GetProportion(), base * 0.5f, 1e-4);
    EXPECT_LE(text->GetTextObject().GetMeasuredWidth(), width / 2 + 1.0f);

    // Widened beyond the text: back to the font's own scale, never above it.
    text->SetRect(0, 0, width * 3, height * 3);
    EXPECT_FLOAT_EQ(text->GetTextObject().GetProportion(), base);

    // Only the height overflows: the height ratio.
    text->SetRect(0, 0, width * 3, height / 2);
    // With the width ample and the height halved, the ratio is 0.5 again, this time from the
    // height.
    EXPECT_NEAR(text->GetTextObject().GetProportion(), base * 0.5f, 1e-4);

    // A new text re-fits by itself.
    text->SetRect(0, 0, width * 3, height * 3);
    text->GetTextObject().SetText("Hello world, and a much longer line than before");
    // `longer` is the probe's width before its text changes; it is printed only if the check
    // fails.
    const float longer = probe->GetTextObject().GetMeasuredWidth();
    probe->GetTextObject().SetText("Hello world, and a much longer line than before");
    // The expected proportion is the rectangle's width (three times the short text) divided by the
    // long text's width at the font's own scale.
    EXPECT_NEAR(text->GetTextObject().GetProportion(), base * (width * 3) / probe->GetTextObject().GetMeasuredWidth(),
                1e-3)
        << longer;

    // Fit switched off: the font's own scale again.
    text->SetFit(false);
    EXPECT_FLOAT_EQ(text->GetTextObject().GetProportion(), base);
}

TEST_F(TextSceneObjects, ARelativeRectangleMovesWithTheNode)
{
    CTextSceneObject* relative = MakeText("A", 100, 30, false);
    CTextSceneObject* absolute = MakeText("B", 100, 30, false);
    relative->SetRelative(true);
    for (CTextSceneObject* text : {relative, absolute})
    {
        // SetRect takes x, y, width and height: here 10, 20, 100 and 30.
        text->SetRect(10, 20, 100, 30);
        text->SetTransform(EX::Transform(50, 60));
    }
    Box2<float> box = relative->GetWorldRect();
    // A relative box is offset by the transform's 50, 60: it runs from (60, 80) to (160, 110).
    EXPECT_FLOAT_EQ(box.min.x, 60);
    EXPECT_FLOAT_EQ(box.min.y, 80);
    EXPECT_FLOAT_EQ(box.max.x, 160);
    EXPECT_FLOAT_EQ(box.max.y, 110);
    box = absolute->GetWorldRect();
    // An absolute box ignores the transform: it runs from (10, 20) to (110, 50).
    EXPECT_FLOAT_EQ(box.min.x, 10);
    EXPECT_FLOAT_EQ(box.max.y, 50);

    // Turned by 90 degrees about its centre, the box swaps its sides.
    EX::Transform turned(50, 60);
    turned.SetRotationDegrees(90);
    relative->SetTransform(turned);
    box = relative->GetWorldRect();
    EXPECT_NEAR(box.GetWidth(), 30, 1e-3);
    EXPECT_NEAR(box.GetHeight(), 100, 1e-3);
    // The centre of the relative box, (110, 95), stays where it was.
    EXPECT_NEAR(box.GetCenter().x, 110, 1e-3);
    EXPECT_NEAR(box.GetCenter().y, 95, 1e-3);
}

TEST_F(TextSceneObjects, StringTableLookupsReportWhatIsMissing)
{
    CTextSceneObject* text = MakeText("old", 100, 30, false);
    // The last argument set to true silences the warning; false lets misses reach the log.
    EXPECT_TRUE(text->SetTextFromTable(ResourceName("ui"), "greeting", false));
    EXPECT_EQ(text->GetText(), "Hello there");
    log.Clear();

    EXPECT_FALSE(text->SetTextFromTable(ResourceName("ui"), "missing", false));
    // A miss leaves the text empty instead of keeping the earlier "Hello there".
    EXPECT_EQ(text->GetText(), "");
    EXPECT_FALSE(text->SetTextFromTable(ResourceName("nowhere"), "greeting", false));
    const std::vector<std::string> expected = {"No such string \"missing\" in table \"ui\"",
                                               "No such string table \"nowhere\""};
    EXPECT_EQ(log.Texts("sceneobject.text"), expected);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, 4);

    log.Clear();
    // With the last argument true, the same misses log nothing.
    EXPECT_FALSE(text->SetTextFromTable(ResourceName("nowhere"), "greeting", true));
    EXPECT_FALSE(text->SetTextFromTable(ResourceName("ui"), "missing", true));
    EXPECT_TRUE(log.Texts("sceneobject.text").empty());
}

TEST_F(TextSceneObjects, DocumentsReadTheTableButSaveTheText)
{
    // rect "10 20 200 40" is x, y, width and height, so the right edge is at 210.
    const std::string rect = Param("font", "body") + Param("rect", "10 20 200 40");
    LoadScene(
        Scene(Object("sceneobject/text", "table", rect + Param("string-table", "ui") + Param("text", "farewell")) +
              Object("sceneobject/text", "literal",
                     rect + Param("text", "Line one\\nline two") + Param("wordwrap", "1") +
                         Param("text-align", "CENTER MIDDLE") + Param("line-align", "nonsense") + Param("fit", "1") +
                         Param("relative", "1")) +
              Object("sceneobject/text", "absent key", rect + Param("string-table", "ui") + Param("text", "nope")) +
              Object("sceneobject/text", "no font", Param("rect", "0 0 10 10")) +
              Object("sceneobject/text", "no rect", Param("font", "body"))));
    auto* table = Find<CTextSceneObject>("table");
    auto* literal = Find<CTextSceneObject>("literal");
    auto* absent = Find<CTextSceneObject>("absent key");
    ASSERT_TRUE(table && literal && absent);
    // Objects without a font or without a rect are refused.
    EXPECT_FALSE(Find<CTextSceneObject>("no font"));
    EXPECT_FALSE(Find<CTextSceneObject>("no rect"));
    EXPECT_EQ(table->GetText(), "Good bye");
    EXPECT_EQ(absent->GetText(), "");
    // When read from a document, a key missing from the table leaves the text empty and logs
    // nothing.
    EXPECT_TRUE(log.Texts("sceneobject.text").empty()) << "a key the table lacks is not reported";
    // The escaped \n in the document becomes a real line break.
    EXPECT_EQ(literal->GetText(), "Line one\nline two");
    EXPECT_TRUE(literal->GetTextObject().GetWordWrap());
    EXPECT_TRUE(literal->GetFit());
    EXPECT_TRUE(literal->IsRelative());
    EXPECT_EQ(literal->GetTextObject().GetTextAlignment(), 4 | 64);
    // An unknown line-align value reads as 0.
    EXPECT_EQ(literal->GetTextObject().GetLineAlignment(), 0);
    EXPECT_FLOAT_EQ(table->GetRect().max.x, 210);

    const std::string saved = SaveAndReload();
    // The resolved text is saved, so no string-table param appears and the reload gets "Good bye"
    // directly.
    EXPECT_EQ(saved.find("string-table"), std::string::npos) << saved;
    table = Find<CTextSceneObject>("table");
    literal = Find<CTextSceneObject>("literal");
    ASSERT_TRUE(table && literal);
    EXPECT_EQ(table->GetText(), "Good bye");
    EXPECT_EQ(literal->GetText(), "Line one\nline two");
    EXPECT_EQ(literal->GetTextObject().GetTextAlignment(), 4 | 64);
    EXPECT_TRUE(literal->GetTextObject().GetWordWrap());
    EXPECT_TRUE(literal->GetFit());
    EXPECT_FLOAT_EQ(literal->GetRect().min.y, 20);
    EXPECT_FLOAT_EQ(literal->GetRect().GetHeight(), 40);
}

TEST_F(TextSceneObjects, TooltipShowsItsTextAfterTheOpeningAndRestartsOnEachShow)
{
    LoadScene(
        Scene(Object("sceneobject/simpletooltip", "tip",
                     "<!-- kept out of the copy -->" + Param("animation", "tip") + Param("position", "100 80") +
                         Param("text", "hint") + Param("textPos", "2.5 3.5 80 20") + Param("extra", "written back"))));
    auto* tip = Find<CSimpleTooltip>("tip");
    ASSERT_TRUE(tip && tip->GetAnimation());
    // The tooltip plays its own copy of the "tip" animation, not the library's.
    EXPECT_NE(tip->GetAnimation(), Resources::GetAnimation(ResourceName("tip")));
    EXPECT_FLOAT_EQ(tip->GetTransform().GetX(), 100);
    EXPECT_FLOAT_EQ(tip->GetZ(), 0.4f);
    // The text depth is 0.1 less than the animation's depth of 0.4.
    EXPECT_FLOAT_EQ(tip->GetText().GetDepth(), 0.4f - 0.1f);
    // 68 equals 4 | 64, the value "CENTER MIDDLE" gave the text object in the previous test.
    EXPECT_EQ(tip->GetText().GetTextAlignment(), 68);
    EXPECT_TRUE(tip->GetText().GetWordWrap());
    float x = 0, y = 0, w = 0, h = 0;
    tip->GetTextRect(x, y, w, h);
    EXPECT_FLOAT_EQ(x, 95); // ceil(100 - 8 + 2.5)
    EXPECT_FLOAT_EQ(y, 76); // ceil(80 - 8 + 3.5)
    EXPECT_FLOAT_EQ(w, 80);

    // Hidden: nothing drawn, nothing played.
    device->ClearRecords();
    tip->Render();
    EXPECT_TRUE(device->batches.empty());
    EXPECT_TRUE(sounds.calls.empty());

    tip->Show();
    // Each Show requests the sound once.
    ASSERT_EQ(sounds.calls.size(), 1u);
    EXPECT_EQ(sounds.calls[0].sound, "simple-tooltip-onshow");
    EXPECT_EQ(sounds.calls[0].effectName, "");
    EXPECT_FALSE(sounds.calls[0].track);
    EXPECT_FALSE(sounds.calls[0].withProxy);
    // A zero step starts the clock before the timed frames.
    CSceneManager::Instance()->Update(0.0f);
    // Steps just over 0.1 seconds at 10 fps advance one frame each, so frames 0 to 13 are rendered
    // and checked for text.
    for (int frame = 0; frame < 14; ++frame)
    {
        device->ClearRecords();
        tip->Render();
        EXPECT_TRUE(device->batches.empty()) << "no text during opening frame " << tip->GetAnimation()->GetFrame();
        CSceneManager::Instance()->Update(0.1001f);
    }
    EXPECT_EQ(tip->GetAnimation()->GetFrame(), 14);
    device->ClearRecords();
    tip->Render();
    EXPECT_FALSE(device->batches.empty()) << "the text from frame 14 on";

    tip->Hide();
    // Hiding stops the animation. Show then restarts it at frame 0 and requests the sound again.
    EXPECT_FALSE(tip->GetAnimation()->IsPlaying());
    device->ClearRecords();
    tip->Render();
    EXPECT_TRUE(device->batches.empty());
    tip->Show();
    EXPECT_EQ(tip->GetAnimation()->GetFrame(), 0);
    EXPECT_EQ(sounds.calls.size(), 2u);

    // Saved, the element comes back as it was read (its transform is the one written first).
    const std::string saved = SaveScene();
    // An unknown param such as "extra" is written back as read, but the XML comment is not.
    EXPECT_NE(saved.find("<param name=\"extra\" value=\"written back\" />"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<param name=\"textPos\" value=\"2.5 3.5 80 20\" />"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("kept out"), std::string::npos) << saved;
    // find and rfind agree only when "transform" occurs exactly once.
    EXPECT_EQ(saved.find("name=\"transform\""), saved.rfind("name=\"transform\"")) << saved;
}

TEST_F(TextSceneObjects, TooltipNeedsItsFont)
{
    // Releasing the tooltip font before the scene loads keeps the tooltip from being created.
    Resources::EntityPtr font = Named(Resources::kFontXTypeId, "SimpleTooltipFont");
    ASSERT_TRUE(font);
    ASSERT_TRUE(Resources::GetHandler(font->Id())->Release(font));
    LoadScene(Scene(Object("sceneobject/simpletooltip", "tip", Param("animation", "tip"))));
    EXPECT_FALSE(Find<CSimpleTooltip>("tip"));
    // Without a player nothing is played, and nothing fails.
    SetSoundEffectPlayer(nullptr);
    // With no player installed, PlaySoundEffect returns false.
    EXPECT_FALSE(PlaySoundEffect(ResourceName("simple-tooltip-onshow"), Name(), false, true));
}

TEST_F(TextSceneObjects, TextsDrawNothingOnceTheirFontsLibraryIsReleased)
{
    // Fit is on, so a later SetRect measures the text again.
    CTextSceneObject* text = MakeText("Hello", 200, 40, true);
    LoadScene(Scene(Object("sceneobject/simpletooltip", "tip",
                           Param("animation", "tip") + Param("text", "hint") + Param("textPos", "0 0 80 20"))));
    auto* tip = Find<CSimpleTooltip>("tip");
    ASSERT_TRUE(tip);
    tip->Show();
    // Sixteen steps pass frame 14, so the tooltip draws its text as well.
    for (int frame = 0; frame < 16; ++frame)
        CSceneManager::Instance()->Update(0.1001f);
    // Draws one object inside a scene and returns its quad count, at four vertices per quad.
    auto quads = [&](CRenderableSceneObject* object) {
        device->ClearRecords();
        EXPECT_TRUE(device->BeginScene(-1));
        object->Render();
        device->EndScene();
        return device->vertices.size() / 4;
    };
    // The five letters of "Hello" make five quads.
    ASSERT_EQ(quads(text), 5u);
    ASSERT_GT(quads(tip), 1u) << "its animation and its text";

    log.Clear();
    // Releases the whole fonts library, the animation included, while both objects still use it.
    Resources::GetHandler(library)->Release(Resources::Find(library));
    ASSERT_FALSE(Resources::GetFontX(ResourceName("body")));
    text->GetTextObject().SetText("Again");
    text->SetRect(0, 0, 20, 10); // fitting measures the text anew
    EXPECT_EQ(quads(text), 0u);
    // The tooltip's own copy of the animation can still draw one quad, but its text draws none.
    EXPECT_LE(quads(tip), 1u) << "at most its own copy of the animation";
    // SetFont fails once the font resource is gone.
    EXPECT_FALSE(text->SetFont(ResourceName("body")));
    std::vector<std::string> warnings = log.Texts("core.resources");
    // The warnings are sorted because the order of the two is not what the test checks.
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Released while still in use: font \"SimpleTooltipFont\"; nothing draws it from now on",
                            "Released while still in use: font \"body\"; nothing draws it from now on"}));
}

} // namespace
