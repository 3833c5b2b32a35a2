// One EQ band's curve: its axes, drags, resets and drawing, through synthesized mouse events.
#include "MouseEvents.h"
#include "OBFilterCurve.h"
#include "ParameterTableCallback.h"
#include "Snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace ParameterIndex;

constexpr int width = 222;
constexpr int height = 86;
constexpr int plotHeight = height - OBFilterCurve::handleSize;

const juce::uint32 fillColour = 0x99584536, lineColour = 0xff584536, handleColour = 0x99584536,
                   hoveredHandleColour = 0xff584536, bypassedFill = 0x334d4d4d;

juce::ModifierKeys withButton (int modifiers = 0)
{
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | modifiers);
}

class FilterCurveTest : public testing::Test
{
protected:
    FilterCurveTest()
    {
        curve.colours = { juce::Colour (fillColour),          juce::Colour (lineColour),   juce::Colour (0x00000000),
                          juce::Colour (0x4d584536),          juce::Colour (bypassedFill), juce::Colour (0x00000000),
                          juce::Colour (hoveredHandleColour), juce::Colour (handleColour) };
        curve.setBounds (0, 0, width, height);
    }

    /** Sets a parameter in real units and binds the curve again, as a fresh owner would. */
    void setReal (int index, float real)
    {
        owner.values[(size_t) index] = ParameterTableCallback::normalised (index, real);
    }
    void bind() { curve.bind (preEqFreq, preEqGain, preEqQ, preEqType, &owner); }
    float real (int index) const { return ParameterTable[(size_t) index].denormalise (owner.values[(size_t) index]); }

    void press (float x, float y, int modifiers = 0)
    {
        curve.mouseDown (mouseEventAt (curve, x, y, withButton (modifiers)));
    }
    void drag (float x, float y, int modifiers = 0)
    {
        curve.mouseDrag (mouseEventAt (curve, x, y, withButton (modifiers)));
    }
    void release (float x, float y) { curve.mouseUp (mouseEventAt (curve, x, y)); }

    /** The owner's polling step: what the curve reported comes back. */
    void poll() { curve.updateFromCallback (false); }

    ParameterTableCallback owner;
    OBFilterCurve curve{ 20.0, 20000.0, -16.0, 16.0 };
};

TEST_F (FilterCurveTest, FrequencyAxisIsLogarithmicOverTheWidth)
{
    EXPECT_NEAR (curve.frequencyToX (1000.0), width * (3.0 - std::log10 (20.0)) / 3.0, 1.0e-9);
    EXPECT_NEAR (curve.frequencyToX (1000.0) / width, 0.5663, 1.0e-4);
    EXPECT_NEAR (curve.frequencyToX (20.0), 0.0, 1.0e-9);
    EXPECT_NEAR (curve.xToFrequency (width), 20000.0, 1.0e-6);
    EXPECT_NEAR (curve.xToFrequency (width / 3.0), 200.0, 1.0e-6);
    // Plot positions: the plot is inset by half the handle at the top and the bottom.
    EXPECT_DOUBLE_EQ (curve.positionToY (1.0), 4.0);
    EXPECT_DOUBLE_EQ (curve.positionToY (0.0), 82.0);
    EXPECT_DOUBLE_EQ (curve.positionToY (0.5), 43.0);
}

TEST_F (FilterCurveTest, AHorizontalDragOfAThirdOfTheWidthMultipliesTheFrequencyByTen)
{
    setReal (preEqFreq, 100.0f);
    bind();
    ASSERT_NEAR (curve.getFrequencyHz(), 100.0, 0.01);

    // Drags are relative to the handle: each third of the width is a decade, up to the end of the range.
    press (10, 40);
    const struct
    {
        float x, frequency;
    } steps[] = { { 84, 1000 }, { 158, 10000 }, { 221, 20000 }, { 147, 2000 } };
    for (const auto& step : steps)
    {
        drag (step.x, 40);
        EXPECT_NEAR (real (preEqFreq), step.frequency, step.frequency * 1.0e-4f) << step.x;
        EXPECT_NEAR (curve.getFrequencyHz(), step.frequency, step.frequency * 1.0e-4f) << step.x;
    }
    release (147, 40);
    EXPECT_EQ (owner.sequenceWithIndices(), "begin 3, begin 5, value 3, value 3, value 3, value 3, end 3, end 5");
}

TEST_F (FilterCurveTest, AGainDragOfOnePlotHeightSweepsTheWholeRange)
{
    setReal (preEqGain, -16.0f);
    bind();

    press (100, 80);
    for (int y = 80; y >= 80 - plotHeight; y -= 6)
        drag (100, (float) y);
    EXPECT_NEAR (real (preEqGain), 16.0f, 1.0e-4f);
    drag (100, 0);
    EXPECT_EQ (owner.values[preEqGain], 1.0f);
    release (100, 0);
    EXPECT_NEAR (curve.getLinearGain(), dbToGain (16.0), 1.0e-6);
    EXPECT_EQ (owner.calls.front().what, "begin");
    EXPECT_EQ (owner.calls.back().what, "end");
}

