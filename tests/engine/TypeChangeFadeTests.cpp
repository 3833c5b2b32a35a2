#include "TypeChangeFade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace halvane;

namespace
{
constexpr double kPi = 3.14159265358979323846;
} // namespace

// The fade-out's gain law: a raised cosine taken at the middle of each sample, 0.5 (1 + cos (pi (p + 0.5) / length)),
// so the gains fall symmetrically from just under 1 to just over 0 (gain p and gain length - 1 - p add up to 1) and
// the cleared network's first sample follows at 0. Every channel of a frame takes its frame's gain, however the fade
// is cut into pieces.
TEST (TypeChangeFade, FadesOutOnARaisedCosineAtSampleCentres)
{
    struct Case
    {
        float rate;
        int channels, piece;
    };
    for (const Case c :
         { Case{ 48000.0f, 2, 512 }, Case{ 44100.0f, 1, 7 }, Case{ 22050.0f, 2, 1 }, Case{ 192000.0f, 2, 100 } })
    {
        TypeChangeFade fade;
        fade.prepare (c.rate);
        const int length = fade.getLength();
        ASSERT_EQ (length, std::lround (TypeChangeFade::kSeconds * c.rate));
        fade.start();

        // Left 1, right -0.5: what comes out is the gain times each.
        const auto channels = static_cast<std::size_t> (c.channels);
        std::vector<float> frames (static_cast<std::size_t> (length) * channels);
        for (std::size_t i = 0; i < frames.size(); ++i)
            frames[i] = i % channels == 0 ? 1.0f : -0.5f;
        for (int start = 0; start < length; start += c.piece)
            fade.apply (frames.data() + static_cast<std::size_t> (start) * channels, std::min (c.piece, length - start),
                        c.channels);
        EXPECT_FALSE (fade.isRunning());

        const auto gain = [&] (int p) { return frames[static_cast<std::size_t> (p) * channels]; };
        for (int p = 0; p < length; ++p)
        {
            const double expected = 0.5 * (1.0 + std::cos (kPi * (p + 0.5) / length));
            ASSERT_NEAR (gain (p), expected, 1.0e-6) << c.rate << " Hz, sample " << p;
            ASSERT_NEAR (gain (p) + gain (length - 1 - p), 1.0f, 2.0e-6f) << c.rate << " Hz, sample " << p;
            if (channels == 2)
            {
                ASSERT_EQ (frames[static_cast<std::size_t> (p) * 2 + 1], -0.5f * gain (p)) << c.rate << " Hz, " << p;
            }
        }
    }
}

// The new type's input rises as the old tail fell: fade-in gain p is 1 minus fade-out gain p, every lane of a frame
// takes it, frames past the end stay as they are, and a cancel (a reset) ends it.
TEST (TypeChangeFade, FadesTheInputInAsTheMirrorOfTheFadeOut)
{
    TypeChangeFade fade;
    fade.prepare (48000.0f);
    const int length = fade.getLength();
    std::vector<float> fallen (static_cast<std::size_t> (length), 1.0f);
    fade.start();
    fade.apply (fallen.data(), length, 1);

    std::vector<Float4> frames (static_cast<std::size_t> (length) + 10, fromLanes (1.0f, -1.0f, 0.5f, 2.0f));
    fade.startFadeIn();
    for (int start = 0; start < length + 10; start += 33)
        fade.applyFadeIn (frames.data() + start, std::min (33, length + 10 - start));
    EXPECT_FALSE (fade.isFadingIn());
    for (int p = 0; p < length + 10; ++p)
    {
        const float expected = p < length ? 1.0f - fallen[static_cast<std::size_t> (p)] : 1.0f;
        const Float4 f = frames[static_cast<std::size_t> (p)];
        ASSERT_NEAR (lane (f, 0), expected, 1.0e-6f) << p;
        ASSERT_EQ (lane (f, 1), -lane (f, 0)) << p;
        ASSERT_EQ (lane (f, 3), 2.0f * lane (f, 0)) << p;
    }

    fade.startFadeIn();
    fade.cancel();
    EXPECT_FALSE (fade.isFadingIn());
}
