#include "scene/LoadBoneAnimation.h"

#include "core/Log.h"
#include "core/ParamReaders.h"
#include "core/ValueText.h"
#include "core/XmlAttributes.h"
#include "scene/CBone.h"
#include "scene/CBoneAnimSequence.h"
#include "scene/CBoneAnimationData.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace
{

const char* const kChannel = "sceneobject.animation.bones";
constexpr float kDegreesToRadiansSingle = 0.017453292f;

struct Keys
{
    Name skeleton{"skeleton"};
    Name bones{"bones"};
    Name reference{"reference"};
    Name sequence{"sequence"};
    Name frames{"frames"};
    Name name{"name"};
    Name framerate{"framerate"};
    Name parent{"parent"};
    Name length{"length"};
    Name rotation{"rotation"};
    Name position{"position"};
};

const Keys& K()
{
    static const Keys s_keys;
    return s_keys;
}

/// The param child `key` of `element`; a warning naming what is missing when there is none.
const TiXmlElement* Required(const TiXmlElement* element, Name key)
{
    const TiXmlElement* found = XmlFindParamElement(element, key);
    if (!found)
        LogPrint(LOG_WARN, kChannel, "Bone animation document without \"%s\"", key.c_str());
    return found;
}

/// Who a value belongs to, for the warnings: a bone or the sequence, by name.
struct Owner
{
    const char* kind;
    Name name;
};

Owner BoneOwner(Name bone)
{
    return {"Bone", bone};
}

void WarnNotFinite(const Owner& owner, Name key)
{
    LogPrint(LOG_WARN, kChannel, "%s \"%s\": \"%s\" is not a finite number: left out", owner.kind, owner.name.c_str(),
             key.c_str());
}

/// `count` (1 or 2) floats of the param `key`, only when every one is finite: a value that is not is refused with a
/// warning naming its owner, and reads as absent (infinities and NaN would spread through every pose).
bool ReadFinite(Name key, const TiXmlElement* element, int count, float* out, const Owner& owner)
{
    float values[2] = {0.0f, 0.0f};
    if (count < 1 || count > 2)
        return false;
    if (!(count == 1 ? ReadParamFloat(key, element, values[0]) : ReadParamFloats(key, element, count, values)))
        return false;
    if (!std::isfinite(values[0]) || !std::isfinite(values[1]))
    {
        WarnNotFinite(owner, key);
        return false;
    }
    std::copy(values, values + count, out);
    return true;
}

bool ReadFinite(Name key, const TiXmlElement* element, float& out, const Owner& owner)
{
    return ReadFinite(key, element, 1, &out, owner);
}

/// The "name" attribute as a name; the empty name without one.
Name BoneName(const TiXmlElement* bone)
{
    const char* text = bone->Attribute("name");
    return (text && *text) ? Name(text) : Name();
}

/// A transform of that position and rotation in degrees, at scale (1, 1).
EX::Transform Pose(const float position[2], float degrees)
{
    EX::Transform transform(position[0], position[1]);
    transform.SetRotation(degrees * kDegreesToRadiansSingle);
    return transform;
}

struct ParentLink
{
    Name bone;
    int32_t parent;
};

void ReadBones(const TiXmlElement* bones, CBoneAnimationData& data, float scale, std::vector<ParentLink>& links)
{
    for (const TiXmlElement* bone = bones->FirstChildElement("bone"); bone; bone = bone->NextSiblingElement("bone"))
    {
        const Name name = BoneName(bone);
        if (name.Empty())
            continue;
        int32_t parent = -1;
        ReadParamInt(K().parent, bone, parent);
        float length = 1.0f;
        if (ReadFinite(K().length, bone, length, BoneOwner(name)))
        {
            length *= scale;
            // A scale large enough makes a finite length infinite.
            if (!std::isfinite(length))
            {
                WarnNotFinite(BoneOwner(name), K().length);
                length = 1.0f;
            }
        }
        if (parent >= 0)
            links.push_back({name, parent});
        data.AddBone(std::make_unique<CBone>(name, length));
    }
}

void ReadReference(const TiXmlElement* reference, BonePose& rest)
{
    for (const TiXmlElement* bone = reference->FirstChildElement("bone"); bone; bone = bone->NextSiblingElement("bone"))
    {
        const Name name = BoneName(bone);
        float degrees = 0.0f;
        float position[2] = {0.0f, 0.0f};
        if (name.Empty() || !ReadFinite(K().rotation, bone, degrees, BoneOwner(name)) ||
            !ReadFinite(K().position, bone, 2, position, BoneOwner(name)))
            continue;
        rest[name] = Pose(position, degrees);
    }
}

/// The key of one "bone" of a frame; false when it has nothing to give.
bool ReadKey(const TiXmlElement* bone, const BonePose& rest, Name name, EX::Transform& key)
{
    float degrees = 0.0f;
    float position[2] = {0.0f, 0.0f};
    const bool hasRotation = ReadFinite(K().rotation, bone, degrees, BoneOwner(name));
    const bool hasPosition = ReadFinite(K().position, bone, 2, position, BoneOwner(name));
    if (hasRotation && hasPosition)
    {
        key = Pose(position, degrees);
        return true;
    }
    if (!hasRotation && !hasPosition)
        return false;
    // One of the two: the rest pose gives the other.
    const auto at = rest.find(name);
    if (at == rest.end())
        return false;
    key = at->second;
    if (hasRotation)
        key.SetRotation(degrees * kDegreesToRadiansSingle);
    else
        key.SetPosition(position[0], position[1]);
    return true;
}

void ReadFrames(const TiXmlElement* frames, const BonePose& rest, CBoneAnimSequence& sequence)
{
    for (const TiXmlElement* frame = frames->FirstChildElement("frame"); frame;
         frame = frame->NextSiblingElement("frame"))
    {
        const char* timeText = frame->Attribute("time");
        if (!timeText)
            continue;
        int32_t time = 0;
        if (!TryParseInt(timeText, time))
            time = 0;
        if (time < 0)
        {
            LogPrint(LOG_WARN, kChannel, "Bone animation frame at time %d skipped: frame times start at 0", time);
            continue;
        }
        CBoneAnimFrame& key = sequence.FindOrAddFrame(uint32_t(time));
        const TiXmlElement* bones = XmlFindParamElement(frame, K().bones);
        if (!bones)
            continue;
        for (const TiXmlElement* bone = bones->FirstChildElement("bone"); bone; bone = bone->NextSiblingElement("bone"))
        {
            const Name name = BoneName(bone);
            EX::Transform transform;
            if (!name.Empty() && ReadKey(bone, rest, name, transform))
                key.pose[name] = transform;
        }
    }
}

/// Hangs every linked bone under its parent, refusing links that name no bone or would make a bone its own
/// ancestor.
bool LinkParents(CBoneAnimationData& data, const std::vector<ParentLink>& links)
{
    const std::vector<CBone*>& bones = data.GetBones();
    for (const ParentLink& link : links)
    {
        CBone* bone = data.FindBone(link.bone);
        if (size_t(link.parent) >= bones.size())
        {
            LogPrint(LOG_WARN, kChannel, "Bone \"%s\": parent %d is not a bone of the skeleton (it has %zu)",
                     link.bone.c_str(), link.parent, bones.size());
            return false;
        }
        CBone* parent = bones[size_t(link.parent)];
        if (bone->IsSelfOrAncestorOf(parent))
        {
            LogPrint(LOG_WARN, kChannel, "Bone \"%s\": parent %d is the bone itself or lies below it",
                     link.bone.c_str(), link.parent);
            return false;
        }
        if (bone->Parent() != parent)
            parent->AppendChild(bone);
    }
    // Once every link is made: a bone linked before its own parent was would keep that parent's earlier place.
    data.UpdateWorldTransforms();
    return true;
}

} // namespace

