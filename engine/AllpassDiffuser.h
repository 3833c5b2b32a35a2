// The four-stage allpass diffuser and its run of ticks with the state in registers.
#pragma once

#include "DelayLine.h"

namespace halvane
{

/** Four allpass stages on one line, chained in series or as two stereo chains of two. */
struct AllpassDiffuser : DelayLine
{
    /** Allpass coefficient of each lane. */
    Float4 gain = zero();
    /** Each lane's last output. */
    Float4 state = zero();

    /** Four stages in series, lane 3 to lane 0; the chain's output in all lanes. */
    Float4 tickSerial (Float4 x);

    /** Two chains of two stages (lane 1 to 0 for a, lane 3 to 2 for b); both outputs broadcast. */
    Float4Pair tickStereo (Float4 a, Float4 b);

    /** Clears the line and the stage outputs. */
    void clear()
    {
        DelayLine::clear();
        state = zero();
    }
};

/** A diffuser ticked over a run of samples with its line position and stage outputs in locals (registers), written
    back at the end of the run; each tick is the diffuser's own bit for bit. */
class DiffuserRun
{
public:
    explicit DiffuserRun (AllpassDiffuser& d)
        : diffuser (d)
        , slots (d.storage.get())
        , size (d.size)
        , w (d.writeIndex)
        , offsets{ d.readOffsets[0], d.readOffsets[1], d.readOffsets[2], d.readOffsets[3] }
        , delay (d.delay)
        , g (d.gain)
        , f (d.frac)
        , rest (d.oneMinusFrac)
        , y (d.state)
        , last (d.lastRead)
    {
    }

    ~DiffuserRun()
    {
        diffuser.state = y;
        diffuser.lastRead = last;
        diffuser.writeIndex = w;
    }

    DiffuserRun (const DiffuserRun&) = delete;
    DiffuserRun& operator= (const DiffuserRun&) = delete;

    /** AllpassDiffuser::tickSerial. */
    Float4 tickSerial (Float4 x)
    {
        Float4 s = y;
        shiftIn (x, s);
        return broadcastLane0 (step (s, x));
    }

    /** AllpassDiffuser::tickStereo. */
    Float4Pair tickStereo (Float4 a, Float4 b)
    {
        const Float4 r = packPairs (a, b);
        return splitPairs (step (interleaveOdd (r, y), r));
    }

private:
    /** One allpass step with stage inputs s; lanes with no delay take r in place of the line. */
    Float4 step (Float4 s, Float4 r)
    {
        const Float4 v = readLanesAt (reinterpret_cast<const char*> (slots + w), offsets);
        Float4 delayed = rest * v + f * last;
        last = v;
        selectIfLessEqual (delayed, delay, zero(), r);
        const Float4 sum = s + g * delayed;
        slots[w] = sum;
        slots[w + size] = sum;
        y = delayed - g * sum;
        if (++w == size)
            w = 0;
        return y;
    }

    AllpassDiffuser& diffuser;
    Float4* const slots;
    const int size;
    int w;
    const int offsets[4];
    const Float4 delay, g, f, rest;
    Float4 y, last;
};

inline Float4 AllpassDiffuser::tickSerial (Float4 x)
{
    DiffuserRun run (*this);
    return run.tickSerial (x);
}

inline Float4Pair AllpassDiffuser::tickStereo (Float4 a, Float4 b)
{
    DiffuserRun run (*this);
    return run.tickStereo (a, b);
}

} // namespace halvane
