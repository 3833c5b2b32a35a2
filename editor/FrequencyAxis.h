#pragma once

#include <cmath>

/** A logarithmic frequency axis from minHz at x = 0 to maxHz at x = width. Pure arithmetic, any thread. */
struct FrequencyAxis
{
    FrequencyAxis (double minFrequencyHz, double maxFrequencyHz)
        : minHz (minFrequencyHz)
        , maxHz (maxFrequencyHz)
        , logMax (std::log10 (maxFrequencyHz))
        , logRatio (std::log10 (minFrequencyHz) / logMax)
        , logScale (1.0 / (1.0 - logRatio))
    {
    }

    /** x of fHz on an axis width pixels long: (log10 f - log10 min) / (log10 max - log10 min) x width. */
    double toX (double fHz, double width) const { return (std::log10 (fHz) / logMax - logRatio) * logScale * width; }
    /** The frequency (Hz) at x on an axis width pixels long: min x (max / min)^(x / width). */
    double toFrequency (double x, double width) const
    {
        return std::pow (10.0, (x / width / logScale + logRatio) * logMax);
    }

    /** Frequencies at the two ends, Hz. */
    double minHz, maxHz;

private:
    double logMax, logRatio, logScale;
};
