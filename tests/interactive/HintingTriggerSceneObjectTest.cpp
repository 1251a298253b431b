/*
 * Checks the hinting trigger scene object: clicks on it post show-hint requests that step through
 * its hint list, and the list, sprite mask and mask threshold are read from XML and written back
 * on save. PostedHints drains the shared custom event source, keeping hint requests and discarding
 * everything else, such as the hand's click events, so each call sees only what was posted since
 * the previous one. HintList builds the array parameter the loader reads.
 */
#include "ActiveSceneFixture.h"

#include "interactive/CHintingTriggerSceneObject.h"
#include "interactive/HintEvents.h"
#include "render/CHitBody.h"
#include "render/CHitBodyMask.h"

using namespace ActiveSceneTest;

namespace
{

class HintingTriggerSceneObjectTest : public ActiveSceneFixture
{
  protected:
    /// The hint requests posted so far ("dispatcher/prototype/name"), taken out of the event source with the rest
    /// (the hand's click events).
    static Log PostedHints()
    {
        Log hints;
        SystemEvent* event = nullptr;
        while (CCommonCustomEventSource::Instance()->Poll(&event))
        {
            // Other categories are skipped but still taken off the queue, so a later call does not
            // see them.
            if (event->type != HintEvents::kCategory)
                continue;
            EXPECT_EQ(event->w0, HintEvents::kShowHintId);
            // w1 carries the request's address; in these tests the dispatcher is empty and both
            // prototype and name are the hint name, giving entries such as "/a/a".
            const auto* request = reinterpret_cast<const HintEvents::HintEvent*>(event->w1);
            hints.push_back(request->dispatcher.str() + "/" + request->prototype.str() + "/" + request->name.str());
        }
        return hints;
    }
    static std::string HintList(std::initializer_list<const char*> names)
    {
        // For {"a", "b"} this gives an array param of size 2 holding two name params, a then b.
        std::string list = "<param name=\"hintlist\" type=\"array\" size=\"" + std::to_string(names.size()) + "\">";
        for (const char* name : names)
            list += std::string("<param type=\"name\" value=\"") + name + "\"/>";
        return list + "</param>";
    }
};

} // namespace

TEST_F(HintingTriggerSceneObjectTest, ClicksCycleThroughTheHintList)
{
    auto* hints = Load<CHintingTriggerSceneObject>(
        Object("sceneobject/active/hintingtrigger", "hints", RectHitBody(0, 0, 50, 50) + HintList({"a", "b", "c"})));
    ASSERT_NE(hints, nullptr);
    // Controller, Tick and Move put the pointer over the 50 by 50 hit body, so the clicks below
    // land on it.
    Controller();
    Tick();
    Move(10, 10);
    for (int i = 0; i < 4; ++i)
        Click(10, 10);
    // Four clicks on a three-name list wrap back round to the first name.
    EXPECT_EQ(PostedHints(), (Log{"/a/a", "/b/b", "/c/c", "/a/a"}));
    Click(10, 10, 2);
    EXPECT_TRUE(PostedHints().empty()) << "only the click button completes a click";

    hints->SetEnabled(false);
    // FireActivate bypasses the pointer, so this checks the enabled flag itself rather than hit
    // testing.
    hints->FireActivate(10, 10, 1);
    EXPECT_TRUE(PostedHints().empty()) << "a disabled hinting trigger posts nothing";
}

