#pragma once

#include <cstddef>

/** The state a new instance falls back to when the factory preset "Medium Hall" of "Hall" cannot be had: the
    parameter table's defaults in the older 108-byte raw form (26 normalised float32 values, then the EQ page).
    The bytes are the embedded resource Nice_Hall_drp; this is their one definition. */
namespace DefaultState
{
/** Size in bytes. */
constexpr size_t size = 108;

/** The bytes, little-endian. */
const unsigned char* bytes() noexcept;
} // namespace DefaultState
