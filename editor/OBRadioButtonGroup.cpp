/*
 * Becomes the listener of each added toggle, and when a click turns one on, sets every other to 0
 * with a repaint.
 */
#include "OBRadioButtonGroup.h"

void OBRadioButtonGroup::addButton (OBToggleButton* button)
{
    button->listener = this;
    buttons.push_back (button);
}

void OBRadioButtonGroup::toggleStateChanged (OBToggleButton* button)
{
    if (button->getValue() <= 0.5f)
        return;

    for (auto* other : buttons)
        if (other != button)
            other->setValue (0.0f, true);
}
