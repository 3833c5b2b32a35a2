#include "ParameterText.h"

#include <cmath>

namespace
{
const char* const switchTexts[]{ "Off", "On" };

// Units a typed number may carry besides its parameter's own, with the factor that takes it to the parameter's unit.
const struct
{
    const char* parameterUnit;
    const char* typedUnit; // any case
    double factor;
} unitConversions[]{
    { "ms", "s", 1000.0 }, { "s", "ms", 0.001 }, { "Hz", "k", 1000.0 }, { "Hz", "khz", 1000.0 }, { "Hz", "mhz", 0.001 },
};

// A host text carries at least this many significant digits, with at most maxExtraDecimals more decimals than the
// editor's format: at least two keep a text within 5 % of its value.
constexpr int minSignificantDigits = 2;
constexpr int maxExtraDecimals = 2;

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

// A typed number: an optional sign, digits with at most one decimal point or comma, an optional exponent ("1e1",
// "2.5E-3"), then an optional unit.
struct TypedNumber
{
    double value;
    juce::String unit; // as typed, trimmed
};

bool isDigitAt (const juce::String& text, int position)
{
    return position < text.length() && juce::CharacterFunctions::isDigit (text[position]);
}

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

    if (position < length && (trimmed[position] == 'e' || trimmed[position] == 'E'))
    {
        const auto hasSign = position + 1 < length && (trimmed[position + 1] == '-' || trimmed[position + 1] == '+');
        const auto firstDigit = position + (hasSign ? 2 : 1);

        if (isDigitAt (trimmed, firstDigit))
        {
            digits << "e" << trimmed.substring (position + 1, firstDigit);
            for (position = firstDigit; isDigitAt (trimmed, position); ++position)
                digits << juce::String::charToString (trimmed[position]);
        }
    }

    // JUCE reads the digits the same in every locale.
    return TypedNumber{ digits.getDoubleValue(), trimmed.substring (position).trim() };
}

std::optional<float> entryFromText (int index, const juce::String& text)
{
    const auto& row = ParameterTable[(size_t) index];
    const auto key = nameKey (text);
    const auto numEntries = row.getNumChoices();

    // A switch also takes 1 and 0, as hosts and automation lanes write it.
    if (const auto number = readNumber (text); row.kind == ParameterKind::Switch && number && number->unit.isEmpty())
        if (number->value == 0.0 || number->value == 1.0)
            return (float) number->value;

    for (int entry = 0; entry < numEntries; ++entry)
    {
        const auto* shown = row.kind == ParameterKind::Switch ? switchTexts[entry] : entryNames (index)[entry];

        // The reverb types also answer to the table's own names ("Type Two").
        if (key == nameKey (shown) || (index == ParameterIndex::reverbType && key == nameKey (row.choiceNames[entry])))
            return entryValue (entry, numEntries);
    }

    return std::nullopt;
}

std::optional<double> unitFactor (const ParameterDescriptor& row, const juce::String& typedUnit)
{
    if (typedUnit.isEmpty() || typedUnit.equalsIgnoreCase (row.unit))
        return 1.0;

    // Case is ignored but for one letter: an upper-case M is mega, so "500 MHz" is no millihertz.
    if (typedUnit.startsWithChar ('M'))
        return std::nullopt;

    for (const auto& conversion : unitConversions)
        if (juce::String (row.unit) == conversion.parameterUnit && typedUnit.equalsIgnoreCase (conversion.typedUnit))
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

// The editor's decimals for a unit: none for milliseconds, one for hertz, two for anything else.
int editorDecimals (const ParameterDescriptor& descriptor)
{
    const juce::String unit (descriptor.unit);
    return unit == "ms" ? 0 : unit == "Hz" ? 1 : 2;
}

// realValue in fixed notation; whole numbers round halves away from zero.
juce::String fixedDecimals (float realValue, int decimals)
{
    return decimals == 0 ? juce::String ((juce::int64) std::lround (realValue)) : juce::String (realValue, decimals);
}

// Digits of a fixed-notation number from its first non-zero one: "0.081" has 2, "20" 2, "0.0" none.
int significantDigits (const juce::String& number)
{
    return number.retainCharacters ("0123456789").trimCharactersAtStart ("0").length();
}

juce::String valueText (int index, float normalisedValue,
                        juce::String (*formatNumber) (const ParameterDescriptor&, float))
{
    jassert (juce::isPositiveAndBelow (index, numParameters));
    const auto& row = ParameterTable[(size_t) index];

    if (row.kind == ParameterKind::Switch)
        return switchTexts[selectedEntry (index, normalisedValue)];

    if (row.kind == ParameterKind::Choice)
        return entryNames (index)[selectedEntry (index, normalisedValue)];

    const auto number = formatNumber (row, row.denormalise (normalisedValue));
    return *row.unit == 0 ? number : number + " " + row.unit;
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
    return fixedDecimals (realValue, editorDecimals (descriptor));
}

juce::String formatHostParameterValue (const ParameterDescriptor& descriptor, float realValue)
{
    // The fewest decimals, from the editor's on, that keep two significant digits, decided on the text one decimal
    // longer showing three: then a text read back shows the same digits again (9.94 ms reads "9.9", 9.96 ms "10",
    // never "10.0", which would read back as "10").
    const auto editorDigits = editorDecimals (descriptor);
    auto decimals = editorDigits;

    while (decimals < editorDigits + maxExtraDecimals &&
           significantDigits (fixedDecimals (realValue, decimals + 1)) <= minSignificantDigits)
        ++decimals;

    // A value that reads as zero even with the most digits reads as a zero of the editor's ("0 ms", not "0.00 ms"),
    // and without a sign ("0.00 dB" for -0.00001 dB), as it reads back.
    const auto text = fixedDecimals (realValue, decimals);
    return significantDigits (text) > 0 ? text : fixedDecimals (0.0f, editorDigits);
}

juce::String parameterValueText (int index, float normalisedValue)
{
    return valueText (index, normalisedValue, formatHostParameterValue);
}

juce::String editorValueText (int index, float normalisedValue)
{
    return valueText (index, normalisedValue, formatParameterValue);
}

std::optional<float> parameterValueFromText (int index, const juce::String& text)
{
    jassert (juce::isPositiveAndBelow (index, numParameters));
    return ParameterTable[(size_t) index].kind == ParameterKind::Continuous ? numberFromText (index, text)
                                                                            : entryFromText (index, text);
}
