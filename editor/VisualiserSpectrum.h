#pragma once

#include "VisualiserAudioProvider.h"

#include <kiss_fft.h>

#include <array>
#include <memory>

/** The stereo dot display's analysis of one block: rescales the block in place so that quiet signals show,
    and takes a crude spectrum of its mid signal whose bins size and light the dots. Without a new block the
    spectrum decays. All memory is taken at construction. Message thread only. */
class VisualiserSpectrum
{
public:
    /** Samples per channel of one analysed block. */
    static constexpr int blockSize = VisualiserAudioProvider::blockSize;
    /** Spectrum bins kept; bin j drives dots 2j and 2j + 1. */
    static constexpr int binCount = blockSize / 2;

    VisualiserSpectrum();

    /** Divides both channels (blockSize samples each) by the square root of their peak, in place, and takes
        the spectrum of the mid signal under one sine period. Samples that are not finite count as 0. */
    void analyse (float* left, float* right) noexcept;
    /** One paint without a new block: every magnitude shrinks by the decay factor. */
    void decay() noexcept;

    /** Magnitude of bin (0..binCount - 1), scaled by 1 / binCount. */
    float getMagnitude (int bin) const noexcept { return magnitudes[(size_t) bin]; }

    /** Factor by which the magnitudes shrink per paint without a new block. */
    static constexpr float decayFactor = 0.8f;

private:
    struct ConfigDeleter
    {
        void operator() (kiss_fft_state* config) const noexcept;
    };

    std::unique_ptr<kiss_fft_state, ConfigDeleter> fftConfig;
    std::array<kiss_fft_cpx, blockSize> fftInput{};
    std::array<kiss_fft_cpx, blockSize> fftOutput{};
    std::array<float, binCount> magnitudes{};
};