TEST_F(HintingTriggerSceneObjectTest, ListsOfOneNoneAndOtherKinds)
{
    struct Case
    {
        const char* label;
        std::string list;
        Log names;
    };
    const Case cases[] = {
        {"one name", HintList({"only"}), {"only"}},
        {"empty", "", {}},
        {"not an array", "<param name=\"hintlist\" type=\"name\" value=\"x\"/>", {}},
        {"other kinds skipped",
         "<param name=\"hintlist\" type=\"array\" size=\"3\"><param type=\"int\" value=\"4\"/>"
         "<param type=\"name\" value=\"n\"/><param type=\"string\" value=\"s\"/></param>",
         {"n"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Every case reuses the name "h"; the object is removed at the end of the loop body before
        // the next load.
        auto* hints = Load<CHintingTriggerSceneObject>(Object("sceneobject/active/hintingtrigger", "h", c.list));
        ASSERT_NE(hints, nullptr);
        std::vector<Name> expected(c.names.begin(), c.names.end());
        EXPECT_EQ(hints->GetHintList(), expected);
        // Two activations on a one-name list post that name twice; on an empty list they post
        // nothing.
        hints->FireActivate(0, 0, 1);
        hints->FireActivate(0, 0, 1);
        const Log posted = PostedHints();
        EXPECT_EQ(posted.size(), c.names.empty() ? 0u : 2u);
        // The kept element goes back as it was read.
        const Log saved = SavedParams(hints);
        // A non-array hintlist gives no names but is still saved once as "hintlist=x"; an array is
        // written back as a single entry.
        EXPECT_EQ(std::count(saved.begin(), saved.end(), "hintlist{...}") +
                      std::count(saved.begin(), saved.end(), "hintlist=x"),
                  c.list.empty() ? 0 : 1);
        Registry().RemoveObject(hints);
    }
}

TEST_F(HintingTriggerSceneObjectTest, TheMaskThresholdIsReadFirstAndKeepsItsLowEightBits)
{
    // 2 x 1 pixels: alpha 40 on the left, 20 on the right.
    LoadPicture("tex", 2, 1, {{0, 0, 0, 40}, {0, 0, 0, 20}},
                Entry("sprite", "pic", Param("texture", "tex") + Param("rect", "0 0 2 1")));
    struct Case
    {
        const char* label;
        std::string params;
        uint8_t threshold;
        bool left, right;
    };
    // A mask bit is set when the pixel's alpha reaches the threshold: with the default 32 only the
    // left pixel (40) passes; 300 keeps its low byte, 300 - 256 = 44, so neither passes; 276 gives
    // 20, so both pass even though mask-threshold comes after spritemask in the XML.
    const Case cases[] = {
        {"default 32", P("spritemask", "pic"), 32, true, false},
        {"300 is 44", P("mask-threshold", "300") + P("spritemask", "pic"), 44, false, false},
        {"threshold after the mask", P("spritemask", "pic") + P("mask-threshold", "276"), 20, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto* hints = Load<CHintingTriggerSceneObject>(
            Object("sceneobject/active/hintingtrigger", "h", RectHitBody(-9, -9, 9, 9) + c.params));
        ASSERT_NE(hints, nullptr);
        EXPECT_EQ(hints->GetMaskThreshold(), c.threshold);
        EXPECT_EQ(hints->GetSpriteMask(), ResourceName("pic"));
        const CHitBody* body = hints->GetHitBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetShape(), nullptr) << "the sprite mask replaces \"hitbody\"";
        ASSERT_NE(body->GetMask(), nullptr);
        EXPECT_EQ(body->GetMask()->GetBit(0, 0), c.left);
        EXPECT_EQ(body->GetMask()->GetBit(1, 0), c.right);
        const Log saved = SavedParams(hints);
        // The stored byte is saved, so "300" goes back as 44 and "276" as 20.
        EXPECT_EQ(std::count(saved.begin(), saved.end(), "mask-threshold=" + std::to_string(c.threshold)), 1);
        EXPECT_EQ(std::count(saved.begin(), saved.end(), "spritemask=pic"), 1);
        Registry().RemoveObject(hints);
    }
    auto* plain = Load<CHintingTriggerSceneObject>(Object("sceneobject/active/hintingtrigger", "h", ""));
    ASSERT_NE(plain, nullptr);
    const Log saved = SavedParams(plain);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "spritemask=pic"), 0) << "written only when set";
}

TEST_F(HintingTriggerSceneObjectTest, LoadingTwiceAppendsTheNamesAgain)
{
    const auto document = SceneTest::ParseXml(Object("sceneobject/active/hintingtrigger", "h", HintList({"a", "b"})));
    auto* hints = Load<CHintingTriggerSceneObject>(SceneTest::PrintXml(*document->RootElement()));
    ASSERT_NE(hints, nullptr);
    // Running the handler's LoadProperties a second time on the same element appends to the
    // existing list instead of replacing it.
    ASSERT_TRUE(CSceneObjectHandlerManager::Instance()
                    ->FindHandler(CHintingTriggerSceneObject::TypeKey())
                    ->LoadProperties(document->RootElement(), hints));
    EXPECT_EQ(hints->GetHintList(), (std::vector<Name>{Name("a"), Name("b"), Name("a"), Name("b")}));
}
