// The reverb's tail as hosts see it: its length for the current settings, and word to the host when it changes.
#include "ReverbAudioProcessor.h"

#include "ParameterTable.h"
#include "ParameterText.h"

#include <TailEstimate.h>

#include <cmath>

namespace
{
// How often the message thread looks for a changed tail; hosts hear of a change at most this often.
constexpr int tailCheckIntervalMs = 250;
// A change below this share of the tail last announced is not worth a host's attention.
constexpr double tailChangeWorthTelling = 0.05;
} // namespace

halvane::TailSettings ReverbAudioProcessor::currentTailSettings() const noexcept
{
    using namespace ParameterIndex;
    const auto entry = [this] (int index) { return selectedEntry (index, readNormalised (index)); };
    const auto band = [&] (int type, int frequency, int q, int gain, int bypassed)
    {
        return halvane::TailEqBand{ entry (type), readReal (frequency), readReal (q), readReal (gain),
                                    entry (bypassed) == 1 };
    };

    halvane::TailSettings settings;
    settings.sampleRateHz = preparedRate.load (std::memory_order_relaxed);
    settings.reverbType = entry (reverbType);
    settings.decaySeconds = readReal (decay);
    settings.dampingHz = readReal (damping);
    settings.diffusion = readNormalised (diffusion);
    settings.lateMix = readNormalised (erLrMix);
    settings.spread = readNormalised (spread);
    settings.preDelayMs = readReal (preDelay);
    // The tail is reported as it sounds with the bypass off: a host that toggles its bypass sees no change of tail.
    settings.wetGain = readNormalised (wet);
    settings.preEq = band (preEqType, preEqFreq, preEqQ, preEqGain, preEqBypass);
    settings.postEq = band (postEqType, postEqFreq, postEqQ, postEqGain, postEqBypass);
    return settings;
}

double ReverbAudioProcessor::getTailLengthSeconds() const
{
    return halvane::estimateTailSeconds (currentTailSettings());
}

void ReverbAudioProcessor::timerCallback()
{
    const auto tail = getTailLengthSeconds();
    if (std::abs (tail - announcedTailSeconds) <= tailChangeWorthTelling * announcedTailSeconds)
        return;

    announcedTailSeconds = tail;
    // JUCE 7.0.5 has no change flag for the tail. This one makes the VST 2.x wrapper call audioMasterUpdateDisplay
    // (the host reads what it shows of the plug-in again) and costs a VST3 host nothing; both formats answer the
    // host's own questions (getTailSamples, effGetTailSize) from getTailLengthSeconds as it stands.
    updateHostDisplay (ChangeDetails().withParameterInfoChanged (true));
}

void ReverbAudioProcessor::startWatchingTail()
{
    announcedTailSeconds = getTailLengthSeconds();
    startTimer (tailCheckIntervalMs);
}
