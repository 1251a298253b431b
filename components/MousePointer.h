#pragma once

#include "core/Vector2.h"

#include <cstdint>

/// The pointer position (screen pixels) of the mouse input device; (0, 0) when there is no mouse device. Never
/// creates the input device registry.
Vector2<int32_t> ReadMousePointer();