TEST_F (FilterCurveTest, AltMakesDragsTenTimesFinerAndWorksOutsideTheCurve)
{
    bind();
    const auto startGain = owner.values[preEqGain];
    const auto startFrequency = curve.getFrequencyHz();

    press (100, 40, juce::ModifierKeys::altModifier);
    drag (100, 30, juce::ModifierKeys::altModifier);
    EXPECT_NEAR (owner.values[preEqGain], startGain + 1.0f / plotHeight, 1.0e-6f);

    // Far left of the curve, Alt still moves the frequency: 10 px finer is one pixel's worth.
    drag (90, 30, juce::ModifierKeys::altModifier);
    EXPECT_NEAR (curve.getFrequencyHz(), curve.xToFrequency (curve.frequencyToX (startFrequency) - 1.0),
                 startFrequency * 1.0e-3);
    drag (-300, 30, juce::ModifierKeys::altModifier);
    EXPECT_LT (curve.getFrequencyHz(), startFrequency * 0.5);
    release (-300, 30);
}

TEST_F (FilterCurveTest, WithoutAltAPointerLeftOfTheCurveMovesOnlyTheGain)
{
    bind();
    const auto startFrequency = owner.values[preEqFreq];
    press (5, 40);
    drag (-20, 30);
    EXPECT_EQ (owner.values[preEqFreq], startFrequency);
    EXPECT_EQ (owner.sequence(), "begin begin value");
    EXPECT_EQ (owner.calls.back().index, (int) preEqGain);
    // And below the curve, only the frequency.
    drag (60, 200);
    EXPECT_EQ (owner.calls.back().index, (int) preEqFreq);
    release (60, 200);
}

TEST_F (FilterCurveTest, CtrlDragMovesQInsideAGestureOfItsOwn)
{
    setReal (preEqQ, 1.0f);
    bind();
    const auto ctrl = juce::ModifierKeys::ctrlModifier;

    press (100, 40, ctrl);
    drag (100, 50, ctrl); // dragging down raises Q
    drag (100, 60, ctrl);
    release (100, 60);

    EXPECT_NEAR (owner.values[preEqQ], ParameterTableCallback::normalised (preEqQ, 1.0f) + 20.0f / plotHeight, 1.0e-6f);
    EXPECT_GT (curve.getQ(), 1.0);
    EXPECT_EQ (owner.sequenceWithIndices(), "begin 3, begin 5, begin 4, value 4, value 4, end 3, end 5, end 4");

    // Holding Ctrl over the curve shows the Q cursor.
    curve.modifierKeysChanged (juce::ModifierKeys (ctrl));
    EXPECT_FALSE (curve.getMouseCursor() == juce::MouseCursor::NormalCursor);
    curve.modifierKeysChanged ({});
    EXPECT_TRUE (curve.getMouseCursor() == juce::MouseCursor::NormalCursor);

    // The next drag without Ctrl opens no Q gesture.
    owner.calls.clear();
    press (100, 40);
    drag (100, 30);
    release (100, 30);
    EXPECT_EQ (owner.sequenceWithIndices(), "begin 3, begin 5, value 5, end 3, end 5");
}

TEST_F (FilterCurveTest, DoubleClickResetsFrequencyGainAndQEachInAGesture)
{
    setReal (preEqFreq, 3000.0f);
    setReal (preEqGain, 9.0f);
    setReal (preEqQ, 4.0f);
    setReal (preEqType, 4.0f);
    bind();

    curve.mouseDoubleClick (mouseEventAt (curve, 50, 50, {}, 2));
    EXPECT_EQ (owner.sequenceWithIndices(),
               "begin 3, value 3, end 3, begin 5, value 5, end 5, begin 4, value 4, end 4");
    for (const auto index : { preEqFreq, preEqGain, preEqQ })
        EXPECT_EQ (owner.values[(size_t) index], ParameterTable[(size_t) index].getNormalisedDefault()) << index;
    EXPECT_EQ (real (preEqType), 4.0f);

    // The curve follows at the owner's next poll.
    poll();
    EXPECT_NEAR (curve.getFrequencyHz(), 234.39494, 1.0e-3);
    EXPECT_EQ (curve.getType(), 4);
}

