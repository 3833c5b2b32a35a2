#include "Ducker.h"

#include "Float4Maths.h"
#include "SimdPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvane
{

namespace
{
float onePoleCoefficient (float seconds, float sampleRate)
{
    return 1.0f - std::exp (-1.0f / (seconds * sampleRate));
}

bool processorHasFma()
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    // The compiler's check also asks the operating system whether it saves the registers the instruction uses.
    __builtin_cpu_init();
    return widestSimdPath() != SimdPath::sse2 && __builtin_cpu_supports ("fma");
#else
    return false;
#endif
}

/** What the envelope's step reads besides the level and the envelope. */
struct EnvelopeStep
{
    float threshold, slope, attackCoefficient, releaseCoefficient;
};

/** Follows count levels from envelope, writing the envelope after each to envelopes when it is given; returns the
    last. fused(a, b, c) is a * b + c rounded once, in the lowest lane. */
template <typename Fused>
inline float followLevels (const EnvelopeStep& step, float envelope, const float* levelsDb, float* envelopes, int count,
                           Fused fused)
{
    // Without branches: with a noisy input, whether a level is over the threshold and whether the envelope deepens
    // change from sample to sample. Both coefficients' steps are worked out and the one that applies is kept, the
    // same bits as choosing the coefficient first.
    const __m128 threshold = _mm_set_ss (step.threshold);
    const __m128 slope = _mm_set_ss (step.slope);
    const __m128 attack = _mm_set_ss (step.attackCoefficient);
    const __m128 release = _mm_set_ss (step.releaseCoefficient);
    const __m128 attackKeeps = _mm_set_ss (1.0f - step.attackCoefficient);
    const __m128 releaseKeeps = _mm_set_ss (1.0f - step.releaseCoefficient);
    __m128 e = _mm_set_ss (envelope);
    for (int i = 0; i < count; ++i)
    {
        const __m128 level = _mm_load_ss (levelsDb + i);
        const __m128 over = _mm_mul_ss (_mm_sub_ss (level, threshold), slope);
        const __m128 reduction = _mm_andnot_ps (_mm_cmplt_ss (level, threshold), over);
        const __m128 x = _mm_mul_ss (reduction, reduction);
        const __m128 deepens = _mm_cmplt_ss (e, x);
        const __m128 attacked = fused (attack, x, _mm_mul_ss (attackKeeps, e));
        const __m128 released = fused (release, x, _mm_mul_ss (releaseKeeps, e));
        e = _mm_or_ps (_mm_and_ps (deepens, attacked), _mm_andnot_ps (deepens, released));
        // One infinite or NaN level would otherwise hold the envelope, and the wet signal, there for good. A branch
        // the processor predicts keeps the test off the chain from one envelope to the next.
        if (__builtin_expect (!std::isfinite (_mm_cvtss_f32 (e)), 0))
            e = _mm_setzero_ps();
        if (envelopes != nullptr)
            _mm_store_ss (envelopes + i, e);
    }
    return _mm_cvtss_f32 (e);
}

float followWithLibrary (const EnvelopeStep& step, float envelope, const float* levelsDb, float* envelopes, int count)
{
    return followLevels (step, envelope, levelsDb, envelopes, count,
                         [] (__m128 a, __m128 b, __m128 c)
                         { return _mm_set_ss (std::fma (_mm_cvtss_f32 (a), _mm_cvtss_f32 (b), _mm_cvtss_f32 (c))); });
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The same loop with the multiply-add inlined as the instruction; only called where the processor has it.
__attribute__ ((target ("fma"))) float followWithInstruction (const EnvelopeStep& step, float envelope,
                                                              const float* levelsDb, float* envelopes, int count)
{
    return followLevels (
        step, envelope, levelsDb, envelopes, count,
        [] (__m128 a, __m128 b, __m128 c)
        { return _mm_set_ss (__builtin_fmaf (_mm_cvtss_f32 (a), _mm_cvtss_f32 (b), _mm_cvtss_f32 (c))); });
}
#else
float followWithInstruction (const EnvelopeStep& step, float envelope, const float* levelsDb, float* envelopes,
                             int count)
{
    return followWithLibrary (step, envelope, levelsDb, envelopes, count);
}
#endif

float gainForEnvelope (float envelope)
{
    // No reduction is exactly unity gain; the power is only worth its cost when there is something to reduce.
    if (envelope == 0.0f)
        return 1.0f;
    return std::pow (10.0f, -std::sqrt (envelope) / 20.0f);
}
} // namespace

Ducker::Ducker()
    : fmaInstruction (processorHasFma())
{
    updateTimeConstants();
}

void Ducker::setFmaInstruction (bool useInstruction)
{
    fmaInstruction = useInstruction && processorHasFma();
}

bool Ducker::staysAtRest (const float* levelsDb, int count) const
{
    // With no reduction to smooth, levels below the threshold ask for none: the envelope would stay at 0 (+0, as
    // the step gives for them) and the gain at 1.
    if (envelope != 0.0f)
        return false;
    int below = 0;
    for (int i = 0; i < count; ++i)
        below += levelsDb[i] < threshold ? 1 : 0;
    return below == count;
}

void Ducker::trackAll (const float* levelsDb, int count)
{
    if (staysAtRest (levelsDb, count))
    {
        envelope = 0.0f;
        return;
    }
    const EnvelopeStep step{ threshold, slope, attackCoefficient, releaseCoefficient };
    envelope = fmaInstruction ? followWithInstruction (step, envelope, levelsDb, nullptr, count)
                              : followWithLibrary (step, envelope, levelsDb, nullptr, count);
}

void Ducker::computeGains (float* levelsDbToGains, int count)
{
    if (staysAtRest (levelsDbToGains, count))
    {
        envelope = 0.0f;
        std::fill_n (levelsDbToGains, count, 1.0f);
        return;
    }
    const EnvelopeStep step{ threshold, slope, attackCoefficient, releaseCoefficient };
    envelope = fmaInstruction ? followWithInstruction (step, envelope, levelsDbToGains, levelsDbToGains, count)
                              : followWithLibrary (step, envelope, levelsDbToGains, levelsDbToGains, count);
    for (int i = 0; i < count; ++i)
        levelsDbToGains[i] = gainForEnvelope (levelsDbToGains[i]);
}

void Ducker::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    updateTimeConstants();
    envelope = 0.0f;
}

