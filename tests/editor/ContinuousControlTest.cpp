// The knob and the three horizontal sliders, driven by synthesized mouse events.
#include "DecaySlider.h"
#include "MouseEvents.h"
#include "OBKnob.h"
#include "OBSlider.h"
#include "PreDelaySlider.h"
#include "RecordingCallback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
// Every control is bound to this index, and each call the owner records must carry it.
constexpr int boundIndex = 12;

// One scenario per control: make builds a fresh control, size gives its bounds, and act drives its
// mouse events. The expected position and call sequence are then read back from the control and
// the owner.
struct Case
{
    const char* name;
    std::function<std::unique_ptr<ContinuousControl>()> make;
    juce::Rectangle<int> size;
    std::function<void (ContinuousControl&)> act;
    float expectedPosition;
    std::string expectedCalls;
};

void press (ContinuousControl& c, float x, float y)
{
    c.mouseDown (mouseEventAt (c, x, y, dragModifiers (false)));
}

// With alt set, a drag is the fine drag: twenty times finer on the knob and on the bar.
void drag (ContinuousControl& c, float x, float y, bool alt = false)
{
    c.mouseDrag (mouseEventAt (c, x, y, dragModifiers (alt)));
}

// Factories rather than instances, so each parameterised run builds its own control.
std::unique_ptr<ContinuousControl> knob()
{
    return std::make_unique<OBKnob>();
}

std::unique_ptr<ContinuousControl> bar()
{
    return std::make_unique<OBSlider>();
}

std::unique_ptr<ContinuousControl> preDelay()
{
    return std::make_unique<PreDelaySlider>();
}

std::unique_ptr<ContinuousControl> decay()
{
    return std::make_unique<DecaySlider>();
}

const juce::Rectangle<int> knobSize (0, 0, 40, 40);
const juce::Rectangle<int> barSize (0, 0, 110, 24);

