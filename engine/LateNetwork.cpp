// The combs' decay and damping, and the late network run over a stretch on the plain and the AVX path.
#include "LateNetwork.h"

#include "EngineConstants.h"
#include "Float4Maths.h"
#include "LateNetworkAvx.h"

#include <algorithm>

namespace halvane
{

namespace
{
/** The left and right line of a pair have one size and one write index, as the AVX loops need. */
bool sharesLine (const DelayLine& left, const DelayLine& right)
{
    return left.size == right.size && left.writeIndex == right.writeIndex;
}
} // namespace

void DampedComb::setDecay (Float4 seconds)
{
    decayTime = seconds;
    const Float4 delaySeconds = delay / sampleRate;
    decayGain = exp4 (delaySeconds * splat (-3000.0f) / (seconds * splat (1000.0f)) * log4 (splat (10.0f)));
}

void DampedComb::setDamping (Float4 hz)
{
    const Float4 f = min (hz, sampleRate * kHighestDesignFrequencyRatio);
    const Float4 omega = kVecPi * kVecTwo * f / truncate (sampleRate);
    const Float4 k = kVecTwo - cos4 (omega);
    feedbackCoef = sqrt (k * k - one()) - k;
    inputCoef = feedbackCoef + one();
}

void runLateNetworks (LateSide left, LateSide right, const Float4Pair* in, Float4Pair* late, std::size_t count,
                      Float4 gain, SimdPath path)
{
    // The combs feed nothing back into the front of the network, so each may run the whole stretch on its own: per
    // sample the same operations in the same order as tickLateNetwork, with the comb's state in registers, and the
    // left and right comb of a pair side by side (in one register on the AVX path).
    const bool avx = path == SimdPath::avx;
    for (std::size_t j = 0; j < count; ++j)
        late[j] = { zero(), zero() };
    for (std::size_t i = 0; i < static_cast<std::size_t> (left.combCount); ++i)
    {
        if (avx && sharesLine (left.combs[i], right.combs[i]))
        {
            runCombPairAvx (left.combs[i], right.combs[i], in, late, count, gain);
            continue;
        }
        CombRun l (left.combs[i]), r (right.combs[i]);
        for (std::size_t j = 0; j < count; ++j)
        {
            late[j].left += l.step (in[j].left) * gain;
            late[j].right += r.step (in[j].right) * gain;
        }
    }
    ModulatedComb& modulatedLeft = left.modulated;
    ModulatedComb& modulatedRight = right.modulated;
    if (avx && sharesLine (modulatedLeft, modulatedRight) && modulatedLeft.lfo.table == modulatedRight.lfo.table)
    {
        runModulatedPairAvx (modulatedLeft, modulatedRight, in, late, count, gain);
        return;
    }
    for (std::size_t j = 0; j < count; ++j)
    {
        late[j].left = horizontalSum (modulatedLeft.tick (in[j].left) * gain + late[j].left);
        late[j].right = horizontalSum (modulatedRight.tick (in[j].right) * gain + late[j].right);
    }
}

} // namespace halvane
