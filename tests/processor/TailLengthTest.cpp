// The tail the processor reports against the tail it renders: a full-scale impulse through the processor at 48 kHz,
// the wet output alone (Dry 0), timed until it stays below -120 dBFS.
#include "ParameterTable.h"
#include "ReverbAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double defaultRate = 48000.0;
constexpr int block = 512;
constexpr float silence = 1.0e-6f; // -120 dBFS
// Beside the ratio, a reported tail may run this much longer: hosts act on it in whole blocks of up to a few thousand
// samples (tens of milliseconds), so a short tail's excess below that costs nothing anywhere.
constexpr double shortTailAllowanceSeconds = 0.05;

/** A setting by parameter index in real units (switches and types by their entry). */
struct Setting
{
    int index;
    float value;
};

struct Measured
{
    double reported, rendered;
    /** How deep into the rendered tail the reported one ends: the energy of the wet output from the reported end on,
        per second (its squared samples summed, over the rate), in dB. */
    double depthDb;
};

void set (ReverbAudioProcessor& processor, int index, float real)
{
    processor.getParameters()[index]->setValue (ParameterTable[(size_t) index].normalise (real));
}

/** The reported tail and the time of the last output sample at or above -120 dBFS after a full-scale impulse. */
Measured measure (const std::vector<Setting>& settings, double rate = defaultRate)
{
    ReverbAudioProcessor processor;
    set (processor, ParameterIndex::dry, 0.0f);
    set (processor, ParameterIndex::wet, 100.0f);
    for (const auto& s : settings)
        set (processor, s.index, s.value);
    processor.setRateAndBufferSizeDetails (rate, block);
    processor.prepareToPlay (rate, block);

    const double reported = processor.getTailLengthSeconds();
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    // Long enough that a tail a good deal longer than reported would still be seen ending.
    const auto limit = (juce::int64) ((reported * 1.5 + 2.0) * rate);
    const auto reportedEnd = (juce::int64) (reported * rate);
    juce::int64 last = -1;
    double energyAfter = 0.0;
    for (juce::int64 start = 0; start < limit; start += block)
    {
        buffer.clear();
        if (start == 0)
            for (int c = 0; c < 2; ++c)
                buffer.setSample (c, 0, 1.0f);
        processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
            {
                const auto sample = buffer.getSample (c, i);
                if (std::abs (sample) >= silence)
                    last = std::max (last, start + i);
                if (start + i >= reportedEnd)
                    energyAfter += (double) sample * sample;
            }
    }
    return { reported, (double) (last + 1) / rate, 10.0 * std::log10 (energyAfter / rate) };
}

class TailLength : public testing::TestWithParam<int>
{
};

// Every reverb type at the ends and the middle of Decay, Diffusion and Damping.
TEST_P (TailLength, IsNeverShorterThanTheRenderedTailAndAtMostAQuarterLonger)
{
    using namespace ParameterIndex;
    const int type = GetParam();
    for (const float decaySeconds : { 0.0f, 0.1f, 0.7f, 1.799198f, 5.0f, 12.0f, 25.0f })
        for (const float diffusionPercent : { 0.0f, 50.0f, 100.0f })
            for (const float dampingHz : { 20.0f, 500.0f, 13825.726f, 20000.0f })
            {
                const auto m = measure ({ { reverbType, (float) type },
                                          { decay, decaySeconds },
                                          { diffusion, diffusionPercent },
                                          { damping, dampingHz } });
                // With no diffusion and the lowest damping the tail ends as a slow wave near 0 Hz whose peaks the
                // estimate reads high: up to 38 % longer there at Wet 100 % (half as long again at lower Wet levels).
                const double allowed = dampingHz < 100.0f && diffusionPercent == 0.0f ? 1.4 : 1.25;
                EXPECT_GE (m.reported, m.rendered)
                    << type << " " << decaySeconds << " s " << diffusionPercent << " % " << dampingHz << " Hz";
                EXPECT_LE (m.reported, allowed * m.rendered + shortTailAllowanceSeconds)
                    << type << " " << decaySeconds << " s " << diffusionPercent << " % " << dampingHz << " Hz";
            }
}

INSTANTIATE_TEST_SUITE_P (ReverbTypes, TailLength, testing::Values (0, 1, 2));

