#pragma once

namespace halvane
{

/** The instruction sets the engine's inner loops run on: SSE2 on every x86-64 processor, and 256-bit AVX for the
    late network where the processor and the operating system support it. Both render the same output bit for bit:
    every lane does the same single-precision operations in the same order. */
enum class SimdPath
{
    sse2,
    avx
};

/** The widest path this machine runs; SSE2 whatever the machine when the environment variable HALVANE_SIMD is
    "sse2" (to run a whole test suite on the fallback). */
SimdPath widestSimdPath();

} // namespace halvane
