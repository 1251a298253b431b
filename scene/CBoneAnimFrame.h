#pragma once

#include "scene/BonePose.h"

#include <cstdint>

// One key frame of a bone animation sequence: its frame time and the local transforms it gives the bones it
// names.
struct CBoneAnimFrame
{
    explicit CBoneAnimFrame(uint32_t frameTime) : time(frameTime)
    {
    }

    uint32_t time;
    BonePose pose;
};
