/*
 * Tests bone animation from document to screen. String helpers build bone documents (skeleton
 * bones, a rest-pose reference and one sequence of frames), and Load parses them through
 * LoadBoneAnimation with defaults for the sequence name, length scale and frame rate.
 * BoneDocuments checks parsing, warnings caught by the log capture, world placement, playback
 * stepping and pose blending. Bones tests exercise tree linking and destruction on very deep or
 * branched hierarchies. BoneScene loads a texture, a sprite and the documents as library
 * resources, then checks the quad a bone scene object draws, how it saves and how it behaves when
 * its sprite is released.
 */
#include "SceneTypesFixture.h"
#include "core/Transform.h"
#include "scene/CBone.h"
#include "scene/CBoneAnimSequence.h"
#include "scene/CBoneAnimation.h"
#include "scene/CBoneAnimationData.h"
#include "scene/CBoneAnimationSceneObject.h"
#include "scene/LoadBoneAnimation.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace SceneTest;

// Absolute tolerance for angles in degrees and for coordinates.
constexpr float kTolerance = 1e-4f;

float Degrees(float radians)
{
    // 180/π, so that 1.5708 radians gives about 90 degrees.
    return radians * 57.29578f;
}

// Pieces of bone documents.
std::string Bone(const char* name, const std::string& params = "")
{
    return std::string("<bone name=\"") + name + "\">" + params + "</bone>";
}
// Passing null for rotation or position leaves that param out, which produces the partial keys the
// tests need.
std::string Key(const char* name, const char* rotation, const char* position = nullptr)
{
    std::string params;
    if (rotation)
        params += Param("rotation", rotation);
    if (position)
        params += Param("position", position);
    return Bone(name, params);
}
std::string Frame(const char* time, const std::string& bones)
{
    return std::string("<frame time=\"") + time + "\"><param name=\"bones\">" + bones + "</param></frame>";
}
std::string Document(const std::string& bones, const std::string& reference, const std::string& sequence)
{
    // Layout: animation, then skeleton holding bones and reference, then sequence holding the
    // optional name, the optional framerate and the frames.
    return "<animation><param name=\"skeleton\"><param name=\"bones\">" + bones + "</param><param name=\"reference\">" +
           reference + "</param></param><param name=\"sequence\">" + sequence + "</param></animation>";
}
// An omitted name or frame rate takes the Defaults values: sequence "default" at 30 frames a
// second.
std::string Sequence(const std::string& frames, const char* name = nullptr, const char* framerate = nullptr)
{
    std::string params;
    if (name)
        params += Param("name", name);
    if (framerate)
        params += Param("framerate", framerate);
    return params + "<param name=\"frames\">" + frames + "</param>";
}

/// One bone "arm" at rest at angle 0 with the keys 0, 10 and 20 at 0, 90 and 0 degrees, 10 frames a second.
std::string SwingDocument()
{
    return Document(Bone("arm", Param("length", "40")), Key("arm", "0", "0 0"),
                    Sequence(Frame("0", Key("arm", "0")) + Frame("10", Key("arm", "90")) + Frame("20", Key("arm", "0")),
                             "swing", "10"));
}

std::unique_ptr<CBoneAnimationData> Load(const std::string& xml, const BoneAnimationDefaults& defaults,
                                         bool* loaded = nullptr)
{
    const auto document = ParseXml(xml);
    auto data = std::make_unique<CBoneAnimationData>();
    // With loaded given, the caller checks the result itself, so failing documents can be tested;
    // otherwise success is expected.
    const bool ok = LoadBoneAnimation(document->RootElement(), *data, defaults);
    if (loaded)
        *loaded = ok;
    else
        EXPECT_TRUE(ok);
    return data;
}

BoneAnimationDefaults Defaults(float scale = 1.0f)
{
    // The scale multiplies each given bone length; for example, length 20 at scale 2 becomes 40.
    return {Name("default"), scale, 30.0f};
}

float AngleOf(const CBoneAnimationData& data, const char* bone)
{
    // Gives the bone's local angle in degrees; the named bone must exist, because the pointer is
    // used without a check.
    return Degrees(data.FindBone(Name(bone))->GetLocalTransform().GetAngle());
}

class BoneDocuments : public ::testing::Test
{
  protected:
    // Gathers log output by channel; tests clear it before the step whose warnings they count.
    TestSupport::LogCapture log;
};

