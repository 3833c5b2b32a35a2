#include "ReverbAudioProcessor.h"

#include "DefaultState.h"
#include "ParameterTable.h"
#include "StateChunk.h"

namespace
{
constexpr const char* startupCategoryName = "Hall";
constexpr const char* startupPresetName = "Medium Hall";

static_assert (StateChunk::valueCount == numParameters);

const StateChunk::Values& normalisedDefaults()
{
    static const auto defaults = []
    {
        StateChunk::Values values;
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = ParameterTable[i].getNormalisedDefault();
        return values;
    }();
    return defaults;
}
} // namespace

void ReverbAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    saveState (destData, false);
}

void ReverbAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    restoreState (data, sizeInBytes, false);
}

void ReverbAudioProcessor::saveState (juce::MemoryBlock& destination, bool isPreset) const
{
    StateChunk::Values values;
    const auto& parameters = getParameters();
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = parameters[(int) i]->getValue();

    // A preset file never names a preset; host state names the current one, read in one step under the library's lock.
    const auto currentPreset = isPreset ? std::nullopt : presetLibrary.getCurrentPresetHashes();
    StateChunk::append (destination, values, eqPage.load(), busMode.load(), currentPreset);
}

void ReverbAudioProcessor::restoreState (const void* data, int sizeInBytes, bool isPreset)
{
    const auto contents = StateChunk::parse (data, sizeInBytes, isPreset, normalisedDefaults());
    if (!contents.has_value())
        return;

    // With the bus mode on, a preset changes the sound but leaves the mix the user set for this bus.
    const bool keepMix = isPreset && busMode.load();
    const auto& parameters = getParameters();

    for (int i = 0; i < numParameters; ++i)
    {
        if (keepMix && (i == ParameterIndex::dry || i == ParameterIndex::wet))
            continue;

        auto* parameter = parameters[i];
        const auto value = contents->values[(size_t) i];

        // A preset the user loads is a change the host has to hear of, parameter by parameter, so that its own
        // copy of every value (generic editor, automation lanes) follows. The host's own restore is the host's
        // state already: telling it back would only echo (a VST 2.x host would even record it as automation).
        if (isPreset && parameter->getValue() != value)
            parameter->setValueNotifyingHost (value);
        else
            parameter->setValue (value);
    }

    eqPage = contents->eqPage;

    if (contents->busMode.has_value())
        busMode = *contents->busMode;

    if (contents->currentPreset.has_value())
        presetLibrary.selectPresetByHashOrInvalidate (*contents->currentPreset);

    sendChangeMessage();
}

void ReverbAudioProcessor::applyStartupPreset()
{
    if (presetLibrary.selectPresetByName (startupCategoryName, startupPresetName))
    {
        const auto current = presetLibrary.getCurrentPreset();

        if (const auto state = presetLibrary.loadPresetData (current.categoryIndex, current.presetIndex))
        {
            restoreState (state->getData(), (int) state->getSize(), true);
            return;
        }
    }

    restoreState (DefaultState::bytes(), (int) DefaultState::size, true);
}
