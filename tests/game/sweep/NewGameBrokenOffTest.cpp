// "New game" broken off after the saved game was moved aside: the new game's folder cannot be made (a disk that turned
// read-only after an error), and the saved game is put back, or, where that fails too, read where it lies, in this run
// and at the next start, which puts it back. The player is told that no new game was begun, naming the folder that
// keeps the saved game; the saved game is never removed, by a second "New game" or by the start, nor by a start that
// cannot look at it.
#include "tests/game/sweep/MenuWaysFixture.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

using namespace MenuWays;

namespace
{

class NewGameBrokenOffTest : public Fixture
{
  protected:
    /// "New game" and yes, warned, which begins no new game: the main menu stays with the saved game to continue,
    /// and the player is told which folder keeps it, and why.
    void AnswerRefused(const std::string& keeper, const std::string& why)
    {
        GameFlowTest::ToldFolders().clear();
        ClickNewGame();
        ASSERT_TRUE(Asking());
        EXPECT_TRUE(Warned()) << "the saved game is the profile's: its loss is warned of";
        Answer("YES");
        EXPECT_EQ(m_run.faults, std::vector<std::string>());
        EXPECT_FALSE(m_run.newGame);
        EXPECT_EQ(Current(), Name("mainmenu"));
        EXPECT_TRUE(ContinueOffered());
        EXPECT_EQ(GameFlowTest::ToldFolders(), std::vector<std::string>{keeper + " not reset: " + why});
    }
    /// "Continue" into the saved game, left in the cellar: the gallery shows its moment, is played on to kPlayed, and
    /// the game is left for the main menu.
    void ContinueAndPlayOn()
    {
        ClickContinue();
        EXPECT_EQ(Current(), Name("cellar"));
        SwitchInPlay("Gallery");
        EXPECT_EQ(SceneMoment(), kSaved);
        Play(kPlayed);
        SwitchInPlay("mainmenu");
    }
};

TEST_F(NewGameBrokenOffTest, TheSavedGameIsPutBackOrReadWhereItLiesAndNeverRemoved)
{
    const struct
    {
        const char* name;
        FileCallFaults::Fault fault;
        bool putBackAtTheStart; // the next start can put the saved game back
    } cases[] = {
        {"the folder not made again: put back", &NoFolder, true},
        {"nor put back: read where it lies, and put back by the next start", &NoFolderNorPutBack, true},
        {"nor put back by the next start: read where it lies", &NoFolderNorPutBack, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare(Begin::Menu);
        const bool lies = c.fault == &NoFolderNorPutBack;
        const std::string keeper = lies ? UserFolder() + "/1.discarded/" : ProfileFolder();
        FileCallFaults::FailWhere(c.fault);
        const std::string notMade = std::string("the folder could not be made again (") + std::strerror(EROFS) + ")";
        AnswerRefused(keeper, notMade);
        // Asked again, the same: the saved game stays where it is kept (where it cannot be moved from), nothing of it
        // removed.
        AnswerRefused(keeper, lies ? std::strerror(EROFS) : notMade);
        EXPECT_TRUE(TestSupport::Exists(keeper + "profile.xml"));
        // Continued in this run, it is played and saved where it is kept.
        ContinueAndPlayOn();
        if (c.putBackAtTheStart)
            FileCallFaults::Stop();
        Start();
        FileCallFaults::Stop();
        ASSERT_TRUE(ContinueOffered());
        EXPECT_EQ(TestSupport::Exists(UserFolder() + "/1.discarded"), !c.putBackAtTheStart);
        ClickContinue();
        EXPECT_EQ(s_moment, kPlayed);
        Enter("Gallery");
        EXPECT_EQ(SceneMoment(), kPlayed);
        Enter("mainmenu");
        // Back in its own folder at the start after, whichever start put it back.
        Start();
        EXPECT_FALSE(TestSupport::Exists(UserFolder() + "/1.discarded"));
        EXPECT_EQ(s_moment, kPlayed);
        EXPECT_TRUE(ContinueOffered());
    }
}

} // namespace

// The start after such a New game cannot look at the saved game moved aside (an input/output error at that one look):
// nothing is made in the profile's place and nothing moved aside is removed; the player is told that the saved game
// cannot be read. Read again in the same run ("New game" reads it before it asks), it is taken back, warned of and
// continued; nothing of it is lost.
TEST_F(NewGameBrokenOffTest, AStartThatCannotLookAtWhatWasMovedAsideDecidesNothingAndALaterReadTakesItBack)
{
    Prepare(Begin::Menu);
    FileCallFaults::FailWhere(&NoFolderNorPutBack);
    ClickNewGame();
    Answer("YES");
    FileCallFaults::Stop();
    ASSERT_FALSE(TestSupport::Exists(ProfileFolder()));

    GameFlowTest::ToldFolders().clear();
    FileCallFaults::FailWhere([](FileCallFaults::Call call, const std::string& path) {
        return call == FileCallFaults::Call::LinkStat && EndsWith(path, "/1.discarded") ? EIO : 0;
    });
    Start();
    FileCallFaults::Stop();
    EXPECT_FALSE(TestSupport::Exists(ProfileFolder())) << "nothing made in its place";
    EXPECT_TRUE(TestSupport::Exists(UserFolder() + "/1.discarded/profile.xml")) << "nothing removed";
    EXPECT_EQ(GameFlowTest::ToldFolders(),
              std::vector<std::string>{ProfileFolder() + " unread: " + std::strerror(EIO)});

    ClickNewGame();
    EXPECT_TRUE(Asking() && Warned()) << "read again, the saved game is taken back and its loss warned of";
    Answer("CANCEL");
    EXPECT_TRUE(TestSupport::Exists(ProfileFolder() + "profile.xml"));
    ASSERT_TRUE(ContinueOffered());
    ContinueAndPlayOn();
    Start();
    EXPECT_FALSE(TestSupport::Exists(UserFolder() + "/1.discarded"));
    EXPECT_EQ(s_moment, kPlayed);
    EXPECT_TRUE(m_run.faults.empty()) << m_run.faults.front();
}
