#pragma once

#include "EComponent.h"
#include "EqResponse.h"
#include "FrequencyAxis.h"

#include <array>
#include <map>
#include <memory>

/** One EQ band drawn as its magnitude response over a logarithmic frequency axis, with a round handle at the
    band frequency. Dragging moves the frequency (horizontally) and the gain (vertically), or the Q with Ctrl
    held; Alt makes every drag ten times finer; a double-click resets frequency, gain and Q to their defaults.
    It reads and writes its four parameters by index through the owner's callback. Message thread only. */
class OBFilterCurve : public EComponent
{
public:
    /** The colour slots, set by the owner. */
    enum ColourSlot
    {
        fillShown = 0, /**< under the curve, while its page is shown */
        lineShown,     /**< the curve line, while its page is shown */
        fillOtherPage, /**< under the curve, while the other page is shown */
        lineOtherPage, /**< the curve line, while the other page is shown */
        fillBypassed,  /**< under the curve, while the band is bypassed */
        lineBypassed,  /**< the curve line, while the band is bypassed */
        handleHovered, /**< the handle, while the pointer is over the curve */
        handleIdle,    /**< the handle otherwise */
        colourSlotCount
    };

    /** A curve over minFrequency..maxFrequency (Hz) across its width and minGainDb..maxGainDb up its plot. */
    OBFilterCurve (double minFrequency, double maxFrequency, double minGainDb, double maxGainDb);
    ~OBFilterCurve() override;

    /** Binds the four parameters and the callback, reads their values and the sample rate, and makes the Q
        cursor. */
    void bind (int frequencyParameter, int gainParameter, int qParameter, int typeParameter, OBUICallback* newCallback);

    /** Shows the band flat with the bypassed colours and no handle, or as designed. */
    void setBypassed (bool shouldBeBypassed);
    /** True while the band is shown bypassed. */
    bool isBypassed() const noexcept { return bypassed; }
    /** Marks the curve as belonging to the page not shown: other colours, no handle. */
    void setInactive (bool shouldBeInactive);
    /** True while the curve belongs to the page not shown. */
    bool isInactive() const noexcept { return inactive; }

    /** Designs with rateHz from now on; a rate that is not positive and finite is ignored. */
    void setSampleRate (double rateHz);
    /** The rate the curve designs with, Hz; 44100 until a usable rate arrives. */
    double getSampleRate() const noexcept { return sampleRate; }

    /** Picks the fill and line colours for the bypassed, other-page or shown state. */
    void updateColours();
    /** Designs the band from its current settings and moves the handle. */
    void updateResponse();
    /** Where the response at fHz lies on the plot: 0 at the bottom (minGainDb), 1 at the top (maxGainDb);
        not clamped. */
    double responsePosition (double fHz) const;

    /** x (pixels) of fHz on the frequency axis. */
    double frequencyToX (double fHz) const;
    /** The frequency (Hz) at x pixels. */
    double xToFrequency (double x) const;
    /** y (pixels) of a plot position (0 bottom, 1 top), kept within a pixel or two of the component so that it
        is always safe to draw and to convert. */
    double positionToY (double position) const;

    /** The handle's ellipse, 8 x 8 pixels around the band frequency on the curve. */
    juce::Rectangle<float> getHandleBounds() const noexcept { return handleBounds; }
    /** The band frequency as last applied, Hz. */
    double getFrequencyHz() const noexcept { return frequencyHz; }
    /** The band gain as last applied, linear (10^(dB / 20)). */
    double getLinearGain() const noexcept { return linearGain; }
    /** The band Q as last applied. */
    double getQ() const noexcept { return q; }
    /** The band type as last applied (0..4 design; other values keep the previous design). */
    int getType() const noexcept { return type; }
    /** The band's current design. */
    const CurveCoefficients& getResponse() const noexcept { return response; }

    using EComponent::getValue;
    using EComponent::setValue;
    using EComponent::updateFromCallback;
    /** The normalised value of one of the four bound parameters, 0 for any other index. */
    float getValue (int index) const override;
    /** Applies a normalised value of one of the four bound parameters, redesigns and repaints; other indices and
        values that are not finite are ignored. */
    void setValue (int index, float newValue) override;
    /** Takes parameter index's value from the callback when it differs from the applied one. */
    void updateFromCallback (int index, bool notify) override;
    /** Takes the sample rate and all four parameter values from the callback where they changed. */
    void updateFromCallback (bool notify) override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void paint (juce::Graphics& g) override;

    /** Colours by slot; the owner sets them. */
    std::array<juce::Colour, colourSlotCount> colours;

    /** Width and height of the handle in pixels; the plot is inset by half of it at the top and bottom. */
    static constexpr int handleSize = 8;

private:
    using Setter = void (OBFilterCurve::*) (float);

    void setFrequencyValue (float normalised);
    void setGainValue (float normalised);
    void setQValue (float normalised);
    void setTypeValue (float normalised);
    /** The real value of a normalised one through the callback, or nothing without a usable answer. */
    bool denormaliseThroughCallback (int index, float normalised, double& real) const;

    void updateHandle (bool shouldRepaint);
    void dragFrequency (float dx);
    void dragNormalised (float delta, int index, float& normalised);
    double plotHeight() const;

    CurveCoefficients response;
    juce::Point<int> lastMousePosition;
    bool dragging = false;
    /** Set from the first Q change of a drag until its release: Q drags get a gesture of their own. */
    bool qGestureOpen = false;
    float frequencyValue = 0.0f, gainValue = 0.0f, qValue = 0.0f, typeValue = 0.0f;
    double frequencyHz = 1000.0;
    double linearGain = 1.0;
    double q = 1.0;
    int type = 2;
    bool bypassed = false;
    int frequencyIndex = -1, gainIndex = -1, qIndex = -1, typeIndex = -1;
    double handleX = 0.0;
    double sampleRate = 44100.0;
    juce::Rectangle<float> handleBounds;
    juce::Rectangle<int> handleArea;
    FrequencyAxis axis;
    double minGainDb, maxGainDb;
    bool inactive = false;
    ColourSlot fillSlot = fillShown, lineSlot = lineShown, handleSlot = handleIdle;
    std::map<int, float*> valueOf;
    std::map<int, Setter> setterOf;
    std::unique_ptr<juce::MouseCursor> qCursor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OBFilterCurve)
};