bool ReadFiniteParamFloat(Name key, const TiXmlElement* element, float& out, const char* kind, Name owner)
{
    return ReadFinite(key, element, out, Owner{kind, owner});
}

bool LoadBoneAnimation(const TiXmlElement* root, CBoneAnimationData& data, const BoneAnimationDefaults& defaults)
{
    const TiXmlElement* skeleton = Required(root, K().skeleton);
    const TiXmlElement* bones = skeleton ? Required(skeleton, K().bones) : nullptr;
    if (!bones)
        return false;
    std::vector<ParentLink> links;
    ReadBones(bones, data, defaults.scale, links);

    const TiXmlElement* reference = Required(skeleton, K().reference);
    if (!reference)
        return false;
    ReadReference(reference, data.AccessRestPose());

    const TiXmlElement* sequenceElement = Required(root, K().sequence);
    if (!sequenceElement)
        return false;
    Name name = defaults.sequence;
    ReadParamName(K().name, sequenceElement, name);
    float framerate = defaults.framerate;
    ReadFinite(K().framerate, sequenceElement, framerate, Owner{"Sequence", name});
    CBoneAnimSequence& sequence = data.FindOrCreateSequence(name);
    sequence.SetFramerate(framerate);
    const TiXmlElement* frames = Required(sequenceElement, K().frames);
    if (!frames)
        return false;
    ReadFrames(frames, data.GetRestPose(), sequence);

    data.ApplyPose(data.GetRestPose());
    return LinkParents(data, links);
}
