// The EQ display: its grid, layout, pages and band-type buttons, and the two image widgets it is built from.
#include "EmbeddedPicture.h"
#include "MouseEvents.h"
#include "OBEQComponent.h"
#include "ParameterTableCallback.h"
#include "Snapshot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace ParameterIndex;

// Band-type buttons: the off state is dimmed.
void configureAsBandButton (OBSwitchImage& button)
{
    // With dimming and dimWhenOff, an off switch shows the 0.3 alpha the tests expect and an on
    // switch shows normalAlpha.
    button.dimming = true;
    button.dimWhenOff = true;
    button.normalAlpha = 1.0f;
}

TEST (OBSwitchImage, ClicksToggleAndTheAlphaShowsTheState)
{
    const struct
    {
        const char* name;
        float startValue;
        juce::Point<float> release;
        float expectedValue, expectedAlpha;
        // The owner's recorded callback names, in call order.
        std::string expectedCalls;
    } cases[] = {
        { "off turns on", 0.0f, { 5, 5 }, 1.0f, 1.0f, "begin value end" },
        { "on turns off", 1.0f, { 5, 5 }, 0.0f, 0.3f, "begin value end" },
        { "release outside keeps off, and its dimmed look", 0.0f, { 30, 5 }, 0.0f, 0.3f, "begin end" },
        { "release outside keeps on", 1.0f, { 5, -2 }, 1.0f, 1.0f, "begin end" },
        { "exactly one half counts as on for the alpha and turns on", 0.5f, { 5, 5 }, 1.0f, 1.0f, "begin value end" },
    };

    // Each case gets a fresh button and owner. In the 0.5 case the alpha treats the value as on,
    // yet the click still ends at 1.
    for (const auto& c : cases)
    {
        OBSwitchImage button;
        RecordingCallback owner;
        configureAsBandButton (button);
        button.setBounds (0, 0, 22, 11);
        button.setup ("peak", "peak", 2, &owner);
        button.setValue (c.startValue, true);

        // While the button is held its alpha is about 0.5, whatever its state.
        button.mouseDown (mouseEventAt (button, 5, 5, dragModifiers (false)));
        EXPECT_NEAR (button.getAlpha(), 0.5f, 0.01f) << c.name;
        // Releasing outside the 22 × 11 bounds, at (30, 5) or (5, -2), keeps the value and reports
        // only begin and end.
        button.mouseUp (mouseEventAt (button, c.release.x, c.release.y));

        EXPECT_EQ (button.getValue(), c.expectedValue) << c.name;
        EXPECT_NEAR (button.getAlpha(), c.expectedAlpha, 0.01f) << c.name;
        EXPECT_EQ (owner.sequence(), c.expectedCalls) << c.name;
    }
}

TEST (OBSwitchImage, ADisabledSwitchIgnoresTheMouseAndShowsItsDisabledAlpha)
{
    juce::Component parent;
    OBSwitchImage button;
    RecordingCallback owner;
    parent.addAndMakeVisible (button);
    configureAsBandButton (button);
    button.disabledAlpha = 0.6f;
    button.setBounds (0, 0, 22, 11);
    button.setup ("peak", "peak", 2, &owner);
    // Only the parent is disabled; the button counts as disabled because JUCE's isEnabled also
    // checks its parents.
    parent.setEnabled (false);

    for (const auto startValue : { 0.0f, 1.0f })
    {
        button.setValue (startValue, true);
        // The disabled alpha of 0.6 applies to both states and overrides the on/off dimming.
        EXPECT_NEAR (button.getAlpha(), 0.6f, 0.01f);
        clickAt (button, 5, 5);
        EXPECT_EQ (button.getValue(), startValue);
        EXPECT_NEAR (button.getAlpha(), 0.6f, 0.01f);
    }
    EXPECT_EQ (owner.sequence(), "");
}

