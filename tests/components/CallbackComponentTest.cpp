/*
 * Tests the callback component, which hands active-object events first to C++ listeners and then
 * to Lua global functions named per event. The fixture takes the Lua state from the script system
 * singleton and defines a local `note` that appends its arguments, joined by spaces, to the global
 * `calls`; OnClick, OnEnter and OnFocus are bound to it. Calls() reads and resets that table,
 * Run() executes a chunk and returns its error text, and ScriptErrors() picks the script error
 * lines out of the captured log. The tests cover call order, parameter parsing, errors, listener
 * changes made during a notification and objects without an active-object component.
 */
#include "InteractionFixture.h"

#include "components/CActiveObjectClickableComponent.h"
#include "core/Log.h"
#include "script/CLuaScriptSystem.h"
#include "script/LuaRuntime.h"
#include "script/ScriptCallback.h"

#include <lua.hpp>

#include <gtest/gtest.h>

using namespace InteractionTest;

namespace
{

// The script system with a few functions that write what they receive into the global table `calls`.
class CallbackComponentTest : public InteractionFixture
{
  public:
    /// What the script functions were called with, then forgets it.
    Log Calls()
    {
        Log calls;
        lua_getglobal(m_state, "calls");
        // `calls` is read as a Lua sequence from 1 to its raw length. Each element is pushed and
        // popped again, so only the table is left on the stack at the end of the loop.
        const int count = static_cast<int>(lua_rawlen(m_state, -1));
        for (int i = 1; i <= count; ++i)
        {
            lua_rawgeti(m_state, -1, i);
            calls.push_back(lua_tostring(m_state, -1));
            lua_pop(m_state, 1);
        }
        lua_pop(m_state, 1);
        // Resetting the global means the next Calls() sees only what was recorded after this one;
        // a listener that calls it in the middle of an event empties the table too.
        Run("calls = {}");
        return calls;
    }

  protected:
    void SetUp() override
    {
        InteractionFixture::SetUp();
        m_state = CLuaScriptSystem::Instance()->GetState();
        ASSERT_NE(m_state, nullptr);
        // `note` is local, so scripts reach it only through the three globals bound to it. Raises
        // exists to fail with error(), and NotAFunction is a number so that calling it fails.
        ASSERT_EQ(Run("calls = {}\n"
                      "local function note(...) calls[#calls + 1] = table.concat({...}, ' ') end\n"
                      "OnClick = note\n"
                      "OnEnter = note\n"
                      "OnFocus = note\n"
                      "function Raises(name) error('no luck for ' .. name) end\n"
                      "NotAFunction = 7\n"),
                  "");
    }
    void TearDown() override
    {
        // The script system singleton is destroyed before the base fixture is torn down.
        CLuaScriptSystem::DestroyInstance();
        InteractionFixture::TearDown();
    }

    /// Runs a chunk; the error text, or "" when it ran.
    std::string Run(const std::string& code)
    {
        LuaBinding::CallScope scope;
        if (luaL_loadbuffer(m_state, code.data(), code.size(), "=test") != LUA_OK ||
            lua_pcall(m_state, 0, 0, 0) != LUA_OK)
        {
            // A failed load and a failed call both leave the error message on top of the stack; it
            // is popped here so the stack stays balanced.
            std::string error = lua_tostring(m_state, -1);
            lua_pop(m_state, 1);
            return error;
        }
        return "";
    }
    /// The "script" error lines logged since the last look.
    Log ScriptErrors()
    {
        Log lines;
        for (const auto& entry : captured.Entries())
            if (entry.channel == "script" && entry.level == LOG_ERROR)
                lines.push_back(entry.text);
        // Clearing the capture makes every call return only the lines logged since the previous
        // call.
        captured.Clear();
        return lines;
    }

    lua_State* m_state = nullptr;
};

// Builds a ParamMap from key/value pairs; if a key appears twice, the later value wins.
ParamMap Functions(std::initializer_list<std::pair<const char*, CParamValue>> entries)
{
    ParamMap params;
    for (const auto& [key, value] : entries)
        params[Name(key)] = value;
    return params;
}

} // namespace

