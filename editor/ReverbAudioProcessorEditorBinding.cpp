// The editor's side of the widget interface, and the polling that brings the processor's state back.
#include "ReverbAudioProcessorEditor.h"

#include "DecaySlider.h"
#include "EmbeddedResources.h"
#include "ParameterText.h"

#include <algorithm>

namespace
{
// The pop-up is a strip this high whose top lies this far above the control's top.
constexpr int popupHeight = 14;
// With a 14-pixel strip rising 20 pixels, the pop-up ends 6 pixels above the control: a knob whose
// top is at y = 100 gets a strip from y = 80 to 94.
constexpr int popupRise = 20;
// It overhangs the control by this much on each side; the Damping knob's long texts need more.
constexpr int popupOverhang = 1;
// A 40-pixel-wide Damping knob at x = 200 gets a 54-pixel strip starting at x = 193, against 42
// pixels from x = 199 for the other knobs.
constexpr int dampingPopupOverhang = 7;
// The pop-up's own value is not drawn; only its text is.
constexpr float popupValue = 0.5f;
} // namespace

// Linear search; the list holds only the knob indices, so it stays short and a duplicate entry
// changes nothing.
bool ReverbAudioProcessorEditor::hasPopup (int index) const
{
    return std::find (popupIndices.begin(), popupIndices.end(), index) != popupIndices.end();
}

void ReverbAudioProcessorEditor::showPopupOver (const EComponent& source, int index, float normalisedValue)
{
    // Example: a knob at (200, 100, 40, 40) gives the pop-up bounds (199, 80, 42, 14).
    const auto overhang = index == ParameterIndex::damping ? dampingPopupOverhang : popupOverhang;
    const auto bounds = source.getBounds();
    valuePopup.setBounds (bounds.getX() - overhang, bounds.getY() - popupRise,
                          juce::jmax (0, bounds.getWidth() + 2 * overhang), popupHeight);
    // The pop-up gets a fixed value and is told only the text, so the same strip serves every
    // knob.
    valuePopup.setText (popupValue, editorValueText (index, normalisedValue), {});
    // Only hideValue clears this flag; valueChanged and showValue both set it.
    valuePopup.shown = true;
}

void ReverbAudioProcessorEditor::valueChanged (EComponent* source, int index, float normalisedValue)
{
    // The label is updated here, before the processor gets the value, so it follows a drag without
    // waiting for the next poll.
    if (const auto label = valueLabels.find (index); label != valueLabels.end())
        updateValueLabel (*label->second, index, normalisedValue);

    gestures.setValue (index, normalisedValue);

    // Placed over the widget that moved: a wheel move needs no press to have placed it.
    if (hasPopup (index) && source != nullptr)
        showPopupOver (*source, index, normalisedValue);
}

void ReverbAudioProcessorEditor::showValue (EComponent* source, int index)
{
    // Shows the processor's current value, not the widget's, since nothing has moved yet.
    if (hasPopup (index) && source != nullptr)
        showPopupOver (*source, index, getParameterValue (index));
}

// Any source and any index hides the single shared pop-up.
void ReverbAudioProcessorEditor::hideValue (EComponent*, int)
{
    valuePopup.shown = false;
}

void ReverbAudioProcessorEditor::buttonClicked (EComponent* source)
{
    // The display and the processor's eqPage are set together, so followEqPage finds them equal
    // and does not flip the page back.
    if (source == &preEqButton)
    {
        eqDisplay->setPage (0);
        reverbProcessor.eqPage = 0;
    }
    else if (source == &postEqButton)
    {
        eqDisplay->setPage (1);
        reverbProcessor.eqPage = 1;
    }
    else if (source == &busCheckmark)
        reverbProcessor.busMode = busCheckmark.isChecked;
}

juce::String ReverbAudioProcessorEditor::getParameterName (int index)
{
    // Indices outside the table fall back to the base class's name; the other lookups below return
    // 0 instead.
    if (!juce::isPositiveAndBelow (index, numParameters))
        return OBUICallback::getParameterName (index);

    return ParameterTable[(size_t) index].name;
}

float ReverbAudioProcessorEditor::getParameterDefault (int index)
{
    if (!juce::isPositiveAndBelow (index, numParameters))
        return 0.0f;

    return ParameterTable[(size_t) index].getNormalisedDefault();
}

float ReverbAudioProcessorEditor::getParameterValue (int index)
{
    if (!juce::isPositiveAndBelow (index, numParameters))
        return 0.0f;

    // Relies on the processor's parameter list being in the same order as ParameterTable.
    return reverbProcessor.getParameters()[index]->getValue();
}

float ReverbAudioProcessorEditor::denormalise (int index, float normalisedValue)
{
    if (!juce::isPositiveAndBelow (index, numParameters))
        return 0.0f;

    return ParameterTable[(size_t) index].denormalise (normalisedValue);
}

double ReverbAudioProcessorEditor::getSampleRate()
{
    return reverbProcessor.getSampleRate();
}

void ReverbAudioProcessorEditor::beginGesture (EComponent*, int index)
{
    gestures.begin (index);
}