TEST (OBSwitchImage, PaintsTheOnPictureAboveOneHalfOnly)
{
    OBSwitchImage button;
    button.setBounds (0, 0, 22, 11);
    // No band-button setup here, so dimming does not change the rendered pixels and only the
    // choice of picture does.
    button.setup ("peak", "lowpass", 2, nullptr);

    const auto pictureAt = [&button] (float newValue)
    {
        button.setValue (newValue, true);
        return render (button);
    };
    const auto on = pictureAt (1.0f), off = pictureAt (0.0f), half = pictureAt (0.5f);

    int differing = 0, differingFromHalf = 0;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 22; ++x)
        {
            differing += on.getPixelAt (x, y) != off.getPixelAt (x, y) ? 1 : 0;
            differingFromHalf += half.getPixelAt (x, y) != off.getPixelAt (x, y) ? 1 : 0;
        }
    EXPECT_GT (differing, 10);
    // A value of 0.5 renders exactly like off, so the on picture needs a value above one half,
    // while the alpha treats 0.5 as on.
    EXPECT_EQ (differingFromHalf, 0);
}

TEST (EmbeddedPicture, DoubleResolutionPicturesHaveTheirLogicalSizeAtAnyScale)
{
    const struct
    {
        const char* name;
        double scale;
        float pixelsPerPoint;
        int width, height;
    } cases[] = { { "eq_overlay", 1.0, 1.0f, 286, 105 }, { "eq_overlay", 1.25, 2.0f, 286, 105 },
                  { "eq_overlay", 1.5, 2.0f, 286, 105 }, { "eq_overlay", 2.0, 2.0f, 286, 105 },
                  { "cursor_q", 1.0, 1.0f, 18, 26 },     { "cursor_q", 1.25, 2.0f, 18, 26 },
                  { "peak", 3.0, 2.0f, 22, 11 } };

    // Any scale above 1 loads the double-resolution picture with pixelsPerPoint 2, even at 3.0,
    // and its logical size is its pixel size divided by that, for example 572 / 2 = 286.
    for (const auto& c : cases)
    {
        const auto picture = loadEmbeddedPicture (c.name, c.scale);
        ASSERT_TRUE (picture.image.isValid()) << c.name;
        EXPECT_EQ (picture.pixelsPerPoint, c.pixelsPerPoint) << c.name << " " << c.scale;
        EXPECT_EQ (picture.getLogicalBounds(), juce::Rectangle<int> (c.width, c.height)) << c.name << " " << c.scale;
    }

    // The overlay loaded for a display at 1.25 covers its logical 286 x 105 points, not 1.6 times that.
    OBImageView view;
    // The view is larger than the overlay, so every pixel beyond 286 × 105 must stay transparent.
    view.setBounds (0, 0, 320, 130);
    view.picture = loadEmbeddedPicture ("eq_overlay", 1.25);
    const auto image = render (view);
    EXPECT_GT (image.getPixelAt (140, 100).getAlpha(), 0);
    // Just past the right edge, just below the bottom, and far outside both.
    for (const auto& outside : { juce::Point<int> (287, 50), juce::Point<int> (140, 106), juce::Point<int> (300, 120) })
        EXPECT_EQ (image.getPixelAt (outside.x, outside.y).getAlpha(), 0) << outside.toString();
}

TEST (OBImageView, DrawsAPictureAtItsLogicalSize)
{
    const struct
    {
        float pixelsPerPoint;
        int expectedWidth, expectedHeight;
    } cases[] = { { 1.0f, 40, 20 }, { 2.0f, 20, 10 } };

    // A 40 × 20 red image covers 40 × 20 points at 1 pixel per point and 20 × 10 at 2.
    for (const auto& c : cases)
    {
        OBImageView view;
        view.setBounds (0, 0, 60, 30);
        view.picture = { juce::Image (juce::Image::ARGB, 40, 20, true), c.pixelsPerPoint };
        juce::Graphics (view.picture.image).fillAll (juce::Colours::red);
        const auto image = render (view);

        // The last covered pixel is opaque red; the first pixel past each edge is transparent.
        EXPECT_EQ (image.getPixelAt (c.expectedWidth - 1, c.expectedHeight - 1).getARGB(), 0xffff0000u);
        EXPECT_EQ (image.getPixelAt (c.expectedWidth, 0).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (0, c.expectedHeight).getAlpha(), 0);
    }
}

