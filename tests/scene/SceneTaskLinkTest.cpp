/*
 * Tests that the game task manager stops tasks bound to a scene object when that object is removed
 * or its scene context is replaced, while an unbound task runs until all tasks are unregistered.
 * EndlessTask never finishes on its own and appends its label to a vector owned by the test when
 * it exits, so the order of labels shows which link stopped which task. Teardown destroys the task
 * and update managers before the scene base, then checks that the task manager's scene link was
 * cleared.
 */
#include "SceneFixture.h"

#include "core/CUpdateManager.h"
#include "tasks/CCustomTask.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"

#include <memory>
#include <string>
#include <vector>

using namespace SceneTest;

namespace
{

// Runs until stopped, noting its exit.
class EndlessTask : public CCustomTask
{
  public:
    EndlessTask(std::vector<std::string>* exits, const char* label) : m_exits(exits), m_label(label)
    {
    }
    const StringEdict<0>& GetType() const override
    {
        static const StringEdict<0> s_type("EndlessTask");
        return s_type;
    }
    void Update(float) override
    {
    }
    // Never finishing means only the manager can end this task, so every exit recorded comes from
    // a link or an unregister.
    bool IsFinished() const override
    {
        return false;
    }
    void OnExit() override
    {
        // The vector belongs to the test and outlives every task that writes to it.
        m_exits->push_back(m_label);
    }

  private:
    std::vector<std::string>* m_exits;
    const char* m_label;
};

class SceneTaskLink : public SceneTestBase
{
  protected:
    void TearDown() override
    {
        CGameTaskManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
        SceneTestBase::TearDown();
        EXPECT_EQ(CGameTaskManager::GetSceneLink(), nullptr);
    }
};

TEST_F(SceneTaskLink, TasksBoundToObjectsStopWhenTheirObjectLeavesOrTheSceneIsReplaced)
{
    CGameTaskManager* tasks = CGameTaskManager::Instance();
    std::vector<std::string> exits;
    auto* lamp = new TestObject("lamp");
    auto* door = new TestObject("door");
    Registry().AddObject(lamp);
    Registry().AddObject(door);
    ASSERT_TRUE(tasks->RegisterTaskWithSceneObject(new EndlessTask(&exits, "lamp"), lamp));
    ASSERT_TRUE(tasks->RegisterTaskWithSceneObject(new EndlessTask(&exits, "door"), door));
    ASSERT_TRUE(tasks->RegisterTask(new EndlessTask(&exits, "free")));
    // With both objects still registered, an update stops nothing.
    tasks->Update(0.1f);
    EXPECT_TRUE(exits.empty());

    Registry().RemoveObject(lamp);
    // The lamp's task is seen to exit after the next update following the removal.
    tasks->Update(0.1f);
    EXPECT_EQ(exits, (std::vector<std::string>{"lamp"}));

    // The second scene's registry is followed too: an object of the new context still stops its task.
    CSceneManager::Instance()->CreateContext();
    // Replacing the context drops the door with the old scene, so its task exits too.
    tasks->Update(0.1f);
    EXPECT_EQ(exits, (std::vector<std::string>{"lamp", "door"}));
    auto* bell = new TestObject("bell");
    Registry().AddObject(bell);
    ASSERT_TRUE(tasks->RegisterTaskWithSceneObject(new EndlessTask(&exits, "bell"), bell));
    tasks->Update(0.1f);
    Registry().RemoveObject(bell);
    tasks->Update(0.1f);
    EXPECT_EQ(exits, (std::vector<std::string>{"lamp", "door", "bell"}));
    // The free task was bound to no object, so it exits only here, last.
    tasks->UnregisterAll();
    EXPECT_EQ(exits.back(), "free");
}

} // namespace
