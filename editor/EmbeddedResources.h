#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The hash that selects an embedded resource: h = h * 31 + b over the identifier's bytes, each byte taken as a
    signed 8-bit value, wrapping modulo 2^32. 0 for a null or empty identifier.
*/
juce::uint32 hashResourceIdentifier (const char* identifier) noexcept;

/**
    The bytes of the embedded resource whose identifier ("<file name>" with "." replaced by "_") hashes like the
    given one, or null. sizeInBytes receives the size, or 0 when there is no such resource (null or empty
    identifier included). The hash alone selects: no string comparison follows. Any thread.
*/
const void* findEmbeddedResource (const char* identifier, int& sizeInBytes);

/**
    The embedded picture called name, decoded through JUCE's image cache: "<name>2x_png" when scale is above 1,
    otherwise "<name>_png". A null image when there is no such picture. Message thread.
*/
juce::Image loadEmbeddedImage (const juce::String& name, double scale);

/** loadEmbeddedImage at the main display's scale (getMainDisplayScale). Message thread. */
juce::Image loadEmbeddedImage (const juce::String& name);

/** The scale factor of the first display flagged as main, or 1 when none is. Message thread. */
float getMainDisplayScale();