TEST (OBFrequencyViewBackground, GridLinesLieAtTheTableFrequenciesAndGains)
{
    // 20 Hz to 20 kHz spans three decades, and with the right margin of 20 the plot is 242 - 20 =
    // 222 px wide.
    OBFrequencyViewBackground grid (20.0, 20000.0, -16.0, 16.0);
    grid.leftMargin = 0.0f;
    grid.rightMargin = 20.0f;
    grid.setBounds (0, 0, 242, 78);
    const auto image = snapshotToFile (grid, "eq-grid");

    // Vertical lines at 50 Hz to 10 kHz (not at the ends), read along the top row.
    std::vector<int> lines;
    for (int x = 0; x < 242; ++x)
        if (image.getPixelAt (x, 2).getAlpha() > 0)
            lines.push_back (x);
    const double frequencies[] = { 50, 100, 200, 500, 1000, 2000, 5000, 10000 };
    ASSERT_EQ (lines.size(), std::size (frequencies));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NEAR (lines[i], (std::log10 (frequencies[i]) - std::log10 (20.0)) / 3.0 * 222.0, 1.0) << frequencies[i];

    // Gain rows at 12, 6, 0, -6 and -12 dB, read down a column between lines.
    std::vector<int> rows;
    for (int y = 0; y < 78; ++y)
        if (image.getPixelAt (5, y).getAlpha() > 0)
            rows.push_back (y);
    // y = (16 - dB) / 32 × 78, rounded down: 12 dB gives 4 / 32 × 78 = 9.75, so row 9, and 0 dB
    // gives row 39.
    EXPECT_EQ (rows, (std::vector<int>{ 9, 24, 39, 53, 68 }));
    // The 0 dB line is lighter than the others.
    EXPECT_GT (image.getPixelAt (5, 39).getRed(), image.getPixelAt (5, 9).getRed());
    // Nothing right of the plot but the gain labels.
    EXPECT_EQ (image.getPixelAt (223, 2).getAlpha(), 0);
}

// setUp here is a plain method, not gtest's SetUp, so each test can set the owner's values before
// the display reads them.
class EqDisplayTest : public testing::Test
{
protected:
    EqDisplayTest() { display.setBounds (0, 0, 246, 105); }

    // The display reads the owner's values and sample rate here, so they must be set before this
    // call.
    void setUp() { display.setup (&owner); }

    /** Which buttons are lit, as "00100". */
    std::string litButtons()
    {
        std::string lit;
        for (int i = 0; i < bandTypeCount; ++i)
            lit += display.getTypeButton (i).getValue() > 0.5f ? '1' : '0';
        return lit;
    }

    void clickButton (int i) { clickAt (display.getTypeButton (i), 5, 5); }

    /** The owner's polling step over the ten EQ parameters. */
    void poll()
    {
        // Polls every EQ parameter from the pre band's bypass through the post band's gain; the
        // false argument is passed as the polling step passes it.
        for (int index = preEqBypass; index <= postEqGain; ++index)
            display.updateFromCallback (index, false);
    }

    ParameterTableCallback owner;
    // The same 20 Hz to 20 kHz and ±16 dB ranges as the grid test.
    OBEQComponent display{ 20.0, 20000.0, -16.0f, 16.0f };
};

TEST_F (EqDisplayTest, LaysOutCurvesGridButtonsAndOverlay)
{
    setUp();
    EXPECT_EQ (display.getCurve (0).getBounds(), juce::Rectangle<int> (1, 19, 222, 86));
    EXPECT_EQ (display.getCurve (1).getBounds(), juce::Rectangle<int> (1, 19, 222, 86));
    const int buttonX[] = { 14, 60, 107, 153, 199 };
    for (int i = 0; i < bandTypeCount; ++i)
        EXPECT_EQ (display.getTypeButton (i).getBounds(), juce::Rectangle<int> (buttonX[i], 6, 22, 11)) << i;

    std::vector<juce::Rectangle<int>> others;
    for (auto* child : display.getChildren())
        if (dynamic_cast<OBFrequencyViewBackground*> (child) != nullptr ||
            dynamic_cast<OBImageView*> (child) != nullptr)
            others.push_back (child->getBounds());
    // The grid sits at (1, 23) and the overlay covers the whole display.
    EXPECT_EQ (others, (std::vector<juce::Rectangle<int>>{ { 1, 23, 242, 78 }, { 0, 0, 246, 105 } }));
    // The overlay lies on top and lets the mouse through.
    EXPECT_NE (dynamic_cast<OBImageView*> (display.getChildren().getLast()), nullptr);
    bool self = true, children = true;
    // With both flags false, clicks pass through the overlay to the buttons beneath it.
    display.getChildren().getLast()->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
}

