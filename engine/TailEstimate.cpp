// How long the wet output rings. Its energy envelope is worked out per frequency as decays in cascade: the late
// network's combs (60 dB per decay time, plus the damping filter's loss per pass, slowest in the longest comb), fed
// through the two stages of the input diffuser (for the share Diffusion blends in) and heard through the two stages
// of the output diffuser; and beside the loops, the modulated combs' undamped pass of their input through the same
// diffusers, which outlasts the loops at short decay times. Each allpass stage spreads the energy it is given over
// its ring, so a cascade's envelope is its level times the convolution of the stages' normalised envelopes (a sum of
// exponentials). The levels come from what feeds the network (pre-EQ, early taps) and what follows it (post-EQ,
// early/late mix, width, wet gain), on a logarithmic grid of frequencies weighted by the bandwidth each stands for.
// The time the peak level falls to -120 dBFS is then found by bisection.
#include "TailEstimate.h"

#include "LateNetwork.h"
#include "EngineConstants.h"
#include "Float4Maths.h"
#include "PreDelay.h"
#include "ReverbEngine.h"
#include "ReverbTypeTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <initializer_list>

namespace halvane
{

namespace
{
constexpr double kFallbackRateHz = 48000.0;
constexpr double kSilenceDb = -120.0;
// A Decay or Damping that is not a number reads as the longest decay (the parameter's 25 s ceiling) and as no damping
// (its 20 kHz ceiling): an unusable setting reports the longest tail, never one cut short.
constexpr double kFallbackDecaySeconds = 25.0;
constexpr double kFallbackDampingHz = 20000.0;

// Power of the loops and of the modulated combs' undamped pass at t = 0 for a unit response of everything around
// them, fitted to the engine's rendered impulse responses at kFittedRateHz (their peak sample: the peak-to-power
// ratio of a dense tail is in them). A one-sample impulse carries energy in proportion to the sample's length, so at
// another rate the tail's power per sample scales by kFittedRateHz / rate.
constexpr double kLateLevel = 2.0e-3;
constexpr double kPassLevel = 3.0e-3;
constexpr double kFittedRateHz = 48000.0;
// What the estimate adds to the time found, for what the model leaves out (the grid, the noise of a peak level)...
constexpr double kMarginFactor = 1.065;
// ... and to the shortest tails, whose first tens of milliseconds are a few discrete echoes, not an envelope. Hosts
// act on a tail in whole blocks of about this length or more.
constexpr double kShortestExtraSeconds = 0.02;

// Frequency grid: logarithmic from kLowestHz to the highest frequency the EQ designs at, just under half the rate.
constexpr int kBins = 36;
constexpr double kLowestHz = 0.05;
constexpr double kTopBinShareOfRate = 0.49;
static_assert (static_cast<float> (kTopBinShareOfRate) == kHighestDesignFrequencyRatio);

/** Most stages in one cascade: the combs, two input diffuser stages and two output diffuser stages. */
constexpr int kMaxStages = 5;
// A cascade's weights divide by the differences of its rates, so two equal rates would make them infinite. A rate
// within kCloseRateShare of another is moved up by kRateNudge, which changes the envelope by as little and lands it
// clear of the rate it was close to.
constexpr double kCloseRateShare = 1.0e-3;
constexpr double kRateNudge = 1.002;

// Decibels per second of a stage that does not ring at all (no gain or no delay): over within a nanosecond. Also the
// rate the search for the slowest term starts from.
constexpr double kNoRingRate = 1.0e9;
// A pole radius or loop gain of 1 would ring forever (log10 1 = 0): both are held below this, whose 120 dB ring lasts
// 13.8 million samples (nearly 5 minutes at 48 kHz), longer than any setting rings.
constexpr double kLargestLoopGain = 0.999999;
// Floor of a magnitude before it divides or goes into a logarithm: -240 dB, far below anything audible.
constexpr double kSmallestMagnitude = 1.0e-12;

// The search for the time the peak level reaches silence doubles the time up to kMaxDoublings times (a span of 2^40
// from a start of 1 / the slowest rate: the envelope falls below silence long before), then halves the interval that
// holds the crossing kHalvings times, to within 2^-24 of its length: far finer than the margin added after.
constexpr int kMaxDoublings = 40;
constexpr int kHalvings = 24;

/** The energy envelope of a cascade of exponential decays, e^(-r0 t) convolved with the normalised r_k e^(-r_k t)
    of the others: sum over i of weight_i e^(-r_i t). Its rates are in nepers of power per second. */
struct Cascade
{
    std::array<double, kMaxStages> rates{}, weights{};
    int count = 0;

