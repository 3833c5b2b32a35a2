/*
 * Hands stereo blocks from a writer to a reader through two halves and one ready flag. The writer
 * fills one half, marks it completed, raises ready and moves to the other half. The reader takes
 * pointers to the completed half and lowers ready. While ready is up, incoming samples are
 * dropped.
 */
#include "VisualAudioBufferProvider.h"

#include <algorithm>

VisualAudioBufferProvider::VisualAudioBufferProvider() = default;

void VisualAudioBufferProvider::pushSample (float l, float r) noexcept
{
    // While a completed block waits, both halves stay still: the reader may be reading the one it took last.
    if (ready.load (std::memory_order_acquire))
        return;

    left[(std::size_t) writeHalf][(std::size_t) writePosition] = l;
    right[(std::size_t) writeHalf][(std::size_t) writePosition] = r;

    if (++writePosition == blockSize)
    {
        completedHalf = writeHalf;
        writePosition = 0;
        // The release store publishes the samples and completedHalf, and the reader's acquire load
        // of ready then sees both.
        ready.store (true, std::memory_order_release);
        writeHalf = 1 - writeHalf;
    }
}

template <int stride>
void VisualAudioBufferProvider::pushStrided (const float* leftSamples, const float* rightSamples, int count) noexcept
{
    for (int i = 0; i < count;)
    {
        if (ready.load (std::memory_order_acquire))
            return;
        // With 100 pairs left and 30 slots free, 30 pairs are copied and the block completes. The
        // next pass finds ready raised and drops the remaining 70.
        const auto pairs = std::min (count - i, blockSize - writePosition);
        auto* l = left[(std::size_t) writeHalf].data() + writePosition;
        auto* r = right[(std::size_t) writeHalf].data() + writePosition;
        for (int k = 0; k < pairs; ++k)
        {
            l[k] = leftSamples[(i + k) * stride];
            r[k] = rightSamples[(i + k) * stride];
        }
        i += pairs;
        writePosition += pairs;
        if (writePosition == blockSize)
        {
            completedHalf = writeHalf;
            writePosition = 0;
            ready.store (true, std::memory_order_release);
            writeHalf = 1 - writeHalf;
        }
    }
}

void VisualAudioBufferProvider::pushFrames (const float* interleaved, int count) noexcept
{
    // In interleaved frames, left samples sit at even indices and right samples at odd ones.
    pushStrided<2> (interleaved, interleaved + 1, count);
}

void VisualAudioBufferProvider::pushMono (const float* samples, int count) noexcept
{
    // The same samples fill both channels.
    pushStrided<1> (samples, samples, count);
}

bool VisualAudioBufferProvider::fetchLatestBlock (float*& l, float*& r)
{
    if (!ready.load (std::memory_order_acquire))
        return false;

    l = left[(std::size_t) completedHalf].data();
    r = right[(std::size_t) completedHalf].data();
    ready.store (false, std::memory_order_release);
    return true;
}

void VisualAudioBufferProvider::restartBlock() noexcept
{
    // Drops the partial block in the current half. The ready flag and any completed block are left
    // as they are.
    writePosition = 0;
}
