#pragma once

#include "EarlyReflections.h"

namespace halvane
{

/** sumReflections over a whole run (ticks 0 .. count - 1) with eight ticks in the lanes of one 256-bit AVX register,
    each lane doing the operations of the four-lane loop in the same order; the last ticks go through
    sumReflections. Call only where widestSimdPath() is SimdPath::avx. */
void sumReflectionsAvx (const ReflectionLane* reflections, int taps, Float4* out, int count);

} // namespace halvane
