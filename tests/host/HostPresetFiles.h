#pragma once

#include <juce_core/juce_core.h>

/** Parameters of the plug-in (the VST3 host's bypass is one of them, "Bypass On/Off"). */
constexpr int pluginParameterCount = 26;

/** A preset file as the plug-in writes it, restated from the host's side: the 16-byte header (maker 'Ostb',
    plug-in 'L1sk', version, length 137) and a 121-byte body whose parameter values all equal value. */
inline juce::MemoryBlock presetFileWithAllValues (float value)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x4F737462);
    out.writeInt (0x4C31736B);
    out.writeInt (0x01000000);
    out.writeInt (137);
    for (int i = 0; i < pluginParameterCount; ++i)
        out.writeFloat (value);
    for (int i = 0; i < 4; ++i)
        out.writeInt (0);
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** Writes a factory preset whose values all equal value below factoryRoot, as
    "Factory Presets/<categoryFolder>/<fileName>.halvanepreset". */
inline void writeFactoryPreset (const juce::File& factoryRoot, const juce::String& categoryFolder,
                                const juce::String& fileName, float value)
{
    const auto file =
        factoryRoot.getChildFile ("Factory Presets/" + categoryFolder + "/" + fileName + ".halvanepreset");
    file.getParentDirectory().createDirectory();
    const auto bytes = presetFileWithAllValues (value);
    file.replaceWithData (bytes.getData(), bytes.getSize());
}
