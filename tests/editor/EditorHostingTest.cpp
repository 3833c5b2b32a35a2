// The EQ display and the visualiser inside the real editor window, reporting to the editor and through it to
// the host, and drawn together with it.
#include "CQVisualizer.h"
#include "EditorFixture.h"
#include "MouseEvents.h"
#include "OBEQComponent.h"
#include "ParameterTableCallback.h"
#include "Snapshot.h"

#include <cmath>

namespace
{
using namespace ParameterIndex;

/** The editor with both parts at the places the window gives them. */
class EqVisualiserInEditor : public EditorFixture
{
protected:
    EqVisualiserInEditor()
    {
        visualiser.audioProvider = &processor.visualBuffer;
        editor->addAndMakeVisible (visualiser);
        visualiser.setBounds (55, 31, 164, 164);
        eqDisplay.setup (editor.get());
        editor->addAndMakeVisible (eqDisplay);
        eqDisplay.setBounds (12, 255, 246, 105);
    }

    CQVisualizer visualiser;
    OBEQComponent eqDisplay{ 20.0, 20000.0, -16.0f, 16.0f };
};

TEST_F (EqVisualiserInEditor, ClicksAndQDragsReachTheHostInsideGestures)
{
    // The processor has not been prepared: its rate reads 0, and the curves keep designing at 44100 Hz.
    EXPECT_EQ (eqDisplay.getSampleRate(), 44100.0);

    clickAt (eqDisplay.getTypeButton (2), 5, 5); // the lit peak: bypass the pre band
    EXPECT_EQ (host.sequence(), "begin 1, value 1, end 1");
    EXPECT_EQ (parameterValue (preEqBypass), 1.0f);

    host.events.clear();
    clickAt (eqDisplay.getTypeButton (0), 5, 5); // un-bypass as a high-pass
    EXPECT_EQ (host.sequence(), "begin 1, value 1, end 1, begin 2, value 2, end 2");
    EXPECT_EQ (parameterValue (preEqType), 0.0f);

    host.events.clear();
    auto& curve = eqDisplay.getCurve (0);
    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    curve.mouseDown (mouseEventAt (curve, 100, 40, ctrl));
    curve.mouseDrag (mouseEventAt (curve, 100, 50, ctrl));
    curve.mouseUp (mouseEventAt (curve, 100, 50));
    EXPECT_EQ (host.sequence(), "begin 3, begin 5, begin 4, value 4, end 3, end 5, end 4");
}

TEST_F (EqVisualiserInEditor, SnapshotOfTheWindowWithBothParts)
{
    // The reverb of a stereo signal whose right channel is a little late reaches the visualiser through the
    // processor's hand-off buffer; the visualiser takes a block at each of its paints.
    constexpr int blockSize = 512;
    processor.setRateAndBufferSizeDetails (48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int block = 0; block < 24; ++block)
    {
        for (int k = 0; k < blockSize; ++k)
        {
            const auto t = (float) (block * blockSize + k);
            buffer.setSample (0, k, 0.5f * std::sin (t * 0.05f));
            buffer.setSample (1, k, 0.5f * std::sin (t * 0.05f - 0.6f));
        }
        processor.processBlock (buffer, midi);
        if (block % 4 == 3 && block < 20)
            render (visualiser);
    }

    // The hosting editor hands the processor's rate to the EQ display and polls the ten EQ parameters.
    automate (postEqGain, ParameterTableCallback::normalised (postEqGain, 12.0f));
    eqDisplay.setSampleRate (processor.getSampleRate());
    editor->timerCallback();
    for (int index = preEqBypass; index <= postEqGain; ++index)
        eqDisplay.updateFromCallback (index, false);
    EXPECT_EQ (eqDisplay.getCurve (1).getSampleRate(), 48000.0);
    visualiser.timerCallback();
    const auto image = snapshotToFile (*editor, "editor-with-eq-and-visualiser");

    const struct
    {
        const char* what;
        int x, y;
        juce::uint32 expected;
    } probes[] = {
        { "EQ display's left border", 13, 300, 0xff2f2f2f },
        { "EQ display's right border", 256, 300, 0xff2f2f2f },
        { "visualiser disc outside the dots", 137, 36, 0xff2f2f2f },
        { "editor background's light rim of the disc", 47, 113, 0xffd1d6bf },
    };
    for (const auto& probe : probes)
        EXPECT_TRUE (isNear (image, probe.x, probe.y, probe.expected)) << probe.what;

    // Dots light the disc around its middle; the EQ panel's face is light.
    int litNearMiddle = 0;
    for (int y = 93; y < 133; ++y)
        for (int x = 117; x < 157; ++x)
            litNearMiddle += image.getPixelAt (x, y).getBrightness() > 0.35f ? 1 : 0;
    EXPECT_GT (litNearMiddle, 20);
    EXPECT_GT (image.getPixelAt (150, 285).getBrightness(), 0.6f);
}
} // namespace
