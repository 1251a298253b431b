#include "scene/CBoneAnimationData.h"

#include "scene/CBoneAnimSequence.h"

CBoneAnimationData::CBoneAnimationData() : m_root(std::make_unique<CBone>(Name("root"), 1.0f))
{
}

CBoneAnimationData::~CBoneAnimationData() = default;

CBone* CBoneAnimationData::AddBone(std::unique_ptr<CBone> bone)
{
    CBone* added = bone.release();
    m_root->AppendChild(added);
    added->UpdateWorldTransform();
    m_bones.push_back(added);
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

void CBoneAnimationData::ApplyPose(const BonePose& pose)
{
    for (CBone* bone : m_bones)
    {
        if (bone->GetName().Empty())
            continue;
        const auto it = pose.find(bone->GetName());
        if (it == pose.end())
            continue;
        bone->SetLocalTransform(it->second);
        bone->UpdateWorldTransform();
    }
    ++m_poseRevision;
}
