#include "DefaultStateFile.h"

#include <array>

namespace art
{
namespace
{
// Each value is the float32 whose shortest decimal form is written here, in parameter-index order.
constexpr std::array<float, 26> defaultParameters{
    0.06658865f,  // Pre-Delay
    0.0f,         // Pre EQ Bypass On/Off
    0.5f,         // Pre EQ Type
    0.010730478f, // Pre EQ Freq
    0.06410259f,  // Pre EQ Q Factor
    0.40512735f,  // Pre EQ Gain
    0.0f,         // Post EQ Bypass On/Off
    0.5f,         // Post EQ Type
    0.24974056f,  // Post EQ Freq
    0.025641039f, // Post EQ Q Factor
    0.5897442f,   // Post EQ Gain
    0.07196794f,  // Decay
    0.6909773f,   // Damping
    0.80031246f,  // Diffusion
    0.71087444f,  // Spread
    0.032500055f, // Mod Rate
    0.12037493f,  // Mod Depth
    0.5f,         // Reverb Type
    0.6204377f,   // ER/LR Mix
    0.89999986f,  // Dry
    0.7200002f,   // Wet
    0.0f,         // Ducker On/Off
    0.81757796f,  // Ducker Threshold
    0.011434681f, // Ducker Attack
    0.018181741f, // Ducker Release
    0.0f,         // Bypass On/Off
};
constexpr juce::int32 defaultEqPage = 0;
} // namespace

bool writeDefaultState (const juce::File& file)
{
    juce::MemoryOutputStream bytes;

    for (const auto value : defaultParameters)
        bytes.writeFloat (value); // juce streams write little-endian

    bytes.writeInt (defaultEqPage);
    jassert (bytes.getDataSize() == 108);

    return file.replaceWithData (bytes.getData(), bytes.getDataSize());
}

} // namespace art
