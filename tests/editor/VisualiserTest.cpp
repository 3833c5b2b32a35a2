// The stereo dot display: where the dots go, how the spectrum sizes them and decays, and what it draws.
#include "CQVisualizer.h"
#include "Snapshot.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace
{
constexpr int blockSize = VisualiserSpectrum::blockSize;

/** A hand-off that delivers each block it is given once, as the processor's buffer does. */
class FakeProvider : public CQVisualizer::AudioProvider
{
public:
    /** Queues a block of left(k), right(k). */
    template <typename Left, typename Right>
    void deliver (Left left, Right right)
    {
        for (int k = 0; k < blockSize; ++k)
        {
            leftSamples[(size_t) k] = left (k);
            rightSamples[(size_t) k] = right (k);
        }
        ready = true;
    }

    bool fetchLatestBlock (float*& left, float*& right) override
    {
        ++fetches;
        if (!ready)
            return false;
        ready = false;
        left = leftSamples.data();
        right = rightSamples.data();
        return true;
    }

    std::array<float, blockSize> leftSamples{}, rightSamples{};
    bool ready = false;
    int fetches = 0;
};

float sine (int k, float amplitude)
{
    return amplitude * std::sin (2.0f * juce::MathConstants<float>::pi * 8.0f * (float) k / (float) blockSize);
}

class VisualiserTest : public testing::Test
{
protected:
    VisualiserTest()
    {
        visualiser.setBounds (0, 0, 164, 164);
        visualiser.audioProvider = &provider;
    }

    /** One timer step and the paint it asks for. */
    juce::Image tick()
    {
        visualiser.timerCallback();
        return render (visualiser);
    }

    static bool isBlank (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;
        return true;
    }

    FakeProvider provider;
    CQVisualizer visualiser;
};

TEST_F (VisualiserTest, MonoLiesOnTheVerticalAxisAndAntiPhaseOnTheHorizontal)
{
    // Amplitude 0.25 is rescaled by 1 / sqrt(0.25) to 0.5, so the extremes lie 0.5 x sqrt 2 x 0.8 from the middle.
    const auto extreme = 0.5f * std::sqrt (2.0f) * 0.8f;

    provider.deliver ([] (int k) { return sine (k, 0.25f); }, [] (int k) { return sine (k, 0.25f); });
    tick();
    float lowest = 0.0f, highest = 0.0f;
    for (int k = 0; k < blockSize; ++k)
    {
        const auto p = visualiser.getDotPosition (k);
        EXPECT_NEAR (p.x, 0.0f, 1.0e-5f) << k;
        lowest = std::min (lowest, p.y);
        highest = std::max (highest, p.y);
        // In phase and positive: below the middle (screen y grows downwards).
        if (sine (k, 1.0f) > 0.1f)
        {
            EXPECT_GT (p.y, 0.0f) << k;
        }
    }
    EXPECT_NEAR (highest, extreme, 1.0e-3f);
    EXPECT_NEAR (lowest, -extreme, 1.0e-3f);

    provider.deliver ([] (int k) { return sine (k, 0.25f); }, [] (int k) { return -sine (k, 0.25f); });
    tick();
    for (int k = 0; k < blockSize; ++k)
        EXPECT_NEAR (visualiser.getDotPosition (k).y, 0.0f, 1.0e-5f) << k;

    // One channel alone: left down to the right, right down to the left.
    EXPECT_GT (CQVisualizer::goniometerPosition (0.5f, 0.0f).x, 0.0f);
    EXPECT_GT (CQVisualizer::goniometerPosition (0.5f, 0.0f).y, 0.0f);
    EXPECT_LT (CQVisualizer::goniometerPosition (0.0f, 0.5f).x, 0.0f);
    EXPECT_GT (CQVisualizer::goniometerPosition (0.0f, 0.5f).y, 0.0f);
    // Dots never leave 0.96 half widths.
    EXPECT_NEAR (CQVisualizer::goniometerPosition (-3.0f, 2.0f).getDistanceFromOrigin(), 0.96f, 1.0e-5f);
}

TEST_F (VisualiserTest, WithoutANewBlockTheSpectrumDecays)
{
    provider.deliver ([] (int k) { return sine (k, 0.5f); }, [] (int k) { return sine (k, 0.4f); });
    tick();
    const auto& spectrum = visualiser.getSpectrum();
    std::array<float, VisualiserSpectrum::binCount> fresh{};
    for (int bin = 0; bin < VisualiserSpectrum::binCount; ++bin)
        fresh[(size_t) bin] = spectrum.getMagnitude (bin);
    EXPECT_GT (*std::max_element (fresh.begin(), fresh.end()), 0.01f);

    for (int paint = 0; paint < 10; ++paint)
        tick();

    // 0.8 ten times over: about 0.107.
    for (int bin = 0; bin < VisualiserSpectrum::binCount; ++bin)
        EXPECT_NEAR (spectrum.getMagnitude (bin), fresh[(size_t) bin] * 0.107374f,
                     1.0e-4f * fresh[(size_t) bin] + 1e-9f)
            << bin;
    EXPECT_EQ (provider.fetches, 11);
}

TEST_F (VisualiserTest, SilenceDrawsSmallTransparentDotsInTheMiddle)
{
    provider.deliver ([] (int) { return 0.0f; }, [] (int) { return 0.0f; });
    const auto image = tick();
    for (int k = 0; k < blockSize; ++k)
        EXPECT_EQ (visualiser.getDotPosition (k), juce::Point<float>()) << k;
    for (int bin = 0; bin < VisualiserSpectrum::binCount; ++bin)
        EXPECT_EQ (visualiser.getSpectrum().getMagnitude (bin), 0.0f);
    EXPECT_TRUE (isBlank (image));
}

TEST_F (VisualiserTest, DrawsNothingWithoutABlockOrProvider)
{
    EXPECT_TRUE (isBlank (tick()));
    EXPECT_EQ (provider.fetches, 1);

    visualiser.audioProvider = nullptr;
    EXPECT_TRUE (isBlank (tick()));
    EXPECT_EQ (provider.fetches, 1);
}

TEST_F (VisualiserTest, SamplesThatAreNotFiniteCountAsSilence)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();
    provider.deliver ([=] (int k) { return k == 3 ? nan : sine (k, 0.3f); },
                      [=] (int k) { return k == 5 ? inf : sine (k, 0.3f); });
    tick();
    for (int k = 0; k < blockSize; ++k)
    {
        EXPECT_TRUE (std::isfinite (visualiser.getDotPosition (k).x)) << k;
        EXPECT_TRUE (std::isfinite (visualiser.getDotPosition (k).y)) << k;
    }
    for (int bin = 0; bin < VisualiserSpectrum::binCount; ++bin)
        EXPECT_TRUE (std::isfinite (visualiser.getSpectrum().getMagnitude (bin))) << bin;
}

TEST_F (VisualiserTest, SnapshotOfAWideSignal)
{
    // A left-heavy signal with some width: dots spread around the vertical axis, late (white) dots on top.
    provider.deliver ([] (int k) { return sine (k, 0.6f); },
                      [] (int k) { return 0.3f * std::sin ((float) k * 0.21f) + sine (k, 0.2f); });
    visualiser.timerCallback();
    const auto image = snapshotToFile (visualiser, "visualiser");

    int lit = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            lit += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (lit, 200);
    // Corners lie outside the 0.96 circle.
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (161, 161).getAlpha(), 0);
}
} // namespace
