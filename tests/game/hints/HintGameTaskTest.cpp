/*
 * Tests hint stage chains. Controller builds a controller params block from "type[:interval]"
 * strings. BuildStageTask builds a single stage from it, and BuildHintTask chains appear, display
 * and disappear into one game task that reports to a StageLog callback. Run hands the chain to the
 * game task manager, and the fixture's ticks drive it. The tests check the clamps on timed
 * intervals, which stage types each stage accepts, and how hide and terminate requests shorten a
 * running chain.
 */
#include "HintFixture.h"

#include "core/CParams.h"
#include "game/hints/CHintGameTask.h"

#include <cmath>
#include <iomanip>

using namespace HintTest;

namespace
{

// A chain's callback that writes down the stages ("begin 0", "update 0 0.0667", "end 0") and the end.
class StageLog : public CHintGameTaskCallback
{
  public:
    void OnStageBegin(int32_t stage) override
    {
        log.push_back("begin " + std::to_string(stage));
    }
    void OnStageEnd(int32_t stage) override
    {
        log.push_back("end " + std::to_string(stage));
    }
    void OnStageUpdate(int32_t stage, float value) override
    {
        std::ostringstream text;
        text << "update " << stage << " " << std::setprecision(3) << value;
        log.push_back(text.str());
        values.push_back(value);
    }
    bool IsHideRequested() const override
    {
        // The chain polls this flag and the terminate flag, which tests set between ticks.
        return hide;
    }
    bool IsTerminateRequested() const override
    {
        return terminate;
    }
    void SetFinished() override
    {
        log.push_back("finished");
    }