void Ducker::updateTimeConstants()
{
    attackCoefficient = onePoleCoefficient (attackTime, sampleRate);
    releaseCoefficient = onePoleCoefficient (releaseTime, sampleRate);
}

void Ducker::setThreshold (float dB)
{
    threshold = dB;
}

void Ducker::setAttack (float seconds)
{
    attackTime = seconds;
    attackCoefficient = onePoleCoefficient (attackTime, sampleRate);
}

void Ducker::setRelease (float seconds)
{
    releaseTime = seconds;
    releaseCoefficient = onePoleCoefficient (releaseTime, sampleRate);
}

void Ducker::setRatio (float newRatio)
{
    ratio = newRatio;
    inverseRatio = 1.0f / ratio;
    slope = inverseRatio - 1.0f;
}

void Ducker::levelsInDecibels (float* samples, int count)
{
    const Float4 decibelsPerNeper = splat (8.68588924f); // 20 / ln 10 as the nearest float
    const Float4 infinity = splat (std::numeric_limits<float>::infinity());
    const auto levels = [&] (Float4 x)
    {
        const Float4 magnitude = { _mm_andnot_ps (_mm_set1_ps (-0.0f), x.v) };
        Float4 db = log4 (magnitude) * decibelsPerNeper;
        // log4 gives NaN for 0 and a finite value for infinity
        selectWhere (db, _mm_cmpeq_ps (magnitude.v, _mm_setzero_ps()), -infinity);
        selectWhere (db, _mm_cmpeq_ps (magnitude.v, infinity.v), infinity);
        return db;
    };
    int i = 0;
    for (; i + 4 <= count; i += 4)
        _mm_storeu_ps (samples + i, levels ({ _mm_loadu_ps (samples + i) }).v);
    if (i < count)
    {
        alignas (16) float rest[4] = {};
        std::copy (samples + i, samples + count, rest);
        _mm_store_ps (rest, levels ({ _mm_load_ps (rest) }).v);
        std::copy (rest, rest + (count - i), samples + i);
    }
}

float Ducker::gain() const
{
    return gainForEnvelope (envelope);
}

float Ducker::computeGain (float levelDb)
{
    track (levelDb);
    return gain();
}

} // namespace halvane
