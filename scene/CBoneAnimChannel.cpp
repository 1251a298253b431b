/*
 * Defines the channel base's virtual destructor out of line.
 */
#include "scene/CBoneAnimChannel.h"

CBoneAnimChannel::~CBoneAnimChannel() = default;