TEST_F(BoneDocuments, LengthsRestPoseAndFrameKeysAreReadAsDocumented)
{
    const std::string xml = Document(
        Bone("short") + Bone("long", Param("length", "20")) + Bone("", Param("length", "5")) + Bone("free"),
        Key("short", "30", "5 6") + Key("long", "0", "1 2") + Key("free", nullptr, "3 4"),
        Sequence(Frame("0", Key("short", "90") + Key("long", nullptr, "7 8") + Key("free", "45") + Bone("short")) +
                     Frame("5", "") + "<frame><param name=\"bones\">" + Key("short", "1") + "</param></frame>" +
                     Frame("0", Key("short", "45")) + Frame("later", Key("long", "10", "0 0")),
                 "walk"));
    // Scale 2 turns "long" into 40, while "short", which has no length, keeps 1 unscaled.
    const auto data = Load(xml, Defaults(2.0f));

    ASSERT_EQ(data->GetBones().size(), 3u) << "a bone without a name is skipped";
    EXPECT_FLOAT_EQ(data->FindBone(Name("short"))->GetLength(), 1.0f) << "no length: 1, not scaled";
    EXPECT_FLOAT_EQ(data->FindBone(Name("long"))->GetLength(), 40.0f);
    EXPECT_EQ(data->GetRestPose().count(Name("free")), 0u) << "a reference entry without rotation is skipped";
    EXPECT_FLOAT_EQ(AngleOf(*data, "short"), 30.0f) << "the bones are posed at rest";

    ASSERT_EQ(data->GetSequenceCount(), 1u);
    const CBoneAnimSequence* walk = data->FindSequence(Name("walk"));
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->GetFrames().size(), 2u) << "times 0 (three elements: 0, 0 and a time that is no number) and 5";
    EXPECT_EQ(walk->GetFirstFrameTime(), 0u);
    EXPECT_EQ(walk->GetLastFrameTime(), 5u);
    EXPECT_FLOAT_EQ(walk->GetFramerate(), 30.0f) << "the scene object's frame rate";
    ASSERT_TRUE(walk->FindFrame(5));
    EXPECT_TRUE(walk->FindFrame(5)->pose.empty()) << "a frame without bones exists without keys";

    const BonePose& pose = walk->FindFrame(0)->pose;
    ASSERT_EQ(pose.size(), 2u) << "\"free\" has no rest entry to complete its rotation";
    const EX::Transform& shortKey = pose.at(Name("short"));
    EXPECT_NEAR(shortKey.GetAngleDegrees(), 45.0f, kTolerance) << "a later frame of the same time replaces the key";
    EXPECT_FLOAT_EQ(shortKey.GetX(), 5.0f) << "rotation only: the rest position";
    EXPECT_FLOAT_EQ(shortKey.GetY(), 6.0f);
    const EX::Transform& longKey = pose.at(Name("long"));
    EXPECT_NEAR(longKey.GetAngleDegrees(), 10.0f, kTolerance) << "the frame whose time is no number counts as 0";
    EXPECT_FLOAT_EQ(longKey.GetX(), 0.0f);
    EXPECT_FLOAT_EQ(longKey.GetScaleX(), 1.0f);
}

TEST_F(BoneDocuments, ParentsChainBonesTipToStart)
{
    // Parents are indices into the bones list: "lower" hangs from 0 ("upper") and "hand" from 1
    // ("lower").
    const auto data = Load(Document(Bone("upper", Param("length", "10")) +
                                        Bone("lower", Param("parent", "0") + Param("length", "5")) +
                                        Bone("hand", Param("parent", "1")),
                                    Key("upper", "90", "50 50") + Key("lower", "0", "9 9") + Key("hand", "-90", "0 0"),
                                    Sequence(Frame("0", ""))),
                           Defaults());
    const CBone* upper = data->FindBone(Name("upper"));
    const CBone* lower = data->FindBone(Name("lower"));
    const CBone* hand = data->FindBone(Name("hand"));
    EXPECT_EQ(upper->Parent(), &data->GetRoot());
    EXPECT_EQ(lower->Parent(), upper);
    EXPECT_EQ(hand->Parent(), lower);
    // The root (length 1) points along x; a bone's own position plays no part.
    EXPECT_NEAR(upper->GetWorldTransform().GetX(), 1.0f, kTolerance);
    EXPECT_NEAR(upper->GetWorldTransform().GetY(), 0.0f, kTolerance);
    // Worked through: "upper" starts at the root tip (1, 0) at 90° and, with length 10, ends at
    // (1, 10). "lower" starts there at 90° and ends at (1, 15). "hand" turns −90° to 0° and, with
    // the default length 1, reaches x = 2.
    EXPECT_NEAR(lower->GetWorldTransform().GetX(), 1.0f, kTolerance);
    EXPECT_NEAR(lower->GetWorldTransform().GetY(), 10.0f, kTolerance);
    EXPECT_NEAR(Degrees(lower->GetWorldTransform().GetAngle()), 90.0f, kTolerance);
    EXPECT_NEAR(hand->GetWorldTransform().GetY(), 15.0f, kTolerance);
    EXPECT_NEAR(Degrees(hand->GetWorldTransform().GetAngle()), 0.0f, kTolerance);
    EXPECT_NEAR(hand->GetWorldTip().x, 2.0f, kTolerance);
}

