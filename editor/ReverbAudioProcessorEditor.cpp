/*
 * Builds the reverb plugin's fixed-size editor. The constructor creates every widget, stores bound
 * widgets by parameter index in controls and owns the heap ones in ownedControls, and resized
 * places them at fixed pixel positions. Widgets report through this editor as their callback. The
 * editor follows the processor both as a change listener and through a timer started last in the
 * constructor. Children are added back to front, so later ones draw over earlier ones.
 */
#include "ReverbAudioProcessorEditor.h"

#include "DecaySlider.h"
#include "EmbeddedResources.h"
#include "OBKnob.h"
#include "OBOnOffSwitch.h"
#include "OBReverbTypeButton.h"
#include "OBSlider.h"
#include "ParameterText.h"
#include "PreDelaySlider.h"

namespace
{
const juce::Colour lightColour{ 0xffd1d6bf };
const juce::Colour darkColour{ 0xff2f2f2f };
const juce::Colour versionColour{ 0xccd1d6bf };

constexpr float labelHeight = 16.0f;
constexpr float labelKerning = 0.15f;
constexpr float valueKerning = 0.05f;
constexpr float sectionHeight = 19.0f;
constexpr float sectionPointHeight = 18.0f;
constexpr float sectionKerning = 0.3f;
constexpr float switchPointHeight = 10.0f;
constexpr float versionPointHeight = 11.0f;
constexpr float busPointHeight = 9.0f;

constexpr float dampingSkew = 2.0f;
constexpr float linearSkew = 1.0f;
constexpr float decaySkew = 1.8f;
// The meter starts half way and glides to the ducker's gain from the first tick on.
constexpr float initialMeterLevel = 0.5f;
// 37 segments with 1-pixel gaps fill the meter's 110-pixel width with segments 2 pixels wide: (110
// − 36) / 37 = 2.
constexpr uint32_t meterSegments = 37;
constexpr float meterGapPixels = 1.0f;
// These are also the heights of the type words' boxes in resized, so each word fits its band.
constexpr std::array<float, OBReverbTypeButton::numRings> typeRingThickness{ 40.0f, 38.0f, 29.0f };

// Labels under knobs and sliders: a box this size, centred under the control.
constexpr int belowLabelWidth = 144;
constexpr int belowLabelHeight = 24;

// The EQ display's ranges.
constexpr double eqMinFrequencyHz = 20.0;
constexpr double eqMaxFrequencyHz = 20000.0;
constexpr float eqMinGainDb = -16.0f;
constexpr float eqMaxGainDb = 16.0f;
// The visualiser lies inside the disc, this far from its rim.
constexpr float visualiserInset = 8.0f;

// The preset name bar: the current preset's name, dim while none of the library is current.
constexpr float nameBarFontHeight = 16.0f;
const juce::Colour nameBarTextColour{ 0xeed1d6bf };
const juce::Colour nameBarDimTextColour{ 0x77d1d6bf };

// Gives the name bar's font, its text colour, and the dim colour used while no library preset is
// current.
PMRevealButton::Style makeNameBarStyle (const EditorTypefaces& typefaces)
{
    return { typefaces.medium(), nameBarFontHeight, nameBarTextColour, nameBarDimTextColour };
}
} // namespace

