#pragma once

#include "core/ParamFwd.h"
#include "scene/Fwd.h"

// The one place where scene documents reach hit bodies: making one from its parameter description and writing one
// back into a description.

/// A new hit body read from the description; owned by the caller.
CHitBody* CreateHitBody(const ParamMap& params);
/// Writes the body's description into `params`; false when nothing was written.
bool WriteHitBody(CHitBody& body, ParamMap& params);
