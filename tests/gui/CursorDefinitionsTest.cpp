/*
 * Loads cursor definitions from XML over real sprite and animation resources and checks what each
 * entry produces: the cursors the manager makes, the aliases it binds, and the records on the
 * loader's and the manager's log channels. Each test parses text with TinyXML, hands the root
 * element to LoadCursorDefinitions, and then looks cursors up by name through the manager. SetUp
 * builds one texture holding two sprites and a four-frame animation. TearDown removes the cursor
 * controller, manager and factory before the resources. The last test moves the pointer and reads
 * the quads the fake device was asked to draw.
 */
#include "CursorFixture.h"
#include "tests/render/ResourceFixture.h"

#include "core/CSystemEventManager.h"
#include "gui/CursorDefinitions.h"
#include "gui/xguiAnimationCursor.h"
#include "gui/xguiCursorController.h"
#include "gui/xguiCursorFactory.h"
#include "gui/xguiCursorManager.h"
#include "gui/xguiSpriteCursor.h"
#include "render/hgeAnimation.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace GuiTesting;

namespace
{

using Texts = std::vector<std::string>;

// Cursor definitions over real sprite and animation resources.
class CursorDefinitionsTest : public ResourceFixture
{
  protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        WriteImage("cursors.png", 64, 32);
        // arrow-image is 16 by 16 with hot spot (2, 3), hand-image is 24 by 24, and wait-image has
        // four 8 by 8 frames; the tests tell the images apart by these widths and counts.
        LoadLibrary("cursors.xml",
                    Entry("texture", "cursors", Param("filename", "cursors.png")) +
                        Entry("sprite", "arrow-image",
                              Param("texture", "cursors") + Param("rect", "0 0 16 16") + Param("hotspot", "2 3")) +
                        Entry("sprite", "hand-image", Param("texture", "cursors") + Param("rect", "16 0 24 24")) +
                        Entry("animation", "wait-image",
                              Param("texture", "cursors") + Param("rect", "0 16 8 8") + Param("frames", "4")));
        // Loading the library writes records too, so clearing the log here leaves only what the
        // test itself causes.
        log.Clear();
    }
    void TearDown() override
    {
        // Destroyed from the user of the cursors down to their maker, and the settings are emptied
        // so that one test's cursor setting never reaches the next.
        xguiCursorController::DestroyInstance();
        xguiCursorManager::DestroyInstance();
        xguiCursorFactory::DestroyInstance();
        CSystemEventManager::DestroyInstance();
        ClearSettings();
        ResourceFixture::TearDown();
    }

    static bool Load(const char* text)
    {
        TiXmlDocument document;
        // Parse errors are not checked; what matters is only what LoadCursorDefinitions makes of
        // the root element.
        document.Parse(text);
        return LoadCursorDefinitions(document.RootElement());
    }
    /// "level text" of every record on the channel.
    Texts Records(const char* channel) const
    {
        Texts texts;
        // Keeps only the entries of the given channel, oldest first, each written as its numeric
        // level, a space and the text.
        for (const TestSupport::LogCapture::Entry& entry : log.Entries())
            if (entry.channel == channel)
                texts.push_back(std::to_string(entry.level) + " " + entry.text);
        return texts;
    }
    static xguiCursor* Find(const char* name)
    {
        // Finds aliases as well as cursor names and answers null for a name it does not know.
        return xguiCursorManager::Instance()->FindCursor(Name(name));
    }
};

} // namespace

