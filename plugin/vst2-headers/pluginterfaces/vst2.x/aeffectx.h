// Forwards JUCE's VST 2.x include to the free FST header set (Debian's fst-dev).
//
// FST declares VstSpeakerArrangement::speakers[] without a size, but JUCE's VST 2.x hosting code
// allocates and fills the struct as if it held 8 entries; with the unsized array a host corrupts
// its heap in prepareToPlay. The struct is redeclared here with 8 entries and the same field offsets.
#pragma once

#define FST2VST 1
#define FST_DONT_DEPRECATE_UNKNOWN 1
#define VstSpeakerArrangement HalvaneFstUnsizedSpeakerArrangement
#include <pluginterfaces/fst/fst.h>
#undef VstSpeakerArrangement

typedef struct HalvaneVstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
} VstSpeakerArrangement;
