// Adding, removing and extracting scene objects from scripts: who owns an object, what waits while the registry
// iterates, what the current location records, and what a script reference to an object that left the scene does.
#include "SceneScriptFixture.h"

#include "core/LivenessFlag.h"
#include "game/locations/CLocation.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationManager.h"
#include "game/locations/LocationDesc.h"
#include "scene/CLayerSceneObject.h"
#include "scene/CSpriteSceneObject.h"

#include <vector>

using namespace SceneScriptTest;

namespace
{

// Every object handed to the recorder, in call order; SetUp clears it so each test sees only the
// objects it added itself.
std::vector<CSceneObject*> s_recorded;

// Installed in SetUp as the added-object recorder, so s_recorded shows whether and when
// AddSceneObject reported an object, even while the actual registration still waits in the
// registry's queue.
void Record(CSceneObject& object)
{
    s_recorded.push_back(&object);
}

class SceneChangesTest : public SceneScriptFixture
{
  protected:
    void SetUp() override
    {
        SceneScriptFixture::SetUp();
        s_recorded.clear();
        // Must follow the base SetUp, whose GameScriptApi::Install puts in the game's own
        // recorder; this call replaces that one for the rest of the test.
        SceneScriptApi::SetAddedObjectRecorder(&Record);
    }
    void TearDown() override
    {
        // Takes its controllers with it.
        CLocationManager::DestroyInstance();
        // Runs after the location manager is gone, because the base teardown then destroys the
        // script state and the scene manager.
        SceneScriptFixture::TearDown();
    }

