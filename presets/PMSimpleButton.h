#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The preset manager's picture button: one of three pictures by state (normal, pressed, not enabled), a click
    reported to its delegate on a release inside after a press on it, and an enabled flag of its own (separate from
    JUCE's component enablement). Message thread only. */
class PMSimpleButton : public juce::Component
{
public:
    /** Told about completed clicks. */
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        /** button was clicked; the delegate may hide or remove the button's parent, but not destroy the button. */
        virtual void simpleButtonClicked (PMSimpleButton* button) = 0;
    };

    PMSimpleButton();

    /** Stores the pictures, the delegate (not owned) and the size the picture is drawn at, centred; with a width or
        height not above 0 the picture fills the button. Call once, before the button is shown. */
    void setImages (juce::Image normal, juce::Image pressed, juce::Image disabled, Delegate* delegate, float imageWidth,
                    float imageHeight);

    /** setImages with the preset manager's pictures of these identifiers (see loadPresetManagerPicture); a null
        pressed or disabled identifier uses the normal picture for that state. */
    void setPictures (const char* normal, const char* pressed, const char* disabled, Delegate* delegate,
                      float imageWidth, float imageHeight);

    /** Sets the button's own enabled flag; repaints only when it changes. */
    void setButtonEnabled (bool shouldBeEnabled);
    /** The button's own enabled flag. */
    bool isButtonEnabled() const noexcept { return enabled; }
    /** True between a press on the enabled button and its release. */
    bool isPressed() const noexcept { return pressed; }

    /** Where the picture is drawn, in the button's coordinates. */
    juce::Rectangle<float> getImageArea() const;
    /** The picture the button shows now (null when it has none for its state). */
    const juce::Image& getShownImage() const noexcept;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    /** Drawn only when there is no normal picture; nothing sets it. */
    juce::String caption;
    juce::Image normalImage, pressedImage, disabledImage;
    float imageWidth = 0.0f, imageHeight = 0.0f;
    Delegate* delegate = nullptr;
    bool enabled = true;
    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMSimpleButton)
};

/** True when a release at event's position, in whole pixels, lies inside component. */
bool isReleaseInside (const juce::Component& component, const juce::MouseEvent& event);
