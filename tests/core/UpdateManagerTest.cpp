/*
 * Exercises the singleton update manager and the frame loop built on it. Unit appends each Update
 * call to a log the fixture shares and can run an action mid-tick, so the tests can register and
 * unregister units while the manager is iterating. The last test wires an update service and a
 * render service into a services core driven by a fake timer. It checks the order of calls within
 * a frame and the fixed step length. TearDown destroys the manager, so every test starts with no
 * units registered.
 */
#include "core/CRenderService.h"
#include "core/CServicesCore.h"
#include "core/CUpdateManager.h"
#include "core/CUpdateService.h"
#include "tests/support/FakeTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using TestSupport::FakeTimer;

namespace
{

using Log = std::vector<std::string>;

// Stands in for a game unit: each Update appends its name to the shared log, keeps the step it was
// given, then runs the optional action.
struct Unit : CUpdateUnit
{
    Unit(std::string name, Log* log) : m_name(std::move(name)), m_log(log)
    {
    }
    void Update(float dt) override
    {
        m_log->push_back(m_name);
        steps.push_back(dt);
        if (action)
            action();
    }
    std::string m_name;
    Log* m_log;
    std::vector<float> steps;
    std::function<void()> action;
};

class UpdateManagerTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        CUpdateManager::DestroyInstance();
    }
    Log m_log;
};

TEST_F(UpdateManagerTest, RegistrationResults)
{
    CUpdateManager* manager = CUpdateManager::Instance();
    Unit a("a", &m_log);
    Unit b("b", &m_log);
    EXPECT_TRUE(manager->RegisterUpdateUnit(&a));
    EXPECT_TRUE(manager->RegisterUpdateUnit(&b));
    // Registering a unit a second time still reports success but adds no second entry, as the unit
    // list checked below shows.
    EXPECT_TRUE(manager->RegisterUpdateUnit(&a));
    EXPECT_FALSE(manager->RegisterUpdateUnit(nullptr));
    EXPECT_EQ(manager->GetUnits(), (std::vector<CUpdateUnit*>{&a, &b}));
    Unit stranger("s", &m_log);
    // Unregistering a unit that was never registered reports success; only a null pointer is
    // refused.
    EXPECT_TRUE(manager->UnregisterUpdateUnit(&stranger));
    EXPECT_FALSE(manager->UnregisterUpdateUnit(nullptr));
    EXPECT_TRUE(manager->UnregisterUpdateUnit(&a));
    EXPECT_EQ(manager->GetUnits(), (std::vector<CUpdateUnit*>{&b}));
}

TEST_F(UpdateManagerTest, UnitsAddedOrRemovedDuringATick)
{
    CUpdateManager* manager = CUpdateManager::Instance();
    Unit a("a", &m_log), b("b", &m_log), c("c", &m_log), added("added", &m_log);
    manager->RegisterUpdateUnit(&a);
    manager->RegisterUpdateUnit(&b);
    manager->RegisterUpdateUnit(&c);
    // Registered mid-tick, the new unit goes to the end of the list and is reached later in this
    // same pass.
    a.action = [&] { manager->RegisterUpdateUnit(&added); };
    b.action = [&] {
        manager->UnregisterUpdateUnit(&b); // c moves into b's place and must still be updated
        manager->UnregisterUpdateUnit(&a); // already done: nobody behind it may be skipped either
    };
    manager->UpdateAll(0.5f);
    // The new unit runs in the same pass.
    EXPECT_EQ(m_log, (Log{"a", "b", "c", "added"}));
    m_log.clear();
    // Second pass: only c and added remain registered, and c removes added before its turn comes.
    c.action = [&] { manager->UnregisterUpdateUnit(&added); }; // not yet updated: it is not
    manager->UpdateAll(0.5f);
    EXPECT_EQ(m_log, (Log{"c"}));
}

// The game's phase step, owned by the update service.
struct PhaseStep : CUpdateUnit
{
    // Sets the flag on destruction so the test can see what happens to the step the update service
    // was handed.
    PhaseStep(Log* log, bool* destroyed) : m_log(log), m_destroyed(destroyed)
    {
    }
    ~PhaseStep() override
    {
        *m_destroyed = true;
    }
    void Update(float dt) override
    {
        m_log->push_back("phases");
        lastStep = dt;
    }
    Log* m_log;
    bool* m_destroyed;
    float lastStep = 0;
};

TEST_F(UpdateManagerTest, GameServicesInAFrame)
{
    FakeTimer timer;
    timer.Set(1000);
    bool phasesDestroyed = false;
    auto phases = std::make_unique<PhaseStep>(&m_log, &phasesDestroyed);
    PhaseStep* phaseView = phases.get();
    auto* update = new CUpdateService(std::move(phases), &timer);
    auto* render = new CRenderService([this] { m_log.push_back("render"); }, &timer);

    // Once added, the two services belong to the core; the test keeps raw pointers only to remove
    // them again.
    std::unique_ptr<CServicesCore> core(CServicesCoreFactory::Instance()->CreateCore());
    ASSERT_TRUE(core->Init());
    ASSERT_TRUE(core->AddService(update));
    ASSERT_TRUE(core->AddService(render));
    Unit game("game", &m_log);
    CUpdateManager::Instance()->RegisterUpdateUnit(&game);

    // The first frame after start runs both at once.
    core->Frame();
    EXPECT_EQ(m_log, (Log{"game", "phases", "render"}));

    // Whatever the frame rate, every step is the fixed period.
    for (int i = 0; i < 100; ++i)
    {
        // 100 frames 7 ms apart cover 700 ms, and the update runs only in whole fixed periods of
        // 1/30 s, whatever the frame spacing.
        timer.Advance(7);
        core->Frame();
    }
    ASSERT_FALSE(game.steps.empty());
    for (float dt : game.steps)
        EXPECT_EQ(dt, 0.033333335f);
    EXPECT_EQ(phaseView->lastStep, 0.033333335f);
    EXPECT_EQ(game.steps.size(), 21u); // the first, then 20 more in 700 ms (21 periods are 700.00007 ms)

    CUpdateManager::Instance()->UnregisterUpdateUnit(&game);
    EXPECT_TRUE(core->RemoveService(update));
    // Removing the update service destroyed the phase step it was given.
    EXPECT_TRUE(phasesDestroyed);
    EXPECT_TRUE(core->RemoveService(render));
}

} // namespace
