/*
 * Blends two bone poses, walking the animation data's bone list, so bones missing from that list
 * are never written to the output.
 */
#include "scene/BonePose.h"

#include "scene/CBone.h"
#include "scene/CBoneAnimationData.h"

void BlendPoses(const CBoneAnimationData& data, const BonePose& a, const BonePose& b, BonePose& out, float t)
{
    for (const CBone* bone : data.GetBones())
    {
        const Name name = bone->GetName();
        if (name.Empty())
            continue;
        const auto from = a.find(name);
        if (from == a.end())
            continue;
        const auto to = b.find(name);
        // Holds a's transform until the blend is done, and only then is it stored in out.
        EX::Transform blended = from->second;
        if (to != b.end())
            LerpTransform(from->second, to->second, t, blended);
        out[name] = blended;
    }
}
