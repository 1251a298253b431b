/*
 * Tests the trait masks each test component type reports and the trait readers behind SetParams.
 * Each reader should take only values of the expected kind and run its change hook only when a
 * stored value really changes. Further tests cover transform parents found by path, auto-attach on
 * Attach and Detach, and the full reset DetachChildren gives a subtree. Every test builds fresh
 * components through New, feeds them ParamMaps through SetParams, and then checks getters together
 * with the hook counters kept by the test types.
 */
#include "ComponentTestSupport.h"
#include "core/CParamValue.h"

#include <gtest/gtest.h>

using namespace ComponentTest;

namespace
{

// Runs InitType before anything else so the type names are in place. A non-null name becomes the
// leaf path, which the tree tests need for finding components by dotted path.
template <class T> boost::intrusive_ptr<T> New(const char* name = nullptr)
{
    boost::intrusive_ptr<T> component(new T());
    component->InitType();
    if (name)
        component->SetLeafPath(Name(name));
    return component;
}

// Assigns each entry in turn, so if a key is repeated the last value wins.
ParamMap Params(std::initializer_list<std::pair<const char*, CParamValue>> entries)
{
    ParamMap map;
    for (const auto& entry : entries)
        map[Name(entry.first)] = entry.second;
    return map;
}

// Calls the given setter on an empty value to get a value of that kind. For example,
// Value(&CParamValue::SetInt, 3) holds the integer 3.
template <class T> CParamValue Value(void (CParamValue::*set)(const T&), const T& value)
{
    CParamValue v;
    (v.*set)(value);
    return v;
}

// Gives a string-kind value, which the tests pass where a reader expects some other kind.
CParamValue Text(const char* text)
{
    CParamValue v;
    v.SetString(text);
    return v;
}

// Gives a distinct GUID for each seed without any randomness, so two calls with the same seed
// compare equal.
Guid SomeGuid(uint8_t seed)
{
    Guid guid{};
    guid.data[0] = seed;
    guid.data[15] = 7;
    return guid;
}

} // namespace

class ComponentTraits : public ComponentFixture
{
};

// The masks are fixed for each test type. The null checks show that each Is* helper answers false
// for a null pointer.
TEST_F(ComponentTraits, MasksFollowTheTraitTemplates)
{
    EXPECT_EQ(New<TestObject>()->GetTraits(), 0x31u);
    EXPECT_EQ(New<TestSprite>()->GetTraits(), 0x37u);
    EXPECT_EQ(New<TestEffect>()->GetTraits(), 0x16u);
    EXPECT_EQ(New<TestActive>()->GetTraits(), 0u);
    EXPECT_EQ(New<TestProxy>()->GetTraits(), 0x04u);

    auto sprite = New<TestSprite>();
    EXPECT_TRUE(IsUnique(sprite.get()) && IsUpdate(sprite.get()) && IsRender(sprite.get()) &&
                IsTransform(sprite.get()) && IsEventHandler(sprite.get()));
    EXPECT_FALSE(IsUnique(nullptr) || IsUpdate(nullptr) || IsRender(nullptr) || IsTransform(nullptr) ||
                 IsEventHandler(nullptr));
}

TEST_F(ComponentTraits, UniqueReaderTakesOnlyItsKindsAndHooksOnlyChanges)
{
    auto object = New<TestObject>();
    // Both values are text, where the readers take a Name and a GUID. So the name stays empty, no
    // GUID is stored for EnsureUnique to report, and neither hook runs.
    object->SetParams(Params({{"name", Text("not a name")}, {"guid", Text("9a6dae90-cfbe-4069-a40a-8a6cc908d032")}}));
    EXPECT_TRUE(object->GetName().Empty());
    EXPECT_FALSE(object->EnsureUnique());
    EXPECT_EQ(object->nameHooks + object->guidHooks, 0);

    const ParamMap right = Params(
        {{"name", Value(&CParamValue::SetName, Name("lamp"))}, {"guid", Value(&CParamValue::SetGUID, SomeGuid(1))}});
    // The same map is applied twice. The second pass would store equal values, so each hook count
    // must stay at one.
    EXPECT_TRUE(object->SetParams(right));
    EXPECT_TRUE(object->SetParams(right));
    EXPECT_EQ(object->GetName(), Name("lamp"));
    EXPECT_EQ(object->GetGUID(), SomeGuid(1));
    EXPECT_EQ(object->nameHooks, 1);
    EXPECT_EQ(object->guidHooks, 1);
}

TEST_F(ComponentTraits, EnsureUniqueGeneratesOnlyWhenAskedAndOnce)
{
    auto object = New<TestObject>();
    // Without the flag, EnsureUnique only reports whether a GUID exists. With it, a missing GUID
    // is made, and a later call keeps the first one.
    EXPECT_FALSE(object->EnsureUnique(false));
    EXPECT_FALSE(object->HasGUID());
    EXPECT_TRUE(object->EnsureUnique(true));
    const Guid first = object->GetGUID();
    EXPECT_FALSE(first.is_nil());
    EXPECT_TRUE(object->EnsureUnique(true));
    EXPECT_EQ(object->GetGUID(), first);
    EXPECT_EQ(object->guidHooks, 0); // written directly
}

