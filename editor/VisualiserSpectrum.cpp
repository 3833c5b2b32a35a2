#include "VisualiserSpectrum.h"

#include <algorithm>
#include <cmath>

namespace
{
// pi / 256 as a float: the weight sin(k x this) runs one full sine period over the block.
constexpr float weightStep = 0.012271847f;
// Stands in for the square root of a silent block's peak, so that the division stays finite.
constexpr float silentRoot = 0.00001f;

float finiteOrZero (float sample) noexcept
{
    return std::isfinite (sample) ? sample : 0.0f;
}
} // namespace

void VisualiserSpectrum::ConfigDeleter::operator() (kiss_fft_state* config) const noexcept
{
    kiss_fft_free (config);
}

VisualiserSpectrum::VisualiserSpectrum()
    : fftConfig (kiss_fft_alloc (blockSize, 0, nullptr, nullptr))
{
}

void VisualiserSpectrum::analyse (float* left, float* right) noexcept
{
    float peak = 0.0f;

    for (int k = 0; k < blockSize; ++k)
    {
        left[k] = finiteOrZero (left[k]);
        right[k] = finiteOrZero (right[k]);
        peak = std::max ({ peak, std::abs (left[k]), std::abs (right[k]) });
    }

    auto root = std::pow (peak, 0.5f);

    if (root == 0.0f)
        root = silentRoot;

    // The weighted mid signal fills the first half of the transform input as consecutive floats: point j holds
    // samples 2j and 2j + 1; the second half stays zero.
    std::array<float, blockSize> weighted{};

    for (int k = 0; k < blockSize; ++k)
    {
        weighted[(size_t) k] = (left[k] + right[k]) / root * std::sin ((float) k * weightStep);
        right[k] /= root;
        left[k] /= root;
    }

    for (int j = 0; j < binCount; ++j)
        fftInput[(size_t) j] = { weighted[(size_t) (2 * j)], weighted[(size_t) (2 * j + 1)] };

    if (fftConfig != nullptr)
        kiss_fft (fftConfig.get(), fftInput.data(), fftOutput.data());

    for (int j = 0; j < binCount; ++j)
    {
        const auto& bin = fftOutput[(size_t) j];
        magnitudes[(size_t) j] = std::sqrt (bin.r * bin.r + bin.i * bin.i) * (1.0f / (float) binCount);
    }
}

void VisualiserSpectrum::decay() noexcept
{
    for (auto& magnitude : magnitudes)
        magnitude *= decayFactor;
}
