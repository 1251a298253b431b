/*
 * Tests the services core made by CServicesCoreFactory: services run once per Frame in
 * registration order unless disabled or held back by dependencies, listeners bracket each frame,
 * bad registrations are logged, and the scheduler groups services into stages joined on finished
 * dependencies. Recording services append their names and enable/disable notices to the fixture's
 * shared log, and each may carry an action run during its update, which lets a test change the
 * core mid-frame. Frame clears that log, runs one frame and returns what was written.
 */
#include "core/CService.h"
#include "core/CServicesCore.h"
#include "core/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using TestSupport::LogCapture;

namespace
{

using Log = std::vector<std::string>;

// A service that records its runs and its enable / disable notices.
class Recording : public CService
{
  public:
    Recording(const char* name, Log* log) : CService(Name(name)), m_log(log)
    {
    }
    // Logs the name before running the action, so a service that changes the core still shows as
    // having run.
    void Update() override
    {
        m_log->push_back(GetName().str());
        if (action)
            action();
    }
    void OnEnable() override
    {
        m_log->push_back("enable " + GetName().str());
    }
    void OnDisable() override
    {
        m_log->push_back("disable " + GetName().str());
    }

    std::function<void()> action;

  private:
    // Points at the fixture's log and is not owned.
    Log* m_log;
};

class ServicesCoreTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_core.reset(CServicesCoreFactory::Instance()->CreateCore());
        ASSERT_TRUE(m_core->Init());
    }

    Recording* Add(const char* name)
    {
        // Handed to the core and never deleted here; objects the tests expect to be refused are
        // held in unique_ptr instead.
        auto* service = new Recording(name, &m_log);
        EXPECT_TRUE(m_core->AddService(service));
        return service;
    }

    Log Frame()
    {
        // Cleared only here, so notices logged between frames stay readable in m_log until the
        // next Frame.
        m_log.clear();
        m_core->Frame();
        return m_log;
    }

    void Depends(const char* name, const char* on)
    {
        m_core->GetDependencyManager()->AddDependency(Name(name), Name(on));
    }

    Log m_log;
    std::unique_ptr<CServicesCore> m_core;
};

const char* const kSix[] = {"EngineSoundService",   "EngineInputService", "EngineVideoService",
                            "EngineResourceLoader", "GameUpdateService",  "GameRenderService"};

TEST_F(ServicesCoreTest, ServicesRunInRegistrationOrderAndDisabledOnesAreSkipped)
{
    for (const char* name : kSix)
        Add(name);
    const Log all(std::begin(kSix), std::end(kSix));
    // Both frames run all six in the order they were added.
    EXPECT_EQ(Frame(), all);
    EXPECT_EQ(Frame(), all);

    EXPECT_TRUE(m_core->DisableService(Name("EngineVideoService")));
    // The disable notice is logged at once, not at the next frame.
    EXPECT_EQ(m_log.back(), "disable EngineVideoService");
    Log withoutVideo = all;
    // Index 2 is EngineVideoService.
    withoutVideo.erase(withoutVideo.begin() + 2);
    EXPECT_EQ(Frame(), withoutVideo);

    // Enabling twice notifies once.
    m_log.clear();
    EXPECT_TRUE(m_core->EnableService(Name("EngineVideoService")));
    // A second enable of an already enabled service still returns true.
    EXPECT_TRUE(m_core->EnableService(Name("EngineVideoService")));
    EXPECT_EQ(m_log, (Log{"enable EngineVideoService"}));
    EXPECT_EQ(Frame(), all);
}

TEST_F(ServicesCoreTest, FrameListenersWrapTheServices)
{
    struct Listener : CServicesCoreListener
    {
        explicit Listener(Log* log) : m_log(log)
        {
        }
        void OnFrameBegin(CServicesCore*) override
        {
            m_log->push_back("begin");
        }
        void OnFrameEnd(CServicesCore*) override
        {
            m_log->push_back("end");
        }
        Log* m_log;
    } listener(&m_log);
    m_core->AddListener(&listener);
    Add("SvcBegin");
    EXPECT_EQ(Frame(), (Log{"begin", "SvcBegin", "end"}));
}

