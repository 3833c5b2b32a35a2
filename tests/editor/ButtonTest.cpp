// Toggles, the radio group, the check box, the on/off switch and the reverb-type selector.
#include "MouseEvents.h"
#include "OBCheckmarkButton.h"
#include "OBOnOffSwitch.h"
#include "OBRadioButtonGroup.h"
#include "OBReverbTypeButton.h"
#include "OBToggleButton.h"
#include "RecordingCallback.h"
#include "Rendering.h"

#include <gtest/gtest.h>

namespace
{
// Each constant is both a colour given to a widget and the ARGB value expected in its render, so
// the pixel checks compare against the colour that was set.
constexpr juce::uint32 light = 0xffd1d6bf;
constexpr juce::uint32 dark = 0xff2f2f2f;

// Counts toggleStateChanged calls, so each case can check how often the button told its listener,
// and that an ignored click or a release outside tells it nothing.
struct CountingListener : OBToggleButton::Listener
{
    void toggleStateChanged (OBToggleButton*) override { ++calls; }
    int calls = 0;
};

// Every case runs on a 12 x 12 button pressed at its centre (6, 6); a release at (20, 6) lies
// outside it. The expected strings list the owner's recorded calls in order.
TEST (OBToggleButton, ClicksFlipTheStateAndReportAsTheFlagsSay)
{
    const struct
    {
        const char* name;
        // -1 leaves the button unbound, as the page buttons are; the unbound cases expect no
        // gesture calls, only a click report.
        int index;
        float startValue;
        bool allowsTurnOff, sendsButtonClicked, sendsValueChanged;
        juce::Point<float> release;
        float expectedValue;
        std::string expectedCalls;
        int expectedListenerCalls;
    } cases[] = {
        { "bound click", 5, 0.0f, true, false, true, { 6, 6 }, 1.0f, "begin value end", 1 },
        { "bound click turns off", 5, 1.0f, true, false, true, { 6, 6 }, 0.0f, "begin value end", 1 },
        { "release outside keeps the state", 5, 0.0f, true, false, true, { 20, 6 }, 0.0f, "begin end", 0 },
        { "radio button that is on ignores clicks", 5, 1.0f, false, true, true, { 6, 6 }, 1.0f, "", 0 },
        { "unbound page button reports a click only", -1, 0.0f, false, true, false, { 6, 6 }, 1.0f, "click", 1 },
        { "both reports, value first", -1, 0.0f, true, true, true, { 6, 6 }, 1.0f, "value click", 1 },
    };

    for (const auto& c : cases)
    {
        // A fresh button, owner and listener per case, so no state or recorded call carries over
        // into the next row.
        OBToggleButton button;
        RecordingCallback owner;
        CountingListener listener;
        button.setBounds (0, 0, 12, 12);
        button.setParameterIndex (c.index);
        button.setCallback (&owner);
        button.listener = &listener;
        button.allowsTurnOff = c.allowsTurnOff;
        button.sendsButtonClicked = c.sendsButtonClicked;
        button.sendsValueChanged = c.sendsValueChanged;
        button.setValue (c.startValue);

        button.mouseDown (mouseEventAt (button, 6, 6, dragModifiers (false)));
        // The release point decides the outcome: inside, the state flips; outside, the gesture
        // only begins and ends ("begin end") and the listener stays at 0.
        button.mouseUp (mouseEventAt (button, c.release.x, c.release.y));

        EXPECT_EQ (button.getValue(), c.expectedValue) << c.name;
        EXPECT_EQ (owner.sequence(), c.expectedCalls) << c.name;
        EXPECT_EQ (listener.calls, c.expectedListenerCalls) << c.name;
    }
}

// The same button is checked in three stages: unbound, bound to index 3, then disabled. Enter and
// exit are reported only once an index is set.
TEST (OBToggleButton, PointerReportsOnlyWhileBoundAndNothingWhileDisabled)
{
    OBToggleButton button;
    RecordingCallback owner;
    button.setBounds (0, 0, 12, 12);
    button.setCallback (&owner);

    button.mouseEnter (mouseEventAt (button, 1, 1));
    button.mouseExit (mouseEventAt (button, 1, 1));
    EXPECT_EQ (owner.sequence(), "");

    button.setParameterIndex (3);
    button.mouseEnter (mouseEventAt (button, 1, 1));
    button.mouseExit (mouseEventAt (button, 1, 1));
    EXPECT_EQ (owner.sequence(), "enter exit");

    // Clears the enter and exit already recorded, so the disabled click is judged on its own
    // calls.
    owner.calls.clear();
    button.setEnabled (false);
    clickAt (button, 6, 6);
    EXPECT_EQ (owner.sequence(), "");
    // The value stays at its start of 0, so the disabled click changed nothing.
    EXPECT_EQ (button.getValue(), 0.0f);
}

// The centre pixel shows the light plate while off; while on it shows a colour that is neither of
// the two constants.
TEST (OBToggleButton, PaintsADarkInnerDiscOnlyWhileOn)
{
    OBToggleButton button;
    button.setBounds (0, 0, 12, 12);
    EXPECT_EQ (argbAt (render (button), 6, 6), light);
    button.setValue (1.0f);
    EXPECT_EQ (argbAt (render (button), 6, 6), 0xff3b4542u);
}

// Both buttons refuse to turn off: clicking the unselected one moves the selection, and clicking
// the selected one again leaves both values as they were.
TEST (OBRadioButtonGroup, KeepsExactlyOnePageSelected)
{
    OBToggleButton first, second;
    OBRadioButtonGroup group;

    for (auto* button : { &first, &second })
    {
        button->setBounds (0, 0, 12, 12);
        button->allowsTurnOff = false;
        group.addButton (button);
    }

    first.setValue (1.0f);
    clickAt (second, 6, 6);
    EXPECT_EQ (first.getValue(), 0.0f);
    EXPECT_EQ (second.getValue(), 1.0f);

    clickAt (second, 6, 6);
    EXPECT_EQ (first.getValue(), 0.0f);
    EXPECT_EQ (second.getValue(), 1.0f);

    clickAt (first, 6, 6);
    EXPECT_EQ (first.getValue(), 1.0f);
    EXPECT_EQ (second.getValue(), 0.0f);
}

// Unlike the toggle button, the check box toggles on every release, even at (200, 200) far outside
// its 23 x 31 bounds, and each release reports one click: two releases give "click click".
TEST (OBCheckmarkButton, EveryReleaseTogglesAndReportsAClick)
{
    OBCheckmarkButton box;
    RecordingCallback owner;
    box.setBounds (0, 0, 23, 31);
    box.setCallback (&owner);
    box.crossColour = juce::Colour (light);
    // A new box starts checked, so the first release unchecks it.
    EXPECT_TRUE (box.isChecked);

    // Also after the pointer was dragged out of it.
    box.mouseDown (mouseEventAt (box, 10, 20));
    box.mouseUp (mouseEventAt (box, 200, 200));
    EXPECT_FALSE (box.isChecked);
    clickAt (box, 10, 20);
    EXPECT_TRUE (box.isChecked);
    EXPECT_EQ (owner.sequence(), "click click");

    // Checked: the cross runs through the middle of the 15 px box at (4, 13), over the faint plate.
    const auto image = render (box);
    // (11, 20) is near the middle of the 15 px box: 4 + 7.5 and 13 + 7.5. There the cross is more
    // than half opaque, while (8, 20), off the cross, shows only the plate's alpha.
    EXPECT_GT (image.getPixelAt (11, 20).getAlpha(), 0x80);
    EXPECT_EQ (image.getPixelAt (8, 20).getAlpha(), 0x25);
}

// The switch is 40 px wide, so half the width is x = 20, and the press is at x = 10. A drag to 25
// crosses the middle and flips once; 35 and 38 flip nothing more; the release inside flips it
// back, giving two value reports. With a drag to 15, the middle is never crossed, so only the
// release flips it. A release at x = 45, or at y = 30, lies outside and flips nothing.
TEST (OBOnOffSwitch, ClicksAndDragsFlipIt)
{
    const struct
    {
        const char* name;
        float startValue;
        std::vector<float> dragXs;
        juce::Point<float> release;
        float expectedValue;
        std::string expectedCalls;
    } cases[] = {
        { "click turns on", 0.0f, {}, { 20, 7 }, 1.0f, "begin value end" },
        { "click turns off", 1.0f, {}, { 20, 7 }, 0.0f, "begin value end" },
        { "release outside keeps it", 0.0f, {}, { 20, 30 }, 0.0f, "begin end" },
        // A drag past half the width flips once; the release inside then flips it back.
        { "drag right flips on, release flips back", 0.0f, { 25, 35, 38 }, { 38, 7 }, 0.0f, "begin value value end" },
        { "drag right then released outside stays on", 0.0f, { 35, 45 }, { 45, 7 }, 1.0f, "begin value end" },
        { "short drag does nothing until the release", 0.0f, { 15 }, { 15, 7 }, 1.0f, "begin value end" },
    };

    for (const auto& c : cases)
    {
        OBOnOffSwitch onOff;
        RecordingCallback owner;
        onOff.setBounds (0, 0, 40, 14);
        onOff.setParameterIndex (21);
        onOff.setCallback (&owner);
        onOff.setValue (c.startValue);

        onOff.mouseDown (mouseEventAt (onOff, 10, 7, dragModifiers (false)));
        for (const auto x : c.dragXs)
            onOff.mouseDrag (mouseEventAt (onOff, x, 7, dragModifiers (false)));
        onOff.mouseUp (mouseEventAt (onOff, c.release.x, c.release.y));

        EXPECT_EQ (onOff.getValue(), c.expectedValue) << c.name;
        EXPECT_EQ (owner.sequence(), c.expectedCalls) << c.name;
    }
}

// The value 0.5 reads as on only with onAtHalf; 0.51 is on and 0.49 is off either way.
TEST (OBOnOffSwitch, ShowsAndTogglesExactlyOneHalfTheWayTheAudioReadsIt)
{
    // The ducker ducks from one half up; the bypass bypasses only above it.
    for (const auto onAtHalf : { true, false })
    {
        OBOnOffSwitch onOff;
        onOff.firstColour = juce::Colour (light);
        onOff.secondColour = juce::Colour (dark);
        onOff.onAtHalf = onAtHalf;
        onOff.setBounds (0, 0, 40, 14);
        onOff.setValue (0.5f);

        EXPECT_EQ (onOff.isOn (0.5f), onAtHalf);
        EXPECT_TRUE (onOff.isOn (0.51f));
        EXPECT_FALSE (onOff.isOn (0.49f));

        // On: light pill with a dark thumb at the right; off: dark pill with a light thumb at the left.
        const auto image = render (onOff);
        // The thumb sits at x = 31 when on and shows the dark colour; when off it sits at x = 7
        // and shows the light colour.
        EXPECT_EQ (argbAt (image, onAtHalf ? 31 : 7, 7), onAtHalf ? dark : light) << onAtHalf;

        clickAt (onOff, 20, 7);
        // The switch displayed as on at 0.5 is clicked off to 0; the one displayed as off is
        // clicked on to 1.
        EXPECT_EQ (onOff.getValue(), onAtHalf ? 0.0f : 1.0f) << onAtHalf;
    }
}

// The rings are centred at (180, 180), the middle of the bottom edge. Distances from that centre
// select: 150 and 179.9 give 0, 120 gives 0.5, 80 gives 1. A release at 50 or at 185 selects
// nothing and leaves the start value.
TEST (OBReverbTypeButton, AReleaseSelectsTheRingAtItsDistance)
{
    const struct
    {
        float distance;
        bool below; // only the distance counts, not the side
        float expectedValue;
        std::string expectedCalls;
    } cases[] = {
        { 150, false, 0.0f, "begin value end" }, { 120, false, 0.5f, "begin value end" },
        { 80, false, 1.0f, "begin value end" },  { 50, false, 0.25f, "begin end" },
        { 120, true, 0.5f, "begin value end" },  { 179.9f, false, 0.0f, "begin value end" },
        { 185, false, 0.25f, "begin end" },
    };

    for (const auto& c : cases)
    {
        OBReverbTypeButton selector;
        RecordingCallback owner;
        selector.setBounds (0, 0, 360, 180);
        selector.setParameterIndex (17);
        selector.setCallback (&owner);
        // 0.25 is no ring's value, so an unchanged value shows that the release selected nothing.
        selector.setValue (0.25f);

        selector.mouseDown (mouseEventAt (selector, 180, 100, dragModifiers (false)));
        // Below the centre, y = 300 lies outside the 180 px height, yet 120 still selects by
        // distance alone.
        selector.mouseUp (mouseEventAt (selector, 180, 180 + (c.below ? c.distance : -c.distance)));

        EXPECT_EQ (selector.getValue(), c.expectedValue) << c.distance;
        EXPECT_EQ (owner.sequence(), c.expectedCalls) << c.distance;
    }
}

// ringForValue truncates twice the value: 0.499 gives 0.998 and ring 0; 0.999 gives 1.998 and ring
// 1; only 1.0 reaches 2.
TEST (OBReverbTypeButton, LightsTheRingOfTheTypeThatPlays)
{
    // The audio truncates twice the value: only 1 itself is the innermost type.
    const struct
    {
        float value;
        int ring;
    } cases[] = { { 0.0f, 0 }, { 0.33f, 0 }, { 0.499f, 0 }, { 0.5f, 1 }, { 0.66f, 1 }, { 0.999f, 1 }, { 1.0f, 2 } };

    // Points in the middle of each ring, straight above the centre (180, 180).
    const int ringMiddleY[] = { 180 - 160, 180 - 121, 180 - 88 };

    // The radii 160, 121 and 88 put ring 0 outermost and ring 2 innermost.
    for (const auto& c : cases)
    {
        EXPECT_EQ (OBReverbTypeButton::ringForValue (c.value), c.ring) << c.value;

        OBReverbTypeButton selector;
        selector.fillColour = juce::Colour (dark);
        selector.outlineColour = juce::Colour (light);
        selector.setBounds (0, 0, 360, 180);
        selector.setValue (c.value);
        const auto image = render (selector);

        // Only the ring that plays is filled with the dark fill colour; the other rings' middles
        // stay fully transparent (0).
        for (int ring = 0; ring < OBReverbTypeButton::numRings; ++ring)
            EXPECT_EQ (argbAt (image, 180, ringMiddleY[ring]), ring == c.ring ? dark : 0u)
                << c.value << " ring " << ring;
    }
}
} // namespace