TEST_F(BoneDocuments, ABoneListedBeforeItsParentStillStartsAtItsParentsTip)
{
    // Listed from the tip: each bone is linked (and placed) before its own parent is.
    const auto data = Load(Document(Bone("hand", Param("parent", "1") + Param("length", "2")) +
                                        Bone("lower", Param("parent", "2") + Param("length", "5")) +
                                        Bone("upper", Param("length", "10")),
                                    Key("upper", "90", "0 0") + Key("lower", "0", "0 0") + Key("hand", "-90", "0 0"),
                                    Sequence(Frame("0", ""))),
                           Defaults());
    const CBone* upper = data->FindBone(Name("upper"));
    const CBone* lower = data->FindBone(Name("lower"));
    const CBone* hand = data->FindBone(Name("hand"));
    const auto expectJoined = [&](const char* when) {
        SCOPED_TRACE(when);
        // Each child must start exactly at its parent's tip, both when loaded and when posed.
        for (const auto& [child, parent] : {std::make_pair(lower, upper), std::make_pair(hand, lower)})
        {
            EXPECT_NEAR(child->GetWorldTransform().GetX(), parent->GetWorldTip().x, kTolerance);
            EXPECT_NEAR(child->GetWorldTransform().GetY(), parent->GetWorldTip().y, kTolerance);
        }
    };
    expectJoined("loaded");
    // 10 + 5, as when the same arm is listed root first.
    EXPECT_NEAR(hand->GetWorldTransform().GetY(), 15.0f, kTolerance);

    // One pose turning the top bone: a held pose is applied once, so the whole arm must follow at once.
    BonePose pose = data->GetRestPose();
    // With "upper" turned to 0°, it runs from x 1 to 11, "lower" from 11 to 16, and "hand" starts
    // at 16.
    EX::Transform turned = pose[Name("upper")];
    turned.SetRotation(0.0f);
    pose[Name("upper")] = turned;
    data->ApplyPose(pose);
    expectJoined("posed");
    EXPECT_NEAR(hand->GetWorldTransform().GetX(), 16.0f, kTolerance);
}

