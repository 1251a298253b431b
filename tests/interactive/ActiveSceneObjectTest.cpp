/*
 * Tests the base active scene object through HookProbe, which writes each virtual hook it gets
 * into a log the test owns. The tests cover four cases: flag setters that run their hooks only
 * when a value changes, a hit body applied between hiding and showing the debug view, registration
 * hiding and showing that view, and an object that removes itself from its own activate hook. For
 * that last case, the dispatcher's listeners must not get the event.
 */
#include "ActiveSceneFixture.h"

#include "interactive/CActiveSceneObject.h"
#include "render/CHitBody.h"

using namespace ActiveSceneTest;

namespace
{

// An active object of the base class that writes its hooks to a log and can unregister itself when activated.
class HookProbe : public CActiveSceneObject
{
  public:
    explicit HookProbe(Log& log) : CActiveSceneObject(Name("test/hookprobe")), m_log(log)
    {
    }
    void OnEnter(int32_t x, int32_t y) override
    {
        m_log.push_back("enter " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnActivate(int32_t, int32_t, int32_t button) override
    {
        m_log.push_back("activate " + std::to_string(button));
        // Once removeOnActivate is set, nothing of this object, m_log included, may be used after
        // this call; the caller must not touch it either.
        if (removeOnActivate)
            CSceneManager::Instance()->GetObjectManager()->RemoveObject(this); // deletes this object
    }
    bool removeOnActivate = false;

  protected:
    void OnDebugChanged() override
    {
        m_log.push_back("debug changed");
        // The base call is what shows or hides the debug view, so "show" or "hide" follows "debug
        // changed" in the log.
        CActiveSceneObject::OnDebugChanged();
    }
    void OnEnabledChanged() override
    {
        m_log.push_back("enabled changed");
    }
    void OnOccluderChanged() override
    {
        m_log.push_back("occluder changed");
    }
    void ApplyHitBody(std::unique_ptr<CHitBody> body) override
    {
        m_log.push_back(body ? "apply body" : "apply none");
        // The base keeps no hit body, so a body passed down here is destroyed there; CountedBody
        // lets the tests count that.
        CActiveSceneObject::ApplyHitBody(std::move(body));
    }
    void ShowDebugView() override
    {
        m_log.push_back("show");
    }
    void HideDebugView() override
    {
        m_log.push_back("hide");
    }

  private:
    Log& m_log;
};

using ActiveSceneObjectTest = ActiveSceneFixture;

} // namespace

TEST_F(ActiveSceneObjectTest, FlagsRunTheirHooksOnlyOnAChange)
{
    Log hooks;
    HookProbe probe(hooks);
    EXPECT_TRUE(probe.IsEnabled());
    EXPECT_FALSE(probe.IsDebug());
    EXPECT_FALSE(probe.IsOccluder());
    probe.SetEnabled(true);
    probe.SetDebug(false);
    probe.SetOccluder(false);
    EXPECT_TRUE(hooks.empty());
    probe.SetEnabled(false);
    probe.SetDebug(true);
    probe.SetOccluder(true);
    probe.SetDebug(false);
    // Trace: disabling gives "enabled changed"; debug on gives "debug changed" then "show";
    // occluder on gives "occluder changed"; debug off gives "debug changed" then "hide".
    EXPECT_EQ(hooks, (Log{"enabled changed", "debug changed", "show", "occluder changed", "debug changed", "hide"}));

    // The base keeps no priority, cursor, auto-hint or hit body.
    probe.SetPriority(4);
    probe.SetCursor(Name("hand"));
    probe.SetAutoHint(true);
    EXPECT_EQ(probe.GetPriority(), 0);
    EXPECT_EQ(probe.GetCursor(), Name());
    EXPECT_FALSE(probe.IsAutoHint());
}

TEST_F(ActiveSceneObjectTest, ABodyIsAppliedBetweenHidingAndShowingTheDebugViewAndTheBaseDestroysIt)
{
    Log hooks;
    HookProbe probe(hooks);
    int destroyed = 0;
    probe.SetHitBody(nullptr);
    EXPECT_TRUE(hooks.empty()) << "the body it has (none)";
    probe.SetHitBody(new CountedBody(destroyed));
    // The body is destroyed at once and the getter stays null, because the base stores none.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(probe.GetHitBody(), nullptr);
    probe.SetDebug(true);
    hooks.clear();
    probe.SetHitBody(new CountedBody(destroyed));
    // With the debug view up, it is hidden before the body is applied and shown again after it.
    EXPECT_EQ(hooks, (Log{"hide", "apply body", "show"}));
    EXPECT_EQ(destroyed, 2);
}

TEST_F(ActiveSceneObjectTest, RegistrationShowsAndHidesTheDebugView)
{
    Log hooks;
    auto* probe = new HookProbe(hooks);
    Add(probe, "probe");
    EXPECT_TRUE(hooks.empty());
    probe->SetDebug(true);
    hooks.clear();
    // Made eternal, the probe survives RemoveObject and can be added again; removal hides the view
    // and registration shows it.
    probe->SetEternal(true);
    Registry().RemoveObject(probe);
    Add(probe);
    EXPECT_EQ(hooks, (Log{"hide", "show"}));
    probe->SetEternal(false);
    Registry().RemoveObject(probe); // while its log lives
}

TEST_F(ActiveSceneObjectTest, AnObjectRemovedByItsOwnHookIsNotHandedToTheListeners)
{
    PointerEventNotes listener(*this);
    CSceneEventDispatcher::Instance()->AddListener(&listener);
    Log hooks;
    auto* probe = Add(new HookProbe(hooks), "probe");
    probe->FireEnter(3, 4);
    probe->SetEnabled(false);
    // While disabled, the listeners still get the activate event but OnActivate is not called.
    probe->FireActivate(3, 4, 1);
    EXPECT_EQ(hooks, (Log{"enter 3,4", "enabled changed"})) << "no OnActivate while disabled";
    EXPECT_EQ(Calls(), (Log{"listener enter probe 3 4", "listener activate probe 3 4 1"}));

    probe->SetEnabled(true);
    probe->removeOnActivate = true;
    hooks.clear();
    probe->FireActivate(5, 6, 1);
    EXPECT_EQ(hooks, (Log{"activate 1"}));
    EXPECT_TRUE(Calls().empty()) << "the object is gone";
}
