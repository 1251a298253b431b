#pragma once

// The script system with the value and task bindings installed, over a game task manager that the test ticks.
#include "bindings/ScriptBindings.h"
#include "core/CUpdateManager.h"
#include "tasks/CGameTask.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"
#include "tests/bindings/BindingsFixture.h"

#include <string>
#include <vector>

// A script task class: Counter(label, untilUpdate) finishes on its `untilUpdate`-th update (never for 0 or nil) and
// logs every update as "<label> update <n>".
constexpr const char* kCounterClass = R"(
class 'Counter' (ScriptTask)
function Counter:__init(label, untilUpdate)
    ScriptTask.__init(self)
    self.label = label
    self.untilUpdate = untilUpdate or 0
    self.updates = 0
end
function Counter:Update(dt)
    self.updates = self.updates + 1
    log(self.label .. ' update ' .. self.updates)
    if self.updates == self.untilUpdate then self.finished = true end
end
)";

class TaskBindingsFixture : public BindingsFixture
{
  protected:
    void SetUp() override
    {
        ScriptBindings::InstallTaskModules();
        BindingsFixture::SetUp();
        m_manager = CGameTaskManager::Instance();
        ASSERT_TRUE(Run(kCounterClass)) << m_error;
        m_log.Clear();
    }
    void TearDown() override
    {
        CGameTaskManager::DestroyInstance();
        BindingsFixture::TearDown();
        CUpdateManager::DestroyInstance();
    }

    /// Game ticks of 1/30 s.
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            m_manager->Update(1.0f / 30.0f);
    }

    /// The engine object behind a script global (null when it is nil or destroyed).
    CGameTask* TaskOf(const char* global)
    {
        return LuaBinding::ObjectPointer<CGameTask>(luabind::globals(State())[global]);
    }
    /// The liveness of the engine object behind a script global.
    LivenessFlagPtr FlagOf(const char* global)
    {
        CGameTask* task = TaskOf(global);
        EXPECT_NE(nullptr, task) << global;
        return task ? task->GetLivenessFlag() : LivenessFlagPtr();
    }
    bool IsRunning(const char* global)
    {
        CGameTask* task = TaskOf(global);
        return task && m_manager->FindController(task);
    }

    /// The lines scripts wrote with log(), in order (they survive a reset of the state).
    std::vector<std::string> ScriptLog() const
    {
        return Logged("script.log", LOG_INFO);
    }

    CGameTaskManager* m_manager = nullptr;
};
