#pragma once

#include "ButtonControl.h"

/** A two-state button drawn from embedded pictures: a click toggles it between 0 and 1 and reports the new
    value; its transparency shows the state. Message thread only. */
class OBSwitchImage : public ButtonControl
{
public:
    OBSwitchImage() = default;

    /** Binds the switch and loads its two pictures (the on and the off state) at the main display's scale. */
    void setup (const juce::String& onPictureName, const juce::String& offPictureName, int index,
                OBUICallback* newCallback);

    using ButtonControl::setValue;
    /** Stores the value and sets the state's alpha (or the disabled alpha); repaints when asked. */
    void setValue (float newValue, bool shouldRepaint) override;
    /** Loads both pictures again at the main display's scale; no repaint. */
    void reloadImages() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** Alpha of the state that is not dimmed. */
    float normalAlpha = 1.0f;
    /** Alpha while the switch or a parent is disabled. */
    float disabledAlpha = 1.0f;
    /** Whether the alpha follows the state. */
    bool dimming = true;
    /** Which state is dimmed: the off state when set, the on state otherwise. */
    bool dimWhenOff = false;

    /** Alpha of the dimmed state, relative to normalAlpha. */
    static constexpr float dimmedFraction = 0.3f;
    /** Alpha while pressed. */
    static constexpr float pressedAlpha = 0.5f;

private:
    /** Sets the alpha that the stored value and the enabled state call for. */
    void applyStateAlpha();

    juce::Image onImage, offImage;
    juce::String onName, offName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBSwitchImage)
};
