/*
 * Builds task trees from Lua and checks how the game task manager runs them. Each test sets up
 * tasks with Run, reads values back through ExpectCases, Eval and ErrorOf, and advances the
 * manager with Tick. It then checks which controllers remain, which liveness flags have cleared,
 * and what Counter wrote to the script log. The scene-object test installs its own SceneTable
 * registration and resets the state, then loads Counter again before it builds tasks.
 */
#include "TaskBindingsFixture.h"

#include "scene/CSceneObject.h"

#include <string>
#include <vector>

namespace
{

// The scene-object class as far as these tests need it (the scene module fills its row later).
Name SceneObjectName(const CSceneObject& object)
{
    // luabind binds this free function as a method and passes the CSceneObject as its first
    // argument.
    return object.GetName();
}

// Registers a SceneObject class, held through ObjectRef, with GetName alone; that is all
// TasksBoundToASceneObject reads back.
void RegisterSceneObjectDouble(lua_State* state)
{
    luabind::module(state)[luabind::class_<CSceneObject, LuaBinding::ObjectRef<CSceneObject>>("SceneObject")
                               .def("GetName", &SceneObjectName)];
}

using TaskBindingsTest = TaskBindingsFixture;

TEST_F(TaskBindingsTest, TreesBuiltFromScriptRunUnderTheGameTaskManager)
{
    // 'first' is the last task added to the queue, but it is added as urgent, and the log below
    // shows it runs ahead of 'any'.
    ASSERT_TRUE(Run(R"(
local params = Params() params:SetFloat(Name('wait'), 2.0)
wait = CreateTask('WaitTask', params)
any = ParallelTaskManager() any.mode = ParallelTaskManager.modeAny
assert(any:AddTask(Counter('quick', 2))) assert(any:AddTask(wait))
queue = QueueTaskManager()
assert(queue:AddTask(any)) assert(queue:AddTask(Counter('after', 1))) assert(queue:AddUrgentTask(Counter('first', 1)))
assert(RegisterTask(queue))
)")) << m_error;
    // CreateTask takes a Name or text and optional Params; it answers nil for ScriptTask itself
    // and for unknown type names.
    ExpectCases({{"wait:GetType()", "WaitTask"},
                 {"wait.type", "WaitTask"},
                 {"CreateTask(Name('WaitTask')).type", "WaitTask"},
                 {"CreateTask('ScriptTask')", "nil"},
                 {"CreateTask('NoSuchTask', Params())", "nil"},
                 {"ParallelTaskManager.modeNormal", "0"},
                 {"ParallelTaskManager.modeAny", "1"},
                 {"any:GetMode()", "1"},
                 {"queue.type", "QueueTaskManager"},
                 {"FindTask('')", "nil"}});
    // The flag is taken before ticking: once wait is destroyed, TaskOf finds no object to ask for
    // it.
    const LivenessFlagPtr wait = FlagOf("wait");
    // Three ticks of 1/30 s are 0.1 s, far short of wait's 2 s; 'quick' finishing on its second
    // update is what ends the modeAny manager.
    Tick(3);
    EXPECT_FALSE(wait->IsAlive()) << "cleared when the first child of modeAny finished";
    // Only the queue's controller is left; one more tick runs 'after', and the finished queue then
    // leaves the manager.
    EXPECT_EQ(1u, m_manager->GetControllers().size());
    Tick();
    EXPECT_TRUE(m_manager->GetControllers().empty());
    EXPECT_EQ((std::vector<std::string>{"first update 1", "quick update 1", "quick update 2", "after update 1"}),
              ScriptLog());
}

TEST_F(TaskBindingsTest, ManagerPropertiesAndRemoval)
{
    // A duplicate AddTask or a RemoveTask of an absent task answers false; the later multiple
    // assignment overrides looped and infinite.
    ASSERT_TRUE(Run(R"(
queue = QueueTaskManager() queue.unfinishedMode = true
advanced = AdvancedTaskManager()
advanced.parallel, advanced.anyTask, advanced.looped, advanced.infinite = true, false, true, true
advanced.looped, advanced.infinite = false, false
parallel = ParallelTaskManager() parallel:SetMode(ParallelTaskManager.modeAny) parallel.mode = 0
-- A list-based manager hands a removed task back; the script gives it to a manager again.
child = CreateTask('WaitTask')
assert(queue:AddTask(child)) assert(queue:RemoveTask(child)) assert(not queue:RemoveTask(child))
assert(parallel:AddTask(child)) assert(not parallel:AddTask(child)) assert(parallel:RemoveTask(child))
assert(queue:AddTask(child))
-- The advanced manager destroys a removed task.
gone = CreateTask('WaitTask') assert(advanced:AddTask(gone))
)")) << m_error;
    // The flag is taken while gone is still alive, since RemoveTask on the advanced manager
    // destroys the task.
    const LivenessFlagPtr gone = FlagOf("gone");
    ASSERT_TRUE(Run("assert(advanced:RemoveTask(gone))"));
    EXPECT_FALSE(gone->IsAlive());
    ExpectCases({{"queue.unfinishedMode", "true"},
                 {"advanced.parallel", "true"},
                 {"advanced.anyTask", "false"},
                 {"advanced.looped", "false"},
                 {"advanced.infinite", "false"},
                 {"parallel.mode", "0"}});

    // Parallel children of the advanced manager, the urgent one first.
    ASSERT_TRUE(Run("assert(advanced:AddTask(Counter('a', 1))) assert(advanced:AddUrgentTask(Counter('b', 2)))\n"
                    "assert(RegisterTask(advanced))"))
        << m_error;
    // 'a' finishes on the first tick and 'b' on its second update, so after two ticks the advanced
    // manager is done and its controller is gone.
    Tick(2);
    EXPECT_EQ((std::vector<std::string>{"b update 1", "a update 1", "b update 2"}), ScriptLog());
    EXPECT_TRUE(m_manager->GetControllers().empty());
    // Empties queue, which still holds child, and drops the two unregistered managers so the
    // collector takes them before teardown.
    ASSERT_TRUE(Run("queue:Clear() queue, parallel = nil, nil collectgarbage()"));
}

TEST_F(TaskBindingsTest, FindTaskByNameTextAndGuid)
{
    ASSERT_TRUE(Run(R"(
job = Counter('job') job.name = Name('job') assert(RegisterTask(job))
assert(RegisterTask(Counter('unnamed')))
waiting = CreateTask('WaitTask') waiting:SetName('waiting') assert(RegisterTask(waiting))
tree = QueueTaskManager() tree.name = Name('tree')
leaf = CreateTask('WaitTask') leaf.name = Name('leaf') assert(tree:AddTask(leaf))
)")) << m_error;
    // Text lookup ignores case, so 'JOB' finds job. The global FindTask misses the unregistered
    // tree, while tree:FindTask searches tree itself and leaf. Empty or null keys find nothing.
    ExpectCases({{"rawequal(FindTask(Name('job')), job)", "true"},
                 {"rawequal(FindTask('JOB'), job)", "true"},
                 {"rawequal(FindTask(job.guid), job)", "true"},
                 {"rawequal(FindTask(job:GetGUID()), job)", "true"},
                 {"FindTask('waiting').type", "WaitTask"},
                 {"tostring(FindTask('waiting').guid) == tostring(waiting.guid)", "true"},
                 {"FindTask('')", "nil"},
                 {"FindTask(nil)", "nil"},
                 {"FindTask(Name())", "nil"},
                 {"FindTask(GUID())", "nil"},
                 {"FindTask('missing')", "nil"},
                 {"FindTask('tree')", "nil"},
                 {"tree:FindTask('leaf').type", "WaitTask"},
                 {"rawequal(tree:FindTask(Name('tree')), tree)", "true"},
                 {"tree:FindTask('')", "nil"},
                 {"job:FindTask('job') == job", "true"},
                 {"job.scene_object", "nil"}});
    // A GUID given by the script is found once the task registers with it.
    ASSERT_TRUE(Run("local g = GUID() g:Generate() marked = Counter('marked') marked.guid = g\n"
                    "assert(RegisterTask(marked)) assert(rawequal(FindTask(g), marked))"))
        << m_error;
    ASSERT_TRUE(Run("tree = nil collectgarbage()"));
}

TEST_F(TaskBindingsTest, TasksBoundToASceneObject)
{
    // The new scene registration takes effect through the reset, which also clears Counter, so the
    // class is run again.
    ScriptModules::SetRegistration(ScriptModule::SceneTable, &RegisterSceneObjectDouble);
    m_system->Reset();
    ASSERT_TRUE(Run(kCounterClass)) << m_error;
    CSceneObject object(Name("sceneobject/test"));
    object.SetName(Name("door"));
    // Lends the stack-held object, which lives to the end of the test, to the script as the global
    // door.
    luabind::globals(State())["door"] = LuaBinding::Borrow(&object);
    ASSERT_TRUE(Run("bound = Counter('bound') assert(RegisterTask(bound, door))\n"
                    "free = Counter('free') assert(RegisterTask(free, nil))"))
        << m_error;
    EXPECT_EQ("door", Eval("bound.scene_object:GetName()"));
    EXPECT_EQ("door", Eval("bound:GetSceneObject():GetName()"));
    EXPECT_EQ("nil", Eval("free.scene_object"));
    // A number is neither a scene object nor nil, so luabind finds no overload of RegisterTask.
    EXPECT_NE(std::string::npos, ErrorOf("RegisterTask(Counter('x'), 5)").find("No matching overload"));

    // After the object is unregistered and one tick passes, the task bound to it no longer runs,
    // while the unbound task keeps its controller.
    m_manager->OnObjectUnregistered(&object);
    Tick();
    EXPECT_FALSE(IsRunning("bound"));
    EXPECT_TRUE(IsRunning("free"));
}

} // namespace
