// The cutscene dialogue storage and the shared request: the document's faults, merged dialogues, the preloaded
// character pictures and the script callback at the end.
#include "PhoneFixture.h"

using namespace PhoneTest;

namespace
{

// Every test loads the "dialog-strings" table. A cue's text attribute is a key into it: "Hello"
// reads "Hello there" and "Bye" reads "Goodbye".
class CutsceneDialogStorageTest : public PhoneFixture
{
  protected:
    void SetUp() override
    {
        PhoneFixture::SetUp();
        LoadStrings("dialog-strings", "Hello = \"Hello there\"\nBye = \"Goodbye\"\n");
    }
    // Wraps dialog elements in a document that already has a valid string table. The argument
    // picks this overload over the instance Storage() below, which returns the singleton.
    static std::string Storage(const std::string& dialogs)
    {
        return "<storage><stringTable name=\"dialog-strings\"/><dialogs>" + dialogs + "</dialogs></storage>";
    }
    CCutsceneDialogsStorage* Storage()
    {
        return CCutsceneDialogsStorage::Instance();
    }
    CutsceneDialogSharedData* Shared()
    {
        return CutsceneDialogSharedData::Instance();
    }
};

// Each document fails at the first check it misses, in this order: the stringTable section, its
// name, loading that table, then the dialogs section. The third case also lacks dialogs but
// reports only the table.
TEST_F(CutsceneDialogStorageTest, EachDamagedDocumentGivesItsMessage)
{
    const struct
    {
        const char* document;
        const char* message;
    } cases[] = {
        {"<s><dialogs/></s>", "4 Wrong cutscene dialogs storage format: 'stringTable' section is missing"},
        {"<s><stringTable/><dialogs/></s>",
         "4 Wrong cutscene dialogs storage format: attribute 'name' is missing (see 'stringTable' section)"},
        {"<s><stringTable name=\"absent\"/></s>", "4 Failed to load string table: \"absent\""},
        {"<s><stringTable name=\"dialog-strings\"/></s>",
         "4 Wrong cutscene dialogs storage format: 'dialogs' section is missing"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.document);
        // Clearing the capture before each case leaves only that case's message for Logged to
        // return.
        captured.Clear();
        EXPECT_FALSE(Storage()->Load(Document(c.document)));
        EXPECT_EQ(Logged("cutscene.dialogs.storage"), Log{c.message});
    }
    captured.Clear();
    EXPECT_FALSE(Storage()->Load(nullptr));
    EXPECT_EQ(Logged("cutscene.dialogs.storage"), Log{"4 cutscene dialogs storage is invalid"});
}

TEST_F(CutsceneDialogStorageTest, BrokenDialogsAndCuesAreSkippedWithAWarning)
{
    captured.Clear();
    // Load still succeeds. A faulty dialog or cue is skipped with its own warning, and the rest of
    // the document is read.
    ASSERT_TRUE(Storage()->Load(Document(
        Storage("<dialog initialLeftCharacter=\"l\" initialRightCharacter=\"r\"><cue leftCharacter=\"a\" "
                "rightCharacter=\"b\" text=\"Hello\"/></dialog>"
                "<dialog name=\"noleft\" initialRightCharacter=\"r\"><cue leftCharacter=\"a\" rightCharacter=\"b\" "
                "text=\"Hello\"/></dialog>"
                "<dialog name=\"talk\" initialLeftCharacter=\"l\" initialRightCharacter=\"r\">"
                "<cue leftCharacter=\"a\" rightCharacter=\"b\" text=\"Hello\"/>"
                "<cue leftCharacter=\"a\" rightCharacter=\"a\" text=\"Hello\"/>"
                "<cue leftCharacter=\"a\" text=\"Hello\"/>"
                "<cue leftCharacter=\"b\" rightCharacter=\"a\" text=\"Missing\"/></dialog>"
                "<dialog name=\"silent\" initialLeftCharacter=\"l\" initialRightCharacter=\"r\">"
                "<cue leftCharacter=\"a\" rightCharacter=\"b\"/></dialog>"))));
    EXPECT_EQ(Logged("cutscene.dialogs.storage"),
              (Log{"3 Wrong cutscene dialogs storage format: attribute 'name' is missing.",
                   "3 Wrong cutscene dialogs storage format: attribute 'initialLeftCharacter' is missing. See dialog "
                   "'noleft'.",
                   "3 Wrong cutscene dialogs storage format: attribute value 'character' is incorrect. See dialog "
                   "'talk'.",
                   "3 Wrong cutscene dialogs storage format: attribute 'rightCharacter' is missing. See dialog "
                   "'talk'.",
                   "3 Wrong cutscene dialogs storage format: attribute 'text' is missing. See dialog 'silent'."}));
    const CutsceneDialogInfo* talk = Storage()->FindDialog("talk");
    ASSERT_NE(talk, nullptr);
    // Of talk's four cues, the one naming the same character on both sides and the one without
    // rightCharacter are dropped.
    ASSERT_EQ(talk->cues.size(), 2u);
    EXPECT_EQ(talk->cues.front().text, "Hello there");
    EXPECT_EQ(talk->cues.back().leftCharacter, "b");
    // A text key the table lacks still gives an accepted cue, with empty text.
    EXPECT_EQ(talk->cues.back().text, ""); // a key the table lacks
    // A dialogue without an accepted cue is not stored; names are case-sensitive.
    EXPECT_EQ(Storage()->FindDialog("silent"), nullptr);
    EXPECT_EQ(Storage()->FindDialog("Talk"), nullptr);
    // A dialog that was never stored cannot be started.
    EXPECT_FALSE(Shared()->Start("silent", "Note"));
}

TEST_F(CutsceneDialogStorageTest, DialogsOfOneNameMergeAcrossElementsAndDocuments)
{
    const std::string first = "<dialog name=\"talk\" initialLeftCharacter=\"l1\" initialRightCharacter=\"r1\">"
                              "<cue leftCharacter=\"a\" rightCharacter=\"b\" text=\"Hello\"/></dialog>";
    const std::string second = "<dialog name=\"talk\" initialLeftCharacter=\"l2\" initialRightCharacter=\"r2\">"
                               "<cue leftCharacter=\"c\" rightCharacter=\"d\" text=\"Bye\"/></dialog>";
    // The second Load does not clear the first. Together they give three talk elements whose cues
    // append in document order: ab, cd, ab.
    ASSERT_TRUE(Storage()->Load(Document(Storage(first + second))));
    ASSERT_TRUE(Storage()->Load(Document(Storage(first))));
    const CutsceneDialogInfo* talk = Storage()->FindDialog("talk");
    ASSERT_NE(talk, nullptr);
    Log cues;
    for (const CutsceneDialogCue& cue : talk->cues)
        cues.push_back(cue.leftCharacter + cue.rightCharacter + " " + cue.text);
    EXPECT_EQ(cues, (Log{"ab Hello there", "cd Goodbye", "ab Hello there"}));
    // The initial characters come from the first talk element read; later elements do not
    // overwrite them.
    EXPECT_EQ(talk->initialLeftCharacter, "l1");
    EXPECT_EQ(talk->initialRightCharacter, "r1");
}

TEST_F(CutsceneDialogStorageTest, OneDialogRunsAtATimeAndItsEndCallsBackOnce)
{
    WriteImage("face.png", 8, 8);
    // The library defines sprites only for "a" and "l", which decides which character pictures the
    // request can cache.
    LoadLibrary("faces.xml", Entry("texture", "face", Param("filename", "face.png")) + Sprite("a", "face", 8, 8) +
                                 Sprite("l", "face", 8, 8));
    ASSERT_TRUE(Storage()->Load(
        Document(Storage("<dialog name=\"A\" initialLeftCharacter=\"l\" initialRightCharacter=\"absent\">"
                         "<cue leftCharacter=\"a\" rightCharacter=\"b\" text=\"Hello\"/></dialog>"
                         "<dialog name=\"B\" initialLeftCharacter=\"l\" initialRightCharacter=\"r\">"
                         "<cue leftCharacter=\"a\" rightCharacter=\"b\" text=\"Bye\"/></dialog>"))));
    EXPECT_FALSE(Shared()->Start("nowhere", "Note"));
    EXPECT_FALSE(Shared()->IsStarted());

    ASSERT_TRUE(Shared()->Start("A", "Note"));
    // Only one dialog runs at a time. A second Start fails and leaves the first dialog's name and
    // callback in place.
    EXPECT_FALSE(Shared()->Start("B", "Other"));
    EXPECT_EQ(Shared()->GetDialogName(), "A");
    EXPECT_EQ(Shared()->GetCallback(), "Note");
    // The pictures that exist are cached; the others give null.
    EXPECT_NE(Shared()->GetCharacterSprite("l"), nullptr);
    EXPECT_NE(Shared()->GetCharacterSprite("a"), nullptr);
    EXPECT_EQ(Shared()->GetCharacterSprite("absent"), nullptr);
    EXPECT_EQ(Shared()->GetCharacterSprite("b"), nullptr);

    // Finish(true) calls the callback with the dialog's name ("Note A") and clears the request. A
    // second Finish then calls nothing.
    Shared()->Finish(true);
    EXPECT_EQ(Calls(), Log{"Note A"});
    EXPECT_FALSE(Shared()->IsStarted());
    EXPECT_EQ(Shared()->GetDialogName(), "");
    Shared()->Finish(true);
    EXPECT_TRUE(Calls().empty());

    // Ended by a location change: no callback. A raising callback is logged and the next dialogue still starts.
    ASSERT_TRUE(Shared()->Start("B", "Other"));
    // Finish(false) ends the dialog without calling the callback.
    Shared()->Finish(false);
    EXPECT_TRUE(Calls().empty());
    ASSERT_TRUE(Shared()->Start("B", "Raises"));
    Shared()->Finish(true);
    // The raising callback's error is logged, and the request is still cleared, so the next Start
    // succeeds.
    EXPECT_TRUE(captured.Contains("'Raises' error:"));
    EXPECT_TRUE(Shared()->Start("A", "Note"));
}

} // namespace
