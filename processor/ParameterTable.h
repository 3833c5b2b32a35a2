#pragma once

#include <array>
#include <cstdint>

/** How a parameter's min, max and default are to be read. */
enum class ParameterKind : int32_t
{
    Continuous = 0, /**< float values in real units */
    Choice = 1,     /**< int values; selects one of max + 1 named entries */
    Switch = 2      /**< int values 0 and 1, with two names */
};

/** One 32-bit bound or default: a float for continuous parameters, an int otherwise. Read by kind. */
union ParameterValue
{
    constexpr ParameterValue (float value)
        : asFloat (value)
    {
    }
    constexpr ParameterValue (int32_t value)
        : asInt (value)
    {
    }

    float asFloat;
    int32_t asInt;
};

/** One row of the parameter table. Every value that crosses the host, state or widget boundary is
    normalised to 0..1; this row alone says what such a value means in real units. */
struct ParameterDescriptor
{
    int32_t index;                  /**< the parameter index; equals the row number */
    ParameterKind kind;             /**< how min, max and defaultValue are read */
    ParameterValue min;             /**< lower end of the real range */
    ParameterValue max;             /**< upper end of the real range */
    ParameterValue defaultValue;    /**< default in real units */
    const char* name;               /**< display name; lower-cased, the host parameter ID */
    const char* unit;               /**< unit text, empty when the value has none */
    const char* description;        /**< longer text, may be empty */
    const char* const* choiceNames; /**< names of the values min..max; null for continuous rows */

    /** The default in real units. */
    float getDefault() const noexcept;
    /** The default as the host sees it: (default - min) / (max - min). */
    float getNormalisedDefault() const noexcept;
    /** Real value of a normalised one: (max - min) * normalised + min; neither rounded nor clamped. */
    float denormalise (float normalised) const noexcept;
    /** Normalised value of a real one: (value - min) / (max - min); not clamped. */
    float normalise (float value) const noexcept;
    /** Number of entries in choiceNames (max - min + 1), 0 for continuous rows. */
    int getNumChoices() const noexcept;

private:
    float read (ParameterValue value) const noexcept;
};

inline float ParameterDescriptor::read (ParameterValue value) const noexcept
{
    return kind == ParameterKind::Continuous ? value.asFloat : static_cast<float> (value.asInt);
}

inline float ParameterDescriptor::denormalise (float normalised) const noexcept
{
    return (read (max) - read (min)) * normalised + read (min);
}

/** Number of host parameters. */
inline constexpr int numParameters = 26;

/** Parameter indices, in table order. */
namespace ParameterIndex
{
enum : int
{
    preDelay = 0,
    preEqBypass,
    preEqType,
    preEqFreq,
    preEqQ,
    preEqGain,
    postEqBypass,
    postEqType,
    postEqFreq,
    postEqQ,
    postEqGain,
    decay,
    damping,
    diffusion,
    spread,
    modRate,
    modDepth,
    reverbType,
    erLrMix,
    dry,
    wet,
    duckerOnOff,
    duckerThreshold,
    duckerAttack,
    duckerRelease,
    bypass
};
}

/** The 26 parameters of the plug-in, in parameter-index order. */
extern const std::array<ParameterDescriptor, numParameters> ParameterTable;
