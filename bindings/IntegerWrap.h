#pragma once

#include <cstdint>

/// The low 32 bits of a wide result as a signed value (two's complement): integer vector and box arithmetic that
/// scripts do wraps instead of overflowing.
inline int32_t WrapToInt32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