TEST_F(BoneDocuments, BadParentsAndMissingPartsFailTheLoadWithOneWarning)
{
    const std::string reference = Key("a", "0", "0 0");
    const std::string sequence = Sequence(Frame("0", ""));
    // The "no reference" case spells SKELETON in capitals and still fails only for the reference,
    // so section names match regardless of case.
    const struct
    {
        const char* what;
        std::string xml;
        const char* message;
    } cases[] = {
        {"parent beyond the bones", Document(Bone("a") + Bone("b", Param("parent", "2")), reference, sequence),
         "Bone \"b\": parent 2 is not a bone of the skeleton (it has 2)"},
        {"parent itself", Document(Bone("a") + Bone("b", Param("parent", "1")), reference, sequence),
         "Bone \"b\": parent 1 is the bone itself or lies below it"},
        {"parent below",
         Document(Bone("a", Param("parent", "1")) + Bone("b", Param("parent", "0")), reference, sequence),
         "Bone \"b\": parent 0 is the bone itself or lies below it"},
        {"no skeleton", "<animation><param name=\"sequence\">" + sequence + "</param></animation>",
         "Bone animation document without \"skeleton\""},
        {"no bones", "<animation><param name=\"skeleton\"/></animation>", "Bone animation document without \"bones\""},
        {"no reference",
         "<animation><param name=\"SKELETON\"><param name=\"bones\">" + Bone("a") + "</param></param></animation>",
         "Bone animation document without \"reference\""},
        {"no sequence",
         "<animation><param name=\"skeleton\"><param name=\"bones\"/><param name=\"reference\"/></param></animation>",
         "Bone animation document without \"sequence\""},
        {"no frames", Document(Bone("a"), reference, Param("name", "x")), "Bone animation document without \"frames\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.Clear();
        bool loaded = true;
        Load(c.xml, Defaults(), &loaded);
        EXPECT_FALSE(loaded);
        // Exactly one warning on this channel for each failing document.
        EXPECT_EQ(log.Texts("sceneobject.animation.bones"), std::vector<std::string>{c.message});
    }
}

TEST_F(BoneDocuments, NumbersThatAreNotFiniteAreLeftOutWithAWarning)
{
    for (const std::string bad : {"nan", "inf", "-INF"})
    {
        SCOPED_TRACE(bad);
        log.Clear();
        const std::string position = "5 " + bad;
        // Scale 1e10 keeps "leg" finite at 4e10, but "tail" becomes 1e30 × 1e10, which overflows
        // float to infinity; that length is therefore dropped and falls back to 1.
        const auto data =
            Load(Document(Bone("arm", Param("length", bad.c_str())) + Bone("leg", Param("length", "4")) +
                              Bone("tail", Param("length", "1e30")),
                          Key("arm", bad.c_str(), "0 0") + Key("leg", "10", "1 2"),
                          Sequence(Frame("0", Key("arm", "20", position.c_str()) + Key("leg", bad.c_str(), "5 6")),
                                   nullptr, bad.c_str())),
                 Defaults(1e10f));
        EXPECT_FLOAT_EQ(data->FindBone(Name("arm"))->GetLength(), 1.0f) << "as if absent";
        EXPECT_FLOAT_EQ(data->FindBone(Name("leg"))->GetLength(), 4e10f);
        EXPECT_FLOAT_EQ(data->FindBone(Name("tail"))->GetLength(), 1.0f) << "infinite once scaled";
        EXPECT_EQ(data->GetRestPose().count(Name("arm")), 0u);
        // Whatever was dropped, every bone's world placement must stay finite.
        for (const CBone* bone : data->GetBones())
        {
            const EX::Transform& world = bone->GetWorldTransform();
            EXPECT_TRUE(std::isfinite(world.GetX()) && std::isfinite(world.GetY()) && std::isfinite(world.GetAngle()))
                << bone->GetName().str();
        }
        const CBoneAnimSequence* sequence = data->FindSequence(Name("default"));
        ASSERT_TRUE(sequence);
        EXPECT_FLOAT_EQ(sequence->GetFramerate(), 30.0f);
        const BonePose& pose = sequence->FindFrame(0)->pose;
        EXPECT_EQ(pose.count(Name("arm")), 0u) << "rotation alone, and no rest entry to complete it";
        ASSERT_EQ(pose.count(Name("leg")), 1u);
        EXPECT_NEAR(pose.at(Name("leg")).GetAngleDegrees(), 10.0f, kTolerance) << "position alone: the rest angle";
        EXPECT_FLOAT_EQ(pose.at(Name("leg")).GetX(), 5.0f);
        const std::vector<std::string> warnings = log.Texts("sceneobject.animation.bones");
        // Warnings come in parse order: bone lengths in list order, then the rest rotations, then
        // the sequence frame rate, then the frame keys.
        ASSERT_EQ(warnings.size(), 6u);
        EXPECT_EQ(warnings[0], "Bone \"arm\": \"length\" is not a finite number: left out");
        EXPECT_EQ(warnings[1], "Bone \"tail\": \"length\" is not a finite number: left out");
        EXPECT_EQ(warnings[2], "Bone \"arm\": \"rotation\" is not a finite number: left out");
        EXPECT_EQ(warnings[3], "Sequence \"default\": \"framerate\" is not a finite number: left out");
        EXPECT_EQ(warnings[4], "Bone \"arm\": \"position\" is not a finite number: left out");
        EXPECT_EQ(warnings[5], "Bone \"leg\": \"rotation\" is not a finite number: left out");
    }
}

TEST(Bones, AChainHalfAMillionBonesDeepIsDestroyedWithoutRunningOutOfStack)
{
    // A bone document may chain every bone to the one before it; the whole skeleton goes with its root.
    auto root = std::make_unique<CBone>(Name("root"));
    // Each new bone hangs from the previous one, making a chain 500,000 deep; resetting the root
    // must free all of it without using one stack frame per level.
    CBone* tip = root.get();
    for (int i = 0; i < 500000; ++i)
    {
        auto* bone = new CBone();
        tip->AppendChild(bone);
        // Every thousandth bone also gets a side child, so some bones have two children to free.
        if (i % 1000 == 0)
            tip->AppendChild(new CBone()); // a side branch now and then
        tip = bone;
    }
    root.reset(); // the leak checker sees a bone left behind
}

TEST(Bones, AncestryIsAnsweredForEveryPairOfABranchedTree)
{
    // The root holds a and b; a holds c, d and e; b holds f; c holds g; e holds h, which holds i. Each bone's
    // parent by position (root, a, b, c ... i) is kept in `parents`, to check each answer against a plain walk up.
    auto root = std::make_unique<CBone>(Name("root"));
    std::vector<CBone*> bones{root.get()};
    // parents[i] is the index of bone i's parent, and −1 marks the root.
    const int parents[] = {-1, 0, 0, 1, 1, 1, 2, 3, 5, 8};
    for (size_t i = 1; i < std::size(parents); ++i)
    {
        bones.push_back(new CBone());
        bones[size_t(parents[i])]->AppendChild(bones.back());
    }
    for (size_t top = 0; top < bones.size(); ++top)
        for (size_t below = 0; below < bones.size(); ++below)
        {
            bool expected = false;
            // Reference answer: walk up from "below" through parents; a bone counts as its own
            // ancestor.
            for (int at = int(below); at >= 0 && !expected; at = parents[at])
                expected = size_t(at) == top;
            EXPECT_EQ(bones[top]->IsSelfOrAncestorOf(bones[below]), expected) << top << " over " << below;
        }
    // A null bone has no ancestor.
    EXPECT_FALSE(bones[1]->IsSelfOrAncestorOf(nullptr));
}

TEST(Bones, LongChainsLinkBoneByBoneFromEitherEnd)
{
    // A bone document links its bones in document order, asking before each link whether the parent lies below
    // the bone. Hanging each bone from the one before it, or from the one after it, must not walk the chain
    // built so far at every link: 300,000 bones took minutes when each question walked up from the parent.
    constexpr int kBones = 300000;
    for (const bool forward : {true, false})
    {
        SCOPED_TRACE(forward ? "each from the one before" : "each from the one after");
        auto root = std::make_unique<CBone>(Name("root"));
        std::vector<CBone*> bones;
        for (int i = 0; i < kBones; ++i)
        {
            bones.push_back(new CBone());
            root->AppendChild(bones.back());
        }
        bool refused = false;
        // The loop stops at the first link that would be refused; none is expected.
        for (int i = 0; i < kBones - 1 && !refused; ++i)
        {
            // Forward, bone i+1 hangs from bone i; backward, bone i hangs from bone i+1, so the
            // chain grows at the other end.
            CBone* bone = forward ? bones[size_t(i) + 1] : bones[size_t(i)];
            CBone* parent = forward ? bones[size_t(i)] : bones[size_t(i) + 1];
            refused = bone->IsSelfOrAncestorOf(parent);
            parent->AppendChild(bone);
        }
        EXPECT_FALSE(refused);
        CBone* top = forward ? bones.front() : bones.back();
        CBone* deepest = forward ? bones.back() : bones.front();
        EXPECT_EQ(top->Parent(), root.get());
        // After relinking, only the top of the chain is still a child of the root.
        EXPECT_FALSE(root->HasSeveralChildren());
        // Hanging the top from the deepest bone would close a ring and is refused.
        EXPECT_TRUE(deepest->IsSelfOrAncestorOf(deepest));
        EXPECT_TRUE(top->IsSelfOrAncestorOf(deepest));
        EXPECT_FALSE(deepest->IsSelfOrAncestorOf(top));
    }
}

TEST_F(BoneDocuments, KeysStepAFrameEveryFourthUpdateAtThirtyHertz)
{
    CBoneAnimation animation;
    animation.SetData(Load(SwingDocument(), Defaults()));
    animation.PlaySequence(Name("swing"));
    CBoneAnimChannelSet& channels = animation.GetChannelSet();
    ASSERT_TRUE(channels.IsPlaying());
    const CBoneAnimationData& data = *animation.GetData();
    EXPECT_NEAR(AngleOf(data, "arm"), 0.0f, kTolerance) << "the first key shows at once";

    // 10 frames a second updated 30 times a second: the accumulator reaches a frame's 0.1 s after three updates,
    // and the fourth steps without adding time, so a frame lasts four updates (7.5 frames a second).
    for (int update = 1; update <= 40; ++update)
    {
        channels.Update(1.0f / 30.0f);
        // Integer division: updates 1–3 show frame 0, 4–7 show frame 1, and so on up to frame 10
        // at update 40.
        const int frame = update / 4;
        SCOPED_TRACE(update);
        EXPECT_EQ(channels.GetMainChannel().GetFrameNumber(), frame);
        // Keys 0 and 10 differ by 90°, so frame f shows 9f degrees; at frame 10 that is 90.
        EXPECT_NEAR(AngleOf(data, "arm"), 9.0f * float(frame), 1e-3f) << "a tenth of the way from key 0 to key 10";
    }
}

TEST_F(BoneDocuments, PingPongTurnsAtTheEndsWithoutRepeatingThem)
{
    CBoneAnimation animation;
    animation.SetData(Load(SwingDocument(), Defaults()));
    animation.PlaySequence(Name("swing"));
    CBoneAnimChannelSet& channels = animation.GetChannelSet();
    channels.Update(100.0f); // fills the accumulator: from now on every update steps
    std::vector<int> frames;
    // Expected sequence: 1 to 20, back down to 0 without repeating 20, then 1 to 4 again without
    // repeating 0; 20 + 20 + 4 = 44 steps.
    for (int step = 0; step < 44; ++step)
    {
        channels.Update(0.0f);
        frames.push_back(channels.GetMainChannel().GetFrameNumber());
    }
    std::vector<int> expected;
    for (int f = 1; f <= 20; ++f)
        expected.push_back(f);
    for (int f = 19; f >= 0; --f)
        expected.push_back(f);
    for (int f = 1; f <= 4; ++f)
        expected.push_back(f);
    EXPECT_EQ(frames, expected);
    // It ends on frame 4, which is 4 × 9 = 36 degrees.
    EXPECT_NEAR(AngleOf(*animation.GetData(), "arm"), 36.0f, 1e-3f);
}

TEST_F(BoneDocuments, OneKeyHoldsItsPoseAndEmptyOrUnknownSequencesAreNotPlayed)
{
    CBoneAnimation animation;
    // One key at time 4 at 60 frames a second: however long it runs, the pose stays at 30°.
    animation.SetData(
        Load(Document(Bone("arm"), Key("arm", "0", "0 0"), Sequence(Frame("4", Key("arm", "30")), "still", "60")),
             Defaults()));
    animation.PlaySequence(Name("still"));
    for (int i = 0; i < 100; ++i)
        animation.GetChannelSet().Update(0.05f);
    EXPECT_NEAR(AngleOf(*animation.GetData(), "arm"), 30.0f, kTolerance);

    animation.PlaySequence(Name("nothing"));
    EXPECT_FALSE(animation.GetChannelSet().IsPlaying()) << "an unknown name stops playback";

    // A sequence without key frames is never played (seeking in it would never end).
    animation.SetData(Load(Document(Bone("arm"), Key("arm", "0", "0 0"), Sequence("", "empty")), Defaults()));
    animation.PlaySequence(Name("empty"));
    EXPECT_FALSE(animation.GetChannelSet().IsPlaying());
    // Updating a channel set that is not playing must be harmless.
    animation.GetChannelSet().Update(1.0f);

    // With no data, any sequence name starts nothing.
    animation.SetData(nullptr);
    animation.PlaySequence(Name("still"));
    EXPECT_FALSE(animation.GetChannelSet().IsPlaying());
}

TEST_F(BoneDocuments, BlendingTurnsTheLongWayAndLeavesBonesTheFirstPoseLacks)
{
    EX::Transform from, to, half;
    from.SetRotationDegrees(350.0f);
    to.SetRotationDegrees(10.0f);
    from.SetPosition(0.0f, 10.0f);
    to.SetScale(3.0f, 5.0f);
    // Halfway from 350° to 10° on the stored values gives 180°. y goes from 10 to the default 0,
    // giving 5, and scale x goes from 1 to 3, giving 2; at 180° the direction points along −x.
    LerpTransform(from, to, 0.5f, half);
    EXPECT_NEAR(half.GetAngleDegrees(), 180.0f, 1e-3f) << "the stored angles, never the shorter way";
    EXPECT_NEAR(half.GetY(), 5.0f, kTolerance);
    EXPECT_NEAR(half.GetScaleX(), 2.0f, kTolerance);
    EXPECT_NEAR(half.GetDirection().x, -1.0f, kTolerance);

    const auto data = Load(Document(Bone("arm", Param("length", "10")) + Bone("hand", Param("parent", "0")),
                                    Key("arm", "0", "0 0") + Key("hand", "0", "0 0"), Sequence(Frame("0", ""))),
                           Defaults());
    const CBone& hand = *data->FindBone(Name("hand"));
    const EX::Transform before = hand.GetWorldTransform();
    BonePose turned{{Name("arm"), from}};
    BonePose blended;
    // Both poses name only "arm", so the blend has one entry and "hand" is absent from it.
    BlendPoses(*data, turned, BonePose{{Name("arm"), to}}, blended, 0.5f);
    ASSERT_EQ(blended.size(), 1u);
    EXPECT_NEAR(blended.at(Name("arm")).GetAngleDegrees(), 180.0f, 1e-3f);
    const uint32_t revision = data->GetPoseRevision();
    data->ApplyPose(blended);
    // Each ApplyPose raises the pose revision by one.
    EXPECT_EQ(data->GetPoseRevision(), revision + 1);
    EXPECT_NEAR(Degrees(data->FindBone(Name("arm"))->GetWorldTransform().GetAngle()), 180.0f, 1e-3f);
    EXPECT_EQ(hand.GetWorldTransform(), before) << "a bone the pose lacks stays put although its parent turned";
}

// Bone objects in scenes: a 16 x 64 sprite on a texture, bone documents as "document" resources.
class BoneScene : public SceneOver<ResourceFixture>
{
  protected:
    void SetUp() override
    {
        SceneOver<ResourceFixture>::SetUp();
        // A 64 × 64 image; the sprite takes the 16-pixel-wide column starting at x 16.
        WriteImage("art/skin.png", 64, 64);
        TestSupport::WriteFile(folder.Path() + "/anim/swing.xml", SwingDocument());
        // "bad" has a bone that is its own parent, so that document fails to load.
        TestSupport::WriteFile(folder.Path() + "/anim/bad.xml",
                               Document(Bone("a", Param("parent", "0")), "", Sequence(Frame("0", ""))));
        LoadLibrary("art.xml",
                    Entry("texture", "skin", Param("filename", "art/skin.png"), kAutoAcquire) +
                        Entry("sprite", "skin", Param("texture", "skin") + Param("rect", "16 0 16 64"), kAutoAcquire) +
                        Entry("document", "swing", Param("filename", "anim/swing.xml"), kAutoAcquire) +
                        Entry("document", "bad", Param("filename", "anim/bad.xml"), kAutoAcquire));
        ASSERT_TRUE(Resources::GetSprite(ResourceName("skin")));
    }
};

TEST_F(BoneScene, TheStripRunsAlongTheBoneToItsTipAndIgnoresTheObjectsAngle)
{
    LoadScene(Scene(Object("sceneobject/animation/bones", "arm",
                           Param("transform", "100 50 0") + Param("sprite", "skin") + Param("animation", "swing") +
                               Param("sequence", "swing"))));
    auto* arm = Find<CBoneAnimationSceneObject>("arm");
    ASSERT_TRUE(arm);
    ASSERT_TRUE(arm->GetAnimation().GetChannelSet().IsPlaying());

    // Turned a quarter and scaled: the strip follows the object's position only.
    EX::Transform placed(100.0f, 50.0f);
    placed.SetRotationDegrees(90.0f);
    placed.SetScale(3.0f);
    arm->SetTransform(placed);
    Registry().Update(1.0f / 30.0f);
    graphics.device->quads.clear();
    arm->Render();
    ASSERT_EQ(graphics.device->quads.size(), 1u);
    const Graphics::Quad& quad = graphics.device->quads[0];
    // The arm (length 40, angle 0) starts one pixel along the root bone; the strip is 16 wide about it.
    const float expected[4][2] = {{101.0f, 58.0f}, {101.0f, 42.0f}, {141.0f, 42.0f}, {141.0f, 58.0f}};
    // Worked through: the root tip (1, 0) plus the object position (100, 50) gives the start (101,
    // 50). Length 40 gives the end x 141, and half the 16-pixel width gives y 42 to 58; the
    // rotation and scale of 3 are ignored.
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(quad.v[i].x, expected[i][0], kTolerance);
        EXPECT_NEAR(quad.v[i].y, expected[i][1], kTolerance);
    }
    // The sprite's region (16..32 of 64) across the strip, its height along it.
    EXPECT_FLOAT_EQ(quad.v[0].u, 0.25f);
    // 16/64 = 0.25 and 32/64 = 0.5.
    EXPECT_FLOAT_EQ(quad.v[1].u, 0.5f);
    EXPECT_FLOAT_EQ(quad.v[0].v, 0.0f);
    EXPECT_FLOAT_EQ(quad.v[3].v, 1.0f);
    EXPECT_EQ(quad.texture, Resources::GetSprite(ResourceName("skin"))->GetTexture());

    // Moving the object moves the strip at the next update even when the pose does not change.
    arm->GetAnimation().PlaySequence(Name("none"));
    // The unknown name stops playback, so only the move to the origin changes the strip, whose
    // first corner moves to x 1.
    arm->SetTransform(EX::Transform(0.0f, 0.0f));
    Registry().Update(1.0f / 30.0f);
    graphics.device->quads.clear();
    arm->Render();
    ASSERT_EQ(graphics.device->quads.size(), 1u);
    EXPECT_NEAR(graphics.device->quads[0].v[0].x, 1.0f, kTolerance);
}