TEST_F (FilterCurveTest, PollingTakesChangedValuesAndTheTypeTheAudioPlays)
{
    bind();
    const struct
    {
        float normalisedType;
        int type;
    } cases[] = { { 0.0f, 0 }, { 0.625f, 2 }, { 0.875f, 4 }, { 0.375f, 2 }, { 0.3f, 1 }, { 1.0f, 4 } };

    for (const auto& c : cases)
    {
        owner.values[preEqType] = c.normalisedType;
        poll();
        EXPECT_EQ (curve.getType(), c.type) << c.normalisedType;
        EXPECT_EQ (curve.getValue (preEqType), c.normalisedType);
    }

    EXPECT_EQ (curve.getValue (7), 0.0f);
    curve.setValue (7, 0.5f);
    EXPECT_EQ (curve.getValue (7), 0.0f);
    EXPECT_EQ (owner.calls.size(), 0u);
}

TEST_F (FilterCurveTest, UnusableRatesAndValuesNeverReachTheDesignOrThePixels)
{
    // Before the host prepares the processor, its rate reads 0.
    owner.sampleRate = 0.0;
    bind();
    EXPECT_EQ (curve.getSampleRate(), 44100.0);

    for (const double rate :
         { -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        owner.sampleRate = rate;
        poll();
        EXPECT_EQ (curve.getSampleRate(), 44100.0) << rate;
    }
    owner.sampleRate = 48000.0;
    poll();
    EXPECT_EQ (curve.getSampleRate(), 48000.0);

    const auto frequency = curve.getFrequencyHz();
    owner.values[preEqFreq] = std::numeric_limits<float>::quiet_NaN();
    owner.values[preEqQ] = std::numeric_limits<float>::infinity();
    poll();
    EXPECT_EQ (curve.getFrequencyHz(), frequency);
    const auto image = render (curve);
    EXPECT_TRUE (std::isfinite (curve.getHandleBounds().getX()));
    EXPECT_TRUE (std::isfinite (curve.getHandleBounds().getY()));
    EXPECT_TRUE (isNear (image, width / 2, height - 1, fillColour, 2));

    // A normalised value that the owner maps to no frequency on the axis keeps the last one.
    owner.values[preEqFreq] = -1.0f;
    poll();
    EXPECT_EQ (curve.getFrequencyHz(), frequency);
}

TEST_F (FilterCurveTest, APeakIsDrawnWithItsLineFillAndHandle)
{
    setReal (preEqFreq, 1000.0f);
    setReal (preEqGain, 12.0f);
    setReal (preEqQ, 1.0f);
    setReal (preEqType, 2.0f);
    bind();
    curve.mouseEnter (mouseEventAt (curve, 50, 50));
    EXPECT_EQ (owner.sequenceWithIndices(), "enter 3, enter 5");
    const auto image = snapshotToFile (curve, "filter-curve-peak");

    // The handle sits on the curve at 1 kHz: 12 dB is 0.875 of the plot, y = 78 - 0.875 x 78 + 4; it is lit
    // while the pointer is over the curve.
    const auto handle = curve.getHandleBounds();
    const auto cx = (int) handle.getCentreX(), cy = (int) handle.getCentreY();
    EXPECT_EQ (cx, (int) std::ceil (curve.frequencyToX (1000.0)));
    EXPECT_EQ (cy, (int) (78.0 - 0.875 * 78.0 + 4.0));
    EXPECT_TRUE (isNear (image, cx, cy, hoveredHandleColour, 2));

    // Far from the peak the curve lies on the 0 dB line, with the fill below and nothing above.
    EXPECT_TRUE (isNear (image, 2, 42, lineColour, 2));
    EXPECT_TRUE (isNear (image, 2, 60, fillColour, 2));
    EXPECT_EQ (image.getPixelAt (2, 30).getAlpha(), 0);
    // Beside the peak the fill reaches up towards the curve.
    EXPECT_TRUE (isNear (image, cx + 6, 20, fillColour, 2));

    curve.mouseExit (mouseEventAt (curve, 50, 50));
    EXPECT_NE (render (curve).getPixelAt (cx, cy).getARGB(), hoveredHandleColour);
}

TEST_F (FilterCurveTest, ABypassedCurveIsFlatWithoutAHandleAndStillDrags)
{
    setReal (preEqGain, 12.0f);
    bind();
    curve.setBypassed (true);
    const auto image = render (curve);

    for (const int x : { 0, 60, 111, 200 })
    {
        EXPECT_EQ (image.getPixelAt (x, 41).getAlpha(), 0) << x;
        EXPECT_TRUE (isNear (image, x, 44, bypassedFill, 2)) << x;
    }
    const auto handle = curve.getHandleBounds();
    EXPECT_TRUE (isNear (image, (int) handle.getCentreX(), (int) handle.getCentreY(), bypassedFill, 2));

    press (100, 40);
    drag (100, 30);
    release (100, 30);
    EXPECT_EQ (owner.sequence(), "begin begin value end end");
}
} // namespace