    bool hide = false;
    bool terminate = false;
    Log log;
    // Keeps the raw values for numeric checks; the log rounds them to three digits.
    std::vector<float> values;
};

class HintGameTaskTest : public HintFixture
{
  protected:
    /// A controller block of three stages given as "type[:interval]".
    static CParams Controller(const char* appear, const char* display, const char* disappear)
    {
        CParams controller;
        const char* stages[] = {"appear", "display", "disappear"};
        const char* given[] = {appear, display, disappear};
        for (int i = 0; i < 3; ++i)
        {
            // A null argument leaves that stage's block out of the controller.
            if (!given[i])
                continue;
            const std::string text = given[i];
            // Without a colon, substr(0, npos) takes the whole text as the type and no interval is
            // set. "timed:0.5" gives timed with 0.5; std::stof also reads "nan" and "inf".
            const size_t colon = text.find(':');
            ParamMap block;
            CParams stage(block);
            stage.SetName(Name("type"), Name(text.substr(0, colon)));
            if (colon != std::string::npos)
                stage.SetFloat(Name("interval"), std::stof(text.substr(colon + 1)));
            // Each stage's params are stored as a nested map under the stage's name.
            controller.SetParams(Name(stages[i]), stage.ToMap());
        }
        return controller;
    }
    /// Runs the chain in the game task manager.
    boost::intrusive_ptr<StageLog> Run(const CParams& controller)
    {
        boost::intrusive_ptr<StageLog> log(new StageLog());
        std::unique_ptr<CGameTask> chain = BuildHintTask(controller, log, Name("test"));
        // AddTask gets the raw pointer and the unique_ptr lets go only afterwards, so the manager
        // owns the chain. The caller keeps the callback through the intrusive_ptr.
        EXPECT_TRUE(CGameTaskManager::Instance()->AddTask(chain.get()));
        chain.release();
        return log;
    }
    static size_t Running()
    {
        // Counts the chains still in the manager; a finished chain leaves it.
        return CGameTaskManager::Instance()->GetControllers().size();
    }
};

TEST_F(HintGameTaskTest, ATimedStageRisesToExactlyOne)
{
    // A 0.5 s appear with 1/30 s ticks advances 1/15 per update, so the values run 1/15, 2/15 and
    // so on, reaching 1 at about the fifteenth update.
    auto log = Run(Controller("timed:0.5", "immediate", "immediate"));
    Tick(1.0f / 30.0f, 20);
    ASSERT_GE(log->values.size(), 15u);
    EXPECT_NEAR(log->values[0], 1.0f / 15.0f, 1e-5f);
    EXPECT_NEAR(log->values[1], 2.0f / 15.0f, 1e-5f);
    const auto one = std::find(log->values.begin(), log->values.end(), 1.0f);
    ASSERT_NE(one, log->values.end());
    EXPECT_LE(one - log->values.begin(), 15) << "about fifteen updates";
    EXPECT_EQ(log->log.back(), "finished");
    EXPECT_TRUE(captured.Contains("Stage \"display\" of hint prototype test is missing or invalid"))
        << "immediate is no display type: the display runs as immediate";
    EXPECT_EQ(Running(), 0u);
}

TEST_F(HintGameTaskTest, StageBlocksAreReadByTheirStagesRules)
{
    struct Case
    {
        const char* what;
        CParams controller;
        int32_t stage;
        const char* type; // null: none built
        float interval;
    };
    // Timed intervals are clamped to 0.001 through 100 s, and a missing, nan or infinite interval
    // gives 1 s. Infinite is accepted only for display, and immediate is not accepted for display.
    // For these rejected cases, and for a missing block, BuildStageTask returns nothing.
    const Case cases[] = {
        {"interval 0 runs as 0.001", Controller("timed:0", nullptr, nullptr), 0, "HintTimedTask", 0.001f},
        {"interval 500 runs as 100", Controller(nullptr, "timed:500", nullptr), 1, "HintTimedTask", 100.0f},
        {"no interval: 1 s", Controller(nullptr, nullptr, "timed"), 2, "HintTimedTask", 1.0f},
        {"interval nan: 1 s", Controller("timed:nan", nullptr, nullptr), 0, "HintTimedTask", 1.0f},
        {"interval inf: 1 s", Controller(nullptr, "timed:inf", nullptr), 1, "HintTimedTask", 1.0f},
        {"an endless display", Controller(nullptr, "infinite", nullptr), 1, "HintInfiniteTask", 0},
        {"an endless appear is not allowed", Controller("infinite", nullptr, nullptr), 0, nullptr, 0},
        {"an immediate display is not allowed", Controller(nullptr, "immediate", nullptr), 1, nullptr, 0},
        {"a missing block", Controller(nullptr, nullptr, nullptr), 2, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CHintStageGameTask> task = BuildStageTask(c.controller, c.stage);
        ASSERT_EQ(task != nullptr, c.type != nullptr);
        if (!task)
            continue;
        EXPECT_EQ(task->GetType(), Name(c.type));
        if (auto* timed = dynamic_cast<CHintTimedGameTask*>(task.get()))
        {
            EXPECT_EQ(timed->GetInterval(), c.interval);
        }
    }
    CParams notAMap;
    notAMap.SetFloat(Name("appear"), 1.0f);
    // A stage param that is not a map builds no stage.
    EXPECT_FALSE(BuildStageTask(notAMap, 0));
    // Only the nan and inf cases log, once each; a missing interval gives 1 s silently.
    EXPECT_EQ(captured.Texts("hint.proto"),
              (Log{"Stage \"appear\": \"interval\" is not a finite number; 1 s is used",
                   "Stage \"display\": \"interval\" is not a finite number; 1 s is used"}));
    EXPECT_EQ(CHintTimedGameTask(0, std::nanf("")).GetInterval(), 1.0f) << "not a number runs as 1 s";
}

TEST_F(HintGameTaskTest, HideAndTerminateCutTheChainShort)
{
    // Appear takes 0.1 s, so each 1/30 s tick adds a third. Once hide is set, appear still
    // completes, the display gets one update and stops without an end, and the 0.05 s disappear
    // goes 0.667 then 1.
    auto hidden = Run(Controller("timed:0.1", "infinite", "timed:0.05"));
    Tick();
    hidden->hide = true; // during appear
    Tick(1.0f / 30.0f, 8);
    EXPECT_EQ(hidden->log, (Log{"begin 0", "update 0 0.333", "update 0 0.667", "update 0 1", "end 0", "begin 1",
                                "update 1 0.0333", "begin 2", "update 2 0.667", "update 2 1", "end 2", "finished"}))
        << "appear completes, the display begins and is cut without an end, disappear plays";

    auto terminated = Run(Controller("immediate", "infinite", "timed:1"));
    Tick(1.0f / 30.0f, 2);
    terminated->terminate = true;
    Tick(1.0f / 30.0f, 3);
    // The immediate appear begins and ends in the first tick. Terminate stops the endless display
    // after two updates, with no end for it and no disappear.
    EXPECT_EQ(terminated->log, (Log{"begin 0", "end 0", "begin 1", "update 1 0.0333", "update 1 0.0667", "finished"}))
        << "no further stage begins";
    EXPECT_EQ(Running(), 0u);
}

} // namespace
