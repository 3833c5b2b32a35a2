/*
 * Each repaint pulls the newest wet block from the provider, or lets the spectrum decay when none
 * comes, then turns each sample pair into a dot. Position comes from the pair's angle and radius,
 * colour from a fixed ramp by index, and size and opacity from the spectrum. The timer only
 * requests repaints; all analysis happens inside paint.
 */
#include "CQVisualizer.h"

#include <cmath>

namespace
{
// Longest radius a dot is drawn at, before the 0.8 scale: dots never leave 0.96 half widths.
constexpr float largestRadius = 1.2f;
constexpr double positionScale = 0.8;
// The 45-degree turn that puts the sum of the channels on the vertical axis.
constexpr double quarterTurnHalf = 0.78539816;
constexpr double halfTurn = 3.14159265;
constexpr double fullTurn = 6.2831853;
constexpr double upAngle = 1.57079633;
constexpr double downAngle = 4.71238898;
// Magnitudes are scaled by this before they size and light a dot.
constexpr float magnitudeScale = 100.0f;
constexpr float alphaPerMagnitude = 0.1f;
constexpr float quietDotSize = 2.0f;
constexpr float sizePerMagnitude = 0.2f;
constexpr float largestDotSize = 10.0f;

/** The colour ramp of dot k, red, green and blue 0..1. */
std::array<float, 3> rampColour (int k)
{
    // Index k is shifted to 1-based. k = 0 gives (0.32, 0.2, 0.3), red reaches 1 from k = 35 on,
    // and at k = 99 green has risen to about 0.47.
    const auto i = (float) (k + 1);
    const auto red = std::min (1.0f, i / 50.0f + 0.3f);
    const auto green = i <= 60.0f ? 0.2f : std::min (1.0f, (i - 60.0f) / 150.0f + 0.2f);
    const auto blue = i <= 200.0f ? 0.3f : std::min (1.0f, (i - 200.0f) / 100.0f + 0.3f);
    return { red, green, blue };
}

/** The angle of (left, right) in 0..2 pi. */
double pairAngle (float left, float right)
{
    // The silent pair (0, 0) falls into this branch and gets the down angle, but its radius of 0
    // still puts it in the middle.
    if (left == 0.0f)
        return right > 0.0f ? upAngle : downAngle;

    if (right == 0.0f)
        return left > 0.0f ? 0.0 : halfTurn;

    auto angle = (double) std::atan (right / left);

    // atan only covers -pi/2..pi/2, so the left half-plane gets a half turn and the lower-right
    // quadrant a full turn, which keeps the angle in 0..2 pi.
    if (left < 0.0f)
        angle += halfTurn;
    else if (right < 0.0f)
        angle += fullTurn;

    return angle;
}
} // namespace

CQVisualizer::CQVisualizer()
{
    for (int k = 0; k < dotCount; ++k)
        dotColours[(size_t) k] = rampColour (k);

    startTimer (refreshIntervalMs);
}

CQVisualizer::~CQVisualizer()
{
    stopTimer();
}

juce::Point<float> CQVisualizer::goniometerPosition (float left, float right)
{
    // Example: (1, 1) has radius 1.414, capped at 1.2, and angle pi/4 + pi/4 = pi/2, so the dot
    // lands at about (0, 0.96), below the centre since y grows downwards.
    const auto radius = std::min (std::sqrt (left * left + right * right), largestRadius);
    const auto angle = pairAngle (left, right) + quarterTurnHalf;
    return { (float) (std::cos (angle) * radius * positionScale), (float) (std::sin (angle) * radius * positionScale) };
}

void CQVisualizer::timerCallback()
{
    repaint();
}

void CQVisualizer::resized() {}

void CQVisualizer::updateSpectrum()
{
    float* left = nullptr;
    float* right = nullptr;

    // On a failed fetch the pointers from the last successful fetch stay in place and are drawn
    // again with the decayed spectrum.
    if (!audioProvider->fetchLatestBlock (left, right) || left == nullptr || right == nullptr)
    {
        spectrum.decay();
        return;
    }

    leftBlock = left;
    rightBlock = right;
    spectrum.analyse (leftBlock, rightBlock);
}

void CQVisualizer::paint (juce::Graphics& g)
{
    if (audioProvider == nullptr)
        return;

    updateSpectrum();

    if (leftBlock == nullptr)
        return;

    for (int k = 0; k < dotCount; ++k)
        dotPositions[(size_t) k] = goniometerPosition (leftBlock[k], rightBlock[k]);

    const auto cx = getWidth() * 0.5;
    const auto cy = getHeight() * 0.5;

    for (int k = 0; k < dotCount; ++k)
    {
        // Two neighbouring dots share one magnitude bin. A scaled magnitude of 10 gives full
        // opacity, and 20 gives a size of 6 px; from 40 upwards the size stays at 10 px.
        const auto m = spectrum.getMagnitude (k / 2) * magnitudeScale;
        const auto& [red, green, blue] = dotColours[(size_t) k];
        g.setColour (juce::Colour::fromFloatRGBA (red, green, blue, m * alphaPerMagnitude));

        const auto size = std::min (largestDotSize, m * sizePerMagnitude + quietDotSize);
        const auto position = dotPositions[(size_t) k];
        // Positions are in half sizes, so centre times position plus centre maps -1..1 to
        // 0..width; subtracting half the dot size centres the ellipse.
        g.fillEllipse ((float) (cx * position.x + cx - size / 2.0), (float) (cy * position.y + cy - size / 2.0), size,
                       size);
    }
}