TEST_F(ComponentTraits, RenderReaderSkipsWrongKindsAndHonoursTheDepthTolerance)
{
    auto sprite = New<TestSprite>();
    // Each value has a kind the reader skips. Visible and z are ints, color and render-layer are
    // text, and blendmode is a Name where the reader takes words. So every field below keeps its
    // default, for example z at 0.5 and layer "scene".
    sprite->SetParams(Params({{"visible", Value(&CParamValue::SetInt, 0)},
                              {"color", Text("1 0 0 1")},
                              {"z", Value(&CParamValue::SetInt, 3)},
                              {"blendmode", Value(&CParamValue::SetName, Name("COLORADD"))},
                              {"render-layer", Text("ui")}}));
    EXPECT_TRUE(sprite->IsVisible());
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 1.0f);
    EXPECT_FLOAT_EQ(sprite->GetZ(), 0.5f);
    EXPECT_EQ(sprite->GetBlendMode(), CDisplayObject::kDefaultBlendMode);
    EXPECT_EQ(sprite->GetRenderLayer(), Name("scene"));

    // With a bool, a Color and a Name, the same fields are taken.
    sprite->SetParams(Params({{"visible", Value(&CParamValue::SetBool, false)},
                              {"color", Value(&CParamValue::SetColor, Color(1, 0, 0, 1))},
                              {"render-layer", Value(&CParamValue::SetName, Name("ui"))}}));
    EXPECT_FALSE(sprite->IsVisible());
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.0f);
    EXPECT_EQ(sprite->GetRenderLayer(), Name("ui"));

    struct Case
    {
        float z;
        bool changes;
    };
    // z is reset to 0.5 before each case. An offset within the reader's tolerance, above or below,
    // leaves z and zHooks alone. The larger offset is stored and runs the hook exactly once.
    const Case cases[] = {{0.5f + 5.9604645e-8f, false}, {0.5f - 1.0e-7f, false}, {0.5f + 3.0e-7f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.z);
        // SetZ writes directly, and the counter is cleared afterwards, so each case counts only
        // the hook its own SetParams runs.
        sprite->SetZ(0.5f);
        sprite->zHooks = 0;
        sprite->SetParams(Params({{"z", Value(&CParamValue::SetFloat, c.z)}}));
        EXPECT_EQ(sprite->GetZ() != 0.5f, c.changes);
        EXPECT_EQ(sprite->zHooks, c.changes ? 1 : 0);
    }

    // Blend words change the current mode; an unknown word or an unchanged mode runs no hook.
    const int mode = sprite->GetBlendMode();
    for (const char* words : {"COLORADD", "colorAdd", "shiny"})
        sprite->SetParams(Params({{"blendmode", Text(words)}}));
    // Of the three words, only one changes the mode, so one hook runs. The expected mode is the
    // earlier mode with 1 ORed in.
    EXPECT_EQ(sprite->GetBlendMode(), mode | 1);
    EXPECT_EQ(sprite->blendHooks, 1);
}

TEST_F(ComponentTraits, TransformParentIsFoundInTheParentDomainOrLeftAlone)
{
    auto root = New<TestObject>("root");
    auto anchor = New<TestObject>("anchor");
    auto plain = New<TestActive>("plain");
    auto mover = New<TestObject>("mover");
    for (CComponent* child : {static_cast<CComponent*>(anchor.get()), static_cast<CComponent*>(plain.get()),
                              static_cast<CComponent*>(mover.get())})
        ASSERT_TRUE(child->Attach(root));
    // The lookup starts from the mover's parent, so the siblings and the root itself can be named
    // by leaf path.
    ASSERT_EQ(mover->GetTransformParent(), root->GetTransformNode()); // auto-attached

    auto parentNamed = [](const char* path) {
        return Params({{"transform-parent", Value(&CParamValue::SetName, Name(path))}});
    };
    mover->SetParams(parentNamed("anchor"));
    EXPECT_EQ(mover->GetTransformParent(), anchor->GetTransformNode());
    // Each of these is refused: a path that finds nothing, a component with no traits
    // (TestActive's mask is 0), and the mover itself. The parent set from "anchor" stays in place
    // each time.
    for (const char* path : {"nothing", "plain", "mover"})
    {
        SCOPED_TRACE(path);
        mover->SetParams(parentNamed(path));
        EXPECT_EQ(mover->GetTransformParent(), anchor->GetTransformNode());
    }
    mover->SetParams(parentNamed("root")); // found as the start of the parent domain
    EXPECT_EQ(mover->GetTransformParent(), root->GetTransformNode());
    mover->SetParams(parentNamed("root.anchor")); // a complete path
    EXPECT_EQ(mover->GetTransformParent(), anchor->GetTransformNode());

    // The transform and the auto-attach flag are read from one map. The local position x = 3 shows
    // up in GetTransform.
    EX::Transform local(3.0f, 4.0f);
    mover->SetParams(Params({{"transform", Value(&CParamValue::SetTransform, local)},
                             {"transform-autoattach", Value(&CParamValue::SetBool, false)}}));
    EXPECT_FLOAT_EQ(mover->GetTransform().GetPosition().x, 3.0f);
    EXPECT_FALSE(mover->IsAutoAttach());
}