TEST_F (EqDisplayTest, ButtonsLightTheTypeTheAudioPlaysFromTheOwnersParameters)
{
    // 3.5 plays a low-pass (halves go to the even neighbour), 1.6 a peak; truncation would show 3 and 1.
    owner.values[preEqType] = 0.875f;
    owner.values[postEqType] = 0.4f;
    setUp();
    EXPECT_EQ (litButtons(), "00001");
    EXPECT_NEAR (display.getTypeButton (4).getAlpha(), 1.0f, 0.01f);
    EXPECT_NEAR (display.getTypeButton (0).getAlpha(), 0.3f, 0.01f);
    // On the post page the buttons show the post band's type.
    display.setPage (1);
    EXPECT_EQ (litButtons(), "00100");
    EXPECT_EQ (display.getCurve (1).getType(), 2);
}

TEST_F (EqDisplayTest, TypeButtonsBypassUnBypassAndSwitchTheShownBand)
{
    setUp(); // the default pre band: a peak, not bypassed
    EXPECT_EQ (litButtons(), "00100");

    clickButton (2);
    // Clicking the lit type bypasses the band in one gesture, and then no button is lit.
    EXPECT_EQ (owner.sequenceWithIndices(), "begin 1, show 1, value 1, hide 1, end 1");
    EXPECT_EQ (owner.values[preEqBypass], 1.0f);
    EXPECT_EQ (litButtons(), "00000");
    EXPECT_TRUE (display.getCurve (0).isBypassed());

    owner.calls.clear();
    clickButton (4);
    // A click while bypassed makes two gestures: first un-bypass, then set the type, with type 4
    // stored as 4 / 4 = 1.
    EXPECT_EQ (owner.sequenceWithIndices(),
               "begin 1, show 1, value 1, hide 1, end 1, begin 2, show 2, value 2, hide 2, end 2");
    EXPECT_EQ (owner.values[preEqBypass], 0.0f);
    EXPECT_EQ (owner.values[preEqType], 1.0f);
    EXPECT_EQ (litButtons(), "00001");
    EXPECT_FALSE (display.getCurve (0).isBypassed());
    EXPECT_EQ (display.getCurve (0).getType(), 4);

    owner.calls.clear();
    clickButton (1);
    EXPECT_EQ (owner.sequenceWithIndices(), "begin 2, show 2, value 2, hide 2, end 2");
    // Type 1 is stored as 1 / 4 = 0.25, in one gesture, since the band is no longer bypassed.
    EXPECT_EQ (owner.values[preEqType], 0.25f);
    EXPECT_EQ (litButtons(), "01000");

    // The post band was never touched, and polling the owner's values back changes nothing.
    poll();
    EXPECT_EQ (litButtons(), "01000");
    EXPECT_EQ (owner.values[postEqBypass], 0.0f);
    EXPECT_EQ (display.getCurve (1).getType(), 2);
}

TEST_F (EqDisplayTest, PagesShowOneBandInFrontWithItsButtons)
{
    owner.values[postEqType] = 0.0f;
    setUp();
    auto& pre = display.getCurve (0);
    auto& post = display.getCurve (1);
    const auto& children = display.getChildren();

    // Each band in its theme colour: faint line and no fill while the other page is shown, grey when bypassed.
    const std::array<juce::uint32, OBFilterCurve::colourSlotCount> preColours{ 0x99584536, 0xff584536, 0x00000000,
                                                                               0x4d584536, 0x334d4d4d, 0x00000000,
                                                                               0xff584536, 0x99584536 };
    const std::array<juce::uint32, OBFilterCurve::colourSlotCount> postColours{ 0x802f2f2f, 0xff2f2f2f, 0x00000000,
                                                                                0x4d2f2f2f, 0x334d4d4d, 0x00000000,
                                                                                0xff2f2f2f, 0x802f2f2f };
    // Every colour slot is compared for both curves.
    for (size_t slot = 0; slot < preColours.size(); ++slot)
    {
        EXPECT_EQ (pre.colours[slot].getARGB(), preColours[slot]) << slot;
        EXPECT_EQ (post.colours[slot].getARGB(), postColours[slot]) << slot;
    }

    EXPECT_FALSE (display.isPostPage());
    EXPECT_FALSE (pre.isInactive());
    EXPECT_TRUE (post.isInactive());
    // The shown band's curve comes later among the children, so it is drawn above the other one.
    EXPECT_GT (children.indexOf (&pre), children.indexOf (&post));

    display.setPage (1);
    EXPECT_TRUE (display.isPostPage());
    EXPECT_TRUE (pre.isInactive());
    EXPECT_FALSE (post.isInactive());
    EXPECT_GT (children.indexOf (&post), children.indexOf (&pre));
    // The overlay stays the last child after a page change.
    EXPECT_NE (dynamic_cast<OBImageView*> (children.getLast()), nullptr);
    EXPECT_EQ (litButtons(), "10000");

    // A click now changes the post band.
    clickButton (3);
    // Type 3 is stored as 0.75, and the pre band keeps its default.
    EXPECT_EQ (owner.values[postEqType], 0.75f);
    EXPECT_EQ (owner.values[preEqType], ParameterTable[preEqType].getNormalisedDefault());

    display.setPage (0);
    EXPECT_EQ (litButtons(), "00100");
}