TEST_F(CallbackComponentTest, ALeftClickCallsTheScriptWithThePathAfterTheListeners)
{
    TestObjectTree door = MakeObject("door", {0, 0, 100, 100});
    ASSERT_TRUE(Create<CActiveObjectClickableComponent>("clickable")->Attach(door.entity));
    door.callback->SetParams(Functions({{"mouseclick", StringValue("OnClick")},
                                        {"mouseenter", Word("OnEnter")}, // a name, not a string: ignored
                                        {"focusgain", StringValue("OnFocus")}}));
    // "mouseclick" took the string, while the Word given for "mouseenter" left that function
    // empty.
    EXPECT_EQ(door.callback->GetFunction(CActiveObjectCallbackComponent::Event::MouseClick), "OnClick");
    EXPECT_EQ(door.callback->GetFunction(CActiveObjectCallbackComponent::Event::MouseEnter), "");

    // A listener that notes how far the script got when it is told: listeners come first, and once each.
    struct Order : IActiveObjectCallbackComponentNotify
    {
        explicit Order(CallbackComponentTest& test) : m_test(test)
        {
        }
        void OnMouseClick(IActiveObjectComponent* object, int32_t, int32_t, int32_t) override
        {
            seen.push_back(object);
            scriptCallsSoFar = m_test.Calls().size();
        }
        CallbackComponentTest& m_test;
        std::vector<IActiveObjectComponent*> seen;
        // The starting value of 99 shows whether the listener ran at all; 0 means the listener ran
        // before the script recorded anything.
        size_t scriptCallsSoFar = 99;
    } order(*this);
    door.callback->AddListener(&order);
    // The second AddListener of the same object is ignored, because `seen` ends up with a single
    // entry.
    door.callback->AddListener(&order);

    MakeController();
    Move(10, 20);
    Button(10, 20, 1, true);
    Button(12, 22, 1, false);
    EXPECT_EQ(order.seen, std::vector<IActiveObjectComponent*>{door.active.get()});
    EXPECT_EQ(order.scriptCallsSoFar, 0u);
    // The press at 10,20 and the release at 12,22 give a click at the release point, so the script
    // receives the path, then 12 and 22, then button 1.
    EXPECT_EQ(Calls(), (Log{"door 12 22 1"})) << "the parent's path, the position and the button";

    door.callback->FocusGain();
    // Focus events pass only the object's path to the script.
    EXPECT_EQ(Calls(), (Log{"door"}));

    // Disabled: neither the listener nor the script hears anything.
    ParamMap off;
    off[Name("enabled")] = BoolValue(false);
    door.callback->SetParams(off);
    door.callback->MouseClick(1, 2, 1);
    EXPECT_EQ(order.seen.size(), 1u);
    EXPECT_EQ(Calls(), Log{});
    door.callback->RemoveListener(&order);
    door.callback->RemoveListener(&order); // a second removal changes nothing
}

TEST_F(CallbackComponentTest, AFailingScriptIsLoggedAndTheNextEventStillArrives)
{
    TestObjectTree door = MakeObject("door", {0, 0, 100, 100});
    Log heard;
    CallbackLog listener("door", heard);
    door.callback->AddListener(&listener);
    struct Case
    {
        const char* function;
        const char* error;
    };
    // Each failing function gives exactly one "script" error line that starts with its name in
    // quotes. Only OnClick records a call, and it is the last case, so `calls` holds only its
    // entry.
    const Case cases[] = {
        {"Raises", "'Raises' error: [C]:-1 (global error) test:6: no luck for door"},
        {"NotAFunction", "'NotAFunction' error: attempt to call a number value"},
        {"Missing", "'Missing' error: attempt to call a nil value"},
        {"OnClick", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.function);
        door.callback->SetFunction(CActiveObjectCallbackComponent::Event::MouseDown, c.function);
        door.callback->MouseDown(3, 4, 2);
        EXPECT_EQ(ScriptErrors(), (c.error ? Log{c.error} : Log{}));
    }
    // The listener is told even when the script fails, so all four MouseDown calls arrive.
    EXPECT_EQ(heard.size(), 4u) << "every event reached the listener";
    EXPECT_EQ(Calls(), (Log{"door 3 4 2"}));
    door.callback->RemoveListener(&listener);

    // Without a parent the component's own path is the name; an empty name or function calls nothing.
    auto loose = Create<CActiveObjectCallbackComponent>("loose");
    loose->SetFunction(CActiveObjectCallbackComponent::Event::MouseUp, "OnClick");
    loose->MouseUp(1, 1, 1);
    EXPECT_EQ(Calls(), (Log{"loose 1 1 1"}));
    // An empty function name or an empty path makes CallScriptCallback return false without
    // calling anything; otherwise the path and the two numbers reach the function.
    EXPECT_FALSE(CallScriptCallback("", Name("door"), 1, 2));
    EXPECT_FALSE(CallScriptCallback("OnClick", Name(), 1, 2));
    EXPECT_TRUE(CallScriptCallback("OnClick", Name("door"), 1, 2));
    EXPECT_EQ(Calls(), (Log{"door 1 2"}));
    EXPECT_EQ(ScriptErrors(), Log{});
}