// Members are built in declaration order, not in the order of this list, so typefaces must be
// declared before the fonts and valueFont before switchFont, which copies it.
ReverbAudioProcessorEditor::ReverbAudioProcessorEditor (ReverbAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit)
    , reverbProcessor (processorToEdit)
    , labelFont (typefaces.medium().withHeight (labelHeight).withExtraKerningFactor (labelKerning))
    , sectionFont (typefaces.condensed()
                       .withHeight (sectionHeight)
                       .withExtraKerningFactor (sectionKerning)
                       .withPointHeight (sectionPointHeight))
    , valueFont (typefaces.medium().withHeight (labelHeight).withExtraKerningFactor (valueKerning))
    , switchFont (valueFont.withPointHeight (switchPointHeight))
    , gestures (processorToEdit)
    , presetManager (processorToEdit.presetLibrary, this, makeNameBarStyle (typefaces))
{
    // Paired with the removal in the destructor.
    reverbProcessor.addChangeListener (this);
    displayScale = getMainDisplayScale();
    // Loaded at the main display's scale; paint skips it if loading failed.
    background = loadEmbeddedImage ("halvane_background", displayScale);

    // Children are added back to front: the pop-up covers the knobs, the type words cover the selector, and the
    // preset manager, when open, covers everything.
    visualiser.audioProvider = &reverbProcessor.visualBuffer;
    addAndMakeVisible (visualiser);

    setUpControlLabel (cqLabel, "CQ", juce::Justification::centred);
    setUpControlLabel (eqLabel, "EQ", juce::Justification::centred);
    setUpControlLabel (earlyLabel, "EARLY", juce::Justification::centredLeft);
    setUpControlLabel (lateLabel, "LATE", juce::Justification::centredLeft);

    // Its page follows the processor's from the first tick on.
    auto display = std::make_unique<OBEQComponent> (eqMinFrequencyHz, eqMaxFrequencyHz, eqMinGainDb, eqMaxGainDb);
    display->setup (this);
    eqDisplay = display.get();
    for (int index = ParameterIndex::preEqBypass; index <= ParameterIndex::postEqGain; ++index)
        controls[index] = eqDisplay;
    addAndMakeVisible (*display);
    ownedControls.push_back (std::move (display));

    // Exactly one page button starts on, matching the page the processor has stored.
    const auto showsPostPage = reverbProcessor.eqPage.load() != 0;
    setUpEqPageButton (preEqButton, !showsPostPage);
    setUpEqPageButton (postEqButton, showsPostPage);

    auto& typeSelector = addBoundControl<OBReverbTypeButton> (ParameterIndex::reverbType);
    typeSelector.fillColour = darkColour;
    typeSelector.outlineColour = lightColour;
    typeSelector.ringThickness = typeRingThickness;

    static_assert (reverbTypeLabels.size() == OBReverbTypeButton::numRings, "one word over each ring");

    for (size_t type = 0; type < typeLabels.size(); ++type)
    {
        auto& label = typeLabels[type];
        setUpControlLabel (label, reverbTypeLabels[type], juce::Justification::centred);
        // Clicks on the words belong to the selector underneath.
        label.setInterceptsMouseClicks (false, false);
    }

    addKnob (ParameterIndex::damping, dampingSkew, dampingLabel, "DAMPING");
    addKnob (ParameterIndex::diffusion, linearSkew, diffusionLabel, "DIFFUSION");
    addKnob (ParameterIndex::spread, linearSkew, spreadLabel, "SPREAD");

    // The entry goes in first because setUpValueLabel finds the label through valueLabels.
    valueLabels[ParameterIndex::preDelay] = &preDelayValueLabel;
    setUpControlLabel (preDelayLabel, "PRE-DELAY", juce::Justification::centred);
    setUpValueLabel (ParameterIndex::preDelay, juce::Justification::centred);
    addBoundControl<PreDelaySlider> (ParameterIndex::preDelay);

    valueLabels[ParameterIndex::decay] = &decayValueLabel;
    setUpValueLabel (ParameterIndex::decay, juce::Justification::centred);
    setUpControlLabel (decayLabel, "DECAY", juce::Justification::centred);
    auto decay = std::make_unique<DecaySlider>();
    // Bound through bind rather than addBoundControl; adoptControl still files it under its index
    // and owns it.
    decay->bind (this);
    decay->skew = decaySkew;
    decaySlider = decay.get();
    adoptControl (ParameterIndex::decay, std::move (decay));

    setUpSectionLabel (duckerSectionLabel, "DUCKER", lightColour);
    duckerMeter.setLevel (initialMeterLevel);
    duckerMeter.litColour = lightColour;
    duckerMeter.unlitColour = darkColour;
    duckerMeter.ledCount = meterSegments;
    duckerMeter.gap = meterGapPixels;
    addAndMakeVisible (duckerMeter);

    // The ducker works from one half up, so its switch shows ON from there.
    addOnOffSwitch (ParameterIndex::duckerOnOff, true);

    // Each row ties a parameter to its value label, its name label and its text, so all three rows
    // get the same set-up.
    const struct
    {
        int index;
        juce::Label& valueLabel;
        juce::Label& label;
        const char* text;
    } duckerRows[] = { { ParameterIndex::duckerThreshold, thresholdValueLabel, thresholdLabel, "THRESHOLD" },
                       { ParameterIndex::duckerAttack, attackValueLabel, attackLabel, "ATTACK" },
                       { ParameterIndex::duckerRelease, releaseValueLabel, releaseLabel, "RELEASE" } };

    for (const auto& row : duckerRows)
    {
        // Stored before setUpValueLabel looks it up.
        valueLabels[row.index] = &row.valueLabel;
        addSlider (row.index);
        setUpControlLabel (row.label, row.text, juce::Justification::centredLeft);
        setUpValueLabel (row.index, juce::Justification::centredRight);
    }

    setUpSectionLabel (modulationSectionLabel, "MODULATION", lightColour);
    addKnob (ParameterIndex::modRate, linearSkew, rateLabel, "RATE");
    addKnob (ParameterIndex::modDepth, linearSkew, depthLabel, "DEPTH");

    setUpSectionLabel (levelsSectionLabel, "LEVELS", darkColour);
    addKnob (ParameterIndex::erLrMix, linearSkew, earlyLateLabel, "EARLY/LATE");
    addKnob (ParameterIndex::wet, linearSkew, wetLabel, "WET");
    addKnob (ParameterIndex::dry, linearSkew, dryLabel, "DRY");

    setUpControlLabel (bypassLabel, "BYPASS", juce::Justification::centredRight);
    // The audio bypasses only above one half; exactly one half still plays the reverb.
    addOnOffSwitch (ParameterIndex::bypass, false);

    versionLabel.setFont (typefaces.medium().withPointHeight (versionPointHeight));
    versionLabel.setColour (juce::Label::textColourId, versionColour);
    // Shows "v" followed by the version that the build defines.
    versionLabel.setText (juce::String ("v") + JucePlugin_VersionString, juce::dontSendNotification);
    addAndMakeVisible (versionLabel);

    // Added after the knobs so that it draws over them.
    valuePopup.backgroundColour = darkColour;
    valuePopup.textColour = lightColour;
    addAndMakeVisible (valuePopup);

    // Index −1 binds it to no parameter; its checked state starts from the processor's bus mode.
    busCheckmark.setParameterIndex (-1);
    busCheckmark.setCallback (this);
    busCheckmark.setFont (typefaces.medium().withPointHeight (busPointHeight));
    busCheckmark.boxColour = lightColour;
    busCheckmark.crossColour = lightColour;
    busCheckmark.textColour = lightColour;
    busCheckmark.setText ("BUS");
    busCheckmark.isChecked = reverbProcessor.busMode.load();
    addAndMakeVisible (busCheckmark);

    presetManager.refresh();
    addAndMakeVisible (presetManager.getView().getNameBar());

    // setSize comes after every child exists, because the resize it triggers dereferences
    // eqDisplay and the controls entries.
    setSize (widthPixels, heightPixels);
    startTimer (pollIntervalMs);
}

