#include "ParameterText.h"

#include <cmath>

namespace
{
const char* const switchTexts[]{ "Off", "On" };

// Units a typed number may carry besides its parameter's own, with the factor that takes it to the parameter's unit.
const struct
{
    const char* parameterUnit;
    const char* typedUnit; // lower case
    double factor;
} unitConversions[]{
    { "ms", "s", 1000.0 },
    { "s", "ms", 0.001 },
    { "Hz", "k", 1000.0 },
    { "Hz", "khz", 1000.0 },
};

const char* const* entryNames (int index)
{
    return index == ParameterIndex::reverbType ? reverbTypeLabels.data() : ParameterTable[(size_t) index].choiceNames;
}

// A name as typed, for comparison: lower case, without spaces, underscores or hyphens ("High pass" = "HIGH_PASS").
juce::String nameKey (const juce::String& name)
{
    return name.toLowerCase().removeCharacters (" _-");
}

float entryValue (int entry, int numEntries)
{
    return (float) entry / (float) (numEntries - 1);
}

std::optional<float> entryFromText (int index, const juce::String& text)
{
    const auto& row = ParameterTable[(size_t) index];
    const auto key = nameKey (text);
    const auto numEntries = row.getNumChoices();

    for (int entry = 0; entry < numEntries; ++entry)
    {
        const auto* shown = row.kind == ParameterKind::Switch ? switchTexts[entry] : entryNames (index)[entry];

        // The reverb types also answer to the table's own names ("Type Two").
        if (key == nameKey (shown) || (index == ParameterIndex::reverbType && key == nameKey (row.choiceNames[entry])))
            return entryValue (entry, numEntries);
    }

    return std::nullopt;
}

// A typed number: an optional sign, digits with at most one decimal point or comma, then an optional unit.
struct TypedNumber
{
    double value;
    juce::String unit; // lower case, trimmed
};

std::optional<TypedNumber> readNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    const auto length = trimmed.length();
    juce::String digits;
    int position = 0;
    bool anyDigit = false;
    bool hasPoint = false;

    if (position < length && (trimmed[position] == '-' || trimmed[position] == '+'))
        digits << juce::String::charToString (trimmed[position++]);

    for (; position < length; ++position)
    {
        const auto c = trimmed[position];

        if (juce::CharacterFunctions::isDigit (c))
        {
            digits << juce::String::charToString (c);
            anyDigit = true;
        }
        else if ((c == '.' || c == ',') && !hasPoint)
        {
            digits << ".";
            hasPoint = true;
        }
        else
        {
            break;
        }
    }

    if (!anyDigit)
        return std::nullopt;

    // JUCE reads the digits the same in every locale.
    return TypedNumber{ digits.getDoubleValue(), trimmed.substring (position).trim().toLowerCase() };
}

std::optional<double> unitFactor (const ParameterDescriptor& row, const juce::String& typedUnit)
{
    if (typedUnit.isEmpty() || typedUnit == juce::String (row.unit).toLowerCase())
        return 1.0;

    for (const auto& conversion : unitConversions)
        if (juce::String (row.unit) == conversion.parameterUnit && typedUnit == conversion.typedUnit)
            return conversion.factor;

    return std::nullopt;
}

std::optional<float> numberFromText (int index, const juce::String& text)
{
    const auto& row = ParameterTable[(size_t) index];
    const auto number = readNumber (text);

    if (!number)
        return std::nullopt;

    const auto factor = unitFactor (row, number->unit);

    if (!factor)
        return std::nullopt;

    return juce::jlimit (0.0f, 1.0f, row.normalise ((float) (number->value * *factor)));
}
} // namespace

int selectedEntry (int index, float normalisedValue) noexcept
{
    jassert (juce::isPositiveAndBelow (index, numParameters));
    const auto& row = ParameterTable[(size_t) index];

    if (row.kind == ParameterKind::Switch)
    {
        const auto on = index == ParameterIndex::duckerOnOff ? normalisedValue >= 0.5f : normalisedValue > 0.5f;
        return on ? 1 : 0;
    }

    if (row.kind == ParameterKind::Choice)
    {
        const auto real = row.denormalise (normalisedValue);
        const auto entry = index == ParameterIndex::reverbType ? (int) real : (int) std::nearbyint (real);
        return juce::jlimit (0, row.getNumChoices() - 1, entry);
    }

    return 0;
}

juce::String formatParameterValue (const ParameterDescriptor& descriptor, float realValue)
{
    const juce::String unit (descriptor.unit);

    if (unit == "ms")
        return juce::String ((juce::int64) std::lround (realValue));

    return juce::String (realValue, unit == "Hz" ? 1 : 2);
}

juce::String parameterValueText (int index, float normalisedValue)
{
    jassert (juce::isPositiveAndBelow (index, numParameters));
    const auto& row = ParameterTable[(size_t) index];

    if (row.kind == ParameterKind::Switch)
        return switchTexts[selectedEntry (index, normalisedValue)];

    if (row.kind == ParameterKind::Choice)
        return entryNames (index)[selectedEntry (index, normalisedValue)];

    const auto number = formatParameterValue (row, row.denormalise (normalisedValue));
    return *row.unit == 0 ? number : number + " " + row.unit;
}

std::optional<float> parameterValueFromText (int index, const juce::String& text)
{
    jassert (juce::isPositiveAndBelow (index, numParameters));
    return ParameterTable[(size_t) index].kind == ParameterKind::Continuous ? numberFromText (index, text)
                                                                            : entryFromText (index, text);
}
