// Writes the factory preset files from the readable preset table, with the plug-in's own preset-writing code, so
// that their bytes always match what the plug-in reads.
//
// Usage: halvane_make_factory_presets <presets.csv> <output "Factory Presets" folder>

#include "AppDataFolder.h"
#include "ParameterTable.h"
#include "PresetFile.h"
#include "PresetName.h"
#include "StateChunk.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <stdexcept>
#include <vector>

namespace
{
// Header names of the two columns that are not parameters; every other column must name a
// ParameterTable row.
constexpr const char* fileColumn = "file";
constexpr const char* eqPageColumn = "EQ Page";
// Only a line whose very first character is this counts as a comment; an indented one is read as
// data.
constexpr const char* commentMarker = "#";

// One table row: its path below the output folder without extension, its normalised values in
// parameter-index order, and its EQ page, 0 or 1.
struct FactoryPreset
{
    juce::String relativePath;
    StateChunk::Values values{};
    juce::int32 eqPage = 0;
};

// Every error ends the run through main's catch, which prints this message and returns 1.
[[noreturn]] void fail (const juce::String& message)
{
    throw std::runtime_error (message.toStdString());
}

// The whole trimmed field must be one finite number: "1.5x", an empty field, "inf" and "nan" all
// fail, with where naming the file, line and column.
double parseNumber (const juce::String& text, const juce::String& where)
{
    const auto trimmed = text.trim();
    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    const double value = std::strtod (utf8.c_str(), &end);

    if (trimmed.isEmpty() || end != utf8.c_str() + utf8.size() || !std::isfinite (value))
        fail (where + ": \"" + text + "\" is not a number");

    return value;
}

// Continuous rows keep their bounds as floats, choices and switches as ints.
float bound (const ParameterValue& value, ParameterKind kind)
{
    return kind == ParameterKind::Continuous ? value.asFloat : (float) value.asInt;
}

// In double precision every float32 normalised value is reachable from some decimal real value; a float32
// normalisation over a wide range skips some, and the start-up preset must hit the built-in default exactly.
float normalisedFromReal (const ParameterDescriptor& row, double value, const juce::String& where)
{
    const double min = bound (row.min, row.kind);
    const double max = bound (row.max, row.kind);

    // Bounds such as 0.05 are float32 values: a table value counts as within them when its float32 is.
    if ((float) value < (float) min || (float) value > (float) max)
        fail (where + ": " + juce::String (value) + " lies outside " + juce::String (min) + ".." + juce::String (max));

    // For a choice or switch, 2.0 passes and 2.5 fails.
    if (row.kind != ParameterKind::Continuous && value != std::floor (value))
        fail (where + ": a choice or switch takes whole numbers");

    // Linear in the real value: with bounds 0 and 200, a value of 50 gives 0.25. The clamp catches
    // a value that passed the float32 check yet lies just outside the double bounds.
    return (float) juce::jlimit (0.0, 1.0, (value - min) / (max - min));
}

// Requires exactly one category folder and one file name, each holding an underscore, accepted by
// isSafePresetName and leaving a shown name that is not blank.
void checkRelativePath (const juce::String& relativePath, const juce::String& where)
{
    const auto parts = juce::StringArray::fromTokens (relativePath, "/", {});

    if (parts.size() != 2)
        fail (where + ": file must be <category folder>/<preset file>");

    for (const auto& part : parts)
    {
        const auto shown = presetNameFromFileName (part + ".", false);
        if (!part.containsChar ('_') || !isSafePresetName (part) || shown.trim().isEmpty())
            fail (where + ": \"" + part + "\" needs a sort prefix ending in \"_\" and a name that can be saved");
    }
}

// Maps each trimmed header name to its column index, so columns may come in any order.
std::map<juce::String, int> mapColumns (const juce::StringArray& header, const juce::String& where)
{
    std::map<juce::String, int> columns;
    for (int i = 0; i < header.size(); ++i)
        if (!columns.emplace (header[i].trim(), i).second)
            fail (where + ": column \"" + header[i] + "\" appears twice");

    juce::StringArray required{ fileColumn, eqPageColumn };
    for (const auto& row : ParameterTable)
        required.add (row.name);

    for (const auto& name : required)
        if (columns.count (name) == 0)
            fail (where + ": column \"" + name + "\" is missing");

    // Every required name is present by now, so a larger count can only mean extra columns.
    if ((int) columns.size() != required.size())
        fail (where + ": the header has columns that are not parameters");

    return columns;
}

// Reads the CSV into presets in row order. The first line that is neither blank nor a comment is
// the header, and every later one is a preset. Fields are split at every comma, so no field can
// hold one.
std::vector<FactoryPreset> readTable (const juce::File& table)
{
    juce::StringArray lines;
    table.readLines (lines);
    if (lines.isEmpty())
        fail (table.getFullPathName() + ": no table");

    std::map<juce::String, int> columns;
    std::vector<FactoryPreset> presets;

    for (int lineIndex = 0; lineIndex < lines.size(); ++lineIndex)
    {
        const auto line = lines[lineIndex];
        if (line.trim().isEmpty() || line.startsWith (commentMarker))
            continue;

        // Names the file and the 1-based line in every error message from this row.
        const auto where = table.getFileName() + ":" + juce::String (lineIndex + 1);
        const auto fields = juce::StringArray::fromTokens (line, ",", {});

        if (columns.empty())
        {
            columns = mapColumns (fields, where);
            continue;
        }

        // A short or long row fails rather than shifting values into the wrong columns.
        if (fields.size() != (int) columns.size())
            fail (where + ": expected " + juce::String ((int) columns.size()) + " fields");

        FactoryPreset preset;
        preset.relativePath = fields[columns.at (fileColumn)].trim();
        checkRelativePath (preset.relativePath, where);

        for (const auto& row : ParameterTable)
        {
            const auto field = where + " " + row.name;
            preset.values[(size_t) row.index] =
                normalisedFromReal (row, parseNumber (fields[columns.at (row.name)], field), field);
        }

        // "1.0" passes as page 1; 0.5 or 2 fail.
        const auto eqPage = parseNumber (fields[columns.at (eqPageColumn)], where + " " + eqPageColumn);
        if (eqPage != 0 && eqPage != 1)
            fail (where + ": " + eqPageColumn + " is 0 or 1");
        preset.eqPage = (juce::int32) eqPage;

        // Paths are compared without case, because two names that differ only in case would land
        // on one file on a case-insensitive file system.
        for (const auto& other : presets)
            if (other.relativePath.equalsIgnoreCase (preset.relativePath))
                fail (where + ": \"" + preset.relativePath + "\" appears twice");

        presets.push_back (preset);
    }

    return presets;
}

// Writes each preset as its state chunk with the preset file header added, at its relative path
// plus the preset extension, creating its category folder as needed.
void writePresets (const std::vector<FactoryPreset>& presets, const juce::File& outputFolder)
{
    // Starting empty keeps renamed or removed presets from lingering in the build.
    outputFolder.deleteRecursively();

    for (const auto& preset : presets)
    {
        juce::MemoryBlock bytes;
        StateChunk::append (bytes, preset.values, preset.eqPage, false, std::nullopt);
        PresetFile::addFileHeader (bytes);

        const auto file = outputFolder.getChildFile (preset.relativePath + "." + PresetFile::extension);
        // A failed write stops the run, with the files before it already written.
        if (!file.getParentDirectory().createDirectory() || !AppDataFolder::replaceFileWithData (file, bytes))
            fail (file.getFullPathName() + ": cannot be written");
    }
}
} // namespace

// Exit status is 2 for wrong usage, 1 when the table cannot be read or a file cannot be written,
// and 0 otherwise.
int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " <presets.csv> <output Factory Presets folder>\n";
        return 2;
    }

    // Both arguments are resolved against the working directory.
    const auto cwd = juce::File::getCurrentWorkingDirectory();

    try
    {
        const auto presets = readTable (cwd.getChildFile (argv[1]));
        writePresets (presets, cwd.getChildFile (argv[2]));
        std::cout << "Wrote " << presets.size() << " factory presets\n";
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << "\n";
        return 1;
    }

    return 0;
}