TEST_F(CursorDefinitionsTest, CursorsThenBindingsWithTheirMessages)
{
    // A null element fails, while a document whose entries fail one by one still loads, as the
    // next assert shows.
    EXPECT_FALSE(LoadCursorDefinitions(nullptr));
    ASSERT_TRUE(Load(R"(<cursors>
        <bind name="arrow" alias="pointer"/>
        <cursor type="sprite" name="arrow"><param name="resource" type="resource" value="arrow-image"/></cursor>
        <cursor type="animation" name="wait"><param name="resource" type="resource" value="wait-image"/></cursor>
        <cursor name="nameless-type"/>
        <cursor type="sprite"/>
        <cursor type="sprite" name=""/>
        <cursor type="unknown" name="strange"/>
        <cursor type="sprite" name="missing"><param name="resource" type="resource" value="no-such-image"/></cursor>
        <bind name="pointer" alias="arrow2"/>
        <bind name="arrow" alias="pointer"/>
        <bind name="arrow"/>
        <bind alias="x" name=""/>
        <bind name="nowhere" alias="ghost"/>
    </cursors>)"));

    // One record per entry, in this order. A missing or empty type or name is rejected before
    // creation, and an unknown type fails at creation. A missing resource still yields a cursor.
    // An alias can be bound neither to another alias nor twice. A binding lacking either side
    // cannot be processed. Binding to a name that has no cursor succeeds.
    EXPECT_EQ(Records("io.xgui.cursor.loader"), (Texts{
                                                    "0 Read cursor: type = sprite, name = \"arrow\"",
                                                    "0 Read cursor: type = animation, name = \"wait\"",
                                                    "4 Cannot load cursor - type not specified",
                                                    "4 Cannot load cursor - name not specified",
                                                    "4 Cannot load cursor - name not specified",
                                                    "4 Failed to load cursor 'strange'",
                                                    "0 Read cursor: type = sprite, name = \"missing\"",
                                                    "0 Bound cursor: \"pointer\" -> \"arrow\"",
                                                    "3 Failed to bind 'arrow2' to 'pointer'",
                                                    "3 Failed to bind 'pointer' to 'arrow'",
                                                    "3 Failed to process binding",
                                                    "3 Failed to process binding",
                                                    "0 Bound cursor: \"ghost\" -> \"nowhere\"",
                                                }));
    // Only the unknown type reaches the manager and fails there; the entries with a missing type
    // or name never get that far.
    EXPECT_EQ(Records("xgui.cursor.manager"), (Texts{"4 Failed to create cursor 'strange'"}));

    // The images are the cursors' own copies of the resources'.
    auto* arrow = dynamic_cast<xguiSpriteCursor*>(Find("pointer"));
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->GetSprite(), nullptr);
    // The cursor holds its own sprite object, not the resource's, though the width of 16 matches
    // the resource's.
    EXPECT_NE(arrow->GetSprite(), Resources::GetSprite(ResourceName("arrow-image")));
    EXPECT_EQ(arrow->GetSprite()->GetWidth(), 16.0f);
    auto* wait = dynamic_cast<xguiAnimationCursor*>(Find("wait"));
    ASSERT_TRUE(wait && wait->GetAnimation());
    // Four frames, taken from the frames parameter of wait-image.
    EXPECT_EQ(wait->GetAnimation()->GetFrames(), 4);
    auto* missing = dynamic_cast<xguiSpriteCursor*>(Find("missing"));
    ASSERT_NE(missing, nullptr) << "a resource that is not there leaves the cursor without an image";
    EXPECT_EQ(missing->GetSprite(), nullptr);
    // ghost was bound to nowhere, which has no cursor, so looking ghost up gives nothing.
    EXPECT_EQ(Find("ghost"), nullptr) << "a binding never looks at the cursor";
    EXPECT_EQ(Find(""), nullptr);

    // The manager's own refusals.
    log.Clear();
    xguiCursorManager* manager = xguiCursorManager::Instance();
    // Called directly, the manager refuses an empty type or an empty name and writes a record of
    // its own, separate from the loader's.
    EXPECT_EQ(manager->CreateCursor(Name(), Name("a")), nullptr);
    EXPECT_EQ(manager->CreateCursor(Name("sprite"), Name()), nullptr);
    EXPECT_EQ(Records("xgui.cursor.manager"), (Texts{"4 Cannot create cursor - type is not specified",
                                                     "4 Cannot create cursor - name is not specified"}));
}

