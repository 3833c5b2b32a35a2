// The value pop-up's fade and the reduction meter's glide.
#include "OBChangeView.h"
#include "OBLEDReductionMeter.h"
#include "Rendering.h"

#include <gtest/gtest.h>

namespace
{
TEST (OBChangeView, FadesInAndOutOneStepPerTick)
{
    OBChangeView popup;
    // A new pop-up starts fully transparent, and the two flags below show that it lets mouse
    // clicks through both for itself and for its children.
    EXPECT_EQ (popup.getAlpha(), 0.0f);
    // Both flags start true, so the two assertions prove that getInterceptsMouseClicks wrote false
    // into each of them.
    bool self = true, children = true;
    popup.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);

    popup.shown = true;
    for (int tick = 0; tick < 5; ++tick)
        popup.updateFade();
    // Five ticks while shown reach 0.4, so each tick adds 0.08. The alpha check allows one step of
    // 1/255 to cover rounding of the component's stored alpha.
    EXPECT_NEAR (popup.getOpacity(), 0.4f, 1.0e-6f);
    EXPECT_NEAR (popup.getAlpha(), 0.4f, 1.0f / 255.0f);

    popup.shown = false;
    for (int tick = 0; tick < 5; ++tick)
        popup.updateFade();
    // Five ticks of 0.08 take 0.4 back down, and the exact comparison requires the opacity to end
    // at 0 itself.
    EXPECT_EQ (popup.getOpacity(), 0.0f);
    EXPECT_EQ (popup.getAlpha(), 0.0f);

    // A full fade takes 13 ticks and stops at 1.
    popup.shown = true;
    for (int tick = 0; tick < 12; ++tick)
        popup.updateFade();
    // After 12 ticks the opacity is 12 × 0.08 = 0.96, so it is still below 1.
    EXPECT_LT (popup.getOpacity(), 1.0f);
    popup.updateFade();
    // The 13th tick reaches 1 (13 × 0.08 = 1.04 is held at 1). The 14th tick checks that the
    // opacity stays at 1.
    popup.updateFade();
    EXPECT_EQ (popup.getOpacity(), 1.0f);
}

class MeterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        meter.litColour = juce::Colour (lit);
        meter.unlitColour = juce::Colour (unlit);
        // With 37 segments and a 1 px gap, 110 px gives each segment 2 px: 37 × 2 + 36 × 1 = 110.
        meter.ledCount = 37;
        meter.gap = 1.0f;
        meter.setBounds (0, 0, 110, 8);
    }

    /** Paints once (advancing any glide) and returns how many segments are unlit. */
    int paintAndCountUnlit()
    {
        const auto image = render (meter);
        int count = 0;
        for (int led = 0; led < 37; ++led)
            count += image.getPixelAt (led * 3, 4).getARGB() == unlit ? 1 : 0;
        return count;
    }

    // Both colours are opaque, so a painted pixel can be matched exactly against either one.
    static constexpr juce::uint32 lit = 0xffd1d6bf;
    static constexpr juce::uint32 unlit = 0xff2f2f2f;
    OBLEDReductionMeter meter;
};

TEST_F (MeterTest, SegmentsAreTwoPixelsWideAndLightFromTheRight)
{
    // Segment i covers x = 3i, 3i + 1; the gap x = 3i + 2 stays empty.
    const auto image = render (meter);
    EXPECT_EQ (image.getPixelAt (0, 4).getARGB(), unlit);
    EXPECT_EQ (image.getPixelAt (1, 4).getARGB(), unlit);
    // The gap pixels are never painted and keep zero alpha.
    EXPECT_EQ (image.getPixelAt (2, 4).getAlpha(), 0);
    // x = 109 is the second pixel of the last segment: 36 × 3 + 1.
    EXPECT_EQ (image.getPixelAt (109, 4).getARGB(), unlit);

    meter.setLevel (0.5f);
    // Four paints complete a glide, as the glide test below shows.
    for (int paint = 0; paint < 4; ++paint)
        paintAndCountUnlit();

    // Segments 0 to 17 unlit, 18 to 36 lit.
    const auto half = render (meter);
    EXPECT_EQ (half.getPixelAt (17 * 3, 4).getARGB(), unlit);
    // 18 unlit segments leave 19 lit ones, counted in from the right edge.
    EXPECT_EQ (half.getPixelAt (18 * 3, 4).getARGB(), lit);
}

TEST_F (MeterTest, GlidesToANewLevelOverFourPaints)
{
    // Before any setLevel every segment is unlit, which matches level 1.
    EXPECT_EQ (paintAndCountUnlit(), 37);
    meter.setLevel (0.5f);
    EXPECT_TRUE (meter.isGliding());

    // The count is truncated, not rounded. For example, 37 × 0.75 = 27.75 gives 27 unlit.
    const int expectedUnlit[] = { 32, 27, 23, 18 }; // 37 x 0.875, 0.75, 0.625, 0.5
    for (const auto expected : expectedUnlit)
        EXPECT_EQ (paintAndCountUnlit(), expected);

    EXPECT_FALSE (meter.isGliding());
    // Once the glide is over, further paints leave the display where it is.
    EXPECT_EQ (paintAndCountUnlit(), 18);
    EXPECT_EQ (paintAndCountUnlit(), 18);
}

TEST_F (MeterTest, SettingTheCurrentTargetStartsNoGlideAndLevelsAreClamped)
{
    // The starting target is already 1, so this call starts no glide.
    meter.setLevel (1.0f);
    EXPECT_FALSE (meter.isGliding());

    // 1.5 is clamped to 1, which equals the current target, so again no glide starts.
    meter.setLevel (1.5f);
    EXPECT_FALSE (meter.isGliding());
    EXPECT_EQ (meter.getTargetLevel(), 1.0f);

    // -1 is clamped to 0, which differs from 1, so a glide starts.
    meter.setLevel (-1.0f);
    EXPECT_EQ (meter.getTargetLevel(), 0.0f);
    paintAndCountUnlit();
    meter.setLevel (0.0f); // the same target mid-glide leaves the glide as it is
    for (int paint = 0; paint < 3; ++paint)
        paintAndCountUnlit();
    // This is the fifth paint since the glide began, and it shows level 0 with every segment lit.
    EXPECT_EQ (paintAndCountUnlit(), 0);
    EXPECT_FALSE (meter.isGliding());
}
} // namespace
