#include "VisualAudioBufferProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace
{
constexpr int blockSize = VisualAudioBufferProvider::blockSize;

// Pushes n pairs whose left value counts up from `first` and whose right value is its negation.
void pushRamp (VisualAudioBufferProvider& provider, int first, int n)
{
    for (int i = 0; i < n; ++i)
        provider.pushSample ((float) (first + i), (float) -(first + i));
}

TEST (VisualAudioBufferProvider, HandsOverNothingBeforeAWholeBlock)
{
    VisualAudioBufferProvider provider;
    float* left = nullptr;
    float* right = nullptr;

    pushRamp (provider, 0, blockSize - 1);
    EXPECT_FALSE (provider.fetchLatestBlock (left, right));
    EXPECT_EQ (left, nullptr);
    EXPECT_EQ (right, nullptr);
}

TEST (VisualAudioBufferProvider, HandsOverEachCompletedBlockOnce)
{
    VisualAudioBufferProvider provider;
    float* left = nullptr;
    float* right = nullptr;

    pushRamp (provider, 0, blockSize);
    ASSERT_TRUE (provider.fetchLatestBlock (left, right));
    EXPECT_EQ (left[0], 0.0f);
    EXPECT_EQ (left[blockSize - 1], (float) (blockSize - 1));
    EXPECT_EQ (right[blockSize - 1], (float) -(blockSize - 1));
    EXPECT_FALSE (provider.fetchLatestBlock (left, right));
}

TEST (VisualAudioBufferProvider, ALateReaderGetsTheFirstBlockThenFreshOnes)
{
    VisualAudioBufferProvider provider;
    float* left = nullptr;
    float* right = nullptr;

    pushRamp (provider, 0, 3 * blockSize); // the two blocks after the first are dropped
    ASSERT_TRUE (provider.fetchLatestBlock (left, right));
    EXPECT_EQ (left[0], 0.0f);
    const auto* firstHalf = left;

    pushRamp (provider, 10000, blockSize);
    ASSERT_TRUE (provider.fetchLatestBlock (left, right));
    EXPECT_EQ (left[0], 10000.0f);
    EXPECT_NE (left, firstHalf); // the halves alternate

    pushRamp (provider, 20000, blockSize);
    ASSERT_TRUE (provider.fetchLatestBlock (left, right));
    EXPECT_EQ (left, firstHalf);
    EXPECT_EQ (left[5], 20005.0f);
}

TEST (VisualAudioBufferProvider, RestartBlockStartsTheHalfAgain)
{
    VisualAudioBufferProvider provider;
    float* left = nullptr;
    float* right = nullptr;

    pushRamp (provider, 0, 100);
    provider.restartBlock();
    pushRamp (provider, 1000, blockSize - 1);
    EXPECT_FALSE (provider.fetchLatestBlock (left, right));
    pushRamp (provider, 5000, 1);
    ASSERT_TRUE (provider.fetchLatestBlock (left, right));
    EXPECT_EQ (left[0], 1000.0f);
}

// Runs of interleaved frames and of mono samples land as the same pairs pushed one at a time would: across block
// ends, and dropped while a completed block waits.
TEST (VisualAudioBufferProvider, RunsLandAsSinglePushesDo)
{
    for (const bool mono : { false, true })
    {
        VisualAudioBufferProvider runs, singles;
        std::vector<float> samples;
        int next = 0;
        for (const int run : { 1, 7, 333, 200, 1000, 64, 511, 3 * blockSize })
        {
            samples.clear();
            for (int i = 0; i < run; ++i, ++next)
            {
                samples.push_back ((float) next);
                if (!mono)
                    samples.push_back ((float) -next);
                singles.pushSample ((float) next, mono ? (float) next : (float) -next);
            }
            if (mono)
                runs.pushMono (samples.data(), run);
            else
                runs.pushFrames (samples.data(), run);

            float *runLeft = nullptr, *runRight = nullptr, *singleLeft = nullptr, *singleRight = nullptr;
            const bool taken = runs.fetchLatestBlock (runLeft, runRight);
            ASSERT_EQ (taken, singles.fetchLatestBlock (singleLeft, singleRight)) << "run " << run;
            if (taken)
            {
                EXPECT_TRUE (std::equal (runLeft, runLeft + blockSize, singleLeft)) << "run " << run;
                EXPECT_TRUE (std::equal (runRight, runRight + blockSize, singleRight)) << "run " << run;
            }
        }
    }
}

// The audio thread pushes a running count (left) and its negation (right); every block the reader takes must
// be a rising run with matching channels, later than the block before. Run under ThreadSanitizer by the
// sanitizer build, which sees any unordered access.
TEST (VisualAudioBufferProvider, ReaderNeverSeesATornBlock)
{
    VisualAudioBufferProvider provider;
    std::atomic<bool> done{ false };
    constexpr int samplesToWrite = 2'000'000;

    std::thread writer (
        [&]
        {
            for (int i = 0; i < samplesToWrite; ++i)
                provider.pushSample ((float) i, (float) -i);
            done = true;
        });

    int blocksRead = 0;
    int faults = 0;
    float previousEnd = -1.0f;

    while (!done.load() || blocksRead == 0)
    {
        float* left = nullptr;
        float* right = nullptr;

        if (!provider.fetchLatestBlock (left, right))
        {
            std::this_thread::yield();
            continue;
        }

        ++blocksRead;
        faults += left[0] <= previousEnd ? 1 : 0;

        for (int i = 0; i < blockSize; ++i)
            faults += (right[i] != -left[i] || (i > 0 && left[i] <= left[i - 1])) ? 1 : 0;

        previousEnd = left[blockSize - 1];
    }

    writer.join();
    EXPECT_EQ (faults, 0);
    EXPECT_GT (blocksRead, 0);
}
} // namespace
