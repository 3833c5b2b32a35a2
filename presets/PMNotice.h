#pragma once

#include "PMResources.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A short message saying what failed, laid over part of its owner until it is dismissed: by a click on it or by
    the owner's next action. Hidden (and transparent to the mouse) while there is nothing to say. Message thread. */
class PMNotice : public juce::Component
{
public:
    PMNotice();

    /** Shows text on top of the owner's other children. */
    void show (const juce::String& text);
    /** Hides the message. */
    void dismiss();
    /** The message shown, or empty text when none is. */
    juce::String getText() const;

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    juce::SharedResourcePointer<PMTypefaces> typefaces;
    juce::String message;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMNotice)
};