    Cascade (std::initializer_list<double> stageRates)
    {
        for (const double r : stageRates)
        {
            double moved = r;
            for (int j = 0; j < count; ++j)
                if (std::abs (moved - rates[static_cast<std::size_t> (j)]) < kCloseRateShare * moved)
                    moved *= kRateNudge;
            rates[static_cast<std::size_t> (count++)] = moved;
        }
        for (int i = 0; i < count; ++i)
        {
            double w = 1.0 / rates[0];
            for (int j = 0; j < count; ++j)
                w *= j == i ? rates[static_cast<std::size_t> (j)]
                            : rates[static_cast<std::size_t> (j)] /
                                  (rates[static_cast<std::size_t> (j)] - rates[static_cast<std::size_t> (i)]);
            weights[static_cast<std::size_t> (i)] = w;
        }
    }
};

using Complex = std::complex<double>;

double finiteOr (float value, double fallback)
{
    return std::isfinite (value) ? static_cast<double> (value) : fallback;
}

/** |H(e^jw)| of lane 0 of a biquad. */
double magnitude (const BiquadCoefficients4& c, double w)
{
    const Complex z1 = std::polar (1.0, -w), z2 = z1 * z1;
    const Complex num = static_cast<double> (lane0 (c.b0)) + static_cast<double> (lane0 (c.b1)) * z1 +
                        static_cast<double> (lane0 (c.b2)) * z2;
    const Complex den = 1.0 + static_cast<double> (lane0 (c.a1)) * z1 + static_cast<double> (lane0 (c.a2)) * z2;
    return std::abs (num) / std::max (std::abs (den), kSmallestMagnitude);
}

/** The band's design at rate, as the engine's EQ makes it; a bypassed band or one with a setting that is not a
    number is flat. */
BiquadCoefficients4 bandDesign (const TailEqBand& band, float rate)
{
    if (band.bypassed || !std::isfinite (band.frequencyHz) || !std::isfinite (band.q) || !std::isfinite (band.gainDb))
        return flatSection();
    return designBand (band.type, splat (rate), splat (band.frequencyHz), splat (band.q),
                       dbToGain4 (splat (band.gainDb)));
}

/** Seconds a biquad's impulse response takes to ring down by 120 dB: from its slowest pole. */
double ringSeconds (const BiquadCoefficients4& c, double rate)
{
    const double a1 = static_cast<double> (lane0 (c.a1)), a2 = static_cast<double> (lane0 (c.a2));
    const double discriminant = a1 * a1 - 4.0 * a2;
    const double radius =
        discriminant < 0.0 ? std::sqrt (std::max (a2, 0.0)) : 0.5 * (std::abs (a1) + std::sqrt (discriminant));
    if (radius <= 0.0)
        return 0.0;
    return -kSilenceDb / (-20.0 * std::log10 (std::min (radius, kLargestLoopGain)) * rate);
}

/** Decibels per second an allpass stage of gain g on a delay of delaySamples rings down at. */
double ringRate (float gain, float delaySamples, double rate)
{
    const double g = std::abs (static_cast<double> (gain));
    if (g <= 0.0 || delaySamples <= 0.0f)
        return kNoRingRate;
    return -20.0 * std::log10 (std::min (g, kLargestLoopGain)) * rate / static_cast<double> (delaySamples);
}

double longestLane (Float4 v)
{
    return std::max ({ lane (v, 0), lane (v, 1), lane (v, 2), lane (v, 3) });
}

/** The early taps of both sides as the engine sets them for spread: magnitude of the larger side's sum at w. */
class EarlyTaps
{
public:
    EarlyTaps (const ReverbTypeTable& table, float spread)
    {
        const auto n = static_cast<std::size_t> (table.earlyCount / 2);
        const Float4 s = splat (spread);
        for (std::size_t i = 0; i < n; ++i)
        {
            const Float4 right = table.earlyGains[n + i];
            const Float4 left = right * dbToGain4 (table.earlySpreadDb[n + i] * s + (one() - s));
            for (int k = 0; k < 4; ++k)
            {
                delays[count] = lane (table.earlyDelays[i], k);
                leftGains[count] = lane (left, k);
                rightGains[count] = lane (right, k);
                lastTap = std::max (lastTap, static_cast<double> (delays[count]));
                ++count;
            }
        }
    }

