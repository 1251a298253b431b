#pragma once

#include "core/StringEdict.h"
#include "scene/BonePose.h"
#include "scene/CBone.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CBoneAnimSequence;

// A loaded bone animation: the skeleton under an implicit root bone named "root", the bones in document order
// (their positions are the document's parent numbers) and by name, the rest pose, and the sequences by name. A
// pose revision counts every pose applied, so that views know when to follow. Owned by the bone animation.
class CBoneAnimationData
{
  public:
    CBoneAnimationData();
    ~CBoneAnimationData();
    CBoneAnimationData(const CBoneAnimationData&) = delete;
    CBoneAnimationData& operator=(const CBoneAnimationData&) = delete;

    /// Hangs the new bone from the root bone, brings it up to date, appends it to the bone list and enters it in
    /// the name index (a later bone of the same name takes the name over). The bone, owned by the tree.
    CBone* AddBone(std::unique_ptr<CBone> bone);
    CBone& GetRoot()
    {
        return *m_root;
    }
    /// In document order; owned by the tree.
    const std::vector<CBone*>& GetBones() const
    {
        return m_bones;
    }
    /// The bone the name index holds for `name`, or null.
    CBone* FindBone(Name name) const;

    BonePose& AccessRestPose()
    {
        return m_restPose;
    }
    const BonePose& GetRestPose() const
    {
        return m_restPose;
    }

    /// The sequence of that name, made when there is none.
    CBoneAnimSequence& FindOrCreateSequence(Name name);
    /// The sequence of that name, or null.
    CBoneAnimSequence* FindSequence(Name name) const;
    size_t GetSequenceCount() const
    {
        return m_sequences.size();
    }

    /// Every named bone of the list that the pose holds takes the pose's transform as its local transform and is
    /// brought up to date, each after its parent whatever the list order; then the pose revision moves on. Other
    /// bones keep their transforms and are not brought up to date.
    void ApplyPose(const BonePose& pose);
    /// Brings every bone up to date, each after its parent.
    void UpdateWorldTransforms();
    uint32_t GetPoseRevision() const
    {
        return m_poseRevision;
    }

  private:
    std::unique_ptr<CBone> m_root;
    std::vector<CBone*> m_bones;        // not owned: the root's subtree owns them
    std::map<Name, CBone*> m_boneIndex; // not owned
    BonePose m_restPose;
    std::vector<std::unique_ptr<CBoneAnimSequence>> m_sequences;
    std::map<Name, CBoneAnimSequence*> m_sequenceIndex; // not owned
    uint32_t m_poseRevision = 0;
};
