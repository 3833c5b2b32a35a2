/*
 * Maps between a frame of up to eight broadcast channels and the engine's stereo pair. foldDown
 * mixes the input channels into left and right, and foldOut spreads the wet pair back over the
 * same layout.
 */
#include "ChannelFolds.h"

#include "EngineConstants.h"

namespace halvane
{

bool isSupportedChannelCount (int numChannels)
{
    switch (numChannels)
    {
        case 1:
        case 2:
        case 4:
        case 5:
        case 6:
        case 8:
            return true;
        default:
            return false;
    }
}

Float4Pair foldDown (const Float4* in, int n)
{
    // Channel 3 of a 6- or 8-channel frame (the LFE) is left out; channel 2 (centre) feeds both sides.
    switch (n)
    {
        case 4:
            return { (in[2] + in[0]) * kVecHalf, (in[3] + in[1]) * kVecHalf };
        case 5:
            return { (in[3] + in[2]) * kVec0707 + in[0], (in[4] + in[2]) * kVec0707 + in[1] };
        case 6:
            return { (in[4] + in[2]) * kVec0707 + in[0], (in[5] + in[2]) * kVec0707 + in[1] };
        case 8:
            return { ((in[4] + in[2]) + in[6]) * kVecHalf + in[0], ((in[5] + in[2]) + in[7]) * kVecHalf + in[1] };
        default:
            // Two channels, and any count the cases above do not name, pass their first two
            // channels straight through.
            return { in[0], in[1] };
    }
}

void foldOut (Float4 l, Float4 r, int n, Float4* out)
{
    if (n == 2)
    {
        out[0] = l;
        out[1] = r;
        return;
    }
    if (n == 4)
    {
        const Float4 both = (l + r) * kVecQuarter;
        out[0] = l * kVecHalf + both;
        out[1] = r * kVecHalf + both;
        out[2] = l;
        out[3] = r;
        return;
    }
    // Here n is 5, 6 or 8. Channel 2 gets the mid c, and next places l and r after it, one slot
    // later when channel 3 also takes c. For 5 the pair lands in channels 3 and 4; for 6 and 8 it
    // lands in 4 and 5.
    const Float4 c = (l + r) * kVecHalf;
    out[0] = l * kVecHalf + c * kVecHalf;
    out[1] = r * kVecHalf + c * kVecHalf;
    out[2] = c;
    int next = 3;
    if (n >= 6)
        out[next++] = c;
    out[next++] = l;
    out[next++] = r;
    if (n == 8)
    {
        out[6] = l * kVec0707;
        out[7] = r * kVec0707;
    }
}

} // namespace halvane