// Every case starts at position 0.5 with a recording callback whose parameter default is 0.25.
const Case cases[] = {
    { "PressAndReleaseBracketAGestureAndTheValueDisplay", knob, knobSize,
      [] (auto& c)
      {
          // Pressing and releasing without moving shows and hides the value display and leaves the
          // position at 0.5.
          press (c, 20, 20);
          c.mouseUp (mouseEventAt (c, 20, 20));
      },
      0.5f, "begin show hide end" },
    { "KnobDragUpRaisesByHeightOver045", knob, knobSize,
      [] (auto& c)
      {
          press (c, 20, 20);
          // 20 px up on a 40 px knob: 0.5 + 20 × 0.45 / 40 = 0.725.
          drag (c, 20, 0);
      },
      0.5f + 20.0f * 0.45f / 40.0f, "begin show value" },
    { "KnobAltDragIsTwentyTimesFiner", knob, knobSize,
      [] (auto& c)
      {
          press (c, 20, 20);
          // The same 20 px with alt: 0.225 / 20 = 0.01125.
          drag (c, 20, 0, true);
      },
      0.5f + 0.01125f, "begin show value" },
    { "KnobDragDownStopsAtZero", knob, knobSize,
      [] (auto& c)
      {
          press (c, 20, 0);
          // 200 px down would subtract 2.25; the position stops at 0.
          drag (c, 20, 200);
      },
      0.0f, "begin show value" },
    { "KnobDragsRelativeToTheLastEvent", knob, knobSize,
      [] (auto& c)
      {
          press (c, 20, 20);
          drag (c, 20, 10);
          // Back to y = 20 returns to 0.5, since each drag moves by its distance from the previous
          // event rather than from the press.
          drag (c, 20, 20);
      },
      0.5f, "begin show value value" },
    { "WheelStepsAFifthWithoutAGesture", knob, knobSize,
      [] (auto& c) { c.mouseWheelMove (mouseEventAt (c, 20, 20), wheelBy (0.5f)); }, 0.6f, "value" },
    { "AltWheelStepsAFiftieth", knob, knobSize,
      [] (auto& c) {
          // With alt the wheel adds the delta over 50: 0.5 / 50 = 0.01, giving 0.51. Without alt
          // it adds the delta over 5: 0.5 / 5 = 0.1, giving 0.6.
          c.mouseWheelMove (mouseEventAt (c, 20, 20, juce::ModifierKeys (juce::ModifierKeys::altModifier)),
                            wheelBy (0.5f));
      },
      0.51f, "value" },
    { "WheelStopsAtOne", bar, barSize, [] (auto& c) { c.mouseWheelMove (mouseEventAt (c, 5, 5), wheelBy (3.0f)); },
      1.0f, "value" },
    { "DoubleClickResetsToTheDefaultInAGesture", knob, knobSize,
      [] (auto& c) { c.mouseDoubleClick (mouseEventAt (c, 20, 20)); }, 0.25f, "begin value end" },
    { "BarDragAcrossTheWidthSweepsTheRange", bar, barSize,
      [] (auto& c)
      {
          press (c, 50, 12);
          // 11 px on a 110 px bar is a tenth of the range: 0.5 + 0.1.
          drag (c, 61, 12);
      },
      0.6f, "begin show value" },
    { "BarAltDragIsFinerAndTracksFarOutside", bar, barSize,
      [] (auto& c)
      {
          press (c, 100, 12);
          // 220 px with alt: 220 / 110 / 20 = 0.1, even though x = 320 lies far past the bar.
          drag (c, 320, 12, true);
      },
      0.6f, "begin show value" },
    { "BarIgnoresThePointerMoreThan40PixelsOutside", bar, barSize,
      [] (auto& c)
      {
          press (c, 100, 12);
          // x = 150 lies 40 px past the right edge, and this plain drag moves nothing.
          drag (c, 150, 12);
      },
      0.5f, "begin show" },
    { "BarMeasuresFromTheLastAcceptedPointWhenThePointerReturns", bar, barSize,
      [] (auto& c)
      {
          press (c, 100, 12);
          drag (c, 160, 12); // beyond 110 + 40: ignored
          // The drag is measured from x = 100, the last accepted point, not from the ignored 160:
          // 11 px gives 0.1.
          drag (c, 111, 12);
      },
      0.6f, "begin show value" },
    { "ADrag1PixelHighSliderIgnoresPlainDrags",
      bar,
      { 0, 0, 110, 1 },
      [] (auto& c)
      {
          press (c, 50, 0);
          // The same 11 px that move the 24 px high bar by 0.1 move nothing on this 1 px high one.
          drag (c, 61, 0);
      },
      0.5f,
      "begin show" },
    { "PreDelayDragsSideways",
      preDelay,
      { 0, 0, 90, 46 },
      [] (auto& c)
      {
          press (c, 45, 23);
          // 9 px on 90 px is a tenth: 0.6.
          drag (c, 54, 23);
      },
      0.6f,
      "begin show value" },
    { "DecayDragsSideways",
      decay,
      { 0, 0, 280, 28 },
      [] (auto& c)
      {
          press (c, 140, 14);
          // 28 px to the left on 280 px is minus a tenth: 0.4.
          drag (c, 112, 14);
      },
      0.4f,
      "begin show value" },
    { "DisabledControlsIgnorePressDragWheelAndDoubleClick", knob, knobSize,
      [] (auto& c)
      {
          c.setEnabled (false);
          press (c, 20, 20);
          drag (c, 20, 0);
          c.mouseUp (mouseEventAt (c, 20, 0));
          c.mouseWheelMove (mouseEventAt (c, 20, 20), wheelBy (1.0f));
          c.mouseDoubleClick (mouseEventAt (c, 20, 20));
      },
      0.5f, "" },
    { "AControlInADisabledParentIsDisabled", bar, barSize,
      [] (auto& c)
      {
          juce::Component parent;
          // The control joins the parent only for this case and leaves it before the local parent
          // goes out of scope.
          parent.addAndMakeVisible (c);
          parent.setEnabled (false);
          c.mouseWheelMove (mouseEventAt (c, 5, 5), wheelBy (1.0f));
          parent.removeChildComponent (&c);
      },
      0.5f, "" },
    { "EnterAndExitReportEvenWhenDisabled", knob, knobSize,
      [] (auto& c)
      {
          c.setEnabled (false);
          c.mouseEnter (mouseEventAt (c, 1, 1));
          // Unlike press, drag, wheel and double click, enter and exit reach the owner while the
          // control is disabled.
          c.mouseExit (mouseEventAt (c, 1, 1));
      },
      0.5f, "enter exit" },
};

class ContinuousControlCases : public testing::TestWithParam<Case>
{
};

TEST_P (ContinuousControlCases, MoveAndReport)
{
    const auto& c = GetParam();
    auto control = c.make();
    RecordingCallback owner;
    control->setParameterIndex (boundIndex);
    control->setCallback (&owner);
    control->setBounds (c.size);
    // Binding and the callback come before the start value, so every case starts at 0.5 with no
    // recorded call.
    control->setValue (0.5f);

    c.act (*control);

    EXPECT_NEAR (control->getPosition(), c.expectedPosition, 1.0e-6f);
    EXPECT_EQ (owner.sequence(), c.expectedCalls);

    for (const auto& call : owner.calls)
        EXPECT_EQ (call.index, boundIndex) << call.what;

    // Skips cases whose recorded last value is negative; otherwise the reported value must match
    // the final position.
    if (owner.lastValue() >= 0.0f)
    {
        EXPECT_NEAR (owner.lastValue(), c.expectedPosition, 1.0e-6f);
    }
}

