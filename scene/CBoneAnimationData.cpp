/*
 * Holds a skeleton under a root bone, a flat list and a name index of its bones, and named
 * sequences, and applies poses to it. ApplyPose writes local transforms from a pose into the
 * listed bones, then refreshes world transforms by walking the tree from the root so that parents
 * come before children, and bumps the revision that views compare against.
 */
#include "scene/CBoneAnimationData.h"

#include "scene/CBoneAnimSequence.h"

CBoneAnimationData::CBoneAnimationData() : m_root(std::make_unique<CBone>(Name("root"), 1.0f))
{
}

CBoneAnimationData::~CBoneAnimationData() = default;

CBone* CBoneAnimationData::AddBone(std::unique_ptr<CBone> bone)
{
    // Ownership passes to the tree through AppendChild; the list and the index keep plain
    // pointers.
    CBone* added = bone.release();
    m_root->AppendChild(added);
    added->UpdateWorldTransform();
    m_bones.push_back(added);
    // A duplicate name overwrites the index entry, so FindBone returns the later bone while both
    // stay in the list.
    m_boneIndex[added->GetName()] = added;
    return added;
}

CBone* CBoneAnimationData::FindBone(Name name) const
{
    const auto it = m_boneIndex.find(name);
    return it == m_boneIndex.end() ? nullptr : it->second;
}

CBoneAnimSequence& CBoneAnimationData::FindOrCreateSequence(Name name)
{
    if (CBoneAnimSequence* found = FindSequence(name))
        return *found;
    m_sequences.push_back(std::make_unique<CBoneAnimSequence>(name));
    CBoneAnimSequence* made = m_sequences.back().get();
    m_sequenceIndex[name] = made;
    return *made;
}

CBoneAnimSequence* CBoneAnimationData::FindSequence(Name name) const
{
    const auto it = m_sequenceIndex.find(name);
    return it == m_sequenceIndex.end() ? nullptr : it->second;
}

namespace
{

bool InPose(const BonePose& pose, const CBone& bone)
{
    // Unnamed bones never match, so a pose cannot reach them through the empty name.
    return !bone.GetName().Empty() && pose.count(bone.GetName()) > 0;
}

} // namespace

void CBoneAnimationData::ApplyPose(const BonePose& pose)
{
    for (CBone* bone : m_bones)
        if (InPose(pose, *bone))
            bone->SetLocalTransform(pose.at(bone->GetName()));
    // Down the tree rather than in list order: a bone listed before its parent would otherwise start from where the
    // parent was before this pose, and stay there for good while a pose is held.
    for (CBone* bone = m_root.get(); bone; bone = bone->NextInSubtree(m_root.get()))
        if (InPose(pose, *bone))
            bone->UpdateWorldTransform();
    ++m_poseRevision;
}

void CBoneAnimationData::UpdateWorldTransforms()
{
    for (CBone* bone = m_root.get(); bone; bone = bone->NextInSubtree(m_root.get()))
        bone->UpdateWorldTransform();
}