    double magnitudeAt (double w) const
    {
        Complex left, right;
        for (std::size_t i = 0; i < count; ++i)
        {
            const Complex phase = std::polar (1.0, -w * static_cast<double> (delays[i]));
            left += static_cast<double> (leftGains[i]) * phase;
            right += static_cast<double> (rightGains[i]) * phase;
        }
        return std::max (std::abs (left), std::abs (right));
    }

    /** Delay of the last reflection, samples. */
    double lastTap = 0.0;

private:
    static constexpr std::size_t kMaxTaps = 4 * ReverbTypeTable::kMaxEarly / 2;
    std::array<float, kMaxTaps> delays{}, leftGains{}, rightGains{};
    std::size_t count = 0;
};

/** Loss of the late combs' damping filter per pass at w, in decibels (0 at DC). */
class DampingLoss
{
public:
    DampingLoss (double dampingHz, double rate)
    {
        // the engine's own coefficients, from a comb that holds no line
        DampedComb comb;
        comb.sampleRate = splat (static_cast<float> (rate));
        comb.setDamping (splat (static_cast<float> (dampingHz)));
        c0 = static_cast<double> (lane0 (comb.inputCoef));
        c1 = static_cast<double> (lane0 (comb.feedbackCoef));
    }

    double at (double w) const
    {
        const double gain = c0 / std::max (std::abs (1.0 + c1 * std::polar (1.0, -w)), kSmallestMagnitude);
        return -20.0 * std::log10 (std::max (std::min (gain, 1.0), kSmallestMagnitude));
    }

private:
    double c0 = 1.0, c1 = 0.0;
};

/** Below the combs' lowest modes each lane holds one mode at 0 Hz, whose strength goes as 1 / its delay, and the
    network sums the four lanes of a comb with alternating signs (lateGain's lane signs): there the lanes largely
    cancel. The power that is left, against the lanes' powers summed. */
double lowFrequencyShare (const ReverbTypeTable& table)
{
    const auto pairs = static_cast<std::size_t> (table.lateCount / 2);
    double coherent = 0.0, incoherent = 0.0;
    for (std::size_t i = 0; i < pairs; ++i)
        for (int k = 0; k < 4; ++k)
        {
            const double strength = 1.0 / static_cast<double> (lane (table.lateDelays[i], k));
            coherent += (k % 2 == 0 ? strength : -strength);
            incoherent += strength * strength;
        }
    return std::min (1.0, coherent * coherent / incoherent);
}

/** The peak a signal of the given power reaches, squared, against that of the broadband tail the levels were
    fitted to. The highest of N independent Gaussian samples is about sqrt (2 ln N) deviations; a tail whose power
    sits at low frequencies holds few independent samples in the stretch that decides its last peak, down to a slow
    wave's sqrt 2. meanHz is the power's mean frequency. */
double peakToPower (double meanHz)
{
    constexpr double kStretchSeconds = 0.05;
    constexpr double kBroadbandHz = 12000.0;
    const auto squaredCrest = [] (double hz) { return std::max (2.0, 2.0 * std::log (2.0 * hz * kStretchSeconds)); };
    return squaredCrest (meanHz) / squaredCrest (kBroadbandHz);
}

/** The wet output's energy envelope: a sum of exponentials, terms of equal rate merged. */
class Envelope
{
public:
    /** Adds a cascade whose power at t = 0 (before the stages spread it) is power, at a bin of frequency hz. */
    void add (const Cascade& cascade, double power, double hz)
    {
        for (int i = 0; i < cascade.count; ++i)
        {
            const double r = cascade.rates[static_cast<std::size_t> (i)];
            const double w = power * cascade.weights[static_cast<std::size_t> (i)];
            std::size_t k = 0;
            while (k < used && terms[k].rate != r)
                ++k;
            if (k == used)
            {
                if (used == terms.size())
                    return;
                terms[used++] = { r, 0.0, 0.0 };
            }
            terms[k].weight += w;
            terms[k].weightedHz += w * hz;
        }
    }