ReverbAudioProcessorEditor::~ReverbAudioProcessorEditor()
{
    // The listener and the timer go first, so no notification or tick reaches widgets that are
    // being destroyed.
    reverbProcessor.removeChangeListener (this);
    stopTimer();

    // Heap widgets go first, in creation order; the maps only refer to them.
    for (auto& widget : ownedControls)
        widget.reset();

    // Then the maps and raw pointers are emptied, so none is left pointing at a freed widget.
    ownedControls.clear();
    controls.clear();
    decaySlider = nullptr;
    eqDisplay = nullptr;
}

template <typename Widget>
Widget& ReverbAudioProcessorEditor::addBoundControl (int index)
{
    // The returned reference stays valid after the move, because moving the pointer leaves the
    // object where it was and ownedControls keeps it alive.
    auto widget = std::make_unique<Widget>();
    widget->setParameterIndex (index);
    widget->setCallback (this);
    auto& created = *widget;
    adoptControl (index, std::move (widget));
    return created;
}

void ReverbAudioProcessorEditor::adoptControl (int index, std::unique_ptr<EComponent> widget)
{
    // A second widget for the same index replaces the map entry, while both stay owned.
    controls[index] = widget.get();
    addAndMakeVisible (*widget);
    ownedControls.push_back (std::move (widget));
}

