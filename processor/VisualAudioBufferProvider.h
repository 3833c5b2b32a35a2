#pragma once

#include "VisualiserAudioProvider.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

/** Hands whole stereo blocks (blockSize samples) of the wet signal from the audio thread to the visualiser without a
    lock. Two halves: the writer fills one while the reader may hold the other; while a completed block waits
    for the reader, the writer drops what arrives. */
class VisualAudioBufferProvider : public VisualiserAudioProvider
{
public:
    VisualAudioBufferProvider();

    /** Audio thread: appends one sample pair; dropped while a completed block waits. */
    void pushSample (float left, float right) noexcept;
    /** Audio thread: appends count interleaved sample pairs, as count calls of pushSample. */
    void pushFrames (const float* interleaved, int count) noexcept;
    /** Audio thread: appends count mono samples, each as both sides, as count calls of pushSample. */
    void pushMono (const float* samples, int count) noexcept;

    /** Message thread: takes the completed block, if one waits. */
    bool fetchLatestBlock (float*& left, float*& right) override;

    /** Audio thread, while no reader holds a block it has not finished with (the processor's reset): starts
        the half being written over from its first sample. */
    void restartBlock() noexcept;

private:
    using Block = std::array<float, blockSize>;

    /** Appends count pairs: left from leftSamples and right from rightSamples, each stride floats apart. */
    template <int stride>
    void pushStrided (const float* leftSamples, const float* rightSamples, int count) noexcept;

    std::array<Block, 2> left{};
    std::array<Block, 2> right{};
    int32_t writeHalf = 0;     // audio thread only
    int32_t completedHalf = 0; // written by the audio thread before `ready` is released
    int32_t writePosition = 0; // audio thread only

    /** Set (release) by the audio thread once a block and completedHalf are stored; cleared (release) by the
        message thread once it has taken them. Both sides read it with acquire order. */
    std::atomic<bool> ready{ false };
};
