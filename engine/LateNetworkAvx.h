#pragma once

#include "LateNetwork.h"

#include <cstddef>

namespace halvane
{

// The late network's loops over a stretch in 256-bit AVX registers: the left comb of a pair in the low four lanes,
// the right one in the high four. Each lane does the operations of CombRun::step and ModulatedComb::tick in the
// same order, so the output is the SSE2 loops' bit for bit. Call them only where widestSimdPath() is SimdPath::avx,
// and only for a pair whose two lines have one size and one write index (the engine's always do).

/** count samples through a pair of damped combs: late[j] += (comb output x gain), left and right. */
void runCombPairAvx (DampedComb& left, DampedComb& right, const Float4Pair* in, Float4Pair* late, std::size_t count,
                     Float4 gain);

/** count samples through the pair of modulated combs: late[j] = horizontalSum (swept tap x gain + late[j]). */
void runModulatedPairAvx (ModulatedComb& left, ModulatedComb& right, const Float4Pair* in, Float4Pair* late,
                          std::size_t count, Float4 gain);

} // namespace halvane
