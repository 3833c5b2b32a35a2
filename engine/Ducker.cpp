#include "Ducker.h"

#include <cmath>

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

void Ducker::track (float levelDb)
{
    const float reduction = levelDb < threshold ? 0.0f : (levelDb - threshold) * slope;
    const float x = reduction * reduction;
    const float c = x > envelope ? attackCoefficient : releaseCoefficient;
    envelope = std::fma (c, x, (1.0f - c) * envelope);
    // One infinite or NaN level would otherwise hold the envelope, and the wet signal, there for good.
    if (!std::isfinite (envelope))
        envelope = 0.0f;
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