    /** Squared peak level at time t. */
    double peakPowerAt (double t) const
    {
        double sum = 0.0, moment = 0.0;
        for (std::size_t k = 0; k < used; ++k)
        {
            const double e = std::exp (-terms[k].rate * t);
            sum += terms[k].weight * e;
            moment += terms[k].weightedHz * e;
        }
        return sum > 0.0 ? sum * peakToPower (std::max (moment / sum, 0.0)) : 0.0;
    }

    /** The slowest rate of any term. */
    double slowestRate() const
    {
        double slowest = kNoRingRate;
        for (std::size_t k = 0; k < used; ++k)
            slowest = std::min (slowest, terms[k].rate);
        return slowest;
    }

private:
    struct Term
    {
        double rate, weight, weightedHz;
    };
    std::array<Term, 256> terms{};
    std::size_t used = 0;
};

/** Nepers of power per second of a decay of decibelsPerSecond. */
double neperRate (double decibelsPerSecond)
{
    return decibelsPerSecond * std::log (10.0) / 10.0;
}

/** The settings as the estimate reads them: each limited to its range, one that is not a number read as its
    fallback. */
struct Reading
{
    double wet, mix, rate, decay, diffusion, spread, preDelaySeconds, dampingHz;
    float rateF;
    ReverbTypeTable table;

    explicit Reading (const TailSettings& settings)
        : wet (std::clamp (finiteOr (settings.wetGain, 1.0), 0.0, 1.0))
        , mix (std::clamp (finiteOr (settings.lateMix, 1.0), 0.0, 1.0))
        , rate (std::isfinite (settings.sampleRateHz) && settings.sampleRateHz >= ReverbEngine::kMinimumSampleRate
                    ? static_cast<double> (settings.sampleRateHz)
                    : kFallbackRateHz)
        , decay (std::max (finiteOr (settings.decaySeconds, kFallbackDecaySeconds),
                           static_cast<double> (ReverbEngine::kShortestDecaySeconds)))
        , diffusion (std::clamp (finiteOr (settings.diffusion, 1.0), 0.0, 1.0))
        , spread (std::clamp (finiteOr (settings.spread, 0.0), 0.0, 1.0))
        , preDelaySeconds (std::clamp (finiteOr (settings.preDelayMs, 0.0), 0.0,
                                       static_cast<double> (PreDelay::kLongestMilliseconds)) /
                           1000.0)
        , dampingHz (finiteOr (settings.dampingHz, kFallbackDampingHz))
        , rateF (static_cast<float> (rate))
        , table (buildReverbTypeTable (std::clamp (settings.reverbType, 0, kReverbTypeCount - 1), rateF))
    {
    }
};

/** The network's parts whose decays make up the envelope: the combs and the diffusers' stages. */
struct Network
{
    /** The longest comb delay, samples. */
    double longestComb = 0.0;
    /** lowFrequencyShare of the combs. */
    double nearDc = 0.0;
    /** The combs' loss per second, decibels, without damping. */
    double combDecayRate = 0.0;
    /** Rates of the two stages of the input diffuser (in0, in1) and of the output diffuser (out0, out1). */
    double in0 = 0.0, in1 = 0.0, out0 = 0.0, out1 = 0.0;