    /// The engine object behind a script global.
    template <class T> static T* Global(const char* name)
    {
        // Looks the name up in the live script state's globals and converts the value with
        // LuaBinding::ObjectPointer; the first test asserts the result is not null before using
        // it.
        return LuaBinding::ObjectPointer<T>(luabind::globals(State())[name]);
    }
};

// AddSceneObject passes ownership to the scene. The script value stops owning the object, and
// adding an object the scene already holds returns true without adding a duplicate.
TEST_F(SceneChangesTest, AnAddedObjectBelongsToTheSceneAndTheLocationRecordsIt)
{
    ASSERT_TRUE(Run("sprite = SpriteSceneObject() sprite.name = Name('made') ok = AddSceneObject(sprite)"));
    auto* sprite = Global<CSpriteSceneObject>("sprite");
    ASSERT_NE(sprite, nullptr);
    // The flag is taken while the object is known to exist, so later checks can ask whether it
    // died without touching a possibly deleted object.
    const LivenessFlagPtr alive = sprite->GetLivenessFlag();
    ExpectCases({{"ok", "true"}, {"sprite.registered", "true"}, {"Scene.FindObject('made') ~= nil", "true"}});
    EXPECT_TRUE(Registry().Contains(sprite));
    EXPECT_EQ(s_recorded, std::vector<CSceneObject*>{sprite});

    // The script's reference no longer owns it.
    ASSERT_TRUE(Run("sprite = nil collectgarbage() collectgarbage()"));
    // Both collections have run, yet the object is alive and registered: only the registry holds
    // it now.
    EXPECT_TRUE(alive->IsAlive());
    EXPECT_TRUE(Registry().Contains(sprite));

    // An object never added goes with its script value.
    ASSERT_TRUE(Run("kept = SpriteSceneObject()"));
    const LivenessFlagPtr unadded = Global<CSpriteSceneObject>("kept")->GetLivenessFlag();
    ASSERT_TRUE(Run("kept = nil collectgarbage() collectgarbage()"));
    // The same collections destroy an object that was never added, because its script value still
    // owns it.
    EXPECT_FALSE(unadded->IsAlive());

    // Found objects are already the scene's: adding them again adds nothing.
    Add(Plain("found"));
    ASSERT_TRUE(Run("again = AddSceneObject(Scene.FindObject('found'))"));
    EXPECT_EQ("true", Eval("again"));
    // Two objects: "made" and "found". The second AddSceneObject reported true but registered
    // nothing new.
    EXPECT_EQ(Registry().GetObjects().size(), 2u);
    // A nil argument fails quietly with false, while a number matches no binding and raises the
    // error checked next.
    EXPECT_EQ("false", Eval("AddSceneObject(nil)"));
    EXPECT_NE(std::string::npos, ErrorOf("AddSceneObject(5)").find("No matching overload"));
}

TEST_F(SceneChangesTest, RemovalDeletesRegisteredObjectsAndLeavesOthersAlone)
{
    auto* door = Add(Plain("door", "t/door"));
    const LivenessFlagPtr doorAlive = door->GetLivenessFlag();
    Add(Plain("gate", "t/gate"));
    Add(Plain("arch", "t/arch"));
    // Stores arch's GUID as a script global, so the GUID form of RemoveSceneObject can be
    // exercised by name.
    luabind::globals(State())["archGuid"] = Registry().FindByName(Name("arch"))->GetGUID();
    // Each removal form is tried: object, string names, Name names and GUID. A name with a type
    // that does not match ('door' with 't/gate') removes nothing and returns false.
    ExpectCases({
        {"RemoveSceneObject(nil)", "false"},
        {"RemoveSceneObject('absent')", "false"},
        {"RemoveSceneObject('door', 't/gate')", "false"},
        {"RemoveSceneObject(Scene.FindObject('door'))", "true"},
        {"RemoveSceneObject(Name('gate'), Name('t/gate'))", "true"},
        {"RemoveSceneObject(archGuid)", "true"},
    });
    // Removal deletes the object, not only unregisters it.
    EXPECT_FALSE(doorAlive->IsAlive());
    EXPECT_TRUE(Registry().GetObjects().empty());

    // An object the scene does not hold, never added or removed already, is a script error; it stays whose it was.
    ASSERT_TRUE(Run("loose = SpriteSceneObject()"));
    // A refused removal raises instead of returning false. The script still owns the loose object
    // and can go on using it, as the next lines show.
    EXPECT_EQ("RemoveSceneObject: the object is not in the scene", ErrorOf("RemoveSceneObject(loose)"));
    ASSERT_TRUE(Run("loose.z = 0.25"));
    ExpectCases({{"loose.z", "0.25"}, {"loose.registered", "false"}});
    auto* eternal = Add(Plain("eternal"));
    eternal->SetEternal(true);
    // The first removal of the eternal object raises nothing. The second is refused as not in the
    // scene, so the object left the registry without being deleted, and the test deletes it itself
    // at the end.
    ASSERT_TRUE(Run("eternal = Scene.FindObject('eternal') RemoveSceneObject(eternal)"));
    EXPECT_EQ("RemoveSceneObject: the object is not in the scene", ErrorOf("RemoveSceneObject(eternal)"));
    delete eternal;
}

TEST_F(SceneChangesTest, WhileTheRegistryIteratesARemovalOfAnObjectItDoesNotHoldIsRefusedAndNotQueued)
{
    ASSERT_TRUE(Run("loose = SpriteSceneObject()"));
    std::string error;
    // Starts at 99, not 0, so a callback that never ran fails the check against 0 instead of
    // passing by accident.
    size_t queued = 99;
    // Add hands the ticker to the registry, which then calls onUpdate from inside
    // Registry().Update.
    auto* ticker = new SceneTest::TestObject("ticker");
    ticker->onUpdate = [&](SceneTest::TestObject&) {
        // Acts only when updates equals 1, so the script runs at most once, during the registry's
        // iteration.
        if (ticker->updates != 1)
            return;
        error = ErrorOf("RemoveSceneObject(loose)");
        queued = Registry().GetPendingRemovalCount();
    };
    Add(ticker);
    Registry().Update(0.1f);
    EXPECT_EQ(error, "RemoveSceneObject: the object is not in the scene");
    // A refused removal leaves nothing in the pending queue for the end of the iteration to apply.
    EXPECT_EQ(queued, 0u);
    ExpectCases({{"loose.registered", "false"}});
}

TEST_F(SceneChangesTest, ChangesWhileTheRegistryIteratesWaitInItsQueue)
{
    Add(Plain("victim"));
    ASSERT_TRUE(Run("made = SpriteSceneObject() made.name = Name('made')"));
    auto* made = Global<CSpriteSceneObject>("made");
    size_t waitingIn = 0, waitingOut = 0;
    std::string registeredDuring;
    auto* ticker = new SceneTest::TestObject("ticker");
    // Runs the add and the remove while the registry is iterating. Both calls report success, but
    // each only enters a pending queue, which the counts taken here show.
    ticker->onUpdate = [&](SceneTest::TestObject&) {
        if (ticker->updates != 1)
            return;
        EXPECT_TRUE(Run("addedDuring = AddSceneObject(made) removedDuring = RemoveSceneObject('victim')"));
        waitingIn = Registry().GetPendingRegistrationCount();
        waitingOut = Registry().GetPendingRemovalCount();
        registeredDuring = Eval("made.registered");
    };
    Add(ticker);
    // The flag is taken before Update, because the queued removal deletes the victim once the
    // iteration ends.
    const LivenessFlagPtr victim = Registry().FindByName(Name("victim"))->GetLivenessFlag();

    Registry().Update(0.1f);
    EXPECT_EQ(waitingIn, 1u);
    EXPECT_EQ(waitingOut, 1u);
    // Still unregistered inside the iteration; by the checks after Update it reads true, and both
    // queues are empty.
    EXPECT_EQ(registeredDuring, "false");
    EXPECT_EQ(s_recorded, std::vector<CSceneObject*>{made}) << "the location records it at once";
    ExpectCases({{"addedDuring", "true"}, {"removedDuring", "true"}, {"made.registered", "true"}});
    EXPECT_FALSE(victim->IsAlive());
    EXPECT_EQ(Registry().GetPendingRegistrationCount() + Registry().GetPendingRemovalCount(), 0u);
}

TEST_F(SceneChangesTest, ExtractionTakesAnObjectOutOfTheLayerHoldingIt)
{
    auto* child = Add(Plain("child"));
    auto* orphan = Add(Plain("orphan"));
    Add(Plain("free"));
    // Made a slave directly, without any layer adopting it, so extraction has no holder to take it
    // from.
    orphan->SetSlave(true); // a slave that no layer holds
    // Returns false when no layer exists at all.
    EXPECT_EQ("false", Eval("ExtractSceneObject('orphan')")) << "no layer at all";

    auto* layer = Add(new CLayerSceneObject(), "layer");
    // Adopting turns the child into a slave, which the next assertion confirms.
    ASSERT_TRUE(layer->AdoptChild(child));
    ASSERT_TRUE(child->IsSlave());
    // An object that is not a slave ('free') extracts with true. The orphan slave extracts with
    // false. The child, named with Plain's default type key, leaves its layer.
    ExpectCases({
        {"ExtractSceneObject(nil)", "false"},
        {"ExtractSceneObject('absent')", "false"},
        {"ExtractSceneObject('free')", "true"},
        {"ExtractSceneObject(Scene.FindObject('orphan'))", "false"},
        {"ExtractSceneObject(Name('child'), Name('test/plain'))", "true"},
    });
    EXPECT_FALSE(child->IsSlave());
    EXPECT_FALSE(layer->HasChild(child));
    // Extraction keeps the object registered: it leaves the layer, not the scene.
    EXPECT_TRUE(Registry().Contains(child));
}

TEST_F(SceneChangesTest, AReferenceToAnObjectThatLeftTheSceneRaisesWhenUsed)
{
    Add(new CSpriteSceneObject(), "gone");
    Add(Plain("old"));
    // The globals keep their references after the removal deletes the object behind 'gone'.
    ASSERT_TRUE(Run("gone = Scene.FindObject('gone') old = Scene.FindObject('old') RemoveSceneObject(gone)"));
    const char* const uses[] = {
        "return gone.name",
        "gone.z = 1",
        "return gone:GetResource()",
        "return gone:GetName()",
        "return IsSceneObject(gone)",
        "return AddSceneObject(gone)",
        "return RemoveSceneObject(gone)",
        "return ExtractSceneObject(gone)",
        "return Scene.FindObject(gone)",
    };
    // Each use of the dead reference raises the same error, whether it is a property read or
    // write, a method call, or an argument to a scene function.
    for (const char* use : uses)
    {
        SCOPED_TRACE(use);
        EXPECT_EQ("Attempt to use a destroyed object", ErrorOf(use));
    }
    // The previous location's objects go with its registry.
    CSceneManager::Instance()->CreateContext();
    // After CreateContext the previous registry's objects are gone, so the old reference raises
    // too, and the lookup by name finds nothing.
    EXPECT_EQ("Attempt to use a destroyed object", ErrorOf("return old.registered"));
    EXPECT_EQ("true", Eval("Scene.FindObject('old') == nil"));
    EXPECT_TRUE(Registry().GetObjects().empty());
}

TEST_F(SceneChangesTest, TheCurrentLocationTakesWhatScriptsAddedAwayWithIt)
{
    // Replaces the fixture's Record, so added objects go on the current location's list.
    GameScriptApi::Install(); // the game's recorder: the current location's list
    LocationDesc desc;
    desc.name = Name("loft");
    {
        // Scoped, so the test's own reference to the location ends at the closing brace.
        const CLocationPtr loft(new CLocation(desc));
        // A location without a library attaches nothing but still becomes the current one.
        CLocationController::Instance()->SetCurrentLocation(loft);
        ASSERT_EQ(CLocationController::Instance()->GetCurrentLocation(), loft);
        ASSERT_TRUE(Run("kept = SpriteSceneObject() AddSceneObject(kept)\n"
                        "gone = SpriteSceneObject() AddSceneObject(gone)"));
        auto* kept = Global<CSpriteSceneObject>("kept");
        auto* gone = Global<CSpriteSceneObject>("gone");
        // The location lists added objects in order: kept, then gone.
        EXPECT_EQ(loft->GetContext().GetRecordedObjects(), (std::vector<CSceneObject*>{kept, gone}));
        ASSERT_TRUE(Run("RemoveSceneObject(gone)"));
        // Removing an object also drops it from the location's list.
        EXPECT_EQ(loft->GetContext().GetRecordedObjects(), std::vector<CSceneObject*>{kept});

        const LivenessFlagPtr alive = kept->GetLivenessFlag();
        // Clearing the current location deletes every object scripts added while it was current,
        // and empties its list.
        CLocationController::Instance()->SetCurrentLocation(CLocationPtr());
        EXPECT_FALSE(alive->IsAlive());
        EXPECT_TRUE(loft->GetContext().GetRecordedObjects().empty());
    }
    EXPECT_EQ("Attempt to use a destroyed object", ErrorOf("return kept.name"));

    // Without a current location an added object just stays in the scene.
    ASSERT_TRUE(Run("free = SpriteSceneObject() ok = AddSceneObject(free)"));
    ExpectCases({{"ok", "true"}, {"free.registered", "true"}});
}

} // namespace