TEST_F(ComponentTraits, AutoAttachFollowsATransformParentBothWays)
{
    auto root = New<TestObject>("root");
    auto follower = New<TestObject>("follower");
    auto loner = New<TestObject>("loner");
    auto anchored = New<TestObject>("anchored");
    auto elsewhere = New<TestObject>("elsewhere");
    // These are set before any Attach, so Attach finds loner opted out and anchored already linked
    // to another node.
    loner->SetAutoAttach(false);
    anchored->SetTransformParent(elsewhere->GetTransformNode());

    for (CComponent* child : {static_cast<CComponent*>(follower.get()), static_cast<CComponent*>(loner.get()),
                              static_cast<CComponent*>(anchored.get())})
        ASSERT_TRUE(child->Attach(root));
    // Attach links only the follower to the root's node. An opted-out transform, or one that
    // already has a parent, is left as it was.
    EXPECT_EQ(follower->GetTransformParent(), root->GetTransformNode());
    EXPECT_EQ(loner->GetTransformParent(), nullptr);
    EXPECT_EQ(anchored->GetTransformParent(), elsewhere->GetTransformNode());

    // Detaching unlinks only a transform that follows the parent.
    for (CComponent* child : {static_cast<CComponent*>(follower.get()), static_cast<CComponent*>(anchored.get())})
        ASSERT_TRUE(child->Detach());
    EXPECT_EQ(follower->GetTransformParent(), nullptr);
    EXPECT_EQ(anchored->GetTransformParent(), elsewhere->GetTransformNode());
    // Unlinks anchored from elsewhere's node before both leave scope.
    anchored->SetTransformParent(nullptr);
}

// A child that leaves another behind as it goes (as an effect player leaves a destructor): that one goes too, so
// that no child is left holding its parent (a cycle the leak check would report).
TEST_F(ComponentTraits, DetachChildrenAlsoTakesAChildLeftBehindByALeavingOne)
{
    class Leaver : public Probe
    {
      public:
        using Probe::Probe;
        void OnDetach() override
        {
            Probe::OnDetach();
            // The parent is still set inside OnDetach. So the new Destructor probe joins the very
            // list DetachChildren is emptying, and the test expects that list to end empty anyway.
            if (const CComponentPtr parent = GetParent())
                MakeProbe(ComponentTypes::Destructor(), "left")->Attach(parent);
        }
    };
    const CComponentPtr root = MakeProbe(ComponentTypes::Object(), "root");
    // Leaver is held only by the root's child list once this temporary is gone.
    ASSERT_TRUE(CComponentPtr(new Leaver(ComponentTypes::Object()))->Attach(root));
    root->DetachChildren();
    EXPECT_TRUE(root->GetChildren().empty());
}

TEST_F(ComponentTraits, DetachChildrenStripsTheWholeSubtree)
{
    auto root = New<TestObject>("root");
    auto child = New<TestObject>("child");
    auto grandchild = New<TestObject>("grand");
    ASSERT_TRUE(child->Attach(root));
    ASSERT_TRUE(grandchild->Attach(child));
    // A name, a leaf path and a GUID are given to every level, so the checks below can see them
    // cleared.
    for (TestObject* object : {root.get(), child.get(), grandchild.get()})
    {
        object->SetName(object->GetLeafPath());
        object->EnsureUnique(true);
    }

    // Only the children and the grandchild are reset. The grandchild is reached through its
    // parent, not through root's list.
    root->DetachChildren();
    EXPECT_TRUE(root->GetChildren().empty());
    EXPECT_EQ(root->GetType(), Name("object")); // the root itself is the owner's to reset
    for (TestObject* object : {child.get(), grandchild.get()})
    {
        SCOPED_TRACE(object->GetName().str());
        EXPECT_TRUE(object->IsOrphan());
        EXPECT_TRUE(object->GetChildren().empty());
        EXPECT_TRUE(object->GetType().Empty() && object->GetBaseType().Empty() && object->GetLeafType().Empty());
        EXPECT_TRUE(object->GetPath().Empty() && object->GetBasePath().Empty() && object->GetLeafPath().Empty());
        EXPECT_TRUE(object->GetName().Empty());
        EXPECT_FALSE(object->HasGUID());
        EXPECT_EQ(object->GetTransformParent(), nullptr);
    }
}
