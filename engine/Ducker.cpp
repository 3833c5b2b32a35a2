#include "Ducker.h"

#include "Float4Maths.h"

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
} // namespace

Ducker::Ducker()
{
    updateTimeConstants();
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
    // No reduction is exactly unity gain; the power is only worth its cost when there is something to reduce.
    if (envelope == 0.0f)
        return 1.0f;
    return std::pow (10.0f, -std::sqrt (envelope) / 20.0f);
}

float Ducker::computeGain (float levelDb)
{
    track (levelDb);
    return gain();
}

} // namespace halvane
