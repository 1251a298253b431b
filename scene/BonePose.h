#pragma once

#include "core/StringEdict.h"
#include "core/Transform.h"

#include <map>

class CBoneAnimationData;

/// Local transforms of bones by bone name: a rest pose, a key frame's pose or a channel's output.
using BonePose = std::map<Name, EX::Transform>;

/// For every named bone of the data's bone list that `a` holds: out[name] = `a` and `b` blended at `t` when `b`
/// holds the bone too, else `a`'s transform. Bones that `a` lacks are not touched. `out` may be `a` or `b`.
void BlendPoses(const CBoneAnimationData& data, const BonePose& a, const BonePose& b, BonePose& out, float t);
