#pragma once

#include <juce_graphics/juce_graphics.h>

namespace art::palette
{

/** The editor's light colour: text, outlines and knob rims. */
inline const juce::Colour light{ 0xffd1d6bf };

/** The editor's dark theme colour: knob faces, the selected ring, the LEVELS frame. */
inline const juce::Colour dark{ 0xff2f2f2f };

/** The brown theme colour of the pre-EQ curve. */
inline const juce::Colour accent{ 0xff584536 };

/** The sea-green field at its lightest (top) and darkest (bottom). */
inline const juce::Colour fieldTop{ 0xff46655c };
inline const juce::Colour fieldBottom{ 0xff3a564e };

/** The darker strip along the bottom edge. */
inline const juce::Colour strip{ 0xff26362f };

/** The EQ display's own fill, for pictures that lie on it. */
inline const juce::Colour eqDisplayFill{ 0xffbec2af };

} // namespace art::palette
