/*
 * Tests CLuaScriptSystem: how ExecuteScript reports failures, loaders that accept text chunks only
 * and no native libraries, the error handler and CallGlobal logging, Reset and its registration
 * rows, garbage-collection tracing, deferred purges, and destruction. ScriptSystemTest adds
 * ErrorOf on top of the fixture's Run. ClosingProbe is a listener that records the global marker
 * of each state as it closes, which shows when a reset or destroy happened and which state it
 * closed. Tests that add a listener remove it before returning.
 */
#include "ScriptFixture.h"

#include "script/CoreModules.h"

#include <algorithm>
#include <vector>

using TestSupport::WriteFile;

namespace
{

class ScriptSystemTest : public ScriptFixture
{
  protected:
    /// The error a statement raises, or "no error".
    std::string ErrorOf(const std::string& statement)
    {
        // On failure, Run leaves the Lua error in m_error.
        return Run(statement) ? "no error" : m_error;
    }
};

/// Notes the globals of the state that is closing.
struct ClosingProbe : CScriptSystemListener
{
    // Called while the closing state can still be read; records "nil" when marker was never set.
    void OnScriptStateClosing(CScriptSystem&, lua_State* state) override
    {
        lua_getglobal(state, "marker");
        seen.push_back(lua_isnil(state, -1) ? "nil" : lua_tostring(state, -1));
        // Pops the value read, leaving the state's stack as it was.
        lua_pop(state, 1);
    }
    std::vector<std::string> seen;
};

TEST_F(ScriptSystemTest, ExecuteScriptReportsEachFailureAndKeepsTheStack)
{
    // Counts its runs so the end of the test can check it ran exactly once.
    AddScript("good", "ran = (ran or 0) + 1");
    AddScript("syntax", "x = = 1", "scripts/syntax.lua");
    AddScript("raises", "local t = nil\nreturn t.field", "scripts/raises.lua");
    AddScript("raises-table", "error({})", "scripts/raises-table.lua");
    // A precompiled chunk: refused, whatever it holds.
    ASSERT_TRUE(Run("local f = assert(io.open('" + (m_folder / "binary.lua") +
                    "', 'wb')) f:write(string.dump(function() bytecode_ran = true end)) f:close()"));
    // The dumped bytes are read back and registered as an ordinary raw script; bytecode_ran
    // staying nil shows the chunk never ran.
    AddScript("binary", TestSupport::ReadFile(m_folder / "binary.lua"), "binary.lua");
    // A published entity of a non-raw type, which ExecuteScript reports as not found.
    Resources::EntityPtr document = MakeFile(Resources::kDocumentTypeId, "a-document", "doc.xml");
    Resources::PublishEntity(document);
    // Acquire only requests the load, so when ExecuteScript runs, the resource is reported as not
    // available.
    Resources::EntityPtr pending = MakeFile(Resources::kRawTypeId, "pending", "pending.lua");
    Resources::PublishEntity(pending);
    WriteFile(m_folder / "pending.lua", "x = 1");
    ASSERT_TRUE(Resources::Acquire(pending->Id())) << "requested on a loader thread, not completed yet";

    struct Case
    {
        const char* name;
        bool result;
        std::string message;
    };
    // Each failure logs exactly one line. Load failures name the resource and file without Lua's
    // compile message. Runtime errors append Lua's message. A non-string error object is described
    // instead of shown.
    const Case cases[] = {
        {"good", true, ""},
        {"", false, "Resource not found ''"},
        {"missing", false, "Resource not found 'missing'"},
        {"a-document", false, "Resource not found 'a-document'"},
        {"pending", false, "Resource is not available 'pending'"},
        {"syntax", false, "Failed to load script 'syntax' ('scripts/syntax.lua')"},
        {"raises", false,
         "Failed to execute script 'raises' ('scripts/raises.lua'): [string \"scripts/raises.lua\"]:2: attempt to "
         "index local 't' (a nil value)"},
        {"raises-table", false,
         "Failed to execute script 'raises-table' ('scripts/raises-table.lua'): (error object is a table value)"},
        {"binary", false, "Failed to load script 'binary' ('binary.lua')"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_log.Clear();
        // The stack depth is compared after each call, so a failure path that leaves values on the
        // stack shows up.
        const int top = lua_gettop(State());
        EXPECT_EQ(c.result, m_system->ExecuteScript(ResourceName(c.name)));
        EXPECT_EQ(top, lua_gettop(State()));
        const std::vector<std::string> expected =
            c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message};
        EXPECT_EQ(expected, Logged("script.system.lua", LOG_ERROR)) << "one line; no compile message";
    }
    // Only the good script ran, and only once.
    EXPECT_EQ("1", Eval("ran"));
    EXPECT_EQ("nil", Eval("bytecode_ran"));
}

TEST_F(ScriptSystemTest, EveryLoaderTakesTextChunksOnlyAndNoneLoadsNativeLibraries)
{
    // The same chunk precompiled and as text, each as a string, a file and a module on package.path, and a file
    // that only a searcher of native libraries would open.
    const std::string folder = m_folder / "";
    // Builds the dumped and text forms of one chunk, writes them and a file native.so holding no
    // library to the folder, and points package.path and package.cpath at it. Also defines pieces,
    // a reader that yields the chunk once and then nil, for load's function form.
    ASSERT_TRUE(Run("folder = '" + folder + "'\n" +
                    "dumped = string.dump(function() ran = true return 7 end) text = 'ran = true return 7'\n"
                    "local function write(name, bytes)\n"
                    "    local f = assert(io.open(folder .. name, 'wb')) f:write(bytes) f:close()\n"
                    "end\n"
                    "write('dumped.lua', dumped) write('text.lua', text) write('native.so', 'not a library')\n"
                    "package.path = folder .. '?.lua' package.cpath = folder .. '?.so'\n"
                    "function pieces(chunk) local done = false\n"
                    "    return function() if done then return nil end done = true return chunk end\n"
                    "end"))
        << m_error;
    // The message Lua gives when a binary chunk meets text mode; every binary path must report it.
    const std::string refused = "attempt to load a binary chunk (mode is 't')";
    struct Case
    {
        const char* binary; // a statement that must fail with `refused` in its message, running nothing
        const char* text;   // the same path with the text chunk: returns 7
    };
    // Covers load with a string, with an explicit 'b' mode (still refused) and with a reader, plus
    // loadstring, loadfile, dofile and require.
    const Case cases[] = {
        {"return assert(load(dumped))()", "return assert(load(text))()"},
        {"return assert(load(dumped, 'dumped', 'b'))()", "return assert(load(text, 'text', 't'))()"},
        {"return assert(load(pieces(dumped)))()", "return assert(load(pieces(text)))()"},
        {"return assert(loadstring(dumped))()", "return assert(loadstring(text))()"},
        {"return assert(loadfile(folder .. 'dumped.lua'))()", "return assert(loadfile(folder .. 'text.lua'))()"},
        {"return dofile(folder .. 'dumped.lua')", "return dofile(folder .. 'text.lua')"},
        {"return require('dumped')", "return require('text')"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.binary);
        // Clears ran and require's cache entry so each case starts fresh.
        ASSERT_TRUE(Run("ran = nil package.loaded.text = nil"));
        EXPECT_NE(std::string::npos, ErrorOf(c.binary).find(refused)) << m_error;
        EXPECT_EQ("nil", Eval("ran"));
        ASSERT_TRUE(Run(std::string("result = (function() ") + c.text + " end)()")) << m_error;
        EXPECT_EQ("7", Eval("result"));
    }

    // Native libraries: no searcher opens one, and package.loadlib is gone.
    const std::string notFound = ErrorOf("require('native')");
    EXPECT_NE(std::string::npos, notFound.find("module 'native' not found")) << notFound;
    EXPECT_EQ(std::string::npos, notFound.find("native.so")) << notFound;
    EXPECT_EQ("nil", Eval("package.loadlib"));
    // Two searchers remain, and package.loaders is the same table as package.searchers.
    EXPECT_EQ("2 true", Eval("#package.searchers .. ' ' .. tostring(package.loaders == package.searchers)"));
    // The loaders keep no original the debug library could hand out.
    EXPECT_EQ("0", Eval("select('#', debug.getupvalue(load, 1))"));
    EXPECT_EQ("function", Eval("type(coroutine.wrap)")) << "coroutine is opened as Lua 5.1 had it in base";
}

TEST_F(ScriptSystemTest, ErrorHandlerDecoratesAndTheContainedCallLogs)
{
    const std::string code = "function Inner() local t = nil; return t.x end\n"
                             "function Outer() Inner() end\n"
                             "function Raw() error({}) end\n";
    // Defines three globals: Outer calls Inner, which indexes nil, and Raw raises a table.
    ASSERT_EQ(LUA_OK, luaL_loadbuffer(State(), code.data(), code.size(), "=handler"));
    ASSERT_EQ(LUA_OK, lua_pcall(State(), 0, 0, 0));
    m_log.Clear();

    const int top = lua_gettop(State());
    // CallGlobal returns false on a Lua error and leaves the stack at its earlier depth.
    EXPECT_FALSE(LuaBinding::CallGlobal(State(), "Outer"));
    EXPECT_EQ(top, lua_gettop(State()));
    // The handler puts the failing frame's source, line and function name in front of Lua's
    // message.
    const std::string decorated = "handler:1 (global Inner) handler:1: attempt to index local 't' (a nil value)";
    EXPECT_EQ(std::vector<std::string>{decorated}, Logged("script.system.lua", LOG_ERROR));
    // The script channel repeats the decorated message, prefixed with the name that was called.
    EXPECT_EQ(std::vector<std::string>{"'Outer' error: " + decorated}, Logged("script", LOG_ERROR));

    m_log.Clear();
    EXPECT_FALSE(LuaBinding::CallGlobal(State(), "Raw"));
    // With a table error object, the failing frame is the C function error, reported at line -1.
    EXPECT_EQ(std::vector<std::string>{"[C]:-1 (global error) (error object is a table value)"},
              Logged("script.system.lua", LOG_ERROR));

    m_log.Clear();
    // Calling an undefined global fails with one log line and leaves the stack unchanged.
    EXPECT_FALSE(LuaBinding::CallGlobal(State(), "NoSuchFunction"));
    EXPECT_EQ(1u, Logged("script", LOG_ERROR).size());
    EXPECT_EQ(top, lua_gettop(State()));
}

TEST_F(ScriptSystemTest, ResetDropsRegisteredFunctionsAndRestoresEveryRow)
{
    // Filled rows run in order with the built-in ones; an empty row keeps its place.
    static std::vector<std::string>* order = nullptr;
    std::vector<std::string> calls;
    order = &calls;
    // Fills the Box2Class row; when it runs during Reset, Name is not yet defined, and it sets
    // row6 to show it ran.
    ScriptModules::SetRegistration(ScriptModule::Box2Class, [](lua_State* state) {
        lua_getglobal(state, "Name");
        order->push_back(std::string("row 6, Name ") + (lua_isnil(state, -1) ? "missing" : "present"));
        lua_pop(state, 1);
        lua_pushinteger(state, 6);
        lua_setglobal(state, "row6");
    });
    // The HiddenObjectCollect row sees include already defined, and sees CScriptSystem's handle
    // still null while the Lua-level handle is already the new state.
    ScriptModules::SetRegistration(ScriptModule::HiddenObjectCollect, [](lua_State* state) {
        lua_getglobal(state, "include");
        order->push_back(std::string("row 30, include ") + (lua_isnil(state, -1) ? "missing" : "present"));
        lua_pop(state, 1);
        EXPECT_EQ(nullptr, CScriptSystem::Instance()->GetState()) << "the handle is set once the list is done";
        EXPECT_EQ(state, CLuaScriptSystem::Instance()->GetLuaState());
    });
    ClosingProbe probe;
    m_system->AddListener(&probe);
    const ScriptNativeFunction seven = [](lua_State* state) {
        lua_pushinteger(state, 7);
        return 1;
    };
    const ScriptNativeFunction eight = [](lua_State* state) {
        lua_pushinteger(state, 8);
        return 1;
    };
    // Registering the same name twice replaces the global; registering a null function defines
    // nothing.
    m_system->RegisterFunction({"Custom", seven});
    m_system->RegisterFunction({"Custom", eight});
    m_system->RegisterFunction({"", seven});
    m_system->RegisterFunction({"Ignored", nullptr});
    EXPECT_EQ("8", Eval("Custom()")) << "a second registration replaces the global";
    EXPECT_EQ("nil", Eval("Ignored"));
    ASSERT_TRUE(Run("marker = 'old state'"));

    // Reset tells listeners while the old state is still open, closes it, opens a new one and runs
    // the registration rows in order.
    m_system->Reset();
    EXPECT_EQ(std::vector<std::string>{"old state"}, probe.seen) << "told while the old state was open";
    EXPECT_EQ((std::vector<std::string>{"row 6, Name missing", "row 30, include present"}), calls);
    // Functions added with RegisterFunction and globals set by scripts do not survive a Reset.
    EXPECT_EQ("nil", Eval("Custom"));
    EXPECT_EQ("nil", Eval("marker"));
    EXPECT_EQ("6", Eval("row6"));
    // Globals defined by the built-in rows, each expected to exist after Reset.
    const char* names[] = {"TraceGarbageCollection",
                           "GetDeveloperLevel",
                           "RushBlocker.Reset",
                           "HiddenObject.GetCollectHoldTime",
                           "HiddenObject.GetCollectEffectTime",
                           "Name",
                           "Resource",
                           "log",
                           "severity",
                           "Settings.GetSection",
                           "Settings.AccessSection",
                           "Settings.Section",
                           "Settings.Domain",
                           "rand",
                           "rand_int",
                           "rand_seed",
                           "include",
                           "loadscript",
                           "system.purge",
                           "class",
                           "class_info",
                           "class_names"};
    for (const char* name : names)
        EXPECT_NE("nil", Eval(name)) << name;
    m_system->RemoveListener(&probe);
    order = nullptr;
}

TEST_F(ScriptSystemTest, TracesCollectedInstancesUntilTheNextOpen)
{
    const auto traces = [this] {
        std::vector<std::string> lines = Logged("script.system.lua", LOG_TRACE);
        // Sorted because the collector finalizes objects in no fixed order.
        std::sort(lines.begin(), lines.end()); // the collector's order
        return lines;
    };
    // a and b are collected while tracing is on, and c only after it is off, so exactly two lines
    // appear, one per type.
    ASSERT_TRUE(Run("TraceGarbageCollection(true)\n"
                    "local a, b = Name('a'), Resource('b')\n"
                    "a, b = nil, nil\n"
                    "collectgarbage()\n"
                    "TraceGarbageCollection(false)\n"
                    "local c = Name('c') c = nil collectgarbage()"));
    EXPECT_EQ((std::vector<std::string>{"++ collected instance of Name ++", "++ collected instance of Resource ++"}),
              traces());

    m_log.Clear();
    ASSERT_TRUE(Run("TraceGarbageCollection(true) kept = Name('kept')"));
    // kept is still referenced when Reset closes the state with tracing on, yet no line is logged,
    // and the new state starts with tracing off.
    m_system->Reset();
    EXPECT_TRUE(traces().empty()) << "closing the state finalizes without trace lines";
    ASSERT_TRUE(Run("local n = Name('n') n = nil collectgarbage()"));
    EXPECT_TRUE(traces().empty()) << "tracing is off after Open";
}

TEST_F(ScriptSystemTest, PurgeFromARunningScriptAppliesAfterItReturns)
{
    ClosingProbe probe;
    m_system->AddListener(&probe);
    // inner asks for a purge mid-run; outer includes it and then keeps going.
    AddScript("inner", "system.purge() marker = 'inner ran on'");
    AddScript("outer", "include('inner') marker = marker .. ', outer ran on'");
    // The purge waits for the outermost script to return: both scripts finish, the probe sees
    // their combined marker, and then a single reset runs.
    EXPECT_TRUE(m_system->ExecuteScript(ResourceName("outer")));
    EXPECT_EQ(std::vector<std::string>{"inner ran on, outer ran on"}, probe.seen) << "one reset, after the outermost";
    EXPECT_FALSE(m_system->IsResetPending());
    EXPECT_EQ("nil", Eval("marker"));
    EXPECT_NE("nil", Eval("include"));

    // A direct Reset while a script runs waits the same way.
    probe.seen.clear();
    static CLuaScriptSystem* system = nullptr;
    system = m_system;
    // The native function receives only the state, so it reaches the system through a static
    // pointer.
    m_system->RegisterFunction({"ResetNow", [](lua_State*) {
                                    system->Reset();
                                    return 0;
                                }});
    // Run opens a CallScope, so the Reset inside waits until the chunk returns, and the rest of
    // the chunk still runs in the old state.
    ASSERT_TRUE(Run("ResetNow() marker = 'still running'"));
    EXPECT_EQ(std::vector<std::string>{"still running"}, probe.seen);
    m_system->RemoveListener(&probe);
}

TEST_F(ScriptSystemTest, DestroyClosesTheStateAndTellsListeners)
{
    ClosingProbe probe;
    m_system->AddListener(&probe);
    ASSERT_TRUE(Run("marker = 'last'"));
    // Destroying the system tells listeners, closes the state and clears the instance pointer;
    // Instance then builds a new system with a fresh state.
    CLuaScriptSystem::DestroyInstance();
    EXPECT_EQ(std::vector<std::string>{"last"}, probe.seen);
    EXPECT_EQ(nullptr, CLuaScriptSystem::InstancePointer());
    m_system = CLuaScriptSystem::Instance();
    EXPECT_EQ("nil", Eval("marker"));
}

} // namespace