TEST_F(BoneScene, SceneKeysThatAreNotFiniteAreLeftOut)
{
    log.Clear();
    LoadScene(Scene(Object("sceneobject/animation/bones", "arm",
                           Param("animation", "swing") + Param("sequence", "swing") + Param("framerate", "nan") +
                               Param("scale", "inf"))));
    auto* arm = Find<CBoneAnimationSceneObject>("arm");
    ASSERT_TRUE(arm && arm->GetAnimation().GetData());
    // The nan frame rate falls back to 30, and the infinite scale to 1, leaving the length at 40.
    EXPECT_FLOAT_EQ(arm->GetFramerate(), 30.0f);
    EXPECT_FLOAT_EQ(arm->GetScale(), 1.0f);
    EXPECT_FLOAT_EQ(arm->GetAnimation().GetData()->FindBone(Name("arm"))->GetLength(), 40.0f);
    EXPECT_EQ(log.Texts("sceneobject.animation.bones"),
              (std::vector<std::string>{"Bone animation \"arm\": \"framerate\" is not a finite number: left out",
                                        "Bone animation \"arm\": \"scale\" is not a finite number: left out"}));
}

TEST_F(BoneScene, ScenesKeepEveryKeyAndRefuseBadDocuments)
{
    LoadScene(Scene(Object("sceneobject/animation/bones", "arm",
                           Param("sprite", "skin") + Param("animation", "swing") + Param("sequence", "run") +
                               Param("framerate", "12") + Param("scale", "2")) +
                    Object("sceneobject/animation/bones", "empty", "") +
                    Object("sceneobject/animation/bones", "broken", Param("animation", "bad")) +
                    Object("sceneobject/animation/bones", "lost", Param("animation", "nowhere"))));
    // "broken" names a document that failed to load and "lost" names no resource, so neither
    // object is created; "empty" is created without data.
    EXPECT_FALSE(Find<CBoneAnimationSceneObject>("broken"));
    EXPECT_FALSE(Find<CBoneAnimationSceneObject>("lost"));
    ASSERT_TRUE(Find<CBoneAnimationSceneObject>("empty"));
    EXPECT_FALSE(Find<CBoneAnimationSceneObject>("empty")->GetAnimation().GetData());
    auto* arm = Find<CBoneAnimationSceneObject>("arm");
    ASSERT_TRUE(arm && arm->GetAnimation().GetData());
    // "run" is not a sequence in the document, so nothing plays, but the name is still kept and
    // saved.
    EXPECT_FALSE(arm->GetAnimation().GetChannelSet().IsPlaying()) << "the document's sequence is \"swing\"";
    // 40 × the scale of 2.
    EXPECT_FLOAT_EQ(arm->GetAnimation().GetData()->FindBone(Name("arm"))->GetLength(), 80.0f);

    const std::string saved = SaveAndReload();
    // A second save after reloading must give the same text.
    EXPECT_EQ(SaveScene(), saved);
    arm = Find<CBoneAnimationSceneObject>("arm");
    ASSERT_TRUE(arm && arm->GetAnimation().GetData());
    EXPECT_EQ(arm->GetSequence(), Name("run"));
    EXPECT_FLOAT_EQ(arm->GetFramerate(), 12.0f);
    EXPECT_FLOAT_EQ(arm->GetScale(), 2.0f);
    EXPECT_EQ(arm->GetAnimation().GetViewModel().GetSprite(), Resources::GetSprite(ResourceName("skin")));
    // The search starts at the "empty" object's name, so only output from there onward is checked.
    EXPECT_EQ(saved.find("\"animation\"", saved.find("name=\"empty\"")), std::string::npos)
        << "no \"animation\" or \"sprite\" written for an object without them";
}

