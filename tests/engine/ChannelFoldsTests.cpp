/*
 * Checks the channel folds. foldDown mixes a frame of one Float4 per channel down to a left/right
 * pair. foldOut spreads a pair over a given number of channels into the caller's array.
 * isSupportedChannelCount says which channel counts are accepted. Both folds are tested from
 * tables with one case per layout, each named from its label through caseName. Inputs are
 * splatted, so every lane carries the same value.
 */
#include "ChannelFolds.h"
#include "TestNames.h"

#include <gtest/gtest.h>

#include <vector>

using namespace halvane;

// One foldDown case: a label, the channel count, one input sample per channel, and the expected
// left and right values.
struct FoldCase
{
    const char* what;
    int channels;
    std::vector<float> in;
    float left, right;
};

class FoldDown : public ::testing::TestWithParam<FoldCase>
{
};

TEST_P (FoldDown, MixesTheFrameToAPair)
{
    const auto c = GetParam();
    std::vector<Float4> frame;
    for (float x : c.in)
        frame.push_back (splat (x));
    // Worked 5.0 case, inputs 1 to 5: left = 1 + 0.707 x (3 + 4) = 5.949. The centre's 3 feeds
    // both sides, and channel 3 counts as a surround here. In 5.1 the 100 at index 3 is left out.
    // In quad each side is half front plus half rear, e.g. 0.5 x (1 + 3) = 2.
    const auto pair = foldDown (frame.data(), c.channels);
    // Left is read from lane 0 and right from lane 3, so two different lanes of the result are
    // covered.
    EXPECT_FLOAT_EQ (lane (pair.left, 0), c.left);
    EXPECT_FLOAT_EQ (lane (pair.right, 3), c.right);
}

// channels: 0 L, 1 R, 2 C, 3 LFE (ignored), then surrounds
INSTANTIATE_TEST_SUITE_P (
    ChannelCounts, FoldDown,
    ::testing::Values (FoldCase{ "stereo", 2, { 1, 2 }, 1, 2 },
                       FoldCase{ "quad with silent rears", 4, { 1, 2, 0, 0 }, 0.5f, 1 },
                       FoldCase{ "quad", 4, { 1, 2, 3, 4 }, 2, 3 },
                       FoldCase{ "5.0", 5, { 1, 2, 3, 4, 5 }, (4 + 3) * 0.707f + 1, (5 + 3) * 0.707f + 2 },
                       FoldCase{ "5.1", 6, { 1, 2, 3, 100, 5, 6 }, (5 + 3) * 0.707f + 1, (6 + 3) * 0.707f + 2 },
                       FoldCase{
                           "7.1", 8, { 1, 2, 3, 100, 5, 6, 7, 8 }, (5 + 3 + 7) * 0.5f + 1, (6 + 3 + 8) * 0.5f + 2 }),
    [] (const auto& fold) { return caseName (fold.param.what); });

struct FoldOutCase
{
    const char* what;
    int channels;
    float left, right;
    std::vector<float> out;
};

class FoldOut : public ::testing::TestWithParam<FoldOutCase>
{
};

TEST_P (FoldOut, SpreadsThePairOverTheChannels)
{
    const auto c = GetParam();
    Float4 frame[kMaxFoldChannels];
    // From the pair (1, 0), quad gets fronts 0.75 and 0.25 and rears 1 and 0, so each front takes
    // three quarters of its own side and a quarter of the other. 5.1 from (1, -1) gives fronts 0.5
    // and -0.5 and a centre of 0.
    foldOut (splat (c.left), splat (c.right), c.channels, frame);
    // Only as many channels as the case lists are compared, although the array holds
    // kMaxFoldChannels.
    for (std::size_t k = 0; k < c.out.size(); ++k)
        EXPECT_FLOAT_EQ (lane (frame[k], 0), c.out[k]) << "channel " << k;
}

INSTANTIATE_TEST_SUITE_P (ChannelCounts, FoldOut,
                          ::testing::Values (FoldOutCase{ "stereo", 2, 1, -1, { 1, -1 } },
                                             FoldOutCase{ "quad", 4, 1, 0, { 0.75f, 0.25f, 1, 0 } },
                                             FoldOutCase{ "5.0", 5, 1, 0, { 0.75f, 0.25f, 0.5f, 1, 0 } },
                                             FoldOutCase{ "5.1", 6, 1, -1, { 0.5f, -0.5f, 0, 0, 1, -1 } },
                                             FoldOutCase{
                                                 "7.1", 8, 1, 0, { 0.75f, 0.25f, 0.5f, 0.5f, 1, 0, 0.707f, 0 } }),
                          [] (const auto& fold) { return caseName (fold.param.what); });

TEST (ChannelFolds, SupportedChannelCounts)
{
    // Counts from -1 to 10 run past both ends. Only 1, 2, 4, 5, 6 and 8 are accepted, so 0, 3, 7,
    // 9, 10 and negatives must all be refused.
    for (int n = -1; n <= 10; ++n)
        EXPECT_EQ (isSupportedChannelCount (n), n == 1 || n == 2 || n == 4 || n == 5 || n == 6 || n == 8) << n;
}