// The other settings that move the tail: the EQ bands (a low boost keeps the slow low end louder for longer), the
// pre-delay, the early/late mix, spread and the wet level.
TEST (TailLengthSettings, FollowsEqPreDelayMixSpreadAndWet)
{
    using namespace ParameterIndex;
    const std::vector<std::vector<Setting>> cases = {
        {},
        { { preDelay, 300.0f } },
        { { preEqType, 1.0f }, { preEqFreq, 200.0f }, { preEqQ, 5.0f }, { preEqGain, 16.0f } },
        { { postEqType, 1.0f }, { postEqFreq, 20.0f }, { postEqQ, 5.0f }, { postEqGain, 16.0f }, { decay, 12.0f } },
        { { postEqType, 2.0f }, { postEqFreq, 100.0f }, { postEqQ, 5.0f }, { postEqGain, 16.0f }, { decay, 0.1f } },
        { { preEqType, 0.0f }, { preEqFreq, 2000.0f }, { postEqType, 4.0f }, { postEqFreq, 200.0f } },
        { { preEqBypass, 1.0f }, { postEqBypass, 1.0f }, { decay, 25.0f } },
        { { erLrMix, 0.0f } },
        { { erLrMix, 100.0f }, { spread, 0.0f } },
        { { wet, 10.0f }, { decay, 12.0f } },
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const auto m = measure (cases[i]);
        EXPECT_GE (m.reported, m.rendered) << "case " << i;
        EXPECT_LE (m.reported, 1.25 * m.rendered + shortTailAllowanceSeconds) << "case " << i;
    }
}

// The levels are fitted at 48 kHz and scale with the rate; the last peaks of a tail fall a little differently at each
// rate, so elsewhere the reported tail is held to never shorter and at most about a third longer. At 22.05 kHz the
// EQ bands at 20 kHz lie above the highest frequency the EQ designs at (0.49 x the rate); the estimate must design
// them as the EQ does (designed where asked, they ring unstably and report a tail of ten minutes).
TEST (TailLengthSettings, HoldsAtOtherRates)
{
    using namespace ParameterIndex;
    const std::vector<std::vector<Setting>> cases = {
        {},
        { { decay, 25.0f }, { diffusion, 0.0f }, { damping, 20000.0f } },
        { { reverbType, 2.0f }, { decay, 0.0f }, { diffusion, 100.0f } },
        { { reverbType, 0.0f }, { decay, 0.0f }, { diffusion, 100.0f } },
        { { reverbType, 2.0f }, { decay, 0.7f }, { diffusion, 0.0f }, { damping, 500.0f } },
        { { preEqType, 1.0f }, { preEqFreq, 20000.0f }, { postEqType, 4.0f }, { postEqFreq, 20000.0f } },
    };
    for (const double rate : { 22050.0, 44100.0, 96000.0, 192000.0 })
        for (size_t i = 0; i < cases.size(); ++i)
        {
            const auto m = measure (cases[i], rate);
            EXPECT_GE (m.reported, m.rendered) << rate << " Hz, case " << i;
            EXPECT_LE (m.reported, 1.35 * m.rendered + shortTailAllowanceSeconds) << rate << " Hz, case " << i;
        }
}

// The levels are fitted at 48 kHz, and a one-sample impulse carries half as much energy at twice the rate: left
// unscaled, they would end the reported tail 3 dB deeper into the rendered one at 96 kHz and 6 dB deeper at 192 kHz,
// within the ratio above. Where the reported tail ends in the rendered one is measured by the energy left after it;
// each setting's own depth moves by up to 2.5 dB from one rate to another with the shape of its tail, so the depth is
// averaged over several settings: measured, 0.4 dB (96 kHz) and 1.1 dB (192 kHz) shallower than at 48 kHz, and with
// the levels unscaled 2.6 and 5 dB deeper. (A tail reported short at some rate fails the test above.)
TEST (TailLengthSettings, EndsAsDeepInTheRenderedTailAtHigherRatesAsAt48kHz)
{
    using namespace ParameterIndex;
    const std::vector<std::vector<Setting>> cases = {
        {},
        { { decay, 5.0f }, { diffusion, 0.0f }, { damping, 20000.0f } },
        { { reverbType, 0.0f }, { decay, 0.0f }, { diffusion, 100.0f } },
        { { reverbType, 2.0f }, { decay, 0.7f }, { diffusion, 0.0f }, { damping, 500.0f } },
        { { reverbType, 0.0f }, { decay, 3.0f }, { diffusion, 100.0f }, { damping, 8000.0f } },
        { { reverbType, 1.0f }, { decay, 1.0f }, { diffusion, 50.0f }, { damping, 20000.0f } },
    };
    const auto meanDepthDb = [&] (double rate)
    {
        double sum = 0.0;
        for (const auto& settings : cases)
            sum += measure (settings, rate).depthDb;
        return sum / (double) cases.size();
    };

    const auto at48kHz = meanDepthDb (48000.0);
    for (const double rate : { 96000.0, 192000.0 })
        EXPECT_GE (meanDepthDb (rate), at48kHz - 1.25) << rate << " Hz";
}

TEST (TailLengthSettings, IsZeroWithoutWetAndTheSameBypassed)
{
    ReverbAudioProcessor processor;
    const auto tail = processor.getTailLengthSeconds();
    EXPECT_GT (tail, 1.0);
    set (processor, ParameterIndex::bypass, 1.0f);
    EXPECT_EQ (processor.getTailLengthSeconds(), tail);
    set (processor, ParameterIndex::wet, 0.0f);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
}
} // namespace
