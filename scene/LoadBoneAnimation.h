#pragma once

#include "core/StringEdict.h"

class CBoneAnimationData;
class TiXmlElement;

/// What a bone document leaves to the scene object: the sequence's name and frame rate when the document gives
/// none, and the factor for the bone lengths it gives.
struct BoneAnimationDefaults
{
    Name sequence;
    float scale = 1.0f;
    float framerate = 30.0f;
};

/// ReadParamFloat for the bone readers: a number that is not finite is refused (false, `out` untouched) with a
/// warning naming its owner, `kind` "name".
bool ReadFiniteParamFloat(Name key, const TiXmlElement* element, float& out, const char* kind, Name owner);

/// Fills `data` from a bone document's root element (any tag): the skeleton with its bone lengths and parents, the
/// rest pose ("reference") and one sequence of key frames, then poses the bones at rest. False, with one warning,
/// when "skeleton", "bones", "reference", "sequence" or "frames" is missing or a bone's "parent" is no bone of the
/// skeleton, the bone itself or one of its descendants; the caller then discards the data. A length, angle, position
/// or frame rate that is not a finite number is left out, with a warning.
bool LoadBoneAnimation(const TiXmlElement* root, CBoneAnimationData& data, const BoneAnimationDefaults& defaults);
