// Programs that run the processor without the plug-in's editor (the processor and preset tests, the fuzzers, the
// factory-preset tools, the benchmarks) link this in place of editor/: JUCE's generic editor of the parameters.
#include <ReverbAudioProcessor.h>

juce::AudioProcessorEditor* ReverbAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
