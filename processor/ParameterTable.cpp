/*
 * Builds the 26-row parameter table and converts between real and normalised values. Continuous
 * rows store floats in the ParameterValue union and the other kinds store ints, so every
 * conversion goes through read(), which picks the member by the row's kind.
 */
#include "ParameterTable.h"

#include <PreDelay.h>

namespace
{
// Entry 0 names switch value 0, so an EQ bypass switch at its default 0 shows Enabled.
const char* const eqBypassNames[]{ "Enabled", "Disabled" };
// Names for the EQ type range 0..4, in entry order; the default 2 is PEAK.
const char* const eqTypeNames[]{ "HIGH_PASS", "LOW SHELF", "PEAK", "HIGH SHELF", "LOW PASS" };
const char* const reverbTypeNames[]{ "Type One", "Type Two", "Type Three" };
const char* const duckerNames[]{ "Enabled", "Disabled" };
const char* const bypassNames[]{ "Off", "On" };

// Floats pick the union's float constructor for min, max and default; choiceNames stays null.
constexpr ParameterDescriptor continuous (int32_t index, float min, float max, float defaultValue, const char* name,
                                          const char* unit, const char* description)
{
    return { index, ParameterKind::Continuous, min, max, defaultValue, name, unit, description, nullptr };
}

// Choice and switch rows always start at 0; int32_t{0}, like max and default, makes the union set
// asInt, the member read() uses for these kinds.
constexpr ParameterDescriptor choice (int32_t index, ParameterKind kind, int32_t max, int32_t defaultValue,
                                      const char* name, const char* description, const char* const* names)
{
    return { index, kind, int32_t{ 0 }, max, defaultValue, name, "", description, names };
}
} // namespace

// The defaults are the values of the factory default sound, kept to the float they were stored as.
const std::array<ParameterDescriptor, numParameters> ParameterTable{ {
    continuous (0, 0.0f, halvane::PreDelay::kLongestMilliseconds, 19.976595f, "Pre-Delay", "ms", "Pre-Delay time"),
    choice (1, ParameterKind::Switch, 1, 0, "Pre EQ Bypass On/Off", "Pre EQ Bypass", eqBypassNames),
    choice (2, ParameterKind::Choice, 4, 2, "Pre EQ Type", "", eqTypeNames),
    continuous (3, 20.0f, 20000.0f, 234.39494f, "Pre EQ Freq", "Hz", ""),
    continuous (4, 0.1f, 5.0f, 0.414103f, "Pre EQ Q Factor", "", ""),
    continuous (5, -16.0f, 16.0f, -3.035925f, "Pre EQ Gain", "dB", ""),
    choice (6, ParameterKind::Switch, 1, 0, "Post EQ Bypass On/Off", "Post EQ Bypass", eqBypassNames),
    choice (7, ParameterKind::Choice, 4, 2, "Post EQ Type", "", eqTypeNames),
    continuous (8, 20.0f, 20000.0f, 5009.8164f, "Post EQ Freq", "Hz", ""),
    continuous (9, 0.1f, 5.0f, 0.225641f, "Post EQ Q Factor", "", ""),
    continuous (10, -16.0f, 16.0f, 2.871815f, "Post EQ Gain", "dB", ""),
    continuous (11, 0.0f, 25.0f, 1.799198f, "Decay", "s", "Decay time"),
    continuous (12, 20.0f, 20000.0f, 13825.726f, "Damping", "Hz", "Damping"),
    continuous (13, 0.0f, 100.0f, 80.03124f, "Diffusion", "%", "Diffusion amount"),
    continuous (14, 0.0f, 100.0f, 71.08744f, "Spread", "%", "Spread amount"),
    continuous (15, 0.05f, 1.0f, 0.080875f, "Mod Rate", "Hz", "Modulation rate"),
    continuous (16, 0.0f, 100.0f, 12.037494f, "Mod Depth", "%", "Modulation depth"),
    choice (17, ParameterKind::Choice, 2, 1, "Reverb Type", "", reverbTypeNames),
    continuous (18, 0.0f, 100.0f, 62.04377f, "ER/LR Mix", "%", "Early/Late reflections mix"),
    continuous (19, 0.0f, 100.0f, 89.999985f, "Dry", "%", "Dry mix"),
    continuous (20, 0.0f, 100.0f, 72.00002f, "Wet", "%", "Wet mix"),
    choice (21, ParameterKind::Switch, 1, 0, "Ducker On/Off", "Ducker On/Off", duckerNames),
    continuous (22, -96.0f, 0.0f, -17.512512f, "Ducker Threshold", "dB", "Ducker threshold"),
    continuous (23, 0.1f, 200.0f, 2.385792f, "Ducker Attack", "ms", "Ducker attack"),
    continuous (24, 1.0f, 800.0f, 15.527211f, "Ducker Release", "ms", "Ducker release"),
    choice (25, ParameterKind::Switch, 1, 0, "Bypass On/Off", "Bypass on/off", bypassNames),
} };

float ParameterDescriptor::getDefault() const noexcept
{
    return read (defaultValue);
}

// Decay (0..25, default 1.799198) gives about 0.072; Reverb Type (0..2, default 1) gives 0.5.
float ParameterDescriptor::getNormalisedDefault() const noexcept
{
    return normalise (getDefault());
}

float ParameterDescriptor::normalise (float value) const noexcept
{
    return (value - read (min)) / (read (max) - read (min));
}

// asInt holds the bounds only for choice and switch rows: a switch gives 2, an EQ type 5, Reverb
// Type 3.
int ParameterDescriptor::getNumChoices() const noexcept
{
    return kind == ParameterKind::Continuous ? 0 : max.asInt - min.asInt + 1;
}