void ReverbAudioProcessorEditor::endGesture (EComponent*, int index)
{
    gestures.end (index);
}

juce::MemoryBlock ReverbAudioProcessorEditor::getPresetState()
{
    juce::MemoryBlock state;
    reverbProcessor.saveState (state, true);
    return state;
}

void ReverbAudioProcessorEditor::setPresetState (const void* data, int sizeInBytes)
{
    reverbProcessor.restoreState (data, sizeInBytes, true);
}

juce::Component* ReverbAudioProcessorEditor::getHostComponent()
{
    return this;
}

void ReverbAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Refreshes on any broadcaster; the source is not checked.
    presetManager.refresh();
}

EComponent* ReverbAudioProcessorEditor::getControl (int index) const
{
    // Null for an index with no bound widget, such as one not shown in this layout.
    const auto found = controls.find (index);
    return found != controls.end() ? found->second : nullptr;
}

juce::Label* ReverbAudioProcessorEditor::getValueLabel (int index) const
{
    const auto found = valueLabels.find (index);
    return found != valueLabels.end() ? found->second : nullptr;
}

void ReverbAudioProcessorEditor::updateValueLabel (juce::Label& label, int index, float normalisedValue)
{
    // dontSendNotification keeps the label's own listeners quiet when the text is set in code.
    label.setText (editorValueText (index, normalisedValue), juce::dontSendNotification);

    // The decay label moves with the slider's handle, so each new value also repositions it.
    if (index == ParameterIndex::decay)
        placeDecayValueLabel();
}

void ReverbAudioProcessorEditor::placeDecayValueLabel()
{
    // Nothing to place before the decay slider exists.
    if (decaySlider == nullptr)
        return;

    // Centred over the handle, which travels between the slider's side insets.
    const auto travel = (float) decaySlider->getWidth() - 2.0f * DecaySlider::sideInsetPixels;
    // If the slider were 200 wide with insets of 10, travel would be 180; at position 0.5 with a
    // 60-pixel label, x = 90 + 10 + sliderX - 30 = sliderX + 70.
    const auto x = travel * decaySlider->getPosition() + DecaySlider::sideInsetPixels + (float) decaySlider->getX() -
                   (float) decayValueLabel.getWidth() * 0.5f;
    decayValueLabel.setTopLeftPosition ((int) x, decayValueLabel.getY());
}

void ReverbAudioProcessorEditor::timerCallback()
{
    for (const auto& [index, widget] : controls)
    {
        // notify is false, so a widget that takes the polled value does not report it back through
        // valueChanged and start a gesture.
        widget->updateFromCallback (index, false);

        // The label reads the widget's value after the update, which for a skewed knob is its
        // value, not its position.
        if (const auto label = valueLabels.find (index); label != valueLabels.end())
            updateValueLabel (*label->second, index, widget->getValue (index));
    }

    followSampleRate();
    valuePopup.updateFade();

    // The ducker gain is clamped to 0..1 before it reaches the meter.
    duckerMeter.setLevel (juce::jlimit (0.0f, 1.0f, reverbProcessor.getDuckerGain()));

    // Repaints only while the meter is still gliding toward its level.
    if (duckerMeter.isGliding())
        duckerMeter.repaint();

    followEqPage();
    followDisplayScale();
    followBusMode();
}

void ReverbAudioProcessorEditor::followSampleRate()
{
    // Before the host prepares the processor its rate reads 0, which the display ignores: its curves keep their
    // rate until a real one comes.
    const auto rate = reverbProcessor.getSampleRate();

    // Sets the rate only on a change, so the display is not reset on every 16 ms tick.
    if (rate != eqDisplay->getSampleRate())
        eqDisplay->setSampleRate (rate);
}

void ReverbAudioProcessorEditor::followEqPage()
{
    // Any page other than 0 reads as the Post EQ page, the way the state chunk may carry it.
    const auto page = reverbProcessor.eqPage.load();
    const auto showPostPage = page != 0;

    // Compares post-ness rather than page numbers, so a stored page of 2 while the Post page is
    // showing causes no redraw.
    if (showPostPage == eqDisplay->isPostPage())
        return;

    eqDisplay->setPage (page);
    preEqButton.setValue (showPostPage ? 0.0f : 1.0f, true);
    postEqButton.setValue (showPostPage ? 1.0f : 0.0f, true);
}

void ReverbAudioProcessorEditor::followDisplayScale()
{
    // Moving the window to a screen with another scale, for example from 1.0 to 2.0, reloads the
    // background and the EQ images at that scale.
    const auto scale = getMainDisplayScale();

    if (scale == displayScale)
        return;

    displayScale = scale;
    background = loadEmbeddedImage ("halvane_background", displayScale);
    eqDisplay->reloadImages();
    repaint();
}

void ReverbAudioProcessorEditor::followBusMode()
{
    const auto busMode = reverbProcessor.busMode.load();

    if (busMode == busCheckmark.isChecked)
        return;

    // Copies the processor's bus mode into the checkmark and repaints it, for a change that came
    // from the processor or a restored state.
    busCheckmark.isChecked = busMode;
    busCheckmark.repaint();
}