    explicit Network (const Reading& r)
    {
        for (std::size_t i = 0; i < static_cast<std::size_t> (r.table.lateCount); ++i)
            longestComb = std::max (longestComb, longestLane (r.table.lateDelays[i]));
        nearDc = lowFrequencyShare (r.table);
        combDecayRate = 60.0 / r.decay;
        // the two stages of the left chain of each diffuser (lane 1 into lane 0; the right chain is the same)
        const double rate = r.rate;
        const auto stageRate = [rate] (Float4 gains, Float4 delays, int k)
        { return neperRate (ringRate (lane (gains, k), lane (delays, k), rate)); };
        in0 = stageRate (r.table.diffuserGains, r.table.diffuserDelays, 0);
        in1 = stageRate (r.table.diffuserGains, r.table.diffuserDelays, 1);
        const Float4 outputDelays = kOutputDiffuserSeconds * splat (r.rateF);
        out0 = stageRate (kOutputDiffuserGains, outputDelays, 0);
        out1 = stageRate (kOutputDiffuserGains, outputDelays, 1);
    }
};

/** The wet output's envelope: at each bin of the grid, the loops and the modulated combs' pass, each straight from
    the input and through the early taps and the input diffuser, scaled by what feeds and follows the network. */
Envelope wetEnvelope (const Reading& r, const Network& net, const EarlyTaps& early, const BiquadCoefficients4& preEq,
                      const BiquadCoefficients4& postEq)
{
    const double rate = r.rate;
    const DampingLoss damping (r.dampingHz, rate);
    // at a spread of 0 both outputs carry the sum of the two sides
    const double width = r.spread + 2.0 * kSqrtHalfTuned * (1.0 - r.spread);
    const double after = static_cast<double> (kWetGain) * r.mix * width * r.wet * std::sqrt (kFittedRateHz / rate);

    const Cascade passDirect{ net.out1, net.out0 };
    const Cascade passDiffused{ net.in1, net.in0, net.out1, net.out0 };
    Envelope envelope;
    const double nyquist = kTopBinShareOfRate * rate;
    const double step = std::log (nyquist / kLowestHz) / (kBins - 1);
    for (int bin = 0; bin < kBins; ++bin)
    {
        // each bin stands for the band between its neighbours' midpoints, as a share of the whole band
        const double hz = kLowestHz * std::exp (step * bin);
        const double lower = bin == 0 ? 0.0 : hz * std::exp (-0.5 * step);
        const double upper = bin == kBins - 1 ? 0.5 * rate : hz * std::exp (0.5 * step);
        const double share = (upper - lower) / (0.5 * rate);
        const double w = 2.0 * kPi * hz / rate;

        const double eqs = magnitude (preEq, w) * magnitude (postEq, w) * after;
        const double direct = share * std::pow ((1.0 - r.diffusion) * eqs, 2.0);
        const double diffused = share * std::pow (r.diffusion * early.magnitudeAt (w) * eqs, 2.0);
        // from the mode spacing of the longest comb down, the lanes' 0 Hz modes take over
        const double modes = hz * net.longestComb / rate;
        const double lanes = net.nearDc + (1.0 - net.nearDc) * std::min (1.0, modes * modes);
        const double combs = neperRate (net.combDecayRate + damping.at (w) * rate / net.longestComb);

        envelope.add (Cascade{ combs, net.out1, net.out0 }, direct * lanes * kLateLevel, hz);
        // the early taps and the diffuser's ring reach those modes spread over tens of milliseconds, which they
        // keep only in part: half the cancellation, in decibels, fitted to the rendered responses
        envelope.add (Cascade{ combs, net.in1, net.in0, net.out1, net.out0 }, diffused * std::sqrt (lanes) * kLateLevel,
                      hz);
        envelope.add (passDirect, direct * kPassLevel, hz);
        envelope.add (passDiffused, diffused * kPassLevel, hz);
    }
    return envelope;
}

/** The last time the envelope's peak is still at -120 dB: from past the slowest rise (1 / the slowest rate) double
    until below, then halve the interval that holds the crossing. */
double silenceTime (const Envelope& envelope)
{
    const double silence = std::pow (10.0, kSilenceDb / 10.0);
    double below = 1.0 / envelope.slowestRate(), above = 0.0;
    for (int doubling = 0; doubling < kMaxDoublings && envelope.peakPowerAt (below) >= silence; ++doubling)
    {
        above = below;
        below *= 2.0;
    }
    for (int halving = 0; halving < kHalvings; ++halving)
    {
        const double middle = 0.5 * (above + below);
        (envelope.peakPowerAt (middle) >= silence ? above : below) = middle;
    }
    return below;
}
} // namespace

double estimateTailSeconds (const TailSettings& settings) noexcept
{
    const Reading r (settings);
    if (r.wet <= 0.0)
        return 0.0;

    const Network net (r);
    const EarlyTaps early (r.table, static_cast<float> (r.spread));
    const BiquadCoefficients4 preEq = bandDesign (settings.preEq, r.rateF);
    const BiquadCoefficients4 postEq = bandDesign (settings.postEq, r.rateF);
    const double t = silenceTime (wetEnvelope (r, net, early, preEq, postEq));

    // the early taps reach the output directly until the last one, and the pre-EQ rings on after it
    const double lastEarly = r.mix < 1.0 ? early.lastTap / r.rate + ringSeconds (preEq, r.rate) : 0.0;
    return r.preDelaySeconds + std::max (t * kMarginFactor + kShortestExtraSeconds, lastEarly);
}

} // namespace halvane
