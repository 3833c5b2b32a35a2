#pragma once

#include "Float4.h"

namespace halvane
{

/** A 256-sample linear glide of one setting, so that no change reaches the signal as a step. Audio thread only. */
struct alignas (16) LinearRamp
{
    /** Glide length in samples, whatever the sample rate, unless a setting asks for a longer one. */
    static constexpr int kLength = 256;

    /** The value the glide has reached. */
    float current = 0.0f;
    /** The value it is gliding to. */
    float target = 0.0f;
    /** target in all four lanes: what a settled ramp hands out. */
    Float4 targetLanes = zero();
    /** Amount added to current per sample while gliding. */
    float increment = 0.0f;
    /** Samples left in the glide; 0 when settled. */
    int remaining = 0;
    /** Glide length in samples: kLength, or what setLength gave. */
    int length = kLength;

    /** Settles at value with no glide pending. */
    void init (float value)
    {
        current = target = value;
        targetLanes = splat (value);
        increment = 0.0f;
        remaining = 0;
        length = kLength;
    }

    /** Glides started from now on take samples (at least 1); a glide running keeps its pace. */
    void setLength (int samples) { length = samples > 1 ? samples : 1; }

    /** Starts a full-length glide from current towards value; a value equal to the target changes nothing. */
    void setTarget (float value)
    {
        if (value == target)
            return;
        target = value;
        targetLanes = splat (value);
        remaining = length;
        increment = (value - current) / static_cast<float> (length);
    }

    /** One sample's value in all lanes; exactly the target once the glide is over. */
    Float4 next()
    {
        if (remaining > 0)
        {
            --remaining;
            current += increment;
            return splat (current);
        }
        return targetLanes;
    }

    /** One sample's value; exactly the target once the glide is over. */
    float nextScalar()
    {
        if (remaining > 0)
        {
            --remaining;
            current += increment;
            return current;
        }
        return target;
    }

    /** True while samples of the glide are left. */
    bool isMoving() const { return remaining > 0; }

    /** Ends the glide at its target. */
    void jumpToTarget()
    {
        current = target;
        remaining = 0;
    }
};

} // namespace halvane