TEST_F(CursorDefinitionsTest, ADuplicateNameReloadsTheFirstCursor)
{
    ASSERT_TRUE(Load(R"(<cursors>
        <cursor type="sprite" name="arrow"><param name="resource" type="resource" value="arrow-image"/></cursor>
    </cursors>)"));
    // This pointer is compared after the reload, which shows that duplicates never replace the
    // cursor object.
    xguiCursor* first = Find("arrow");
    // Three duplicates of arrow: one of another type with hand-image, one whose resource param
    // lacks type="resource", and one with no params.
    ASSERT_TRUE(Load(R"(<cursors>
        <cursor type="animation" name="arrow"><param name="resource" type="resource" value="hand-image"/></cursor>
        <cursor type="sprite" name="arrow"><param name="resource" value="hand-image"/></cursor>
        <cursor type="sprite" name="arrow"></cursor>
    </cursors>)"));
    EXPECT_EQ(Find("arrow"), first) << "kept";
    auto* arrow = dynamic_cast<xguiSpriteCursor*>(first);
    ASSERT_TRUE(arrow && arrow->GetSprite());
    // A width of 24 means hand-image from the first duplicate replaced arrow-image, and neither of
    // the later entries changed it again.
    EXPECT_EQ(arrow->GetSprite()->GetWidth(), 24.0f) << "reloaded from the first duplicate";
    EXPECT_EQ(Records("xgui.cursor.manager"), (Texts{"4 Cannot create cursor 'arrow' - duplicate name",
                                                     "4 Cannot create cursor 'arrow' - duplicate name",
                                                     "4 Cannot create cursor 'arrow' - duplicate name"}));
}

TEST_F(CursorDefinitionsTest, SpriteAndAnimationCursorsDrawTheirHotSpotOnThePointer)
{
    ASSERT_TRUE(Load(R"(<cursors>
        <cursor type="sprite" name="arrow"><param name="resource" type="resource" value="arrow-image"/></cursor>
        <cursor type="animation" name="wait"><param name="resource" type="resource" value="wait-image"/></cursor>
    </cursors>)"));
    // This is stored before the controller exists, and the single quad drawn below shows that the
    // controller then draws the cursor itself.
    SetSystemSetting("cursor", "application");
    xguiCursorController* controller = xguiCursorController::Instance();
    controller->SetDefaultCursor(Name("arrow"));
    SystemEvent move;
    move.type = SystemEventType::MouseMove;
    move.w0 = 100;
    move.w1 = 50;
    // The controller learns where the pointer is from dispatched mouse moves.
    CSystemEventManager::Instance()->Dispatch(move);

    // Clearing first means only the quads from this Render are counted.
    graphics.device->quads.clear();
    controller->Render();
    ASSERT_EQ(graphics.device->quads.size(), 1u);
    EXPECT_FLOAT_EQ(graphics.device->quads[0].v[0].x, 98.0f) << "hot spot (2, 3) on (100, 50)";
    EXPECT_FLOAT_EQ(graphics.device->quads[0].v[0].y, 47.0f);

    // The animation plays while current and stops when it is not.
    controller->PushCursor(Name("wait"));
    auto* wait = static_cast<xguiAnimationCursor*>(controller->GetCurrentCursor());
    EXPECT_TRUE(wait->GetAnimation()->IsPlaying());
    // After a zero-length update and then a 2.5 s one, the animation stands on frame 2 of its
    // four.
    wait->Update(0.0f);
    wait->Update(2.5f);
    EXPECT_EQ(wait->GetAnimation()->GetFrame(), 2);
    // The empty name pops the top, so arrow becomes current again and the wait animation stops.
    controller->PopCursor(Name());
    EXPECT_FALSE(wait->GetAnimation()->IsPlaying());
}
