#pragma once

#include "PresetRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The preset name bar: shows the current preset's name (dim while no listed preset is current) and opens the
    preset manager when clicked. Draws only the name; the editor's background shows behind it. Message thread. */
class PMRevealButton : public juce::Component
{
public:
    /** The bar's look, built by the editor. */
    struct Style
    {
        /** Font of the name. */
        juce::Font font;
        /** Height the bar gives its copy of the font. */
        float fontHeight = 16.0f;
        /** Name colour while the shown preset is valid. */
        juce::Colour textColour;
        /** Name colour while it is not. */
        juce::Colour dimTextColour;
    };

    /** Told when the bar was clicked. */
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        /** The bar was clicked: show the preset manager. */
        virtual void revealButtonClicked() = 0;
    };

    /** delegate is not owned; the bar keeps its own copy of style. Shows "Unknown" until setPreset. */
    PMRevealButton (Delegate* delegate, const Style& style);

    /** Shows entry's name, in the text colour when it is valid, else dim; repaints. */
    void setPreset (PresetEntry entry);
    /** The entry shown. */
    const PresetEntry& getPreset() const noexcept { return preset; }
    /** True between a press on the bar and its release. */
    bool isPressed() const noexcept { return pressed; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    Delegate* delegate;
    Style style;
    bool pressed = false;
    PresetEntry preset;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMRevealButton)
};
