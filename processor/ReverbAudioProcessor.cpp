#include "ReverbAudioProcessor.h"

#include "ParameterTable.h"
#include "TableParameter.h"

namespace
{
// Each scratch buffer holds 2 x 8192 samples before the host names its block size.
constexpr int initialScratchCapacity = 16384;
// The ducker lowers the wet signal by half a dB per dB the dry input rises above the threshold.
constexpr float duckerRatio = 2.0f;

constexpr juce::int32 fourCharCode (char a, char b, char c, char d)
{
    return (juce::int32 (a) << 24) | (juce::int32 (b) << 16) | (juce::int32 (c) << 8) | juce::int32 (d);
}

// The main bus configurations the plug-in runs: mono, mono to stereo and stereo, each with its AAX plug-in ID.
struct MainBusConfig
{
    juce::AudioChannelSet input, output;
    juce::int32 aaxId;
};

// The sets themselves, not their channel counts: a host may offer two channels that are not left and right (centre
// and LFE, a surround or side pair), which the engine would take for a stereo pair.
const MainBusConfig* findMainBusConfig (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output)
{
    using Set = juce::AudioChannelSet;
    static const MainBusConfig configs[]{
        { Set::mono(), Set::mono(), fourCharCode ('j', 'c', 'a', 'a') },
        { Set::mono(), Set::stereo(), fourCharCode ('j', 'c', 'a', 'b') },
        { Set::stereo(), Set::stereo(), fourCharCode ('j', 'c', 'a', 'c') },
    };

    for (const auto& config : configs)
        if (config.input == input && config.output == output)
            return &config;

    return nullptr;
}
} // namespace

juce::AudioProcessor::BusesProperties ReverbAudioProcessor::makeBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

ReverbAudioProcessor::ReverbAudioProcessor()
    : juce::AudioProcessor (makeBuses())
    , reverbEngine (ParameterTable[ParameterIndex::preDelay].getDefault(),
                    ParameterTable[ParameterIndex::decay].getDefault(),
                    ParameterTable[ParameterIndex::damping].getDefault(),
                    ParameterTable[ParameterIndex::spread].getDefault() * 0.01f,
                    ParameterTable[ParameterIndex::modRate].getDefault())
{
    // Every parameter holds a plain 0..1 value; its table row gives hosts its texts and steps.
    for (const auto& row : ParameterTable)
        addParameter (new TableParameter (row));

    for (size_t i = 0; i < parameterList.size(); ++i)
        parameterList[i] = static_cast<TableParameter*> (getParameters()[(int) i]);

    dryRamp.init (ParameterTable[ParameterIndex::dry].getNormalisedDefault());
    wetRamp.init (ParameterTable[ParameterIndex::wet].getNormalisedDefault());
    duckerThresholdRamp.init (ParameterTable[ParameterIndex::duckerThreshold].getDefault());
    duckerAttackRamp.init (ParameterTable[ParameterIndex::duckerAttack].getDefault() * 0.001f);
    duckerReleaseRamp.init (ParameterTable[ParameterIndex::duckerRelease].getDefault() * 0.001f);
    duckingAmountRamp.init (0.0f);

    allocateScratch (initialScratchCapacity);
    ducker.setRatio (duckerRatio);

    eqPage = 0;
    busMode = false;
    duckerGain = 1.0f;

    applyStartupPreset();
    startWatchingTail();
}

ReverbAudioProcessor::~ReverbAudioProcessor()
{
    stopTimer();
}

const juce::String ReverbAudioProcessor::getName() const
{
    return "Halvane";
}

juce::AudioProcessorParameter* ReverbAudioProcessor::getBypassParameter() const
{
    return parameterList[ParameterIndex::bypass];
}

bool ReverbAudioProcessor::acceptsMidi() const
{
    return false;
}

bool ReverbAudioProcessor::producesMidi() const
{
    return false;
}

bool ReverbAudioProcessor::hasEditor() const
{
    return true;
}

int ReverbAudioProcessor::getNumPrograms()
{
    return 1;
}

int ReverbAudioProcessor::getCurrentProgram()
{
    return 0;
}

void ReverbAudioProcessor::setCurrentProgram (int) {}

const juce::String ReverbAudioProcessor::getProgramName (int)
{
    // VST3 validators refuse a program without a name.
    return "Default";
}

void ReverbAudioProcessor::changeProgramName (int, const juce::String&) {}

juce::int32 ReverbAudioProcessor::getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInputLayout,
                                                                  const juce::AudioChannelSet& mainOutputLayout,
                                                                  bool idForAudioSuite) const
{
    if (!idForAudioSuite)
        if (const auto* config = findMainBusConfig (mainInputLayout, mainOutputLayout))
            return config->aaxId;

    return juce::AudioProcessor::getAAXPluginIDForMainBusConfig (mainInputLayout, mainOutputLayout, idForAudioSuite);
}

bool ReverbAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return findMainBusConfig (layouts.getMainInputChannelSet(), layouts.getMainOutputChannelSet()) != nullptr;
}

int32_t ReverbAudioProcessor::getEqPage() const noexcept
{
    return eqPage.load();
}

void ReverbAudioProcessor::setEqPage (int32_t page) noexcept
{
    eqPage = page;
}

bool ReverbAudioProcessor::getBusMode() const noexcept
{
    return busMode.load();
}

void ReverbAudioProcessor::setBusMode (bool shouldKeepDryWet) noexcept
{
    busMode = shouldKeepDryWet;
}

float ReverbAudioProcessor::getDenormalisedValue (int index) const
{
    if (index < 0 || index >= numParameters)
    {
        jassertfalse;
        return 0.0f;
    }

    return ParameterTable[(size_t) index].denormalise (getParameters()[index]->getValue());
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ReverbAudioProcessor();
}