// The cases' names are already plain identifiers, so they serve as GoogleTest names as they stand.
INSTANTIATE_TEST_SUITE_P (Widgets, ContinuousControlCases, testing::ValuesIn (cases),
                          [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

TEST (OBKnob, AtTheTopADragFurtherUpReportsOneAgain)
{
    OBKnob knob;
    RecordingCallback owner;
    knob.setCallback (&owner);
    knob.setBounds (0, 0, 40, 40);
    knob.setValue (1.0f);

    press (knob, 20, 20);
    drag (knob, 20, 0);

    // Already at the top, a further upward drag still reports 1.0 rather than staying silent.
    EXPECT_EQ (knob.getPosition(), 1.0f);
    EXPECT_EQ (owner.lastValue(), 1.0f);
}

TEST (OBKnob, SkewMapsPositionToValueBothWays)
{
    OBKnob knob;
    RecordingCallback owner;
    // With skew 2 the value is the position squared: 0.25 shows at position 0.5, and the default
    // 0.36 at 0.6.
    knob.skew = 2.0f;
    knob.setCallback (&owner);
    knob.setBounds (0, 0, 40, 40);

    knob.setValue (0.25f);
    EXPECT_FLOAT_EQ (knob.getPosition(), 0.5f); // pointer straight up
    EXPECT_FLOAT_EQ (knob.getValue(), 0.25f);

    // A reset reports the default itself and shows the position whose square it is.
    owner.defaultValue = 0.36f;
    knob.mouseDoubleClick (mouseEventAt (knob, 20, 20));
    EXPECT_EQ (owner.lastValue(), 0.36f);
    EXPECT_FLOAT_EQ (knob.getPosition(), 0.6f);

    // Drags move the position and report its square.
    press (knob, 20, 20);
    drag (knob, 20, 0);
    // 20 px up adds 0.225 to 0.6, and the report is 0.825², about 0.681.
    EXPECT_FLOAT_EQ (owner.lastValue(), std::pow (0.6f + 0.225f, 2.0f));
}

TEST (ContinuousControl, WithoutACallbackStillMovesAndReportsNothing)
{
    OBSlider slider;
    slider.setBounds (0, 0, 110, 24);
    // With no callback there is no default to reset to. The drag of 11 px gives 0.1 from a start
    // of 0, and the wheel's 1.0 adds 0.2, giving 0.3.
    press (slider, 10, 10);
    drag (slider, 21, 10);
    EXPECT_FLOAT_EQ (slider.getValue(), 0.1f);
    slider.mouseWheelMove (mouseEventAt (slider, 5, 5), wheelBy (1.0f));
    EXPECT_FLOAT_EQ (slider.getValue(), 0.3f);
    slider.mouseDoubleClick (mouseEventAt (slider, 5, 5)); // needs the default, so does nothing
    EXPECT_FLOAT_EQ (slider.getValue(), 0.3f);
}

/** A knob that counts how often polling sets it. */
class CountingKnob : public OBKnob
{
public:
    using OBKnob::setValue;
    // Counts every setValue call, including those made by polling through updateFromCallback; the
    // using declaration keeps OBKnob's other setValue overloads visible.
    void setValue (float newValue) override
    {
        ++sets;
        OBKnob::setValue (newValue);
    }
    int sets = 0;
};

TEST (SkewedControl, PollingAnUnchangedValueNeverSetsAgain)
{
    // Pairs whose power round trip does not give the value back exactly, and the Damping default.
    const struct
    {
        float polled, skew;
    } pairs[] = { { 0.003f, 2.0f }, { 0.006f, 2.0f }, { 0.1f, 1.8f }, { 0.3f, 1.8f }, { 0.6909773f, 2.0f } };

    for (const auto [polled, skew] : pairs)
    {
        CountingKnob knob;
        RecordingCallback owner;
        owner.parameterValue = polled;
        knob.skew = skew;
        knob.setParameterIndex (boundIndex);
        knob.setCallback (&owner);

        // Five polls of the same parameter value: only the first may set the knob, even where
        // position^skew does not give the value back exactly. The false passed here reports
        // nothing to the owner.
        for (int tick = 0; tick < 5; ++tick)
            knob.updateFromCallback (boundIndex, false);

        EXPECT_EQ (knob.sets, 1) << polled << " skew " << skew;
        EXPECT_NEAR (knob.getValue(), polled, 1.0e-6f);
        EXPECT_TRUE (owner.calls.empty());
    }
}

TEST (DecaySlider, PollingTakesOnlyChangesAboveOneMillionth)
{
    DecaySlider slider;
    RecordingCallback owner;
    slider.bind (&owner);
    slider.skew = 1.8f;
    // bind assigns the Decay slider its fixed index 11 besides the callback.
    EXPECT_EQ (slider.getParameterIndex(), 11);

    slider.setValue (0.5f);
    owner.parameterValue = 0.5f + 0.9e-6f;
    // A change of 0.9e-6 is within one millionth and is ignored.
    slider.updateFromCallback (11, false);
    EXPECT_FLOAT_EQ (slider.getValue(), 0.5f);

    owner.parameterValue = 0.5f + 5.0e-6f;
    // 5.0e-6 is taken; with true the slider also reports it, as one value call.
    slider.updateFromCallback (11, true);
    EXPECT_NEAR (slider.getValue(), 0.500005f, 1.0e-7f);
    // Notifying reports the value, not the skewed position.
    EXPECT_EQ (owner.sequence(), "value");
    EXPECT_NEAR (owner.lastValue(), 0.500005f, 1.0e-7f);
}
} // namespace