void ReverbAudioProcessorEditor::addKnob (int index, float skew, juce::Label& label, const juce::String& text)
{
    addBoundControl<OBKnob> (index).skew = skew;
    setUpControlLabel (label, text, juce::Justification::centred);
    // Only knobs are recorded in popupIndices.
    popupIndices.push_back (index);
}

void ReverbAudioProcessorEditor::addSlider (int index)
{
    auto& slider = addBoundControl<OBSlider> (index);
    slider.setValue (0.0f, false);
    slider.barColour = lightColour;
    slider.barThickness = 8.0f;
}

void ReverbAudioProcessorEditor::addOnOffSwitch (int index, bool onAtHalf)
{
    // Both switches use light as their background while on, with a dark thumb and text, and the
    // reverse while off.
    auto& onOff = addBoundControl<OBOnOffSwitch> (index);
    onOff.setFont (switchFont);
    onOff.firstColour = lightColour;
    onOff.secondColour = darkColour;
    onOff.onAtHalf = onAtHalf;
}

void ReverbAudioProcessorEditor::setUpControlLabel (juce::Label& label, const juce::String& text,
                                                    juce::Justification justification)
{
    label.setFont (labelFont);
    // Every caption shares labelFont and the light colour; only the text and the justification
    // differ, and each label becomes a visible child in call order.
    label.setColour (juce::Label::textColourId, lightColour);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (justification);
    addAndMakeVisible (label);
}

void ReverbAudioProcessorEditor::setUpSectionLabel (juce::Label& label, const juce::String& text, juce::Colour colour)
{
    // Section titles use the condensed font and a colour chosen per call: light for DUCKER and
    // MODULATION, dark for LEVELS.
    label.setFont (sectionFont);
    label.setColour (juce::Label::textColourId, colour);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (label);
}

void ReverbAudioProcessorEditor::setUpValueLabel (int index, juce::Justification justification)
{
    auto& label = *valueLabels.at (index);
    label.setFont (valueFont);
    label.setJustificationType (justification);
    label.setColour (juce::Label::textColourId, lightColour);
    addAndMakeVisible (label);
}

void ReverbAudioProcessorEditor::setUpEqPageButton (OBToggleButton& button, bool on)
{
    // Bound to no parameter; with the two flags below, clicks reach the callback only as
    // buttonClicked, and eqPageGroup turns the other page's button off.
    button.setParameterIndex (-1);
    // The page that is shown ignores clicks, so one page is always selected.
    button.allowsTurnOff = false;
    button.sendsButtonClicked = true;
    button.sendsValueChanged = false;
    button.setCallback (this);
    button.setValue (on ? 1.0f : 0.0f, true);
    eqPageGroup.addButton (&button);
    addAndMakeVisible (button);
}

