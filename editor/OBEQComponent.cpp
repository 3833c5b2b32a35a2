#include "OBEQComponent.h"

#include "EmbeddedResources.h"
#include "EngineConstants.h"
#include "ParameterTable.h"

const std::array<const char*, bandTypeCount> OBEQComponent::typePictureNames{ "highpass", "lowshelf", "peak",
                                                                              "highshelf", "lowpass" };

namespace
{
/** The colours of one band's curve, by OBFilterCurve::ColourSlot. */
using CurveColours = std::array<juce::Colour, OBFilterCurve::colourSlotCount>;

const juce::Colour transparent{ 0x00000000 };
// Fill of a bypassed band, the same for both bands; its line is transparent.
const juce::Colour bypassedFill{ 0x334d4d4d };
// The line of the page not shown: the band's colour at 30 % alpha.
constexpr juce::uint8 otherPageLineAlpha = 0x4d;

/** A band's colours from its theme colour and its dimmed one (fill and resting handle). */
CurveColours curveColours (juce::Colour theme, juce::Colour dim)
{
    return { dim, theme, transparent, theme.withAlpha (otherPageLineAlpha), bypassedFill, transparent, theme, dim };
}

const juce::Colour panelColour{ 0xffbec2af };
const juce::Colour borderColour{ halvane::kThemePostColour };
constexpr int borderThickness = 3;

// Layout, pixels. The curves leave room on the right for the grid's gain labels; the grid is inset by half the
// handle so that its rows meet the curves' plot.
constexpr int curveLeft = 1;
constexpr int curveTop = 19;
constexpr int curveHeight = 86;
constexpr int sideInsets = 4;
constexpr double labelMargin = 20.0;
constexpr int buttonTop = 6;
constexpr int buttonWidth = 22;
constexpr int buttonHeight = 11;
// The buttons' spacing spans the curve width and this much more.
constexpr int buttonSpanExtra = 10;
constexpr double buttonSpanLeft = 2.0;

// The normalised value of band type t is t / 4 (the type parameter spans 0..4).
constexpr float normalisedPerType = 1.0f / (float) (bandTypeCount - 1);
// A switch parameter is on above one half, as the audio reads it.
constexpr float switchThreshold = 0.5f;
// What the display answers its buttons for any parameter value; they never ask.
constexpr float buttonsParameterAnswer = 100.0f;
} // namespace

OBEQComponent::OBEQComponent (double minFrequency, double maxFrequency, float minGainDb, float maxGainDb)
    : background (minFrequency, maxFrequency, minGainDb, maxGainDb)
{
    background.leftMargin = 0.0f;
    background.rightMargin = 20.0f;
    addAndMakeVisible (background);

    for (auto* band : { &preBand, &postBand })
    {
        band->curve = std::make_unique<OBFilterCurve> (minFrequency, maxFrequency, minGainDb, maxGainDb);
        addAndMakeVisible (*band->curve);
    }

    overlay.picture = loadEmbeddedPicture ("eq_overlay", getMainDisplayScale());
    overlay.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (overlay);
}

OBEQComponent::~OBEQComponent()
{
    controlledCurves.clear();
}

void OBEQComponent::setup (OBUICallback* ownerCallback)
{
    using namespace ParameterIndex;

    setCallback (ownerCallback);
    preBand.typeIndex = preEqType;
    preBand.bypassIndex = preEqBypass;
    postBand.typeIndex = postEqType;
    postBand.bypassIndex = postEqBypass;

    for (const auto index : { preEqFreq, preEqGain, preEqQ, preEqType })
        controlledCurves[index] = preBand.curve.get();
    for (const auto index : { postEqFreq, postEqGain, postEqQ, postEqType })
        controlledCurves[index] = postBand.curve.get();

    for (int i = 0; i < bandTypeCount; ++i)
    {
        auto& button = typeButtons[(size_t) i];
        button.setup (typePictureNames[(size_t) i], typePictureNames[(size_t) i], i, this);
        button.normalAlpha = 1.0f;
        button.dimming = true;
        button.dimWhenOff = true;
        button.setValue (0.0f, true);
        addAndMakeVisible (button);
    }

    preBand.curve->bind (preEqFreq, preEqGain, preEqQ, preEqType, ownerCallback);
    postBand.curve->bind (postEqFreq, postEqGain, postEqQ, postEqType, ownerCallback);
    preBand.curve->colours =
        curveColours (juce::Colour (halvane::kThemePreColour), juce::Colour (halvane::kThemePreColourDim));
    postBand.curve->colours =
        curveColours (juce::Colour (halvane::kThemePostColour), juce::Colour (halvane::kThemePostColourDim));

    setPage (0);
    refreshBand (preBand);
    refreshBand (postBand);
    refreshTypeButtons();
    overlay.toFront (false);
}

void OBEQComponent::setPage (int page)
{
    currentBand = page == 0 ? &preBand : &postBand;
    auto& other = currentBand == &preBand ? postBand : preBand;

    other.curve->setInactive (true);
    other.curve->repaint();
    currentBand->curve->setInactive (false);
    currentBand->curve->repaint();

    currentBand->curve->toFront (false);
    overlay.toFront (false);
    refreshTypeButtons();
}