TEST_F(ServicesCoreTest, RegistrationAndRemovalErrors)
{
    LogCapture capture;
    Recording* first = Add("Same");
    auto impostor = std::make_unique<Recording>("Same", &m_log);
    EXPECT_FALSE(m_core->AddService(impostor.get()));
    EXPECT_FALSE(m_core->AddService(first));
    EXPECT_FALSE(m_core->AddService(nullptr));
    auto unnamed = std::make_unique<Recording>("", &m_log);
    EXPECT_FALSE(m_core->AddService(unnamed.get()));
    // Removing another object of the same name leaves the registered one alone.
    EXPECT_FALSE(m_core->RemoveService(impostor.get()));
    EXPECT_EQ(Frame(), (Log{"Same"}));

    // Five refusals give four lines: the null pointer is refused without a line on this channel,
    // and re-adding the same object is only a debug note.
    std::vector<std::pair<int, std::string>> expected = {
        {LOG_ERROR, "Service with that name already registered Same"},
        {LOG_DEBUG, "Service already registered Same"},
        {LOG_ERROR, "Service name is undefined - unable to register service"},
        {LOG_ERROR, "Service not found Same - unable to unregister service"},
    };
    std::vector<std::pair<int, std::string>> seen;
    // Filtered by channel, since other parts may log while the test runs.
    for (const LogCapture::Entry& entry : capture.Entries())
        if (entry.channel == "core.system.service.manager")
            seen.emplace_back(entry.level, entry.text);
    EXPECT_EQ(seen, expected);

    capture.Clear();
    // An unknown name fails without logging, while an empty name is refused with a log line for
    // each call.
    EXPECT_FALSE(m_core->RemoveServiceByName(Name("Unknown")));
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_FALSE(m_core->RemoveServiceByName(Name()));
    EXPECT_FALSE(m_core->EnableService(Name()));
    EXPECT_EQ(capture.Texts("core.system.service.manager"),
              (std::vector<std::string>{"Cannot search for unnamed service", "Cannot search for unnamed service"}));

    EXPECT_TRUE(m_core->RemoveServiceByName(Name("Same")));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(ServicesCoreTest, DependentServiceRunsAfterItsDependency)
{
    Add("SvcB");
    Add("SvcA");
    // SvcB was added first yet runs second.
    Depends("SvcB", "SvcA");
    EXPECT_EQ(Frame(), (Log{"SvcA", "SvcB"}));
    // With SvcA disabled, SvcB waits too, so nothing runs.
    m_core->DisableService(Name("SvcA"));
    EXPECT_EQ(Frame(), Log{});
    m_core->EnableService(Name("SvcA"));

    // A name nobody bears holds its dependant back for good.
    Add("SvcC");
    Depends("SvcC", "SvcNobody");
    EXPECT_EQ(Frame(), (Log{"SvcA", "SvcB"}));
}

TEST_F(ServicesCoreTest, CircularServicesNeverRunAndAreLoggedAtEachRebuild)
{
    LogCapture capture;
    Add("SvcA");
    Add("SvcB");
    Add("SvcFree");
    Depends("SvcA", "SvcB");
    Depends("SvcB", "SvcA");
    // Each partner of the cycle waits on the other, so neither ever runs, while SvcFree is
    // unaffected.
    EXPECT_EQ(Frame(), (Log{"SvcFree"}));
    const size_t lines = capture.Texts("core.system.services.dependencymanager").size();
    EXPECT_EQ(lines, 2u); // one line for each partner of the cycle
    Add("SvcLater");      // another rebuild, the same two lines again
    EXPECT_EQ(capture.Texts("core.system.services.dependencymanager").size(), lines + 2);
    EXPECT_EQ(capture.Texts("core.system.services.dependencymanager").back(), "Service SvcB is circular-dependent!");
    EXPECT_EQ(Frame(), (Log{"SvcFree", "SvcLater"}));
}

TEST_F(ServicesCoreTest, GroupedStagesAndJoins)
{
    Add("SvcA");
    Add("SvcB");
    Add("SvcX");
    Add("SvcY");
    Depends("SvcX", "SvcA");
    Depends("SvcX", "SvcB");
    Depends("SvcY", "SvcA");
    // SvcY needs only SvcA, so it runs before SvcX, which needs both roots.
    EXPECT_EQ(Frame(), (Log{"SvcA", "SvcB", "SvcY", "SvcX"}));

    // Root {A, B} -> join {A} -> {Y} -> join {B} -> {X}.
    const auto& stages = m_core->GetScheduler()->GetStages();
    // SvcY and SvcX need different sets, so each gets its own stage reached through a join; SvcX's
    // join lists only SvcB because SvcA had to finish before stage 1 began.
    ASSERT_EQ(stages.size(), 3u);
    ASSERT_EQ(stages[0]->successors.size(), 1u);
    EXPECT_EQ(stages[0]->successors[0]->required, (std::set<Name>{Name("SvcA")}));
    EXPECT_EQ(stages[0]->successors[0]->target, stages[1].get());
    ASSERT_EQ(stages[1]->services.size(), 1u);
    EXPECT_EQ(stages[1]->services[0]->GetName(), Name("SvcY"));
    ASSERT_EQ(stages[1]->successors.size(), 1u);
    EXPECT_EQ(stages[1]->successors[0]->required, (std::set<Name>{Name("SvcB")}));
    EXPECT_EQ(stages[1]->successors[0]->target, stages[2].get());
    EXPECT_EQ(stages[2]->services[0]->GetName(), Name("SvcX"));
}

TEST_F(ServicesCoreTest, ServicesAddedOrRemovedDuringAFrameWaitForTheNext)
{
    Recording* first = Add("SvcFirst");
    Add("SvcSecond");
    Add("SvcThird");
    // The Find check adds SvcFourth only on the first frame, so it is not added again every frame.
    first->action = [this] {
        m_core->RemoveServiceByName(Name("SvcThird")); // destroyed now: must not run later in this frame
        if (!m_core->GetServiceManager()->Find(Name("SvcFourth")))
            m_core->AddService(new Recording("SvcFourth", &m_log));
    };
    // SvcThird is removed before its turn comes, and SvcFourth is not yet scheduled.
    EXPECT_EQ(Frame(), (Log{"SvcFirst", "SvcSecond"}));
    EXPECT_EQ(Frame(), (Log{"SvcFirst", "SvcSecond", "SvcFourth"}));
}

TEST_F(ServicesCoreTest, ShutdownDetachesTheScheduler)
{
    Add("SvcA");
    m_core->Shutdown();
    // After Shutdown a frame runs nothing, though SvcA is still registered.
    EXPECT_TRUE(Frame().empty());
    m_core->AddEngineServiceName(Name("SvcA"));
    // The empty name is not kept, so only one engine service name is listed.
    m_core->AddEngineServiceName(Name());
    EXPECT_EQ(m_core->GetEngineServiceNames().size(), 1u);
}

} // namespace
