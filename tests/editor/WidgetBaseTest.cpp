// The widget base and the callback's defaults.
#include "OBSlider.h"
#include "RecordingCallback.h"

#include <gtest/gtest.h>

namespace
{
// A bare OBUICallback answers every query with a fixed fallback: "PAR" plus the index as the name,
// 44100 as the rate, and 0 for the default, the value and the denormalised value.
TEST (OBUICallback, DefaultsNameAndRate)
{
    OBUICallback plain;
    EXPECT_EQ (plain.getParameterName (3), "PAR3");
    EXPECT_EQ (plain.getSampleRate(), 44100.0);
    EXPECT_EQ (plain.getParameterDefault (3), 0.0f);
    EXPECT_EQ (plain.getParameterValue (3), 0.0f);
    EXPECT_EQ (plain.denormalise (3, 0.5f), 0.0f);
}

/** A slider that counts how often it is set. */
class CountingSlider : public OBSlider
{
public:
    using OBSlider::setValue;
    // Counts each call of the two-argument setValue before passing it on, so the tests can see how
    // often polling writes the slider. The using line above keeps OBSlider's other setValue forms
    // visible.
    void setValue (int index, float newValue) override
    {
        ++sets;
        OBSlider::setValue (index, newValue);
    }
    int sets = 0;
};

TEST (EComponent, PollingSetsOnlyChangedValuesAndReportsOnlyWhenAsked)
{
    CountingSlider slider;
    RecordingCallback owner;
    slider.setParameterIndex (22);
    slider.setCallback (&owner);
    EXPECT_EQ (slider.getParameterIndex(), 22);

    // The slider starts at 0, so polling 0 writes nothing: updateFromCallback sets the slider only
    // when the value has changed.
    owner.parameterValue = 0.0f;
    slider.updateFromCallback (22, false);
    EXPECT_EQ (slider.sets, 0);

    owner.parameterValue = 0.3f;
    slider.updateFromCallback (22, false);
    // The second poll finds 0.3 already held and skips the set. With false, neither poll reports
    // anything to the owner.
    slider.updateFromCallback (22, false);
    EXPECT_EQ (slider.sets, 1);
    EXPECT_EQ (slider.getValue(), 0.3f);
    EXPECT_TRUE (owner.calls.empty());

    owner.parameterValue = 0.7f;
    // The one-argument form with true both sets the changed value and reports it back. The owner
    // records this as a single "value" call carrying 0.7.
    slider.updateFromCallback (true);
    EXPECT_EQ (slider.sets, 2);
    EXPECT_EQ (owner.sequence(), "value");
    EXPECT_EQ (owner.lastValue(), 0.7f);
}

TEST (EComponent, PollingWithoutACallbackDoesNothing)
{
    CountingSlider slider;
    // With no callback set, polling makes no set, whether or not a report is asked for.
    slider.updateFromCallback (0, true);
    slider.updateFromCallback (true);
    EXPECT_EQ (slider.sets, 0);
}
} // namespace