TEST_F(CallbackComponentTest, ListenersAddedOrRemovedWhileTheyAreToldKeepTheRestInformed)
{
    TestObjectTree door = MakeObject("door", {0, 0, 100, 100});
    Log heard;
    CallbackLog second("second", heard), third("third", heard), late("late", heard);
    // The first listener removes itself and adds `late` while it is told.
    struct Reshuffle : CallbackLog
    {
        Reshuffle(Log& log, IActiveObjectCallbackComponent& source, IActiveObjectCallbackComponentNotify& add)
            : CallbackLog("shuffle", log), m_source(source), m_add(add)
        {
        }
        void OnMouseClick(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override
        {
            CallbackLog::OnMouseClick(object, x, y, button);
            m_source.RemoveListener(this);
            m_source.AddListener(&m_add);
        }
        IActiveObjectCallbackComponent& m_source;
        IActiveObjectCallbackComponentNotify& m_add;
    } shuffle(heard, *door.callback, late);
    door.callback->AddListener(&shuffle);
    door.callback->AddListener(&second);
    door.callback->AddListener(&third);
    door.callback->MouseClick(1, 1, 1);
    // `late` is added during the notification and is still told in the same round, after the
    // listeners that were already there; removing `shuffle` does not make `second` or `third` miss
    // the event.
    EXPECT_EQ(heard, (Log{"shuffle click 1,1 1", "second click 1,1 1", "third click 1,1 1", "late click 1,1 1"}));
    for (auto* listener : std::vector<IActiveObjectCallbackComponentNotify*>{&second, &third, &late})
        door.callback->RemoveListener(listener);

    // A listener that leaves and joins again while it is told (it moves to the end) is told once.
    struct Rejoin : CallbackLog
    {
        Rejoin(Log& log, IActiveObjectCallbackComponent& source) : CallbackLog("rejoin", log), m_source(source)
        {
        }
        void OnMouseClick(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override
        {
            CallbackLog::OnMouseClick(object, x, y, button);
            m_source.RemoveListener(this);
            m_source.AddListener(this);
        }
        IActiveObjectCallbackComponent& m_source;
    } rejoin(heard, *door.callback);
    heard.clear();
    door.callback->AddListener(&rejoin);
    door.callback->AddListener(&second);
    door.callback->MouseClick(2, 2, 1);
    // Removing and re-adding itself during its own notification does not get `rejoin` told a
    // second time in that round.
    EXPECT_EQ(heard, (Log{"rejoin click 2,2 1", "second click 2,2 1"}));
    door.callback->MouseClick(3, 3, 1);
    // Re-adding moved `rejoin` behind `second`, so the next click reaches `second` first.
    EXPECT_EQ(heard, (Log{"rejoin click 2,2 1", "second click 2,2 1", "second click 3,3 1", "rejoin click 3,3 1"}));
    door.callback->RemoveListener(&rejoin);
    door.callback->RemoveListener(&second);

    // Without an active object in its object the listeners get null, and the script is still called.
    auto bare = Keep(Make<ComponentTest::TestObject>("bare"));
    auto callback = Create<CActiveObjectCallbackComponent>("callback");
    ASSERT_TRUE(callback->Attach(bare));
    CallbackLog nobody("bare", heard);
    callback->AddListener(&nobody);
    callback->SetFunction(CActiveObjectCallbackComponent::Event::Picked, "OnClick");
    callback->Picked(5, 6, 1);
    // The object has no active-object component, so listeners get a null object; the script is
    // still called with the object's path.
    EXPECT_EQ(nobody.objects, std::vector<IActiveObjectComponent*>{nullptr});
    EXPECT_EQ(Calls(), (Log{"bare 5 6 1"}));
    callback->RemoveListener(&nobody);
}
