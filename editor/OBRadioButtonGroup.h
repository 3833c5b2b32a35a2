#pragma once

#include "OBToggleButton.h"

#include <vector>

/** Keeps a set of toggles mutually exclusive: a button turned on turns the others off. Message thread only. */
class OBRadioButtonGroup : public OBToggleButton::Listener
{
public:
    OBRadioButtonGroup() = default;

    /** Adds a button (not owned) and becomes its listener. */
    void addButton (OBToggleButton* button);

    void toggleStateChanged (OBToggleButton* button) override;

private:
    std::vector<OBToggleButton*> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBRadioButtonGroup)
};