TEST_F(BoneScene, TheStripDrawsNothingOnceItsSpritesLibraryIsReleased)
{
    WriteImage("art/cloth.png", 16, 64);
    // The library's id is kept so the test can release it later.
    const Resources::ResourceId cloth =
        LoadLibrary("cloth.xml",
                    Entry("texture", "cloth", Param("filename", "art/cloth.png"), kAutoAcquire) +
                        Entry("sprite", "cloth", Param("texture", "cloth") + Param("rect", "0 0 16 64"), kAutoAcquire));
    LoadScene(Scene(Object("sceneobject/animation/bones", "arm",
                           Param("sprite", "cloth") + Param("animation", "swing") + Param("sequence", "swing"))));
    auto* arm = Find<CBoneAnimationSceneObject>("arm");
    ASSERT_TRUE(arm);
    auto drawn = [&] {
        // A quarter second per draw, so the pose advances between draws.
        Registry().Update(0.25f);
        graphics.device->quads.clear();
        arm->Render();
        return graphics.device->quads.size();
    };
    ASSERT_EQ(drawn(), 1u);

    log.Clear();
    // The library is released while the arm still uses its sprite.
    Resources::GetHandler(cloth)->Release(Resources::Find(cloth));
    EXPECT_EQ(drawn(), 0u) << "the pose moves on; the strip is neither rebuilt from nor drawn with the sprite";
    // Naming the released sprite again still draws nothing.
    arm->GetAnimation().SetSprite(ResourceName("cloth"));
    EXPECT_EQ(drawn(), 0u);
    // The release logs exactly one warning naming the sprite.
    EXPECT_EQ(log.Texts("core.resources"),
              std::vector<std::string>{"Released while still in use: sprite \"cloth\"; nothing draws it from now on"});

    // Another sprite is drawn again.
    arm->GetAnimation().SetSprite(ResourceName("skin"));
    EXPECT_EQ(drawn(), 1u);
}

} // namespace
