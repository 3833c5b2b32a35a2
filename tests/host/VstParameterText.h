#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** What a VST 2.x host does with parameter texts beyond JUCE's hosting classes, called straight on the loaded
    plug-in's VST 2.x interface. Message thread. */
namespace VstParameterText
{
/** Hands a typed text for parameter index to the plug-in as a host's text entry does (effString2Parameter); false
    when the plug-in does not take text. */
bool type (juce::AudioPluginInstance& plugin, int index, const juce::String& text);

/** The plug-in's text for parameter index at any normalised value, through the vendor call REAPER defined for it
    (effVendorSpecific with effGetParamDisplay); empty when the plug-in does not answer. */
juce::String at (juce::AudioPluginInstance& plugin, int index, float normalisedValue);
} // namespace VstParameterText
