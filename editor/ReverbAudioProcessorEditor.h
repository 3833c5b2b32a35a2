#pragma once

#include "CQVisualizer.h"
#include "EComponent.h"
#include "EditorTypefaces.h"
#include "OBChangeView.h"
#include "OBCheckmarkButton.h"
#include "OBEQComponent.h"
#include "OBLEDReductionMeter.h"
#include "OBRadioButtonGroup.h"
#include "OBToggleButton.h"
#include "OBUICallback.h"
#include "ParameterGestures.h"
#include "ParameterText.h"
#include "PresetManagerController.h"
#include "ReverbAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

class DecaySlider;

/** The plug-in's 1000 x 429 window: every parameter's widget at fixed pixel bounds, reporting to the editor,
    which writes to the processor and polls the parameters back every 16 ms; the stereo dot visualiser, the EQ
    display and the preset manager with its name bar. Message thread only. */
class ReverbAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public PresetManagerController::PresetDataProvider,
                                   public juce::Timer,
                                   public OBUICallback,
                                   public juce::ChangeListener
{
public:
    explicit ReverbAudioProcessorEditor (ReverbAudioProcessor& processorToEdit);
    ~ReverbAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** One polling step: parameters into widgets and labels, the pop-up's fade, the meter, the EQ page,
        the display scale and the bus mode. */
    void timerCallback() override;

    void valueChanged (EComponent* source, int index, float normalisedValue) override;
    void showValue (EComponent* source, int index) override;
    void hideValue (EComponent* source, int index) override;
    void buttonClicked (EComponent* source) override;
    juce::String getParameterName (int index) override;
    float getParameterDefault (int index) override;
    float getParameterValue (int index) override;
    float denormalise (int index, float normalisedValue) override;
    double getSampleRate() override;
    void beginGesture (EComponent* source, int index) override;
    void endGesture (EComponent* source, int index) override;

    /** The processor's state chunk written for a preset. */
    juce::MemoryBlock getPresetState() override;
    /** Applies a preset's state chunk to the processor. */
    void setPresetState (const void* data, int sizeInBytes) override;
    /** The editor: the preset manager shows itself over it. */
    juce::Component* getHostComponent() override;

    /** The processor restored a state (a preset, an import, the host): the preset manager follows. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The widget bound to parameter index, or null. */
    EComponent* getControl (int index) const;
    /** The value label of parameter index, or null when it has none. */
    juce::Label* getValueLabel (int index) const;

    /** The stereo dot visualiser. */
    CQVisualizer& getVisualiser() noexcept { return visualiser; }
    /** The EQ display (also the widget of parameters 1 to 10). */
    OBEQComponent& getEqDisplay() const noexcept { return *eqDisplay; }
    /** The preset manager, with its view and name bar. */
    PresetManagerController& getPresetManager() noexcept { return presetManager; }

    /** The editor's fixed size in pixels. */
    static constexpr int widthPixels = 1000;
    static constexpr int heightPixels = 429;
    /** Polling interval of the timer. */
    static constexpr int pollIntervalMs = 16;

private:
    template <typename Widget>
    Widget& addBoundControl (int index);
    void adoptControl (int index, std::unique_ptr<EComponent> widget);
    void addKnob (int index, float skew, juce::Label& label, const juce::String& text);
    void addSlider (int index);
    void addOnOffSwitch (int index, bool onAtHalf);
    void setUpControlLabel (juce::Label& label, const juce::String& text, juce::Justification justification);
    void setUpSectionLabel (juce::Label& label, const juce::String& text, juce::Colour colour);
    void setUpValueLabel (int index, juce::Justification justification);
    void setUpEqPageButton (OBToggleButton& button, bool on);
    static void placeBelow (juce::Label& label, const juce::Component& control);
    void placeDecayValueLabel();
    void updateValueLabel (juce::Label& label, int index, float normalisedValue);
    void showPopupOver (const EComponent& source, int index, float normalisedValue);
    bool hasPopup (int index) const;
    void followSampleRate();
    void followEqPage();
    void followDisplayScale();
    void followBusMode();

    ReverbAudioProcessor& reverbProcessor;
    // The typefaces and fonts come first, so every later member may be built with them.
    EditorTypefaces typefaces;
    juce::Font labelFont;
    juce::Font sectionFont;
    juce::Font valueFont;
    juce::Font switchFont;
    ParameterGestures gestures;

    /** Parameter index to bound widget; not owning. */
    std::map<int, EComponent*> controls;
    /** The widgets created on the heap, in creation order. */
    std::vector<std::unique_ptr<EComponent>> ownedControls;
    DecaySlider* decaySlider = nullptr;
    juce::Image background;
    CQVisualizer visualiser;

    /** Parameter index to value label; points at the five value-label members. */
    std::map<int, juce::Label*> valueLabels;
    juce::Label preDelayValueLabel, decayValueLabel, thresholdValueLabel, attackValueLabel, releaseValueLabel;
    juce::Label duckerSectionLabel, modulationSectionLabel, levelsSectionLabel;
    juce::Rectangle<float> visualiserCircle;
    juce::Label eqLabel, cqLabel;
    OBToggleButton preEqButton, postEqButton;
    OBRadioButtonGroup eqPageGroup;
    juce::Label earlyLabel, lateLabel, dampingLabel, diffusionLabel, spreadLabel, preDelayLabel, decayLabel;
    OBLEDReductionMeter duckerMeter;
    /** The EQ display; owned through ownedControls. */
    OBEQComponent* eqDisplay = nullptr;
    juce::Label thresholdLabel, attackLabel, releaseLabel, rateLabel, depthLabel, earlyLateLabel, wetLabel, dryLabel;
    /** The words over the reverb-type selector in type order, each over the ring of its type: type 0 outermost. */
    std::array<juce::Label, reverbTypeLabels.size()> typeLabels;
    juce::Label bypassLabel;
    juce::Label versionLabel;
    /** Indices of the knobs, whose values show in the pop-up. */
    std::vector<int> popupIndices;
    OBChangeView valuePopup;
    /** Main display scale seen at the last comparison. */
    float displayScale = 1.0f;
    OBCheckmarkButton busCheckmark;
    /** Last, so that it goes first: its view and name bar leave the editor before anything else does. */
    PresetManagerController presetManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReverbAudioProcessorEditor)
};