TEST_F (EqDisplayTest, HostChangesReachTheButtonsAtTheNextPoll)
{
    setUp();
    display.setPage (1);

    // The pre band is bypassed by the host while the post band is shown.
    owner.values[preEqBypass] = 1.0f;
    poll();
    EXPECT_TRUE (display.getCurve (0).isBypassed());
    // While the post page is shown, the lit buttons follow the post band, so the pre band's bypass
    // shows only after switching back.
    EXPECT_EQ (litButtons(), "00100");
    display.setPage (0);
    EXPECT_EQ (litButtons(), "00000");

    // Exactly one half is not bypassed, as the audio reads it.
    owner.values[preEqBypass] = 0.5f;
    owner.values[preEqType] = 0.0f;
    poll();
    EXPECT_FALSE (display.getCurve (0).isBypassed());
    EXPECT_EQ (litButtons(), "10000");
    EXPECT_EQ (display.getCurve (0).getType(), 0);

    owner.values[postEqBypass] = 1.0f;
    owner.values[postEqFreq] = 0.5f;
    poll();
    EXPECT_TRUE (display.getCurve (1).isBypassed());
    EXPECT_EQ (display.getCurve (1).getValue (postEqFreq), 0.5f);
    // No callbacks were recorded at all: setUp, page changes and polling only read the owner's
    // values.
    EXPECT_EQ (owner.calls.size(), 0u);
}

TEST_F (EqDisplayTest, SampleRateReachesBothCurvesOnlyWhenUsable)
{
    owner.sampleRate = 0.0;
    setUp();
    // A sample rate of 0 from the owner is ignored and 44100 is kept; a later setSampleRate (0) is
    // ignored as well.
    EXPECT_EQ (display.getSampleRate(), 44100.0);
    display.setSampleRate (0.0);
    EXPECT_EQ (display.getSampleRate(), 44100.0);
    display.setSampleRate (96000.0);
    // A usable rate goes to both curves, not only to the shown one.
    EXPECT_EQ (display.getCurve (0).getSampleRate(), 96000.0);
    EXPECT_EQ (display.getCurve (1).getSampleRate(), 96000.0);
}

TEST_F (EqDisplayTest, SnapshotOfBothPages)
{
    setUp();
    const auto pre = snapshotToFile (display, "eq-display-pre-page");
    display.setPage (1);
    const auto post = snapshotToFile (display, "eq-display-post-page");

    // The panel's dark border and its light face.
    EXPECT_TRUE (isNear (pre, 1, 50, 0xff2f2f2f, 4));
    // The alpha byte is masked off, so only the colour of the panel face is compared, and it must
    // be the same on both pages.
    EXPECT_EQ (pre.getPixelAt (240, 4).getARGB() & 0x00ffffffu, post.getPixelAt (240, 4).getARGB() & 0x00ffffffu);
    // The default pre band cuts 3 dB around 234 Hz and the post band lifts 2.9 dB around 5 kHz: low in the plot
    // the fill shows the shown band's colour.
    EXPECT_NE (pre.getPixelAt (100, 90).getARGB(), post.getPixelAt (100, 90).getARGB());
}
} // namespace
