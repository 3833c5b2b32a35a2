#pragma once

#include "Float4.h"

namespace halvane
{

/** Band types of the EQ, numbered as the "Pre/Post EQ Type" parameters. */
enum EqBandType : int
{
    HighPass = 0,
    LowShelf = 1,
    Peak = 2,
    HighShelf = 3,
    LowPass = 4
};

/** True for the five EqBandType values. */
constexpr bool isEqBandType (int type)
{
    return type >= HighPass && type <= LowPass;
}

/** True for the band types whose design reads Q and gain (the shelves and the peak); the passes read f alone. */
constexpr bool bandReadsQAndGain (int type)
{
    return type == LowShelf || type == Peak || type == HighShelf;
}

/** One second-order section with a0 divided out. */
struct BiquadCoefficients4
{
    Float4 b0 = zero(), b1 = zero(), b2 = zero(), a1 = zero(), a2 = zero();
};

/** A section that passes its input unchanged (b0 = 1). */
inline BiquadCoefficients4 flatSection()
{
    BiquadCoefficients4 c;
    c.b0 = one();
    return c;
}

/** The five coefficients multiplied by 1 / a0. */
BiquadCoefficients4 normaliseCoefficients (Float4 b0, Float4 b1, Float4 b2, Float4 a0, Float4 a1, Float4 a2);

/** Butterworth high-pass (12 dB/octave) at f Hz for the rate fs. */
BiquadCoefficients4 designHighPass (Float4 fs, Float4 f);
/** Low shelf at f Hz; q shapes the slope; gain is linear (not dB). */
BiquadCoefficients4 designLowShelf (Float4 fs, Float4 f, Float4 q, Float4 gain);
/** Peak at f Hz whose bandwidth term is 2 sin(w0) / q (four times the textbook term); gain is linear. */
BiquadCoefficients4 designPeak (Float4 fs, Float4 f, Float4 q, Float4 gain);
/** High shelf at f Hz; q shapes the slope; gain is linear. */
BiquadCoefficients4 designHighShelf (Float4 fs, Float4 f, Float4 q, Float4 gain);
/** Butterworth low-pass (12 dB/octave) at f Hz for the rate fs. */
BiquadCoefficients4 designLowPass (Float4 fs, Float4 f);

/** The design of the EQ band type (an EqBandType) at f Hz for the rate fs, with f held to at most
    kHighestDesignFrequencyRatio of the rate; q and the linear gain shape the shelves and the peak only. Any other type
    is flatSection(). The EQ and the tail estimate both design through it, so that they hear one band. */
BiquadCoefficients4 designBand (int type, Float4 fs, Float4 f, Float4 q, Float4 gain);

/** One transposed direct form II step on four independent lanes; updates the two state vectors. */
inline Float4 filterSample (const BiquadCoefficients4& c, Float4& state1, Float4& state2, Float4 x)
{
    const Float4 y = c.b0 * x + state1;
    state1 = c.b1 * x - c.a1 * y + state2;
    state2 = c.b2 * x - c.a2 * y;
    return y;
}

/** A second-order section with fixed coefficients. Audio thread only. */
struct BiquadSection4
{
    /** Coefficients in use. */
    BiquadCoefficients4 coefficients;
    /** Filter state, 0 when cleared. */
    Float4 state1 = zero(), state2 = zero();

    /** Clears the state only. */
    void clear() { state1 = state2 = zero(); }
    /** Uses c from the next sample on. */
    void setCoefficients (const BiquadCoefficients4& c) { coefficients = c; }
    /** One filtered sample. */
    Float4 process (Float4 x) { return filterSample (coefficients, state1, state2, x); }
};

} // namespace halvane
