// The parts the editor hosts: the visualiser, the EQ display (reporting to the editor and through it to the host)
// and the preset manager with its name bar, placed, driven by the editor's tick and drawn together with it.
#include "CQVisualizer.h"
#include "EditorFixture.h"
#include "EditorWithPresets.h"
#include "MouseEvents.h"
#include "OBEQComponent.h"
#include "ParameterTableCallback.h"
#include "Snapshot.h"

#include <cmath>

namespace
{
using namespace ParameterIndex;

/** The editor with its visualiser, EQ display and preset manager. */
class EditorHosting : public EditorFixture
{
protected:
    CQVisualizer& visualiser = editor->getVisualiser();
    OBEQComponent& eqDisplay = editor->getEqDisplay();
    PresetManagerView& presetView = editor->getPresetManager().getView();
};

TEST_F (EditorHosting, PlacesThePartsAndKeepsTheClosedBrowserOutOfTheWindow)
{
    EXPECT_EQ (visualiser.getBounds(), juce::Rectangle<int> (55, 31, 164, 164));
    EXPECT_EQ (visualiser.audioProvider, &processor.visualBuffer);
    EXPECT_EQ (eqDisplay.getBounds(), juce::Rectangle<int> (12, 255, 246, 105));

    auto& nameBar = presetView.getNameBar();
    EXPECT_EQ (nameBar.getBounds(), juce::Rectangle<int> (326, 392, 320, 31));
    EXPECT_EQ (editor->getChildren().getLast(), &nameBar) << "the name bar is the top-most fixed child";
    EXPECT_EQ (presetView.getBounds(), juce::Rectangle<int> (310, 30, 370, 345));
    EXPECT_EQ (presetView.getParentComponent(), nullptr);

    presetView.revealButtonClicked();
    EXPECT_EQ (presetView.getParentComponent(), editor.get());
    EXPECT_EQ (presetView.getPlate().getBounds(), editor->getLocalBounds());
    EXPECT_EQ (presetView.getBounds(), juce::Rectangle<int> (310, 30, 370, 345));
}

TEST_F (EditorHosting, TheDisplayFollowsThePageAndTheRateAtTheNextTick)
{
    processor.eqPage = 1;
    EXPECT_FALSE (eqDisplay.isPostPage());
    editor->timerCallback();
    EXPECT_TRUE (eqDisplay.isPostPage());

    // A restored state on page 0 brings the display and both buttons back within one tick.
    processor.eqPage = 0;
    editor->timerCallback();
    EXPECT_FALSE (eqDisplay.isPostPage());
    const auto buttons = childrenOfType<OBToggleButton>();
    EXPECT_EQ (buttons[0]->getValue(), 1.0f);
    EXPECT_EQ (buttons[1]->getValue(), 0.0f);

    // The page-1 button shows the Post EQ curve at once.
    clickAt (*buttons[1], 6, 6);
    EXPECT_TRUE (eqDisplay.isPostPage());
    EXPECT_EQ (processor.eqPage.load(), 1);

    // A host preparing at another rate: both curves take it at the next tick.
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    EXPECT_EQ (eqDisplay.getCurve (0).getSampleRate(), 44100.0);
    editor->timerCallback();
    EXPECT_EQ (eqDisplay.getCurve (0).getSampleRate(), 48000.0);
    EXPECT_EQ (eqDisplay.getCurve (1).getSampleRate(), 48000.0);
}

TEST_F (EditorWithPresets, ThePresetManagerFollowsLoadsAndHostRestoresThroughTheChangeMessage)
{
    EXPECT_EQ (presetView.getNameBar().getPreset().name, "Medium Hall");
    juce::MemoryBlock hostState;
    processor.getStateInformation (hostState);

    clickAt (presetView.getPresetsList().getRow (0), 10, 10); // Big Hall
    EXPECT_EQ (processor.getParameters()[ParameterIndex::decay]->getValue(), 0.5f);
    EXPECT_EQ (presetView.getNameBar().getPreset().name, "Big Hall");
    // The preset's own state went in: a preset chunk leaves the bus mode alone and names no preset.
    EXPECT_EQ (editor.getPresetState().getSize(), 121u);

    // The host restores a state naming "Medium Hall": the manager follows once the change message arrives.
    processor.setStateInformation (hostState.getData(), (int) hostState.getSize());
    EXPECT_EQ (presetView.getNameBar().getPreset().name, "Big Hall");
    processor.dispatchPendingMessages();
    EXPECT_EQ (presetView.getNameBar().getPreset().name, "Medium Hall");
    EXPECT_EQ (presetView.getPresetsList().getSelectedRowId(), 1);
}

TEST_F (EditorHosting, ClicksAndQDragsReachTheHostInsideGestures)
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

TEST_F (EditorHosting, SnapshotOfTheWindowWithBothParts)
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

    // The editor's tick hands the processor's rate to the EQ display and polls the ten EQ parameters.
    automate (postEqGain, ParameterTableCallback::normalised (postEqGain, 12.0f));
    editor->timerCallback();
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
