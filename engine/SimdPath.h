#pragma once

namespace halvane
{

/** The instruction sets the engine's inner loops run on: SSE2 on every x86-64 processor, and 256-bit AVX (with FMA for
    the ducker) where the processor and the operating system support it. Every path renders the same output bit for
    bit: each lane does the same single-precision operations in the same order as the plain code it stands for.

    The fast paths, the plain code each must equal bit for bit, and the test that pins it:
    - AVX comb pairs, runCombPairAvx (LateNetworkAvx.cpp): CombRun::step, i.e. DampedComb::tick, on the left and right
      comb. DampedComb.EveryLaneWrapsAtItsOwnPlaceInTicksAndInTheAvxPair.
    - AVX modulated pair, runModulatedPairAvx (LateNetworkAvx.cpp): ModulatedComb::tick and SineLfo::next on each
      side. ModulatedComb.TheAvxPairHoldsItsSweptTapsInTheLineAsTickDoes.
    - AVX early-reflection sums, sumReflectionsAvx (EarlyReflectionsAvx.cpp): sumReflections.
      MultiTapDelay.ARunOfTicksGivesTheBitsOfSingleTicks.
    - Run-based loops, with the state in registers for a whole stretch:
      - combs: runLateNetworks (LateNetwork.cpp) with CombRun, against tickLateNetwork sample by sample;
        ReverbEngine.RendersBitForBitAsTheStraightforwardEngine (DampedComb::tick is a CombRun of one step);
      - diffusers: DiffuserRun, which AllpassDiffuser::tickSerial and tickStereo run for one sample;
        ReverbEngine.RendersBitForBitAsTheStraightforwardEngine;
      - reflections: MultiTapDelay::tickRun against MultiTapDelay::tick;
        MultiTapDelay.ARunOfTicksGivesTheBitsOfSingleTicks;
      - EQ: SimdBiquad::processEach and processRun against processSample; SimdBiquad.ARunGivesTheBitsOfSingleSamples;
      - pre-delay: PreDelay::tickRun against PreDelay::tick; PreDelay.ARunOfTicksGivesTheBitsOfSingleTicks.
    - The ducker's FMA instruction, Ducker::trackAll and computeGains (Ducker.cpp): the C library's fmaf.
      Ducker.TheFmaInstructionAndTheLibraryFollowTheSameEnvelope.
    Over the whole engine, ReverbEngine.EveryVectorPathRendersTheSameBytes compares the paths, and the digests of
    ReverbEngine.RendersBitForBitAsTheStraightforwardEngine hold on both (the suite again with HALVANE_SIMD=sse2). */
enum class SimdPath
{
    sse2,
    avx
};

/** The widest path this machine runs; SSE2 whatever the machine when the environment variable HALVANE_SIMD is
    "sse2" (to run a whole test suite on the fallback). */
SimdPath widestSimdPath();

} // namespace halvane