void OBEQComponent::setSampleRate (double rateHz)
{
    preBand.curve->setSampleRate (rateHz);
    postBand.curve->setSampleRate (rateHz);
}

double OBEQComponent::getSampleRate()
{
    return preBand.curve->getSampleRate();
}

bool OBEQComponent::refreshBand (BandBinding& band)
{
    // The band's settings are the owner's parameters; the display's own callback side answers only its buttons.
    if (callback == nullptr)
        return false;

    const auto typeValue = callback->getParameterValue (band.typeIndex);
    const auto bypassed = callback->getParameterValue (band.bypassIndex) > switchThreshold;

    if (typeValue == band.lastTypeValue && bypassed == band.curve->isBypassed())
        return false;

    band.lastTypeValue = typeValue;
    // The buttons light the type the audio plays: the nearest one, halves to the even neighbour.
    band.selectedType = nearestBandType (callback->denormalise (band.typeIndex, typeValue));
    band.curve->setBypassed (bypassed);
    return true;
}

void OBEQComponent::refreshTypeButtons()
{
    const auto bypassed = currentBand->curve->isBypassed();

    for (int i = 0; i < bandTypeCount; ++i)
        typeButtons[(size_t) i].setValue (!bypassed && i == currentBand->selectedType ? 1.0f : 0.0f, true);
}

void OBEQComponent::updateFromCallback (int index, bool notify)
{
    if (const auto found = controlledCurves.find (index); found != controlledCurves.end())
    {
        found->second->updateFromCallback (index, notify);
        return;
    }

    if (refreshBand (preBand) || refreshBand (postBand))
        refreshTypeButtons();
}

void OBEQComponent::reloadImages()
{
    overlay.picture = loadEmbeddedPicture ("eq_overlay", getMainDisplayScale());
    overlay.repaint();

    for (auto& button : typeButtons)
        button.reloadImages();
}

void OBEQComponent::valueChanged (EComponent*, int index, float clickedValue)
{
    if (!juce::isPositiveAndBelow (index, bandTypeCount))
        return;

    auto& band = *currentBand;
    auto& curve = *band.curve;

    if (curve.isBypassed())
    {
        curve.setBypassed (false);
        report (band.bypassIndex, 0.0f);
        selectType (index);
        return;
    }

    if (index != band.selectedType)
    {
        if (clickedValue > 0.0f)
            selectType (index);
        return;
    }

    // The lit button was clicked and has switched itself off: the band goes flat, and all buttons show off.
    if (clickedValue < switchThreshold)
    {
        curve.setBypassed (true);
        report (band.bypassIndex, 1.0f);
    }
}

void OBEQComponent::selectType (int bandType)
{
    auto& band = *currentBand;
    band.selectedType = bandType;
    band.lastTypeValue = (float) bandType * normalisedPerType;
    band.curve->setValue (band.typeIndex, band.lastTypeValue);
    refreshTypeButtons();
    report (band.typeIndex, band.lastTypeValue);
}

void OBEQComponent::report (int index, float normalisedValue)
{
    if (callback == nullptr)
        return;

    // A click is a whole gesture of its own, so hosts record it as automation.
    callback->beginGesture (this, index);
    callback->showValue (this, index);
    callback->valueChanged (this, index, normalisedValue);
    callback->hideValue (this, index);
    callback->endGesture (this, index);
}

float OBEQComponent::getParameterDefault (int)
{
    return 0.0f;
}

float OBEQComponent::getParameterValue (int)
{
    return buttonsParameterAnswer;
}

float OBEQComponent::denormalise (int, float)
{
    return 0.0f;
}

OBFilterCurve& OBEQComponent::getCurve (int page) const
{
    return *(page == 0 ? preBand : postBand).curve;
}

int OBEQComponent::getSelectedType (int page) const
{
    return (page == 0 ? preBand : postBand).selectedType;
}

void OBEQComponent::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);
    g.setColour (borderColour);
    g.drawRect (getLocalBounds(), borderThickness);
}

void OBEQComponent::resized()
{
    const auto width = getWidth();
    const auto curveWidth = (int) ((width - sideInsets) - labelMargin);

    for (auto* band : { &preBand, &postBand })
        band->curve->setBounds (curveLeft, curveTop, curveWidth, curveHeight);

    const auto halfHandle = OBFilterCurve::handleSize / 2;
    background.setBounds (curveLeft, curveTop + halfHandle, std::max (width - sideInsets, 0),
                          curveHeight - OBFilterCurve::handleSize);

    const auto step = (float) (curveWidth + buttonSpanExtra) / (float) bandTypeCount;

    for (int i = 0; i < bandTypeCount; ++i)
        typeButtons[(size_t) i].setBounds ((int) ((float) i * step + buttonSpanLeft + step * 0.5 - buttonWidth / 2.0),
                                           buttonTop, buttonWidth, buttonHeight);

    overlay.setBounds (getLocalBounds());
}
