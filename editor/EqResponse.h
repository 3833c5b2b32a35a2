#pragma once

/** The EQ display's copy of the audio band designs, in double precision: the five band types numbered as the
    "Pre/Post EQ Type" parameters (0 high-pass, 1 low shelf, 2 peak, 3 high shelf, 4 low-pass), each giving the
    response the audio filter plays for the same settings. Pure functions, any thread. */

/** One second-order section with a0 divided out, as the display keeps it. */
struct CurveCoefficients
{
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    /** Set once a design has been stored. */
    bool valid = false;
};

/** Number of band types; a type outside 0..bandTypeCount - 1 keeps the previous design. */
inline constexpr int bandTypeCount = 5;

/** The five coefficients multiplied by 1 / a0, stored as floats. */
CurveCoefficients curveNormalise (double b0, double b1, double b2, double a0, double a1, double a2);

/** Butterworth high-pass (12 dB/octave) at fHz for the rate fsHz. */
CurveCoefficients curveHighPass (double fsHz, double fHz);
/** Butterworth low-pass (12 dB/octave) at fHz for the rate fsHz. */
CurveCoefficients curveLowPass (double fsHz, double fHz);
/** Low shelf at fHz; q shapes the slope; gain is linear (not dB). */
CurveCoefficients curveLowShelf (double fsHz, double fHz, double q, double gain);
/** Peak at fHz with the audio filter's bandwidth term 2 sin(w0) / q; gain is linear and reached at fHz. */
CurveCoefficients curvePeak (double fsHz, double fHz, double q, double gain);
/** High shelf at fHz; q shapes the slope; gain is linear. */
CurveCoefficients curveHighShelf (double fsHz, double fHz, double q, double gain);

/** The band's design: a flat line when bypassed, else the design of type (pass filters ignore q and gain);
    a type outside 0..4 returns previous unchanged. */
CurveCoefficients curveResponse (int type, bool bypassed, double fsHz, double fHz, double q, double gain,
                                 const CurveCoefficients& previous);

/** |H| of the section at fHz for the rate fsHz. */
double curveMagnitude (const CurveCoefficients& coefficients, double fHz, double fsHz);

/** 10^(dB / 20). */
double dbToGain (double dB);
/** 20 log10(gain), or -100 when gain is not above 1e-5 (NaN included). */
double gainToDb (double gain);

/** Where dB lies on a plot from minDb (0) to maxDb (1) with 0 dB in the middle (0.5), each half scaled on its
    own; not clamped. */
double gainToPlotPosition (double dB, double minDb, double maxDb);

/** The band type the audio plays for a real type value: the nearest integer, halves to the even neighbour
    (2.5 plays a peak). Values that are not finite or lie far outside 0..4 give -1, which no design takes. */
int nearestBandType (double realTypeValue);

/** True when fsHz may be designed with: positive and finite. */
bool isUsableSampleRate (double fsHz);