// Centres a 144 by 24 box under the control: a 40-wide knob at x 341 with its bottom at 266 gets a
// label at (289, 266).
void ReverbAudioProcessorEditor::placeBelow (juce::Label& label, const juce::Component& control)
{
    label.setBounds (control.getX() + control.getWidth() / 2 - belowLabelWidth / 2, control.getBottom(),
                     belowLabelWidth, belowLabelHeight);
}

void ReverbAudioProcessorEditor::resized()
{
    cqLabel.setBounds (242, 70, 40, 22);
    visualiserCircle = { 47.0f, 23.0f, 180.0f, 180.0f };
    // The 180-pixel disc shrunk by 8 on every side, giving (55, 31) and 164 by 164.
    visualiser.setBounds (visualiserCircle.reduced (visualiserInset).toNearestInt());
    eqLabel.setBounds (10, 187, 40, 22);
    eqDisplay->setBounds (12, 255, 246, 105);
    preEqButton.setBounds (70, 233, 12, 12);
    postEqButton.setBounds (154, 233, 12, 12);
    earlyLabel.setBounds (83, 228, 150, 22);
    lateLabel.setBounds (167, 228, 150, 22);

    // At 360 by 180, the centre of the rings falls on the middle of the bottom edge, at (486,
    // 192).
    controls.at (ParameterIndex::reverbType)->setBounds (306, 12, 360, 180);
    // Each type's word over the top of its ring, outermost first.
    const std::array<juce::Rectangle<int>, reverbTypeLabels.size()> typeLabelBounds{
        { { 306, 13, 360, 40 }, { 306, 54, 360, 38 }, { 306, 93, 360, 29 } }
    };
    // Each box starts one pixel below its band's top: 13 = 12 + 1, then 54 = 13 + 40 + 1 and 93 =
    // 54 + 38 + 1, with heights equal to typeRingThickness.
    for (size_t type = 0; type < typeLabels.size(); ++type)
        typeLabels[type].setBounds (typeLabelBounds[type]);

    const struct
    {
        int index;
        juce::Rectangle<int> bounds;
        juce::Label& label;
    } knobs[] = {
        { ParameterIndex::damping, { 341, 226, 40, 40 }, dampingLabel },
        { ParameterIndex::diffusion, { 466, 226, 40, 40 }, diffusionLabel },
        { ParameterIndex::spread, { 591, 226, 40, 40 }, spreadLabel },
        { ParameterIndex::modRate, { 777, 199, 40, 40 }, rateLabel },
        { ParameterIndex::modDepth, { 866, 199, 40, 40 }, depthLabel },
        { ParameterIndex::erLrMix, { 732, 288, 40, 40 }, earlyLateLabel },
        { ParameterIndex::wet, { 839, 288, 40, 40 }, wetLabel },
        { ParameterIndex::dry, { 904, 288, 40, 40 }, dryLabel },
    };

    // Each knob is placed first, since placeBelow reads its new bounds.
    for (const auto& knob : knobs)
    {
        auto& control = *controls.at (knob.index);
        control.setBounds (knob.bounds);
        placeBelow (knob.label, control);
    }

    auto& preDelay = *controls.at (ParameterIndex::preDelay);
    preDelay.setBounds (441, 146, 90, 46);
    placeBelow (preDelayLabel, preDelay);
    // The value text sits over the slider, 3 pixels lower.
    preDelayValueLabel.setBounds (preDelay.getBounds().translated (0, 3));

    auto& decay = *controls.at (ParameterIndex::decay);
    decay.setBounds (346, 314, 280, 28);
    placeBelow (decayLabel, decay);
    // Only a starting rectangle; placeDecayValueLabel runs after the slider has its bounds.
    decayValueLabel.setBounds (0, 292, 100, 22);
    placeDecayValueLabel();

    // Both on/off switches are 40 by 14, which gives a 10-pixel thumb.
    controls.at (ParameterIndex::duckerOnOff)->setBounds (695, 52, 40, 14);
    const juce::Rectangle<int> duckerSection (692, 20, 296, 22);
    duckerSectionLabel.setBounds (duckerSection);
    // The meter spans the same x range, 803 to 913, as the ducker sliders below it.
    duckerMeter.setBounds (803, 55, 110, 8);

    const struct
    {
        int index;
        juce::Label& label;
    } duckerRows[] = { { ParameterIndex::duckerThreshold, thresholdLabel },
                       { ParameterIndex::duckerAttack, attackLabel },
                       { ParameterIndex::duckerRelease, releaseLabel } };
    // The rows land at y 68, 92 and 116, under the ducker switch and meter.
    auto rowY = 68;

    for (const auto& row : duckerRows)
    {
        row.label.setBounds (691, rowY, 112, 24);
        controls.at (row.index)->setBounds (803, rowY, 110, 24);
        // Each value label ends 14 pixels short of the editor's right edge, since 913 + (width −
        // 927) = width − 14; jmax keeps the width at 0 for narrower editors.
        valueLabels.at (row.index)->setBounds (913, rowY, juce::jmax (0, getWidth() - 927), 24);
        rowY += 24;
    }

    // The section labels share the ducker label's box, moved down to y 166 and y 352.
    modulationSectionLabel.setBounds (duckerSection.withY (166));
    levelsSectionLabel.setBounds (duckerSection.withY (352));

    bypassLabel.setBounds (675, 393, 80, 31);
    controls.at (ParameterIndex::bypass)->setBounds (758, 401, 40, 14);
    versionLabel.setBounds (934, 394, 53, 14);
    busCheckmark.setBounds (640, 392, 23, 31);

    auto& presetView = presetManager.getView();
    presetView.getNameBar().setBounds (326, 392, 320, 31);
    // Also while it is closed, so it opens in its place.
    presetView.setBounds (310, 30, 370, 345);
}

void ReverbAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Stretched to the editor's bounds; if it is missing, only what follows is drawn.
    if (background.isValid())
        g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    // The disc and ring drawn here sit behind the visualiser, which covers all but an 8-pixel
    // border.
    g.setColour (darkColour);
    g.fillEllipse (visualiserCircle);
    g.setColour (lightColour);
    g.drawEllipse (visualiserCircle, 2.0f);

    // Butt caps end each line exactly at its points, so the connectors stop at their given
    // coordinates.
    const juce::PathStrokeType thinLine (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    // From under "CQ" towards the visualiser disc, and from under "EQ" towards the EQ display.
    juce::Path connectors;
    // x 262 is the centre of the CQ label, and y 93 lies just below its bottom at 92; the line
    // then turns left to x 233.
    connectors.startNewSubPath (262.0f, 93.0f);
    connectors.lineTo (262.0f, 116.0f);
    connectors.lineTo (233.0f, 116.0f);
    // x 30 is the centre of the EQ label, and the line runs from just below it at 210 down to 246,
    // above the display at 255.
    connectors.startNewSubPath (30.0f, 210.0f);
    connectors.lineTo (30.0f, 246.0f);
    g.strokePath (connectors, thinLine);

    // The frame around the level knobs and the "LEVELS" label.
    juce::Path levelsFrame;
    // Spans x 692 to 988, the width of the section labels, and y 279 to 381, enclosing the level
    // knobs and the LEVELS label at 352.
    levelsFrame.addRectangle (692.0f, 279.0f, 296.0f, 102.0f);
    g.setColour (darkColour);
    g.strokePath (levelsFrame, thinLine);
}

// The processor's own editor is chosen here, where the editor is known, so the processor builds without it.
juce::AudioProcessorEditor* ReverbAudioProcessor::createEditor()
{
    // The caller owns the returned editor.
    return new ReverbAudioProcessorEditor (*this);
}
